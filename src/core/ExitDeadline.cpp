/*
 * A detached thread sleeps out the limit, flushes the C streams and ends the process through
 * _Exit.
 */
#include "core/ExitDeadline.h"

#include <cstdio>
#include <cstdlib>
#include <thread>

void EndWithin(std::chrono::milliseconds limit, int exitCode)
{
    std::thread([limit, exitCode] {
        std::this_thread::sleep_for(limit);
        std::fflush(nullptr);
        std::_Exit(exitCode);
    }).detach();
}
