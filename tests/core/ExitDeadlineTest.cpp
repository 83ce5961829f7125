/*
 * Forks a child that calls EndWithin and then blocks forever, and checks that the child still
 * exits normally with the status it was given.
 */
#include "core/ExitDeadline.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

TEST(ExitDeadline, AProcessStuckAfterItsWorkEndsWithItsStatus)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        EndWithin(std::chrono::milliseconds(100), 7);
        for (;;)
            ::pause(); // a teardown that never returns
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 7);
}
