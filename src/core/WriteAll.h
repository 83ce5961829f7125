#pragma once
// Writing a whole buffer to a descriptor, through short writes and interruptions.
#include <QByteArrayView>

// False when the descriptor refuses the rest (a full disk, a closed pipe).
bool WriteAll(int fd, QByteArrayView bytes);
