#include "convert/HtmlTagTable.h"

#include <cstdint>
#include <string_view>

#include "convert/HtmlAsciiMatch.h"

namespace {

using K = HtmlTagKind;
constexpr bool kAnchor = true;

// A name of up to eight ASCII characters as one number, a byte a character, A-Z lowered: a
// page has tens of thousands of tags, and one switch over these numbers tells a name from
// the table's.
constexpr uint64_t Packed(std::string_view name)
{
    uint64_t packed = 0;
    for (size_t i = 0; i < name.size(); ++i)
        packed |= uint64_t(static_cast<unsigned char>(name[i])) << (8 * i);
    return packed;
}

// False for a name longer than eight characters or with a character outside ASCII, which no
// name of eight characters or fewer in the table has; also for one with a NUL, which would
// pack as the shorter name before it ("<p\0" as "<p").
bool PackShort(std::u16string_view name, uint64_t& packed)
{
    if (name.size() > 8)
        return false;
    packed = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        const char16_t c = name[i];
        if (c == 0 || c >= 0x80)
            return false;
        packed |= uint64_t(html::AsciiLower(c)) << (8 * i);
    }
    return true;
}

// The table: every name but the one longer than eight characters, "</blockquote".
HtmlTagRule ShortNameRule(uint64_t packed)
{
    switch (packed) {
    case Packed("<dd"): return {K::LineBreak, kAnchor};
    case Packed("<dt"): return {K::LineBreak, kAnchor};
    case Packed("<h1"): return {K::LineBreak, kAnchor};
    case Packed("<h2"): return {K::LineBreak, kAnchor};
    case Packed("<h3"): return {K::LineBreak, kAnchor};
    case Packed("<table"): return {K::LineBreak, kAnchor};
    case Packed("<p"): return {K::LineBreak, kAnchor};
    case Packed("<li"): return {K::LineBreak, kAnchor};
    case Packed("</p"): return {K::LineBreak, false};
    case Packed("</tr"): return {K::LineBreak, false};
    case Packed("</h1"): return {K::LineBreak, false};
    case Packed("</h2"): return {K::LineBreak, false};
    case Packed("</h3"): return {K::LineBreak, false};
    case Packed("</option"): return {K::LineBreak, false};
    case Packed("</div"): return {K::LineBreak, false};
    case Packed("<b"): return {K::HighlightOn, kAnchor};
    case Packed("<string"): return {K::HighlightOn, kAnchor};
    case Packed("</b"): return {K::HighlightOff, false};
    case Packed("</string"): return {K::HighlightOff, false};
    case Packed("<font"): return {K::FontOn, kAnchor};
    case Packed("</font"): return {K::FontOff, false};
    case Packed("</td"): return {K::CellEnd, false};
    case Packed("<hr"): return {K::Rule, false};
    case Packed("<img"): return {K::Image, kAnchor};
    case Packed("<a"): return {K::Link, kAnchor};
    case Packed("<option"): return {K::OptionLink, kAnchor};
    case Packed("<frame"): return {K::Frame, kAnchor};
    default: return {};
    }
}

// The letters that follow "<" or "</" in the table's names: a b d f h i l o p s t.
constexpr uint32_t kFirstLetters = [] {
    uint32_t mask = 0;
    for (char c : std::string_view("abdfhilopst"))
        mask |= 1u << (c - 'a');
    return mask;
}();

// Whether the name's first letter (after "<" or "</") begins a name of the table: most tags
// of a page (span, div, code, em, ul) are turned away here. Bit 5 set makes A-Z a-z and
// takes no other character into a-z.
bool MayBeInTable(std::u16string_view name)
{
    const size_t letterAt = name[1] == u'/' ? 2 : 1;
    if (letterAt >= name.size())
        return false;
    const unsigned letter = unsigned(name[letterAt] | 0x20) - unsigned(u'a');
    return letter < 26 && ((kFirstLetters >> letter) & 1) != 0;
}

} // namespace

HtmlTagRule ClassifyTagName(std::u16string_view tagName)
{
    if (tagName.size() < 2 || !MayBeInTable(tagName))
        return {};
    uint64_t packed = 0;
    if (PackShort(tagName, packed))
        return ShortNameRule(packed);
    if (html::EqualsNoCase(tagName, u"</blockquote"))
        return {K::LineBreak, false};
    return {};
}
