#pragma once
// The term search's walks over the viewer's text. Forwards the text is laid out page by
// page, the way reading would lay it out, until the page holding the match; backwards the
// page-start list is walked back to the page holding it. Both work on the viewer state
// alone; the page layout and the progress report come from the caller.
#include <QStringView>
#include <cstdint>
#include <functional>

struct ViewerState;

namespace termsearch {

// Lays out the page that starts at ReadPosition without drawing, leaving ReadPosition at
// the start of the page after it.
using PageLayout = std::function<void()>;
// Told after each page of a walk: the start of the page reached and the match position.
// Returns false to stop the walk.
using Progress = std::function<bool(int32_t pageStart, int32_t found)>;

struct Result {
    int32_t found = 0;      // 1-based position of the match; 0 when the term is not there
    int32_t pageStart = 0;  // the start of the page holding it (the head of PageStartList)
    bool cancelled = false; // the progress report stopped the walk: nothing changed
};

// From ReadPosition on, letters compared regardless of case (see TextFolding). The match
// belongs to the page on which it begins. On a match, PageStartList gains the start of
// every page walked over, the page holding it at its head; when the walk is stopped or the
// term is not there, the viewer state is as before.
Result SearchForward(ViewerState& viewer, QStringView term, const PageLayout& layOutPage,
                     const Progress& progress);
// Matches that begin before the page on screen (the head of PageStartList), exact
// comparison. On a match, the page starts after the page holding it are dropped from
// PageStartList and ReadPosition is set to its start; nothing changes otherwise.
Result SearchBackward(ViewerState& viewer, QStringView term, const Progress& progress);

// The head of PageStartList as a position.
int32_t PageListHead(const ViewerState& viewer);

} // namespace termsearch
