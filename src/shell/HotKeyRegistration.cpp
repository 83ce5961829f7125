/*
 * Registers each hotkey-table slot as a system-wide hotkey under id HotKeys::kFirstId + slot,
 * unregisters them, and turns the results into status-line text. RegisterHotKeys and
 * HotKeyAnswerMessage both reduce their outcome to a list of slot numbers that HotKeyStatusMessage
 * names; HotKeyDescription maps one id back to its slot.
 */
#include "shell/HotKeyRegistration.h"

#include <QStringList>

std::vector<int> RegisterHotKeys(GlobalHotkeys& hotkeys, const HotKeys& keys)
{
    std::vector<int> failed;
    for (int s = 0; s < HotKeys::kSlots; ++s) {
        const int32_t modifiers = keys.HotKeyTable[s][HotKeys::kModifiers];
        const int32_t keyCode = keys.HotKeyTable[s][HotKeys::kKeyCode];
        // Register runs for every slot, empty ones included; only a refusal of a slot holding a
        // key code counts as failed.
        if (!hotkeys.Register(HotKeys::kFirstId + s, modifiers, keyCode) && keyCode != 0)
            failed.push_back(s);
    }
    return failed;
}

void UnregisterHotKeys(GlobalHotkeys& hotkeys)
{
    for (int s = 0; s < HotKeys::kSlots; ++s)
        hotkeys.Unregister(HotKeys::kFirstId + s);
}

QString HotKeyStatusMessage(bool hotkeysOn, const HotKeys& keys, const std::vector<int>& failedSlots)
{
    if (!hotkeysOn)
        return QStringLiteral("ホットキーは使えません");
    if (failedSlots.empty())
        return QString();
    QStringList names;
    for (int s : failedSlots)
        names << (keys.HotKeyName[s].isEmpty() ? QString::number(s) : keys.HotKeyName[s]);
    return QStringLiteral("使えないホットキー: ") + names.join(u'、');
}

QString HotKeyAnswerMessage(const HotKeys& keys, const GlobalHotkeys::Answer& answer)
{
    if (answer.declined)
        return QStringLiteral("ホットキーはデスクトップで許可されませんでした");
    std::vector<int> refusedSlots;
    // Ids outside the table's range are dropped; id kFirstId + 2 becomes slot 2.
    for (int32_t id : answer.refused)
        if (id >= HotKeys::kFirstId && id < HotKeys::kFirstId + HotKeys::kSlots)
            refusedSlots.push_back(id - HotKeys::kFirstId);
    return HotKeyStatusMessage(true, keys, refusedSlots);
}

QString HotKeyDescription(const HotKeys& keys, int32_t id)
{
    const int slot = id - HotKeys::kFirstId;
    if (slot < 0 || slot >= HotKeys::kSlots)
        return {};
    const QString name = keys.HotKeyName[slot];
    // An unnamed slot is counted from one here: slot 0 reads "ホットキー1".
    return QStringLiteral("テキストリーダ: ")
           + (name.isEmpty() ? QStringLiteral("ホットキー%1").arg(slot + 1) : name);
}
