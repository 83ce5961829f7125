#pragma once
// How much of the page history stays in memory. Every fetched page leaves its text and HTML
// in a slot, two bytes a character; without a bound a few large pages (or a full rireki.dat
// at start-up) would hold gigabytes. The slots farthest from the current one go first, one
// side after the other, as rireki.dat drops them when it outgrows its cap.
#include <QtGlobal>
#include <array>

#include "state/PageHistory.h"

// The history's texts in memory, the current slot counted (it is always kept).
inline constexpr qint64 kMaxHistoryMemoryBytes = qint64(128) << 20;

// The bytes a slot's texts take in memory.
inline qint64 HistorySlotBytes(const PageHistory& h, int s)
{
    return 2 * (qint64(h.PageUrl[s].size()) + h.PageStartList[s].size() + h.CurrentText[s].size()
                + h.PageHtml[s].size() + h.PageRequestUrl[s].size() + h.PageTitle[s].size());
}

// The slots kept: outward from the current one on alternate sides, each slot offered to
// fits (which books what it takes); a side ends at the first slot fits refuses.
template <typename Fits>
std::array<bool, PageHistory::kSlots> KeptHistorySlots(Fits&& fits)
{
    constexpr int current = PageHistory::kCurrent;
    std::array<bool, PageHistory::kSlots> kept{};
    kept[current] = true;
    bool back = true;
    bool forward = true;
    for (int d = 1; back || forward; ++d) {
        back = back && current + d < PageHistory::kSlots && fits(current + d);
        forward = forward && current - d >= 0 && fits(current - d);
        if (back)
            kept[size_t(current + d)] = true;
        if (forward)
            kept[size_t(current - d)] = true;
    }
    return kept;
}

// Empties the farthest slots until the history takes at most maxBytes.
inline void KeepHistoryWithin(PageHistory& h, qint64 maxBytes = kMaxHistoryMemoryBytes)
{
    qint64 used = HistorySlotBytes(h, PageHistory::kCurrent);
    const std::array<bool, PageHistory::kSlots> kept = KeptHistorySlots([&](int s) {
        const qint64 bytes = HistorySlotBytes(h, s);
        if (used + bytes > maxBytes)
            return false;
        used += bytes;
        return true;
    });
    for (int s = 0; s < PageHistory::kSlots; ++s)
        if (!kept[size_t(s)])
            h.clearSlot(s);
}
