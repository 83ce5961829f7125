#pragma once
// The X keysym of a Windows virtual-key code, and its name, for every key the key-name table
// (KeyMap.tbl) names: the X11 grabs use the value, the desktop portal's shortcuts the name.
// The punctuation codes follow the Japanese keyboard the table was written for (186 ":",
// 187 ";", 192 "@", 222 "^", 226 "_").
#include <QString>
#include <cstdint>

// 0 when the code names no key here (an empty slot, a mouse button, an unknown code).
uint32_t VirtualKeyToKeysym(int32_t virtualKey);
// The keysym's name ("Down", "F9", "a", "KP_5"); empty where VirtualKeyToKeysym gives 0.
QString VirtualKeyKeysymName(int32_t virtualKey);
