#pragma once
// What a program that runs the engine (the fetch server, the engine command line) sets up
// before its first page.
#include <QString>

// What the engine needs before its first page.
struct EngineOptions {
    // Folder for the engine's persistent profile and cache; empty keeps nothing on disk.
    QString storagePath;
};

// Set before the engine starts: the engine's own flags, and its sandbox off when the
// program runs as root (Chromium refuses to start a sandbox then). True when the sandbox
// was turned off, so that a command line can say so.
bool PrepareEngineEnvironment();
