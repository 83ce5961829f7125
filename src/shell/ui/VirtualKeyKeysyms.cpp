/*
 * Turns a Windows virtual-key code into an X keysym and its name along two matching paths: fixed
 * ranges computed by arithmetic (digits, letters, keypad digits, F1 to F24), then a table lookup
 * for everything else. Both functions test the ranges in the same order before falling back to
 * Named, so a code gives a nonzero keysym exactly when it gives a non-empty name.
 */
#include "shell/ui/VirtualKeyKeysyms.h"

#include <array>

namespace {

struct NamedKey {
    int32_t vk;
    uint32_t keysym; // from X11/keysymdef.h and XF86keysym.h
    const char* name;
};

// The table is searched linearly by vk and the first match wins; keysyms and names may repeat
// across codes, as 16 and 160 both give Shift_L.
constexpr std::array<NamedKey, 61> kNamedKeys{{
    {3, 0xff69, "Cancel"},        {8, 0xff08, "BackSpace"},     {9, 0xff09, "Tab"},
    {12, 0xff0b, "Clear"},        {13, 0xff0d, "Return"},       {16, 0xffe1, "Shift_L"},
    {17, 0xffe3, "Control_L"},    {18, 0xffe9, "Alt_L"},        {19, 0xff13, "Pause"},
    {20, 0xffe5, "Caps_Lock"},    {21, 0xff27, "Hiragana_Katakana"}, {25, 0xff21, "Kanji"},
    {27, 0xff1b, "Escape"},       {28, 0xff23, "Henkan_Mode"},  {29, 0xff22, "Muhenkan"},
    {32, 0x0020, "space"},        {33, 0xff55, "Prior"},        {34, 0xff56, "Next"},
    {35, 0xff57, "End"},          {36, 0xff50, "Home"},         {37, 0xff51, "Left"},
    {38, 0xff52, "Up"},           {39, 0xff53, "Right"},        {40, 0xff54, "Down"},
    {41, 0xff60, "Select"},       {42, 0xff61, "Print"},        {43, 0xff62, "Execute"},
    {44, 0xff61, "Print"},        {45, 0xff63, "Insert"},       {46, 0xffff, "Delete"},
    {47, 0xff6a, "Help"},         {91, 0xffeb, "Super_L"},      {92, 0xffec, "Super_R"},
    {93, 0xff67, "Menu"},         {95, 0x1008ff2f, "XF86Sleep"}, {106, 0xffaa, "KP_Multiply"},
    {107, 0xffab, "KP_Add"},      {108, 0xffac, "KP_Separator"}, {109, 0xffad, "KP_Subtract"},
    {110, 0xffae, "KP_Decimal"},  {111, 0xffaf, "KP_Divide"},   {144, 0xff7f, "Num_Lock"},
    {145, 0xff14, "Scroll_Lock"}, {160, 0xffe1, "Shift_L"},     {161, 0xffe2, "Shift_R"},
    {162, 0xffe3, "Control_L"},   {163, 0xffe4, "Control_R"},   {164, 0xffe9, "Alt_L"},
    {165, 0xffea, "Alt_R"},       {186, 0x003a, "colon"},       {187, 0x003b, "semicolon"},
    {188, 0x002c, "comma"},       {189, 0x002d, "minus"},       {190, 0x002e, "period"},
    {191, 0x002f, "slash"},       {192, 0x0040, "at"},          {219, 0x005b, "bracketleft"},
    {220, 0x005c, "backslash"},   {221, 0x005d, "bracketright"}, {222, 0x005e, "asciicircum"},
    {226, 0x005f, "underscore"},
}};

// Returns a pointer into the static table, valid for the whole program; nullptr when the code has
// no entry.
const NamedKey* Named(int32_t vk)
{
    for (const NamedKey& key : kNamedKeys)
        if (key.vk == vk)
            return &key;
    return nullptr;
}

} // namespace

uint32_t VirtualKeyToKeysym(int32_t vk)
{
    if (vk >= '0' && vk <= '9')
        return uint32_t(vk); // XK_0 .. XK_9
    // Example: 65 ('A') gives 65 - 65 + 97 = 97, the keysym of 'a'.
    if (vk >= 'A' && vk <= 'Z')
        return uint32_t(vk - 'A' + 'a'); // the unshifted letter, XK_a .. XK_z
    if (vk >= 96 && vk <= 105)
        return 0xffb0 + uint32_t(vk - 96); // XK_KP_0 .. XK_KP_9
    // Example: 115 gives 0xffbe + 3, the keysym of F4.
    if (vk >= 112 && vk <= 135)
        return 0xffbe + uint32_t(vk - 112); // XK_F1 .. XK_F24
    const NamedKey* key = Named(vk);
    return key ? key->keysym : 0;
}

QString VirtualKeyKeysymName(int32_t vk)
{
    if (vk >= '0' && vk <= '9')
        return QString(QChar(vk));
    if (vk >= 'A' && vk <= 'Z')
        return QString(QChar(vk - 'A' + 'a'));
    // Example: 101 gives "KP_5", matching keysym 0xffb0 + 5 above.
    if (vk >= 96 && vk <= 105)
        return QStringLiteral("KP_%1").arg(vk - 96);
    // The offset is 111, not 112, because key names count from one: 112 gives "F1" and 135 gives
    // "F24".
    if (vk >= 112 && vk <= 135)
        return QStringLiteral("F%1").arg(vk - 111);
    const NamedKey* key = Named(vk);
    return key ? QLatin1String(key->name) : QString();
}
