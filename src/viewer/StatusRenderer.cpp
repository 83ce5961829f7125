/*
 * Draws the viewer's status line on the canvas: a left part of status text and command message, a
 * position counter at the right, a separator, and a position gauge at the right edge. Each drawing
 * call measures the surface again through metrics(), but the counter's reserved width is cached in
 * mutable members until the scale, units or font change. line_print draws the message, counter,
 * separator and gauge in that order, while line_print_mojisuu redraws only the counter and
 * separator. Every drawing call returns early while MeasureOnly is set or there is no Canvas.
 */
#include "viewer/StatusRenderer.h"

#include "core/Notation.h"
#include "core/Surface.h"
#include "viewer/ViewerPageState.h"
#include "state/ViewerState.h"

#include <algorithm>

using notation::Fix;
using notation::ToInt32;

namespace {

// Its text height plus one pixel gives the line height; its width sets the gap before the counter
// and the gauge's width.
constexpr QStringView kMetricGlyph = u"▼";
const QString kHelp = QStringLiteral(" Esc:Quit S:Setting L:URL ");

// Restores the canvas's drawing colour on every way out.
class ForeColourGuard {
public:
    explicit ForeColourGuard(Surface& s) : s_(s), saved_(s.ForeColor()) {}
    ~ForeColourGuard() { s_.setForeColor(saved_); }
    ForeColourGuard(const ForeColourGuard&) = delete;
    ForeColourGuard& operator=(const ForeColourGuard&) = delete;

private:
    Surface& s_;
    Colour saved_;
};

// Prepends digits zeros and keeps the rightmost digits characters: 42 with 3 digits gives "00042",
// then "042".
QString ZeroPadded(qint64 n, int digits)
{
    return notation::Right(QString(digits, u'0') + QString::number(n), digits);
}

} // namespace

struct StatusRenderer::Metrics {
    double px;      // twips per pixel
    double lh;      // height of the status line
    double W;       // surface width
    double statusY; // top of the status line
    double counterLeft; // the counter's place starts here; W when the counter is left out
};

// Example: black with shift 1 gives 180 per component, 0xB4B4B4; white with shift -1 gives 75
// each, 0x4B4B4B. The clamp keeps every component at 1 or more, so the result is never 0, the
// value that makes mojiretsu_kagehyouji compute it.
uint32_t ShadowColourFor(uint32_t drawingColour, int shift)
{
    auto component = [&](int byteIndex) {
        const int v = int((drawingColour >> (8 * byteIndex)) & 0xFF) + shift * 180;
        return uint32_t(std::clamp(v, 1, 255));
    };
    return component(0) | (component(1) << 8) | (component(2) << 16);
}

StatusRenderer::StatusRenderer(ViewerState& viewer, ViewerPageState& page)
    : viewer_(viewer), page_(page)
{
}

StatusRenderer::Metrics StatusRenderer::metrics(const Surface& s) const
{
    Metrics m;
    m.px = s.twipsPerPixel();
    m.lh = Fix(s.TextHeight(kMetricGlyph) + m.px);
    m.W = s.ScaleWidth();
    m.statusY = s.ScaleHeight() - m.lh;
    const double reserve = counterReserve(s);
    // The counter gets its place only if it needs less than half the width: with W 6000 and
    // reserve 2500 it starts at 3500; with reserve 3200 counterLeft is W and drawCounter draws
    // nothing.
    m.counterLeft = reserve < m.W / 2 ? m.W - reserve : m.W;
    return m;
}

// The counter keeps one place, as wide as it ever gets: a shorter counter then clears what a
// longer one left, and the message never runs under it.
double StatusRenderer::counterReserve(const Surface& s) const
{
    if (reserveScale_ == s.twipsPerPixel() && reserveUnits_ == s.unitsPerPixel() && reserveFont_ == s.font())
        return reserve_;
    double widest = 0;
    // Measures the eight-digit counter with each ending PositionCounter can append and keeps the
    // widest.
    for (const char16_t* marks : {u" ▲▼", u" 　▼", u"[EOF]  "})
        widest = std::max(widest, s.TextWidth(QStringLiteral("00000000/00000000") + QString::fromUtf16(marks)));
    reserveFont_ = s.font();
    reserveScale_ = s.twipsPerPixel();
    reserveUnits_ = s.unitsPerPixel();
    // Two pixels of slack on top of the widest counter.
    reserve_ = Fix(widest + 2 * s.twipsPerPixel());
    return reserve_;
}

QString StatusRenderer::FittedLeftPart(const Surface& s, const QString& left, double room)
{
    if (s.TextWidth(left) <= room)
        return left;
    // Cut at a character boundary, never inside a surrogate pair.
    qsizetype low = 0, high = left.size();
    // Finds the longest prefix that fits; mid rounds up so that low = mid always moves forward.
    while (low < high) {
        const qsizetype mid = (low + high + 1) / 2;
        if (s.TextWidth(QStringView(left).left(mid)) <= room)
            low = mid;
        else
            high = mid - 1;
    }
    // A cut just after a high surrogate backs off one more unit.
    if (low > 0 && low < left.size() && left[low - 1].isHighSurrogate())
        --low;
    return left.left(low);
}

void StatusRenderer::mojiretsu_kagehyouji(const QString& text, int32_t offset, int32_t x, int32_t y)
{
    if (!viewer_.Canvas)
        return;
    Surface& s = *viewer_.Canvas;
    // Computed from the fore colour at the first shadowed draw and reused until something sets it
    // back to 0.
    if (viewer_.ShadowColour == 0)
        viewer_.ShadowColour = ShadowColourFor(s.ForeColor(), viewer_.ShadowShift);
    const Colour drawing = s.ForeColor();
    s.setForeColor(viewer_.ShadowColour);
    // The shadow goes first so the text is drawn over it.
    s.PrintAt(double(x) + offset, double(y) + offset, text);
    s.setForeColor(drawing);
    s.PrintAt(x, y, text);
}

QString StatusRenderer::BuildStatusText(double surfaceWidth) const
{
    // Without a canvas the help is always included.
    const bool helpFits = !viewer_.Canvas || viewer_.Canvas->TextWidth(kHelp) <= surfaceWidth / 3;
    // Example: IdleTimer {7, 60} starts the text with "007/60".
    QString text = ZeroPadded(viewer_.IdleTimer[0], 3) + u'/' + QString::number(viewer_.IdleTimer[1])
        + (helpFits ? kHelp : QString()) + QStringLiteral("Z:速 ")
        + QString::number(viewer_.MessageSpeed) + u' ';
    if (!viewer_.ReturnMushi)
        text += QStringLiteral("A:連改 ");
    if (viewer_.AlwaysOnTop)
        text += QStringLiteral("手前 ");
    return text;
}

QString StatusRenderer::PositionCounter() const
{
    const QString& text = viewer_.CurrentText;
    const int32_t pos = viewer_.ReadPosition;
    QString counter = ZeroPadded(pos, 8) + u'/' + ZeroPadded(text.size(), 8);
    // Reads as end of file when the position lies outside 1..size; otherwise "▲" appears only when
    // the page does not start at position 1.
    if (text.isEmpty() || pos < 1 || pos > text.size())
        counter += QStringLiteral("[EOF]  ");
    else if (viewer_.PageStartList != QLatin1String("1"))
        counter += QStringLiteral(" ▲▼");
    else
        counter += QStringLiteral(" 　▼");
    return counter;
}

void StatusRenderer::line_print()
{
    if (page_.MeasureOnly || !viewer_.Canvas)
        return;
    Surface& s = *viewer_.Canvas;
    ForeColourGuard guard(s);
    s.setForeColor(viewer_.TextColour);
    const Metrics m = metrics(s);
    page_.StatusText = BuildStatusText(m.W);
    // The whole line is cleared: a shorter message leaves nothing of a longer one behind.
    s.FillBox(0, m.statusY, m.W, m.statusY + m.lh, s.BackColor());
    // The message gives way to the counter, with half a character cell between them.
    const double room = m.counterLeft - (m.counterLeft < m.W ? Fix(s.TextWidth(kMetricGlyph) / 2) : 0);
    // One pixel less, because the shadow is drawn a pixel to the right.
    const QString left = FittedLeftPart(s, page_.StatusText + u':' + page_.StatusMessage, room - m.px);
    mojiretsu_kagehyouji(left, ToInt32(m.px), 0, ToInt32(m.statusY));
    drawCounter(s, m);
    drawSeparator(m);
    line_print_Color();
}

void StatusRenderer::line_print_mojisuu()
{
    if (page_.MeasureOnly || !viewer_.Canvas)
        return;
    Surface& s = *viewer_.Canvas;
    ForeColourGuard guard(s);
    s.setForeColor(viewer_.TextColour);
    const Metrics m = metrics(s);
    drawCounter(s, m);
    drawSeparator(m);
}

void StatusRenderer::drawCounter(const Surface& s, const Metrics& m)
{
    if (m.counterLeft >= m.W)
        return; // the window is too narrow for it
    const QString counter = PositionCounter();
    const double w = s.TextWidth(counter);
    viewer_.Canvas->FillBox(m.counterLeft, m.statusY, m.W, m.statusY + m.lh, s.BackColor());
    // Right-aligned so that the text and its one-pixel shadow end at the right edge.
    mojiretsu_kagehyouji(counter, ToInt32(m.px), ToInt32(m.W - Fix(m.px + w)), ToInt32(m.statusY));
}

void StatusRenderer::drawSeparator(const Metrics& m)
{
    viewer_.Canvas->Line(0, m.statusY + 10, m.W, m.statusY + 10, 0);
}

void StatusRenderer::line_print_Color()
{
    if (page_.MeasureOnly || !viewer_.Canvas)
        return;
    Surface& s = *viewer_.Canvas;
    ForeColourGuard guard(s);
    const Metrics m = metrics(s);
    const double g = Fix(s.TextWidth(kMetricGlyph)) / 3;
    const double right = m.W - g;
    const double bottom = m.statusY - 2 * m.px;
    const double x1 = right - 10;
    const double x2 = right - g;
    // Shadow one pixel down and right, then the bar is cleared, filled with the shadow colour and
    // outlined.
    s.FillBox(x1 + m.px, m.px, x2 + m.px, bottom + m.px, viewer_.ShadowColour);
    s.FillBox(x1, 0, x2, bottom, s.BackColor());
    s.FillBox(x1, 0, x2, bottom, viewer_.ShadowColour);
    s.Box(x1, 0, x2, bottom, s.ForeColor());
    // An empty text becomes a single space in the state itself, so the length used below is never
    // zero.
    if (viewer_.CurrentText.isEmpty())
        viewer_.CurrentText = QStringLiteral(" ");
    const double length = double(viewer_.CurrentText.size());
    const double pos = viewer_.ReadPosition;
    // Example: bottom 2000, length 1000, position 500, page start 400 give p 1000 and q 200, so
    // the bar runs from 800 to 1000.
    const double p = notation::Int(bottom * pos / length);
    const double q = notation::Int(bottom * (pos - notation::Val(viewer_.PageStartList)) / length);
    s.FillBox(x1, p - q, x2, p, s.ForeColor());
}
