/*
 * Pushes the shown document onto the page history and checks where each copy lands.
 * PushPageHistory copies the viewer's text, position and page list plus the page record's URLs,
 * HTML and title into back slot 31. Older entries move toward slot 60, and slots below kCurrent
 * are emptied. Large texts fall out once the history memory bound would be passed. ShowDocument
 * derives every field from one number, so a slot's ReadPosition tells which push it holds.
 */
#include "web/PageHistoryPush.h"

#include "state/HistoryMemory.h"

#include <gtest/gtest.h>

namespace {

void ShowDocument(ViewerState& viewer, PageRecord& page, int n)
{
    viewer.CurrentText = QStringLiteral("text %1").arg(n);
    viewer.ReadPosition = n;
    viewer.PageStartList = QStringLiteral("%1,1").arg(n);
    page.PageUrl = QStringLiteral("http://example.test/%1").arg(n);
    page.PageHtml = QStringLiteral("<p>%1</p>").arg(n);
    // The request URL differs from PageUrl by "#a", so a push that swapped the two fields would
    // show.
    page.PageRequestUrl = page.PageUrl + QStringLiteral("#a");
    page.PageTitle = QStringLiteral("title %1").arg(n);
}

} // namespace

TEST(PageHistoryPush, SnapshotLandsInTheNewestBackSlotWithEveryField)
{
    PageHistory history;
    PageRecord page;
    ViewerState viewer;
    ShowDocument(viewer, page, 7);
    PushPageHistory(history, page, viewer);

    EXPECT_EQ(history.CurrentText[31], QStringLiteral("text 7"));
    EXPECT_EQ(history.ReadPosition[31], 7);
    EXPECT_EQ(history.PageStartList[31], QStringLiteral("7,1"));
    EXPECT_EQ(history.PageUrl[31], QStringLiteral("http://example.test/7"));
    EXPECT_EQ(history.PageHtml[31], QStringLiteral("<p>7</p>"));
    EXPECT_EQ(history.PageRequestUrl[31], QStringLiteral("http://example.test/7#a"));
    EXPECT_EQ(history.PageTitle[31], QStringLiteral("title 7"));
    EXPECT_TRUE(history.occupied(31));
    EXPECT_FALSE(history.occupied(32));
}

TEST(PageHistoryPush, ThirtyOnePushesDropTheOldestAndKeepOrder)
{
    PageHistory history;
    PageRecord page;
    ViewerState viewer;
    for (int n = 1; n <= 31; ++n) {
        ShowDocument(viewer, page, n);
        PushPageHistory(history, page, viewer);
    }
    // After 31 pushes, push n sits in slot 62 - n: push 31 in slot 31, push 2 in slot 60. Push 1
    // is gone, since the back slots 31 to 60 hold only thirty.
    EXPECT_EQ(history.CurrentText[31], QStringLiteral("text 31"));
    EXPECT_EQ(history.CurrentText[60], QStringLiteral("text 2"));
    for (int slot = 31; slot <= 60; ++slot)
        EXPECT_EQ(history.ReadPosition[slot], 62 - slot) << slot;
}

TEST(PageHistoryPush, ForwardSideIsEmptiedAndOversizedDepthStaysInsideTheSlots)
{
    PageHistory history;
    PageRecord page;
    ViewerState viewer;
    // Fills the forward slots, so the push can be seen to clear both their texts and their
    // occupied state.
    for (int slot = 0; slot < PageHistory::kCurrent; ++slot) {
        history.CurrentText[slot] = QStringLiteral("forward");
        history.ReadPosition[slot] = 5;
    }
    ShowDocument(viewer, page, 3);
    PushPageHistory(history, page, viewer);
    for (int slot = 0; slot < PageHistory::kCurrent; ++slot) {
        EXPECT_FALSE(history.occupied(slot)) << slot;
        EXPECT_TRUE(history.CurrentText[slot].isEmpty()) << slot;
    }

    history.HistoryDepth = 1000; // e.g. from a damaged history file; must not write past 60
    PushPageHistory(history, page, viewer);
    // Even with an oversized depth, the new page goes to slot 31 and the previous one moves to 32.
    EXPECT_EQ(history.CurrentText[32], QStringLiteral("text 3"));
}

// Large pages pushed one after another: the history keeps the newest that fit its memory bound.
TEST(PageHistoryPush, LargePagesKeepOnlyTheNewestThatFitTheMemoryBound)
{
    PageHistory history;
    PageRecord page;
    ViewerState viewer;
    // Each text is a fifth of the bound in bytes at two bytes per QChar. Four such texts, with
    // their other fields, stay within the bound.
    const QString large(kMaxHistoryMemoryBytes / 2 / 5, u'x'); // a fifth of the bound; shared, so cheap here
    for (int n = 1; n <= 10; ++n) {
        ShowDocument(viewer, page, n);
        viewer.CurrentText = large;
        PushPageHistory(history, page, viewer);
    }
    // The current slot and the three newest back slots fit; older ones are gone.
    for (int s = 0; s < PageHistory::kSlots; ++s)
        EXPECT_EQ(history.occupied(s), s >= 30 && s <= 33) << s;
    EXPECT_EQ(history.ReadPosition[33], 8); // pushed third from last
}
