/*
 * Searches UTF-16 text for a unit or a substring and replaces matches; -1 means not found, and a
 * negative start counts as 0. Substring search and replacement build on the unit search, which
 * scans SSE2 blocks where the processor has them and finishes with a plain loop.
 */
#include "convert/TextSearch.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace text {

Pos Find(std::u16string_view t, char16_t c, Pos from)
{
    const Pos size = Size(t);
    Pos i = from < 0 ? 0 : from;
    const char16_t* const data = t.data();
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi16(short(c));
    if (c > 0 && c < 0xFF) {
        // Sixteen units at a time, narrowed to bytes: the narrowing turns every unit above
        // 0xFF into 0xFF or 0, neither of which is c.
        const __m128i wantedByte = _mm_set1_epi8(char(c));
        for (; i + 16 <= size; i += 16) {
            const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
            const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + 8));
            const int mask = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_packus_epi16(low, high), wantedByte));
            if (mask != 0)
                return i + __builtin_ctz(unsigned(mask));
        }
    }
    // This takes any c, and also the tail of fewer than sixteen units the byte loop leaves; each
    // matching unit sets two mask bits, hence the halving.
    for (; i + 8 <= size; i += 8) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const int mask = _mm_movemask_epi8(_mm_cmpeq_epi16(block, wanted));
        if (mask != 0)
            return i + __builtin_ctz(unsigned(mask)) / 2;
    }
#endif
    for (; i < size; ++i)
        if (data[i] == c)
            return i;
    return -1;
}

Pos Find(std::u16string_view t, std::u16string_view needle, Pos from)
{
    if (needle.empty())
        return from <= Size(t) ? (from < 0 ? 0 : from) : -1;
    // No match can start past this; a needle longer than t makes it negative, and the loop never
    // runs.
    const Pos last = Size(t) - Size(needle);
    for (Pos at = Find(t, needle[0], from); at >= 0 && at <= last; at = Find(t, needle[0], at + 1)) {
        if (t.substr(size_t(at), needle.size()) == needle)
            return at;
    }
    return -1;
}

Pos FindLast(std::u16string_view t, char16_t c, Pos from)
{
    // A start past the end is clamped to the last unit; empty text or a negative start gives -1.
    if (from >= Size(t))
        from = Size(t) - 1;
    for (Pos i = from; i >= 0; --i)
        if (t[size_t(i)] == c)
            return i;
    return -1;
}

void ReplaceAll(std::u16string& t, std::u16string_view needle, std::u16string_view replacement)
{
    Pos at = Find(t, needle, 0);
    // An empty needle matches at 0 and the search would never advance, so the text is left
    // unchanged.
    if (at < 0 || needle.empty())
        return;
    std::u16string out;
    out.reserve(t.size());
    Pos copied = 0;
    // Matches never overlap because each search starts after the previous match: with "aaa" and
    // needle "aa", only the match at 0 is replaced.
    for (; at >= 0; at = Find(t, needle, at + Size(needle))) {
        out.append(t, size_t(copied), size_t(at - copied));
        out.append(replacement);
        copied = at + Size(needle);
    }
    out.append(t, size_t(copied));
    t = std::move(out);
}

} // namespace text
