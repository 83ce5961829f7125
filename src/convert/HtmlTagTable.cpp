#include "convert/HtmlTagTable.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "convert/HtmlAsciiMatch.h"

namespace {

struct Entry {
    std::u16string_view name;
    HtmlTagRule rule;
};

using K = HtmlTagKind;
constexpr bool kAnchor = true;

const std::array<Entry, 28> kTable{{
    {u"<dd", {K::LineBreak, kAnchor}},      {u"<dt", {K::LineBreak, kAnchor}},
    {u"<h1", {K::LineBreak, kAnchor}},      {u"<h2", {K::LineBreak, kAnchor}},
    {u"<h3", {K::LineBreak, kAnchor}},      {u"<table", {K::LineBreak, kAnchor}},
    {u"<p", {K::LineBreak, kAnchor}},       {u"<li", {K::LineBreak, kAnchor}},
    {u"</p", {K::LineBreak, false}},        {u"</tr", {K::LineBreak, false}},
    {u"</h1", {K::LineBreak, false}},       {u"</h2", {K::LineBreak, false}},
    {u"</h3", {K::LineBreak, false}},       {u"</option", {K::LineBreak, false}},
    {u"</div", {K::LineBreak, false}},      {u"</blockquote", {K::LineBreak, false}},
    {u"<b", {K::HighlightOn, kAnchor}},     {u"<string", {K::HighlightOn, kAnchor}},
    {u"</b", {K::HighlightOff, false}},     {u"</string", {K::HighlightOff, false}},
    {u"<font", {K::FontOn, kAnchor}},       {u"</font", {K::FontOff, false}},
    {u"</td", {K::CellEnd, false}},         {u"<hr", {K::Rule, false}},
    {u"<img", {K::Image, kAnchor}},         {u"<a", {K::Link, kAnchor}},
    {u"<option", {K::OptionLink, kAnchor}}, {u"<frame", {K::Frame, kAnchor}},
}};

constexpr size_t kLongestName = 12; // "</blockquote"

// The letters that follow "<" or "</" in the table's names: a b d f h i l o p s t.
constexpr uint32_t kFirstLetters = [] {
    uint32_t mask = 0;
    for (char c : std::string_view("abdfhilopst"))
        mask |= 1u << (c - 'a');
    return mask;
}();

// A name of ASCII characters as two numbers, a byte a character, A-Z lowered: a page has
// tens of thousands of tags, and two comparisons tell a name from the table's.
struct PackedName {
    uint64_t head = 0; // characters 0-7
    uint64_t tail = 0; // characters 8-11
    bool operator==(const PackedName&) const = default;
};

// False for a name with a character outside ASCII, which no name of the table has.
bool Pack(std::u16string_view name, PackedName& packed)
{
    packed = {};
    for (size_t i = 0; i < name.size(); ++i) {
        const char16_t c = name[i];
        if (c >= 0x80)
            return false;
        const uint64_t byte = html::AsciiLower(c);
        if (i < 8)
            packed.head |= byte << (8 * i);
        else
            packed.tail |= byte << (8 * (i - 8));
    }
    return true;
}

struct PackedEntry {
    PackedName name;
    HtmlTagRule rule;
};

// The table's entries by name length: most lengths hold only a few names.
using LengthBuckets = std::array<std::vector<PackedEntry>, kLongestName + 1>;

const LengthBuckets& EntriesByLength()
{
    static const LengthBuckets buckets = [] {
        LengthBuckets b;
        for (const Entry& entry : kTable) {
            PackedEntry packed{{}, entry.rule};
            Pack(entry.name, packed.name);
            b[entry.name.size()].push_back(packed);
        }
        return b;
    }();
    return buckets;
}

} // namespace

HtmlTagRule ClassifyTagName(std::u16string_view tagName)
{
    if (tagName.size() < 2 || tagName.size() > kLongestName)
        return {};
    // Every name in the table goes on after "<" or "</" with one of the letters of
    // kFirstLetters; most tags of a page (span, div, code, td) are turned away here.
    const size_t letterAt = tagName[1] == u'/' ? 2 : 1;
    if (letterAt >= tagName.size())
        return {};
    const char16_t first = html::AsciiLower(tagName[letterAt]);
    if (first < u'a' || first > u'z' || ((kFirstLetters >> (first - u'a')) & 1) == 0)
        return {};
    PackedName packed;
    if (!Pack(tagName, packed))
        return {};
    for (const PackedEntry& entry : EntriesByLength()[tagName.size()]) {
        if (entry.name == packed)
            return entry.rule;
    }
    return {};
}
