#include "library/TermSearch.h"

#include <vector>

#include "core/Notation.h"
#include "library/TextFolding.h"
#include "state/ViewerState.h"

namespace termsearch {

namespace {

// The starts of the pages walked over go in front of the list in one piece: building the
// text once per walk keeps a walk over many pages linear in their number.
void PrependPageStarts(ViewerState& viewer, const std::vector<int32_t>& oldestFirst)
{
    QString head;
    head.reserve(qsizetype(oldestFirst.size()) * 9 + viewer.PageStartList.size());
    for (auto it = oldestFirst.rbegin(); it != oldestFirst.rend(); ++it) {
        head += QString::number(*it);
        head += u',';
    }
    head += viewer.PageStartList;
    viewer.PageStartList = std::move(head);
}

} // namespace

int32_t PageListHead(const ViewerState& viewer) { return notation::ToInt32(notation::Val(viewer.PageStartList)); }

Result SearchForward(ViewerState& viewer, QStringView term, const PageLayout& layOutPage,
                     const Progress& progress)
{
    Result r;
    r.found = int32_t(textfolding::InStrFolded(viewer.ReadPosition, viewer.CurrentText, term));
    if (r.found < 1)
        return r;
    const int32_t from = viewer.ReadPosition;
    std::vector<int32_t> starts;
    for (;;) {
        const int32_t start = viewer.ReadPosition;
        if (!starts.empty() || PageListHead(viewer) != start)
            starts.push_back(start);
        layOutPage();
        // The page just laid out holds every position before the start of the next one.
        if (viewer.ReadPosition > r.found)
            break;
        // A page that takes no character (a window too small for one) would never get there.
        if (viewer.ReadPosition <= start)
            break;
        if (progress && !progress(start, r.found)) {
            viewer.ReadPosition = from;
            r.cancelled = true;
            return r;
        }
    }
    PrependPageStarts(viewer, starts);
    r.pageStart = PageListHead(viewer);
    return r;
}

Result SearchBackward(ViewerState& viewer, QStringView term, const Progress& progress)
{
    Result r;
    // The last match that begins before the page on screen; one that runs on into it still
    // begins on the page before.
    const qsizetype pageOnScreen = PageListHead(viewer);
    r.found = int32_t(textfolding::InStrRev(viewer.CurrentText, term, pageOnScreen - 1 + term.size() - 1));
    if (r.found < 1 || r.found >= pageOnScreen)
        return {};
    // The list is walked with an offset and cut once: a long list is not copied per page.
    const QString& list = viewer.PageStartList;
    qsizetype head = 0;
    for (;;) {
        const qsizetype comma = list.indexOf(u',', head);
        // The oldest page is the last to go: without a "," the list stays as it is.
        if (comma < 0)
            break;
        const qsizetype next = comma + 1;
        const double start = notation::Val(QStringView(list).mid(next));
        head = next;
        if (r.found >= start)
            break;
        if (progress && !progress(notation::ToInt32(start), r.found))
            return Result{0, 0, true};
    }
    viewer.PageStartList.remove(0, head);
    r.pageStart = PageListHead(viewer);
    viewer.ReadPosition = r.pageStart;
    return r;
}

} // namespace termsearch
