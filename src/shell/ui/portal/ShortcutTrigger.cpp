#include "shell/ui/portal/ShortcutTrigger.h"

#include <array>
#include <utility>

#include "core/GlobalHotkeys.h"

namespace {

// Keysym names of the named virtual keys, the same keys the X11 grabs know. The
// punctuation codes follow the Japanese keyboard of KeyMap.tbl (186 ":", 187 ";", 192 "@",
// 222 "^", 226 "_").
constexpr std::array<std::pair<int32_t, const char*>, 61> kNamedKeys{{
    {3, "Cancel"},        {8, "BackSpace"},     {9, "Tab"},          {12, "Clear"},
    {13, "Return"},       {16, "Shift_L"},      {17, "Control_L"},   {18, "Alt_L"},
    {19, "Pause"},        {20, "Caps_Lock"},    {21, "Hiragana_Katakana"}, {25, "Kanji"},
    {27, "Escape"},       {28, "Henkan_Mode"},  {29, "Muhenkan"},    {32, "space"},
    {33, "Prior"},        {34, "Next"},         {35, "End"},         {36, "Home"},
    {37, "Left"},         {38, "Up"},           {39, "Right"},       {40, "Down"},
    {41, "Select"},       {42, "Print"},        {43, "Execute"},     {44, "Print"},
    {45, "Insert"},       {46, "Delete"},       {47, "Help"},        {91, "Super_L"},
    {92, "Super_R"},      {93, "Menu"},         {95, "XF86Sleep"},   {106, "KP_Multiply"},
    {107, "KP_Add"},      {108, "KP_Separator"}, {109, "KP_Subtract"}, {110, "KP_Decimal"},
    {111, "KP_Divide"},   {144, "Num_Lock"},    {145, "Scroll_Lock"}, {160, "Shift_L"},
    {161, "Shift_R"},     {162, "Control_L"},   {163, "Control_R"},  {164, "Alt_L"},
    {165, "Alt_R"},       {186, "colon"},       {187, "semicolon"},  {188, "comma"},
    {189, "minus"},       {190, "period"},      {191, "slash"},      {192, "at"},
    {219, "bracketleft"}, {220, "backslash"},   {221, "bracketright"}, {222, "asciicircum"},
    {226, "underscore"},
}};

QString KeyName(int32_t vk)
{
    if ((vk >= '0' && vk <= '9'))
        return QString(QChar(vk));
    if (vk >= 'A' && vk <= 'Z')
        return QString(QChar(vk - 'A' + 'a')); // the keysym of the unshifted letter
    if (vk >= 96 && vk <= 105)
        return QStringLiteral("KP_%1").arg(vk - 96);
    if (vk >= 112 && vk <= 135)
        return QStringLiteral("F%1").arg(vk - 111);
    for (const auto& [code, name] : kNamedKeys)
        if (code == vk)
            return QLatin1String(name);
    return {};
}

} // namespace

QString ShortcutTrigger(int32_t modifiers, int32_t virtualKey)
{
    const QString key = KeyName(virtualKey);
    if (key.isEmpty())
        return {};
    QString trigger;
    const std::pair<int32_t, const char*> words[] = {{GlobalHotkeys::ModControl, "CTRL+"},
                                                     {GlobalHotkeys::ModAlt, "ALT+"},
                                                     {GlobalHotkeys::ModShift, "SHIFT+"},
                                                     {GlobalHotkeys::ModWin, "LOGO+"}};
    for (const auto& [bit, word] : words)
        if (modifiers & bit)
            trigger += QLatin1String(word);
    return trigger + key;
}
