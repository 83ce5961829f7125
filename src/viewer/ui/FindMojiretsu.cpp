#include "viewer/ui/FindMojiretsu.h"

#include "viewer/ViewerPageState.h"
#include "state/ViewerState.h"
#include "viewer/ui/ViewerCommandsSteps.h"
#include "viewer/ui/ViewerCommandsWindow.h"

void LayOutPageSilently(ViewerCommandsWindow& window)
{
    ViewerState& v = window.viewer();
    ViewerPageState& page = window.page();
    page.MeasureOnly = true;
    v.Canvas = &window.windowSurface();
    page.RedrawAfterScroll = false;
    page.PenPos = PenPosition{};
    v.PageText.clear();
    window.SetTimer1Enabled(true);
    viewercommands::LayOutRestOfPage(window);
    page.MeasureOnly = false;
}

bool FindMojiretsu(ViewerCommandsWindow& window, int32_t Findmojilen)
{
    viewercommands::RecordPageStart(window.viewer());
    LayOutPageSilently(window);
    // The next page starts where this one ended: a position there is not on this page.
    return window.viewer().ReadPosition > Findmojilen;
}
