// The line-scroll page turn: the old page moves out line by line, then the new page is typed
// or drawn at once and slid into view from the page buffer.
#include "core/Notation.h"
#include "viewer/ui/Form1.h"

// Scroll_start arms timer 2, whose steps in scroll_animeprint shift the text area by one line
// height each in the direction held in ScrollState[0] (-1 or 1) and blank the freed band, until
// the offset in ScrollState[1] reaches the area's bottom; timer 1 then types the new page.
// Timer3_Timer instead reveals a page already drawn, copying a growing band from pageBuffer_.
// AreaMetrics sizes one glyph plus `extra`, and the text area without the right column and bottom
// line those take.
Form1::Metrics Form1::AreaMetrics(const Surface& s, double extra) const
{
    Metrics m;
    m.sw = notation::Fix(s.TextWidth(u"▼") + extra);
    m.lh = notation::Fix(s.TextHeight(u"▼") + extra);
    m.right = s.ScaleWidth() - m.sw;
    m.bottom = s.ScaleHeight() - m.lh;
    return m;
}

void Form1::Scroll_start(int32_t direction)
{
    page_.ScrollState = {direction, 0};
    Timer(2).setInterval(5);
    Timer(3).setInterval(5);
    SetTimerEnabled(2, true);
    SetTimerEnabled(1, false);
}

void Form1::EndAnimation()
{
    // Timers 2, 3 and 5 are the turn's steps, so a page turn left half-run keeps none of them
    // going.
    for (int number : {2, 3, 5})
        SetTimerEnabled(number, false);
    page_.PageTurnBusy = false;
    page_.RedrawAfterScroll = false;
    viewer_.Canvas = &surface_;
}

void Form1::Timer2_Timer()
{
    if (!PassThrottle())
        return;
    scroll_animeprint();
    // Once the old page is out, a second step would move the new one.
    if (TimerEnabled(2))
        scroll_animeprint();
}

void Form1::scroll_animeprint()
{
    Surface& s = surface_;
    s.setScaleMode(Surface::ScaleMode::Pixels);
    const Metrics m = AreaMetrics(s, 1);
    // One line height per step: with lh 17 and bottom 500, the 29th step reaches 493 and the 30th
    // reaches 510, which ends the scroll.
    page_.ScrollState[1] = notation::ToInt32(page_.ScrollState[1] + m.lh);
    if (page_.ScrollState[0] == -1) {
        s.CopyRect(0, m.lh, m.right, m.bottom - m.lh, s, 0, 0);
        s.FillBox(0, 0, m.right, m.lh, s.BackColor());
    } else if (page_.ScrollState[0] == 1) {
        s.CopyRect(0, 0, m.right, m.bottom - m.lh, s, 0, m.lh);
        s.FillBox(0, m.bottom - m.lh, m.right, m.bottom, s.BackColor());
    }
    if (page_.ScrollState[1] >= m.bottom) {
        SetTimerEnabled(2, false);
        viewer_.PageText.clear();
        SetTimerEnabled(1, true);
    }
    s.setScaleMode(Surface::ScaleMode::Twips);
    // A redraw asked for while the page scrolled waits until timer 2 has stopped, so it does not
    // draw under a moving page.
    if (page_.RedrawAfterScroll && !TimerEnabled(2))
        Shunkan_Hyouji();
}

void Form1::Timer3_Timer()
{
    if (!PassThrottle())
        return;
    Surface& s = surface_;
    s.setScaleMode(Surface::ScaleMode::Pixels);
    pageBuffer_.setScaleMode(Surface::ScaleMode::Pixels);
    const Metrics m = AreaMetrics(s, 1);
    // At offset 0 the finished new page is kept in pageBuffer_ and the screen blanked, so the band
    // copies below can reveal it.
    if (page_.ScrollState[1] == 0) {
        pageBuffer_.CopyRect(0, 0, m.right, s.ScaleHeight(), s, 0, 0);
        s.FillBox(0, 0, m.right, m.bottom, s.BackColor());
    }
    page_.ScrollState[1] = notation::ToInt32(page_.ScrollState[1] + 1.5 * m.lh);
    // A turn started without a direction reveals like -1.
    if (page_.ScrollState[0] == 0)
        page_.ScrollState[0] = -1;
    if (page_.ScrollState[1] >= m.bottom) {
        // Capping at bottom makes the last band copy the whole page, with no overshoot.
        page_.ScrollState[1] = notation::ToInt32(m.bottom);
        SetTimerEnabled(3, false);
        page_.PageTurnBusy = false;
    }
    const double band = page_.ScrollState[1];
    if (page_.ScrollState[0] == -1)
        s.CopyRect(0, 0, m.right, band, pageBuffer_, 0, m.bottom - band);
    else if (page_.ScrollState[0] == 1)
        s.CopyRect(0, m.bottom - band, m.right, band, pageBuffer_, 0, 0);
    s.Refresh();
    s.setScaleMode(Surface::ScaleMode::Twips);
    pageBuffer_.setScaleMode(Surface::ScaleMode::Twips);
}
