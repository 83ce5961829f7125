/*
 * Builds a portal trigger string from modifier bits and a virtual-key code, deferring the key's
 * name to VirtualKeyKeysymName.
 */
#include "shell/ui/portal/ShortcutTrigger.h"

#include <utility>

#include "core/GlobalHotkeys.h"
#include "shell/ui/VirtualKeyKeysyms.h"

QString ShortcutTrigger(int32_t modifiers, int32_t virtualKey)
{
    const QString key = VirtualKeyKeysymName(virtualKey);
    if (key.isEmpty())
        return {};
    QString trigger;
    // Modifiers are always written in this order: ModShift|ModControl with vk 120 gives
    // "CTRL+SHIFT+F9".
    const std::pair<int32_t, const char*> words[] = {{GlobalHotkeys::ModControl, "CTRL+"},
                                                     {GlobalHotkeys::ModAlt, "ALT+"},
                                                     {GlobalHotkeys::ModShift, "SHIFT+"},
                                                     {GlobalHotkeys::ModWin, "LOGO+"}};
    for (const auto& [bit, word] : words)
        if (modifiers & bit)
            trigger += QLatin1String(word);
    return trigger + key;
}
