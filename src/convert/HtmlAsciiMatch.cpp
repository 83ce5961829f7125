/*
 * Case-blind ASCII matching over UTF-16 text: lowering, comparing, and finding start and end tags
 * by name, built on the inline FindChar and HasAtNoCase helpers.
 */
#include "convert/HtmlAsciiMatch.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif


namespace html {

std::u16string AsciiLowered(std::u16string_view t)
{
    std::u16string lowered(t.size(), u'\0');
    for (size_t i = 0; i < t.size(); ++i)
        lowered[i] = AsciiLower(t[i]);
    return lowered;
}

bool SameNoCase(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    }
    return true;
}

Pos FindStartTag(std::u16string_view t, Pos from, std::u16string_view lowerName)
{
    if (lowerName.empty())
        return FindChar(t, from, u'<');
    // Tags stand every few characters: the "<"s of sixteen units are found with one compare
    // (narrowed to bytes, where every unit above 0xFF becomes 0xFF or 0), and each is tried in
    // turn, without a search call per "<".
    const char16_t* const data = t.data();
    const char16_t first = lowerName[0];
    // With t of 10 units and the name "pre", last is 7: a match at lt needs lt+1+3 <= 10, so lt
    // runs below 7.
    const Pos last = text::Size(t) - text::Size(lowerName); // a match starts before it
    auto matchesAt = [&](Pos lt) {
        return AsciiLower(data[lt + 1]) == first && HasAtNoCase(t, lt + 1, lowerName);
    };
    // A negative from starts at the front, as FindChar does.
    Pos lt = from < 0 ? 0 : from;
#if defined(__SSE2__)
    const __m128i open = _mm_set1_epi8('<');
    for (; lt + 16 <= last; lt += 16) {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + lt));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + lt + 8));
        const __m128i bytes = _mm_packus_epi16(low, high);
        // mask &= mask - 1 clears the lowest bit, so the "<"s of a block are tried left to right
        // and the first match is the earliest.
        for (unsigned mask = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, open))); mask != 0; mask &= mask - 1) {
            const Pos at = lt + __builtin_ctz(mask);
            if (matchesAt(at))
                return at;
        }
    }
#endif
    // Finishes the units the block loop left, or does the whole search without SSE2.
    for (; lt < last; ++lt)
        if (data[lt] == u'<' && matchesAt(lt))
            return lt;
    return -1;
}

Pos FindEndTag(std::u16string_view t, Pos from, std::u16string_view lowerName)
{
    const Pos size = text::Size(t);
    const Pos nameSize = text::Size(lowerName);
    for (Pos lt = FindChar(t, from, u'<'); lt >= 0; lt = FindChar(t, lt + 1, u'<')) {
        const Pos nameAt = lt + 2;
        // The name must be followed directly by ">": for "pre", neither "</pre >" nor "</prefix>"
        // is found.
        if (nameAt < size && t[size_t(lt + 1)] == u'/' && HasAtNoCase(t, nameAt, lowerName)
            && nameAt + nameSize < size && t[size_t(nameAt + nameSize)] == u'>')
            return lt;
    }
    return -1;
}

} // namespace html
