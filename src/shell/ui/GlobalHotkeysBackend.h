#pragma once
// The global hotkeys of the platform the program runs on.
#include <memory>

#include "core/GlobalHotkeys.h"

// A Wayland session: its windows may still be on the X11 platform (XWayland).
bool InWaylandSession();

// In a Wayland session the desktop portal's shortcuts (unavailable, like the null backend,
// where the portal does not offer them); X11 grabs on an X server (Qt's xcb platform with
// a live connection); the null backend off screen and everywhere else.
std::unique_ptr<GlobalHotkeys> CreatePlatformHotkeys();
