#pragma once
// The term search's silent page step: lays the next page out without drawing, so that the
// search can walk forward to the page holding a position.
#include <cstdint>

class ViewerCommandsWindow;

// Lays out the page starting at ReadPosition on the window's own surface without drawing;
// ReadPosition ends at the start of the page after it.
void LayOutPageSilently(ViewerCommandsWindow& window);
// Records the page about to be laid out on PageStartList, lays it out silently, and tells
// whether Findmojilen lies on that page or before it.
bool FindMojiretsu(ViewerCommandsWindow& window, int32_t Findmojilen);
