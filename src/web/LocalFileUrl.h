#pragma once
// What a file: URL names on this machine, checked before the engine is asked to load it.
#include <QString>

// Why the file a file: URL names cannot be loaded, in Japanese; empty when it is no file:
// URL, names nothing (the engine reports that), or names a regular file or a folder. A FIFO,
// a device or a socket never ends: the engine would read it past the time limit and hold
// the program's exit for good.
QString UnreadableLocalFile(const QString& url);
