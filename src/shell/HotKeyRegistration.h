#pragma once
// The 17 slots of the hotkey table as system-wide hotkeys: slot s is id 256 + s.
#include <QString>
#include <vector>

#include "core/GlobalHotkeys.h"
#include "settings/HotKeyTable.h"

// Registers every slot; returns the slots that hold a key but could not be registered
// (another program holds the combination, or the key does not exist here). Empty slots are
// not failures.
std::vector<int> RegisterHotKeys(GlobalHotkeys& hotkeys, const HotKeys& keys);
void UnregisterHotKeys(GlobalHotkeys& hotkeys);

// What the status line says once at start-up about the hotkeys: that they are off (a debug
// run, no backend here) or which slots failed; empty when all is well.
QString HotKeyStatusMessage(bool hotkeysOn, const HotKeys& keys, const std::vector<int>& failedSlots);
// What the status line says when a desktop that asks its user has answered: that the user
// declined the hotkeys, or which slots it refused; empty when it took them all.
QString HotKeyAnswerMessage(const HotKeys& keys, const GlobalHotkeys::Answer& answer);
// How a desktop that lists the program's shortcuts names what the slot of id does.
QString HotKeyDescription(const HotKeys& keys, int32_t id);
