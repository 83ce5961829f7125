// Commands arriving while an animation, a fade or a quit is under way are dropped; only the
// fetch-completed command ends the animation and runs.
#include <gtest/gtest.h>

#include "viewer/CommandsFixture.h"

namespace {

// SetUp shows 200 lines so the text spans many pages and a page turn is possible.
struct CommandsGuard : ::testing::Test, CommandsFixture {
    void SetUp() override { show(NumberedLines(200)); }

    // The viewer state a stray command would change. The defaulted == compares every field.
    struct Snapshot {
        QString text, list;
        int32_t position, speed;
        bool returnMushi, onTop;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot snapshot() const
    {
        return {viewer.CurrentText, viewer.PageStartList, viewer.ReadPosition, viewer.MessageSpeed,
                viewer.ReturnMushi, viewer.AlwaysOnTop};
    }

    // Every command the keyboard, the mouse and a drop can send; nothing may get through.
    void sendEverything(bool withMouse = true)
    {
        // Plain keys, followed by Ctrl+B, Ctrl+V and Ctrl+C below, which would append-paste, paste
        // and copy.
        for (Qt::Key k : {Qt::Key_T, Qt::Key_W, Qt::Key_F, Qt::Key_L, Qt::Key_S, Qt::Key_A,
                          Qt::Key_Z, Qt::Key_Y, Qt::Key_Down, Qt::Key_Up, Qt::Key_Home,
                          Qt::Key_Escape, Qt::Key_Return})
            QTest::keyClick(form.get(), k);
        for (Qt::Key k : {Qt::Key_B, Qt::Key_V, Qt::Key_C})
            QTest::keyClick(form.get(), k, Qt::ControlModifier);
        QTest::keyClick(form.get(), Qt::Key_Right, Qt::ShiftModifier);
        // These go straight to the key handler, bypassing Qt's key events, with the same key code
        // and two shift values.
        f().Picture1_KeyDown(40, 90);
        f().Picture1_KeyDown(40, 99);
        // The quitting test leaves the mouse out, since clicks are held back only by animations.
        if (withMouse) {
            QTest::mouseClick(form.get(), Qt::LeftButton, {}, QPoint(20, 20));
            QTest::mouseClick(form.get(), Qt::RightButton, {}, QPoint(20, 20));
            QTest::mouseClick(form.get(), Qt::MiddleButton, {}, QPoint(20, 20));
        }
        // One wheel notch, then a text drop.
        input->Mouse().m_CWheel_MouseWheel(-1);
        input->Form_OLEDragDrop(QStringLiteral("dropped"), 2);
    }
};

} // namespace

// Sets each busy state in turn, sends every command, clears it, and checks that nothing changed. A
// dropped text may be stored for later, so DroppedText may hold it. After all timers are off, T
// runs and switches always-on-top on exactly once.
TEST_F(CommandsGuard, EveryCommandIsRefusedWhileAnAnimationOrFadeRuns)
{
    const Snapshot before = snapshot();
    const QSize size = form->size();
    std::vector<std::function<void(bool)>> busy{
        [this](bool on) { f().SetTimerEnabled(2, on); },
        [this](bool on) { f().SetTimerEnabled(3, on); },
        [this](bool on) { f().SetTimerEnabled(5, on); },
        [this](bool on) { page().PageTurnBusy = on; },
        [this](bool on) { page().HideShowBusy = on; },
    };
    for (size_t i = 0; i < busy.size(); ++i) {
        // Two yes answers, one each for the paste and append questions. A command that slipped
        // through would then change the text instead of stopping at a question.
        prompter.queue(true);
        prompter.queue(true);
        busy[i](true);
        sendEverything();
        busy[i](false);
        EXPECT_TRUE(snapshot() == before) << "busy state " << i;
        EXPECT_EQ(prompter.asked(), 0) << i;
        EXPECT_TRUE(host.calls.isEmpty()) << i;
        EXPECT_TRUE(effects.onTop.isEmpty()) << i;
        EXPECT_EQ(form->size(), size) << i;
        EXPECT_TRUE(form->isVisible()) << i;
        EXPECT_TRUE(viewer.DroppedText == QStringLiteral("dropped") || viewer.DroppedText.isEmpty());
        viewer.DroppedText.clear();
    }
    f().SetTimerEnabled(2, false);
    f().SetTimerEnabled(3, false);
    f().SetTimerEnabled(5, false);
    key(Qt::Key_T); // and once the animation is over, commands run again
    EXPECT_EQ(effects.onTop, QList<bool>{true});
}

// For each animating state, the text is re-shown and turned to a later page before the busy state
// is set. Key code 85 with shift 90 must stop every timer and the turn, reset the page list to "1"
// and set the completion message. After settling, the new text is typed from its start.
TEST_F(CommandsGuard, AFetchedPageReplacesThePageWhileATurnAnimates)
{
    std::vector<std::function<void()>> busy{
        [this] { f().SetTimerEnabled(2, true); },
        [this] { f().SetTimerEnabled(3, true); },
        [this] { f().SetTimerEnabled(5, true); },
        [this] { page().PageTurnBusy = true; },
    };
    for (size_t i = 0; i < busy.size(); ++i) {
        show(NumberedLines(200));
        key(Qt::Key_Down);
        ASSERT_NE(viewer.PageStartList, QStringLiteral("1")) << i;
        viewer.CurrentText = QStringLiteral("fetched page %1").arg(i);
        busy[i]();
        f().Picture1_KeyDown(85, 90);
        EXPECT_FALSE(f().TimerEnabled(2) || f().TimerEnabled(3) || f().TimerEnabled(5)) << i;
        EXPECT_FALSE(page().PageTurnBusy) << i;
        EXPECT_EQ(viewer.PageStartList, QStringLiteral("1")) << i;
        EXPECT_EQ(page().StatusMessage, QStringLiteral("HTML取得完了")) << i;
        settle();
        EXPECT_EQ(viewer.PageText, QStringLiteral("fetched page %1").arg(i)) << "the new text is typed from its start";
    }
}

// Clicks on the page are only held back by animations; what reaches the dispatcher stops.
TEST_F(CommandsGuard, NoCommandRunsOnceTheViewerIsQuitting)
{
    // The quit state is set directly, and only keys, wheel and drop are sent.
    viewer.QuitState = 1;
    const Snapshot before = snapshot();
    sendEverything(false);
    EXPECT_TRUE(snapshot() == before);
    EXPECT_EQ(prompter.asked(), 0);
    // The commands do not close the viewer either.
    EXPECT_FALSE(f().Unloaded());
}

// Direct KeyDown calls leave FetchBusy set: Z and W are skipped and S opens Form2. A real key
// press clears the flag only after dispatch, so the first W is still skipped. Only the second W
// adds Form6.
TEST_F(CommandsGuard, BusyFetchSkipsOnlyTheMarkedRows)
{
    viewer.FetchBusy = 1;
    const int32_t speed = viewer.MessageSpeed;
    f().Picture1_KeyDown(90, 0); // Z: a busy row
    f().Picture1_KeyDown(83, 0); // S: runs while busy
    f().Picture1_KeyDown(87, 0); // W: a busy row
    EXPECT_EQ(viewer.MessageSpeed, speed);
    EXPECT_EQ(host.calls, QStringList{"Form2"});
    key(Qt::Key_W); // a real key press clears the flag afterwards
    EXPECT_EQ(viewer.FetchBusy, 0);
    key(Qt::Key_W);
    EXPECT_EQ(host.calls, (QStringList{"Form2", "Form6"}));
}
