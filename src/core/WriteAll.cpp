/*
 * Loops write() until every byte is out, retrying on EINTR and advancing past each short write.
 */
#include "core/WriteAll.h"

#include <cerrno>
#include <unistd.h>

bool WriteAll(int fd, QByteArrayView bytes)
{
    while (!bytes.isEmpty()) {
        const ssize_t n = ::write(fd, bytes.data(), size_t(bytes.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes = bytes.sliced(n);
    }
    return true;
}
