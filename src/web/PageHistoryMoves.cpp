/*
 * Moves the shown document through the page history slots. Back entries sit above the current slot
 * and forward entries below it. Each move saves the shown document into the current slot, shifts
 * every slot one place so that a neighbour lands in the current slot, and copies that slot back
 * into the page record and the viewer.
 */
#include "web/PageHistoryMoves.h"

#include "state/HistoryMemory.h"

namespace {

constexpr int kCurrent = PageHistory::kCurrent;
constexpr int kLast = PageHistory::kSlots - 1;

void RestoreCurrent(const PageHistory& h, PageRecord& page, ViewerState& viewer)
{
    page.PageUrl = h.PageUrl[kCurrent];
    viewer.PageStartList = h.PageStartList[kCurrent];
    viewer.CurrentText = h.CurrentText[kCurrent];
    viewer.ReadPosition = h.ReadPosition[kCurrent];
    page.PageHtml = h.PageHtml[kCurrent];
    page.PageRequestUrl = h.PageRequestUrl[kCurrent];
    page.PageTitle = h.PageTitle[kCurrent];
}

} // namespace

bool HistoryBack(PageHistory& history, PageRecord& page, ViewerState& viewer)
{
    if (!history.occupied(kCurrent + 1))
        return false;
    history.store(kCurrent, page, viewer);
    // Emptied after the shift, not before: the oldest back entry moves down to 59 and stays.
    for (int i = 0; i < kLast; ++i)
        history.copySlot(i + 1, i);
    history.clearSlot(kLast);
    RestoreCurrent(history, page, viewer);
    KeepHistoryWithin(history); // the document left behind may be larger than the one shown
    return true;
}

bool HistoryForward(PageHistory& history, PageRecord& page, ViewerState& viewer)
{
    if (!history.occupied(kCurrent - 1))
        return false;
    history.store(kCurrent, page, viewer);
    // Runs from the top down so that each slot is copied before it is overwritten; slot 0 keeps a
    // duplicate until it is cleared.
    for (int i = kLast - 1; i >= 0; --i)
        history.copySlot(i, i + 1);
    history.clearSlot(0);
    RestoreCurrent(history, page, viewer);
    KeepHistoryWithin(history);
    return true;
}

void ClearPageHistory(PageHistory& history)
{
    for (int i = 0; i < PageHistory::kSlots; ++i)
        if (i != kCurrent)
            history.clearSlot(i);
}
