#pragma once
// A combination of the hotkey table in the spelling that desktops take as a shortcut's
// preferred trigger: the modifiers CTRL, ALT, SHIFT, LOGO and the key's X keysym name,
// joined with "+" ("ALT+Down", "CTRL+SHIFT+F9", "ALT+SHIFT+Pause").
#include <QString>
#include <cstdint>

// Empty when the virtual-key code names no key here (an empty slot, an unknown code).
QString ShortcutTrigger(int32_t modifiers, int32_t virtualKey);
