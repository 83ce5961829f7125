// The status line's texts, the shadow colour rule and the position gauge.
#include "RendererFixture.h"

#include <gtest/gtest.h>

namespace {

// The left part is IdleTimer as "first/second", then the key help, then the speed, then the switch
// words. The trailing "A:連改 手前 " shows with ReturnMushi false and AlwaysOnTop true, and is absent
// with both of them flipped.
TEST(StatusTexts, LeftPartShowsIdleTimeSpeedAndSwitches)
{
    RendererFixture f;
    // {7, 30} prints as "007/30": the first value is padded with zeros to three digits and the
    // second is printed as it is.
    f.viewer.IdleTimer = {7, 30};
    f.viewer.MessageSpeed = 5;
    f.viewer.ReturnMushi = false;
    f.viewer.AlwaysOnTop = true;
    EXPECT_EQ(f.status.BuildStatusText(f.canvas.ScaleWidth()),
              QStringLiteral("007/30 Esc:Quit S:Setting L:URL Z:速 5 A:連改 手前 "));
    // {1234, 0} prints as "234/0": only the last three digits of the first value are kept.
    f.viewer.IdleTimer = {1234, 0};
    f.viewer.ReturnMushi = true;
    f.viewer.AlwaysOnTop = false;
    EXPECT_EQ(f.status.BuildStatusText(f.canvas.ScaleWidth()),
              QStringLiteral("234/0 Esc:Quit S:Setting L:URL Z:速 5 "));

    // the key help drops out when it would take more than a third of the width
    const double help = f.canvas.TextWidth(u" Esc:Quit S:Setting L:URL ");
    // With help width h, a width of 3h - 1 drops the help and "234/0" runs straight into "Z:速 5 ".
    // Exactly 3h keeps it, so the help stays as long as it is no more than a third of the width.
    EXPECT_EQ(f.status.BuildStatusText(3 * help - 1), QStringLiteral("234/0Z:速 5 "));
    EXPECT_TRUE(f.status.BuildStatusText(3 * help).contains(u"Esc:Quit"));
}

// The counter is the read position and the text length, each padded to eight digits, then a space
// and two marks: ▲ when PageStartList holds an earlier start, and ▼ before the end.
TEST(StatusTexts, CounterShowsPositionLengthAndWhereThePageIs)
{
    RendererFixture f;
    f.setText(QString(4567, u'x'));
    f.viewer.ReadPosition = 123;
    f.viewer.PageStartList = QStringLiteral("1");
    // A single start "1" leaves no page to go back to, so a full-width space takes the ▲ place.
    EXPECT_EQ(f.status.PositionCounter(), QStringLiteral("00000123/00004567 　▼"));
    f.viewer.PageStartList = QStringLiteral("61,1");
    EXPECT_EQ(f.status.PositionCounter(), QStringLiteral("00000123/00004567 ▲▼"));
    f.viewer.ReadPosition = 4568;
    // A position past the length (4568 > 4567) replaces the space and both marks with "[EOF]" and
    // two spaces.
    EXPECT_EQ(f.status.PositionCounter(), QStringLiteral("00004568/00004567[EOF]  "));
    f.setText(QString());
    f.viewer.ReadPosition = 0;
    // An empty text at position 0 also gets the [EOF] form, with both numbers zero.
    EXPECT_EQ(f.status.PositionCounter(), QStringLiteral("00000000/00000000[EOF]  "));
}

TEST(StatusTexts, StatusLineIsCutRatherThanSpilledOnNarrowCanvases)
{
    RendererFixture f(150, 153); // the counter is wider than half of it
    f.setText(QStringLiteral("abc"));
    f.viewer.ReturnMushi = true;
    f.status.line_print();
    // Only the left part is kept: the default idle time "000/0" and the speed, with the key help
    // dropped at this width.
    EXPECT_EQ(f.page.StatusText, QStringLiteral("000/0Z:速 5 "));
    // nothing of the counter: the right part of the status line stays empty
    const int lh = int(f.lineHeightTwips() / 15);
    // Line height in twips over 15 gives pixels. The box is the rightmost 30 pixel columns of the
    // status row, less its top two pixel rows, and no white counter pixel may appear there.
    const QRect right(f.canvas.widthPx() - 30, f.canvas.heightPx() - lh + 2, 30, lh - 2);
    EXPECT_EQ(f.countColour(kWhite, right), 0);
}

// Each redraw clears what it replaces (a longer message, a longer counter), and a long
// message stops short of the counter instead of running into it.
TEST(StatusTexts, RedrawsClearWhatTheyReplaceAndTheMessageGivesWayToTheCounter)
{
    // Both fixtures get the same 300-character text, a single page start and the given message and
    // position, so their status rows can be compared pixel for pixel.
    auto prepare = [](RendererFixture& f, const QString& message, int32_t position) {
        f.setText(QString(300, u'x'));
        f.viewer.PageStartList = QStringLiteral("1");
        f.viewer.ReadPosition = position;
        f.page.StatusMessage = message;
    };
    auto statusRow = [](const RendererFixture& f, int fromX) {
        const int lh = int(f.lineHeightTwips() / 15);
        return f.canvas.image().copy(fromX, f.canvas.heightPx() - lh, f.canvas.widthPx() - fromX, lh);
    };
    RendererFixture shown, fresh, crowded;
    // shown first draws a 60-character message with the [EOF] counter (999 > 300), then the short
    // message, then the counter alone at 17. fresh draws the short message and the counter at 17
    // once. Equal rows mean every redraw erased the wider leftovers.
    prepare(shown, QString(60, u'長'), 999); // past the end: the wider "[EOF]" counter
    shown.status.line_print();
    shown.page.StatusMessage = QStringLiteral("短い");
    shown.status.line_print();
    shown.viewer.ReadPosition = 17;
    shown.status.line_print_mojisuu();
    prepare(fresh, QStringLiteral("短い"), 17);
    fresh.status.line_print();
    EXPECT_EQ(statusRow(shown, 0), statusRow(fresh, 0));

    prepare(crowded, QString(60, u'長'), 17);
    crowded.status.line_print();
    const double counter = fresh.canvas.TextWidth(fresh.status.PositionCounter());
    // This is the counter's left edge less half a ▼, in twips, turned into pixels at 15 per pixel.
    // For example, 9000 - 3000 - 120 = 5880 twips gives column 392. From there rightwards the
    // crowded row must match the fresh one.
    const int clearFrom = int((fresh.canvas.ScaleWidth() - counter - fresh.canvas.TextWidth(u"▼") / 2) / 15);
    EXPECT_EQ(statusRow(crowded, clearFrom), statusRow(fresh, clearFrom));
    // Left of that column the long message was still drawn: more than 100 white pixels in an 8-row
    // strip near the bottom.
    EXPECT_GT(crowded.countColour(kWhite, QRect(0, crowded.canvas.heightPx() - 10, clearFrom, 8)), 100);
}

TEST(StatusShadow, ShadowColourRule)
{
    const Colour text = 100 | (200 << 8) | (50 << 16);
    // The expected values fit a rule on each byte of the colour. Shift -1 takes 180 off and floors
    // at 1, so 100, 200, 50 become 1, 20, 1. Shift 1 adds 180 and caps at 255, giving 255, 255,
    // 230. Shift 0 keeps the colour.
    EXPECT_EQ(ShadowColourFor(text, -1), Colour(1 | (20 << 8) | (1 << 16)));
    EXPECT_EQ(ShadowColourFor(text, 0), text);
    EXPECT_EQ(ShadowColourFor(text, 1), Colour(255 | (255 << 8) | (230 << 16)));
    EXPECT_EQ(ShadowColourFor(0, 0), Colour(0x010101)); // never 0, which means "recompute"
}

TEST(StatusShadow, TextIsDrawnOverItsShadowOnePixelDownRight)
{
    RendererFixture f;
    f.viewer.ShadowShift = -1;
    // A ShadowColour of 0 makes the drawing call compute the shadow from the current fore colour
    // and store it back, which is read right after the call.
    f.viewer.ShadowColour = 0;
    f.canvas.setForeColor(kWhite);
    f.status.mojiretsu_kagehyouji(QStringLiteral("■"), 15, 150, 150);
    const Colour shadow = f.viewer.ShadowColour;
    EXPECT_EQ(shadow, ShadowColourFor(kWhite, -1));
    QRect textBox, shadowBox;
    const QImage& img = f.canvas.image();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            // Every pixel is sorted by exact colour and other colours are ignored; each box grows
            // as the union of its pixels.
            const Colour c = FromQColor(QColor(img.pixel(x, y)));
            if (c == kWhite)
                textBox |= QRect(x, y, 1, 1);
            else if (c == shadow)
                shadowBox |= QRect(x, y, 1, 1);
        }
    ASSERT_FALSE(textBox.isEmpty());
    // The text sits at or right of column 10, matching 150 twips at 15 twips per pixel.
    EXPECT_GE(textBox.left(), 10);
    EXPECT_EQ(shadowBox.right(), textBox.right() + 1);
    EXPECT_EQ(shadowBox.bottom(), textBox.bottom() + 1);
    // The fore colour changes for the shadow only during the call; it is back to white afterwards.
    EXPECT_EQ(f.canvas.ForeColor(), kWhite);
}

// Rows of the gauge column that are in the drawing colour.
std::vector<bool> GaugeRows(RendererFixture& f)
{
    const int x = f.canvas.widthPx() - 7; // inside the column left of the right margin
    std::vector<bool> rows;
    for (int y = 0; y < f.canvas.heightPx(); ++y)
        rows.push_back(FromQColor(QColor(f.canvas.image().pixel(x, y))) == kWhite);
    return rows;
}

TEST(StatusGauge, BandCoversThePartOfTheTextOnScreen)
{
    RendererFixture f;
    f.viewer.ShadowColour = 0x00404040;
    f.setText(QString(1000, u'x'));
    // The text is 1000 long, the screen starts at 500 and reading is at 750, so the band should
    // cover about 50% to 75% of the gauge.
    f.viewer.PageStartList = QStringLiteral("500,1");
    f.viewer.ReadPosition = 750;
    f.canvas.setForeColor(kWhite);
    f.status.line_print_Color();
    const std::vector<bool> rows = GaugeRows(f);
    // The gauge runs from the top to two pixels above the status row: screen height less one line,
    // in pixels at 15 twips each, less 2. Rows are sampled at fractions of that.
    const double bottom = (f.canvas.ScaleHeight() - f.lineHeightTwips()) / 15 - 2;
    auto at = [&](double fraction) { return rows[size_t(bottom * fraction)]; };
    EXPECT_FALSE(at(0.40));
    EXPECT_TRUE(at(0.55));
    EXPECT_TRUE(at(0.70));
    EXPECT_FALSE(at(0.85));
    // The fore colour is put back after the band is drawn.
    EXPECT_EQ(f.canvas.ForeColor(), kWhite);
}

TEST(StatusRenderers, NothingIsDrawnWhileMeasuring)
{
    RendererFixture f;
    f.setText(QStringLiteral("abc"));
    // With MeasureOnly set, none of the three drawing calls touches the image, and the status text
    // is not stored either.
    f.page.MeasureOnly = true;
    const QImage before = f.canvas.image().copy();
    f.status.line_print();
    f.status.line_print_mojisuu();
    f.status.line_print_Color();
    EXPECT_EQ(f.canvas.image(), before);
    EXPECT_TRUE(f.page.StatusText.isEmpty());
}

} // namespace
