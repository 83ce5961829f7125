#include "convert/EastAsianWidth.h"

#include <algorithm>
#include <array>

namespace {

struct Range {
    char32_t first;
    char32_t last;
};

// Wide, full-width and half-width characters, by block; Hangul is left out.
constexpr std::array<Range, 24> kWide{{
    {0x2E80, 0x303E},   // CJK radicals, ideographic description, CJK symbols and punctuation
    {0x3041, 0x312F},   // hiragana, katakana, bopomofo
    {0x3190, 0x31FF},   // kanbun, CJK strokes, katakana extensions
    {0x3200, 0x33FF},   // enclosed CJK letters, CJK compatibility
    {0x3400, 0x4DBF},   // CJK extension A
    {0x4E00, 0x9FFF},   // CJK unified ideographs
    {0xA000, 0xA4CF},   // Yi
    {0xF900, 0xFAFF},   // CJK compatibility ideographs
    {0xFE10, 0xFE19},   // vertical forms
    {0xFE30, 0xFE6F},   // CJK compatibility forms, small form variants
    {0xFF01, 0xFF60},   // full-width ASCII
    {0xFF61, 0xFF9F},   // half-width katakana and punctuation
    {0xFFE0, 0xFFE6},   // full-width signs
    {0xFFE8, 0xFFEE},   // half-width symbols
    {0x16FE0, 0x16FE4}, // ideographic symbols
    {0x17000, 0x18CFF}, // Tangut
    {0x1B000, 0x1B2FF}, // kana supplement and extensions, Nushu
    {0x1F004, 0x1F004},
    {0x1F200, 0x1F2FF}, // enclosed ideographic supplement
    {0x1F300, 0x1F64F}, // pictographs and emoticons
    {0x1F680, 0x1F6FF}, // transport and map symbols
    {0x1F900, 0x1F9FF}, // supplemental pictographs
    {0x20000, 0x2FFFD}, // CJK extensions B to F, compatibility supplement
    {0x30000, 0x3FFFD}, // CJK extensions G and H
}};

// Ambiguous-width punctuation and symbols that stand between Japanese words.
constexpr std::array<Range, 22> kNearWide{{
    {0x00A7, 0x00A8}, {0x00B0, 0x00B1}, {0x00B4, 0x00B4}, {0x00B6, 0x00B6}, {0x00D7, 0x00D7},
    {0x00F7, 0x00F7}, {0x2010, 0x2010}, {0x2013, 0x2016}, {0x2018, 0x2019}, {0x201C, 0x201D},
    {0x2020, 0x2022}, {0x2024, 0x2027}, {0x2030, 0x2035}, {0x203B, 0x203B}, {0x203E, 0x203E},
    {0x2100, 0x214F}, // letterlike symbols: ℃, №, ℡
    {0x2190, 0x22FF}, // arrows, mathematical operators
    {0x2460, 0x24FF}, // circled numbers and letters
    {0x2500, 0x25FF}, // box drawing, blocks, geometric shapes: ■ □ ○ ◎ ●
    {0x2600, 0x26FF}, // ★ ☆ ♪
    {0x2700, 0x27BF}, // dingbats
    {0x2B50, 0x2B55},
}};

template <size_t N>
bool InRanges(const std::array<Range, N>& ranges, char32_t c)
{
    return std::any_of(ranges.begin(), ranges.end(), [c](const Range& r) { return c >= r.first && c <= r.last; });
}

} // namespace

CharWidthClass WidthClassOf(char32_t c)
{
    if (c < 0xA7)
        return CharWidthClass::Other; // ASCII and Latin-1 letters: the common case, decided at once
    if (c >= 0x3130 && c <= 0x318F)
        return CharWidthClass::Other; // Hangul compatibility jamo
    if (InRanges(kWide, c))
        return CharWidthClass::Wide;
    if (InRanges(kNearWide, c))
        return CharWidthClass::NearWide;
    return CharWidthClass::Other;
}
