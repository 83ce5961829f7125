// The hotkeys of a Wayland session against a stand-in desktop portal on a private bus: the
// table's combinations are bound in one session with their triggers and descriptions, a
// pressed shortcut arrives by id, a change is bound again in a new session, and what the
// desktop refused or the user declined comes back as the answer.
#include <QTest>
#include <gtest/gtest.h>

#include "shell/ui/portal/PortalGlobalHotkeys.h"
#include "support/StandInPortal.h"

namespace {

constexpr int32_t kAlt = GlobalHotkeys::ModAlt, kShift = GlobalHotkeys::ModShift;
constexpr int32_t kPause = 19, kUp = 38, kDown = 40;

class PortalHotkeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(portal.Running()) << "dbus-daemon did not start";
        hotkeys = std::make_unique<PortalGlobalHotkeys>(portal.ClientBus());
        hotkeys->SetHandler([this](int32_t id) { pressed.push_back(id); });
        hotkeys->SetAnswerHandler([this](const GlobalHotkeys::Answer& a) { answers.push_back(a); });
        hotkeys->SetDescriber([](int32_t id) { return QStringLiteral("説明%1").arg(id); });
    }

    // The five slots with actions, as the built-in table has them, and an empty slot.
    void RegisterBuiltIns()
    {
        EXPECT_TRUE(hotkeys->Register(256, 0, kPause));
        EXPECT_TRUE(hotkeys->Register(257, kAlt, kUp));
        EXPECT_TRUE(hotkeys->Register(258, kAlt, kDown));
        EXPECT_TRUE(hotkeys->Register(259, kAlt, kPause));
        EXPECT_TRUE(hotkeys->Register(260, kAlt | kShift, kPause));
        EXPECT_FALSE(hotkeys->Register(261, 0, 0));
    }

    bool WaitForAnswers(size_t n)
    {
        for (int waited = 0; answers.size() < n && waited < 5000; waited += 20)
            QTest::qWait(20);
        return answers.size() == n;
    }

    StandInPortal portal;
    std::unique_ptr<PortalGlobalHotkeys> hotkeys;
    std::vector<int32_t> pressed;
    std::vector<GlobalHotkeys::Answer> answers;
};

std::map<QString, std::pair<QString, QString>> Triggers(const QList<PortalShortcut>& bind)
{
    std::map<QString, std::pair<QString, QString>> out;
    for (const PortalShortcut& s : bind)
        out[s.id] = {s.properties.value(QStringLiteral("preferred_trigger")).toString(),
                     s.properties.value(QStringLiteral("description")).toString()};
    return out;
}

} // namespace

TEST_F(PortalHotkeys, BindsTheTableInOneSessionAndDeliversActivatedById)
{
    ASSERT_TRUE(hotkeys->Available());
    portal.Assign(QStringLiteral("hotkey257"), QStringLiteral("Ctrl+Alt+K"));
    RegisterBuiltIns();
    ASSERT_TRUE(WaitForAnswers(1));
    EXPECT_FALSE(answers[0].declined);
    EXPECT_TRUE(answers[0].refused.empty());
    EXPECT_EQ(portal.SessionsCreated(), 1);
    const auto bound = Triggers(portal.LastBind());
    ASSERT_EQ(bound.size(), 5u);
    EXPECT_EQ(bound.at(QStringLiteral("hotkey256")).first, QStringLiteral("Pause"));
    EXPECT_EQ(bound.at(QStringLiteral("hotkey258")).first, QStringLiteral("ALT+Down"));
    EXPECT_EQ(bound.at(QStringLiteral("hotkey260")).first, QStringLiteral("ALT+SHIFT+Pause"));
    EXPECT_EQ(bound.at(QStringLiteral("hotkey258")).second, QStringLiteral("説明258"));
    EXPECT_TRUE(hotkeys->Registered(258));
    // The key the desktop chose is what the dialog shows, as long as the slot is unchanged.
    EXPECT_EQ(hotkeys->AssignedTrigger(257, kAlt, kUp), QStringLiteral("Ctrl+Alt+K"));
    EXPECT_TRUE(hotkeys->AssignedTrigger(257, kAlt, kDown).isEmpty());
    // ... and follows the user's later change in the desktop's settings.
    portal.Change(QStringLiteral("hotkey257"), QStringLiteral("Ctrl+Alt+L"));
    QTRY_COMPARE_WITH_TIMEOUT(hotkeys->AssignedTrigger(257, kAlt, kUp), QStringLiteral("Ctrl+Alt+L"), 5000);

    portal.Activate(QStringLiteral("hotkey258"));
    QTRY_COMPARE_WITH_TIMEOUT(pressed.size(), size_t(1), 5000);
    EXPECT_EQ(pressed[0], 258);
    // A shortcut of another session, or one the program never gave out, does nothing.
    portal.Activate(QStringLiteral("hotkey258"), QStringLiteral("/org/freedesktop/portal/desktop/session/x/old"));
    portal.Activate(QStringLiteral("hotkey999"));
    portal.Activate(QStringLiteral("hotkey256"));
    QTRY_COMPARE_WITH_TIMEOUT(pressed.size(), size_t(2), 5000);
    EXPECT_EQ(pressed[1], 256);
}

TEST_F(PortalHotkeys, TheDialogsRoundTripBindsOnlyWhatChangedInANewSession)
{
    RegisterBuiltIns();
    ASSERT_TRUE(WaitForAnswers(1));
    const QString first = portal.LastSession();
    // Taking a key off and putting it back within one turn of the event loop asks nothing.
    hotkeys->Unregister(258);
    EXPECT_TRUE(hotkeys->Register(258, kAlt, kDown));
    QTest::qWait(200);
    EXPECT_EQ(portal.SessionsCreated(), 1);

    // The dialog is open: every key is off, so that a pressed combination reaches its field.
    for (int32_t id = 256; id <= 272; ++id)
        hotkeys->Unregister(id);
    QTest::qWait(200);
    EXPECT_FALSE(hotkeys->Registered(258));
    portal.Activate(QStringLiteral("hotkey258"), first);
    // Its OK: slot 2 became Alt+Shift+Down, bound in a session of its own.
    RegisterBuiltIns();
    EXPECT_TRUE(hotkeys->Register(258, kAlt | kShift, kDown));
    ASSERT_TRUE(WaitForAnswers(2));
    EXPECT_EQ(portal.SessionsCreated(), 2);
    EXPECT_NE(portal.LastSession(), first);
    EXPECT_EQ(Triggers(portal.LastBind()).at(QStringLiteral("hotkey258")).first, QStringLiteral("ALT+SHIFT+Down"));
    EXPECT_TRUE(pressed.empty());
}

TEST_F(PortalHotkeys, RefusedShortcutsAndADeclinedBindingAreAnswered)
{
    portal.Refuse(QStringLiteral("hotkey259"));
    RegisterBuiltIns();
    ASSERT_TRUE(WaitForAnswers(1));
    EXPECT_FALSE(answers[0].declined);
    EXPECT_EQ(answers[0].refused, std::vector<int32_t>{259});
    EXPECT_FALSE(hotkeys->Registered(259));
    EXPECT_TRUE(hotkeys->Registered(260));

    portal.AnswerBindsWith(1);
    hotkeys->Unregister(260);
    ASSERT_TRUE(WaitForAnswers(2));
    EXPECT_TRUE(answers[1].declined);
    EXPECT_EQ(answers[1].refused.size(), 4u);
    EXPECT_FALSE(hotkeys->Registered(256));
}

TEST(PortalHotkeysWithoutPortal, ABusWithoutThePortalGivesNoHotkeys)
{
    StandInPortal bare(false);
    ASSERT_TRUE(bare.Running());
    PortalGlobalHotkeys hotkeys(bare.ClientBus());
    EXPECT_FALSE(hotkeys.Available());
    EXPECT_FALSE(hotkeys.Register(258, kAlt, kDown));
}
