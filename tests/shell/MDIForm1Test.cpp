// The main frame off screen: the tab strip's order and one tab per caption, children that
// the user closes and brings back, the frame behind the viewer, and the close box that
// keeps the frame and hands the end of the program to the viewer.
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTest>
#include <QWindow>
#include <QPointer>
#include <memory>
#include <gtest/gtest.h>

#include "shell/ui/MDIForm1.h"
#include "state/ViewerState.h"
#include "viewer/ui/WindowEffects.h"

namespace {

struct NoEffects : WindowEffects {
    void SetWindowAlpha(QWidget&, int32_t a) override { alpha = a; }
    void SetAlwaysOnTop(QWidget&, bool) override {}
    int32_t alpha = -1;
};

QWidget* Child(const QString& caption)
{
    auto* w = new QLabel(caption);
    w->setWindowTitle(caption);
    return w;
}

// A dialog as the program has them: a field to type in, owned by the program.
std::unique_ptr<QWidget> Dialog(const QString& caption)
{
    auto w = std::make_unique<QWidget>();
    w->setWindowTitle(caption);
    new QLineEdit(w.get());
    return w;
}

QMdiSubWindow* SubOf(QWidget& child) { return qobject_cast<QMdiSubWindow*>(child.parentWidget()); }

} // namespace

TEST(MDIForm1, ChildrenGetTabsAtTheFarLeftOncePerCaptionAndTabsBringThemForward)
{
    ViewerState state;
    NoEffects effects;
    QWidget* form2 = Child(QStringLiteral("表示設定"));
    QWidget* form3 = Child(QStringLiteral("ブラウザ"));
    QWidget* form5 = Child(QStringLiteral("検索"));
    MDIForm1 frame(state, effects,
                   {[&] { return std::vector<QWidget*>{form2, nullptr, form3, form5}; }, {}, {}, {}});
    frame.MDIForm_Load();
    EXPECT_EQ(effects.alpha, MDIForm1::kOpacity);
    frame.ShowBehind(); // as at start-up: shown behind the viewer before the children come
    frame.Timer1_Timer();
    EXPECT_FALSE(frame.Timer(1).isActive()) << "the start-up runs once";
    // A missing child is skipped; each new tab went in at the far left.
    EXPECT_EQ(frame.TabCaptions(), (QStringList{QStringLiteral("検索"), QStringLiteral("ブラウザ"),
                                                QStringLiteral("表示設定")}));
    EXPECT_TRUE(frame.isMinimized());
    // Behind the viewer the frame cannot take the keys, whatever its children ask for.
    EXPECT_TRUE(frame.windowHandle()->flags() & Qt::WindowDoesNotAcceptFocus);

    QTest::mouseClick(frame.windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(frame.windowHandle()->flags() & Qt::WindowDoesNotAcceptFocus) << "a click asks for the frame";
    frame.ShowBehind();
    EXPECT_TRUE(frame.windowHandle()->flags() & Qt::WindowDoesNotAcceptFocus);

    frame.ShowInFront();
    EXPECT_FALSE(frame.windowHandle()->flags() & Qt::WindowDoesNotAcceptFocus);
    EXPECT_FALSE(frame.isMinimized());

    // Activating a tabbed child again, or another window with the same caption, adds none.
    frame.AddChild(form3);
    EXPECT_EQ(frame.TabStrip1().currentIndex(), 1); // the shown child's tab is the current one
    frame.AddChild(Child(QStringLiteral("検索")));
    EXPECT_EQ(frame.TabStrip1().count(), 3);
    EXPECT_TRUE(frame.Area().activeSubWindow()->isMaximized());

    frame.TabStrip1().setCurrentIndex(2);
    frame.TabC();
    EXPECT_EQ(frame.Area().activeSubWindow()->widget(), form2);
    EXPECT_TRUE(frame.Area().activeSubWindow()->isMaximized());

    // The keys go to a control of the child shown, not to its container or the tab strip.
    auto* form7 = new QWidget;
    form7->setWindowTitle(QStringLiteral("ﾏｸﾛ"));
    auto* field = new QLineEdit(form7);
    frame.AddChild(form7);
    EXPECT_EQ(frame.focusWidget(), field);
    frame.TabStrip1().setCurrentIndex(1);
    frame.TabC();
    EXPECT_NE(frame.focusWidget(), field);
    frame.TabStrip1().setCurrentIndex(0);
    frame.TabC();
    EXPECT_EQ(frame.focusWidget(), field);
}

TEST(MDIForm1, ClosingKeepsTheFrameAndEndsOnlyAfterTheViewerHasUnloaded)
{
    ViewerState state;
    NoEffects effects;
    QStringList calls;
    MDIForm1 frame(state, effects,
                   {{}, [&] { calls << "viewer quit"; }, [&] { calls << "unload"; }, [&] { calls << "end"; }});
    frame.MDIForm_Load();
    frame.show();

    EXPECT_FALSE(frame.close()); // refused: the frame stays
    EXPECT_TRUE(frame.isVisible());
    EXPECT_EQ(state.QuitState, 1);
    frame.Timer2_Timer();
    EXPECT_EQ(calls, QStringList{"viewer quit"});

    // The watch unloads a viewer that has not unloaded yet, and ends the program only
    // once the unload is done.
    frame.Timer3_Timer();
    EXPECT_EQ(calls, (QStringList{"viewer quit", "unload"}));
    state.QuitState = 2;
    frame.Timer3_Timer();
    EXPECT_EQ(calls.last(), "end");

    // A frame made while the program ends does nothing.
    ViewerState ending;
    ending.QuitState = 2;
    MDIForm1 late(ending, effects, {});
    effects.alpha = -1;
    late.MDIForm_Load();
    EXPECT_EQ(effects.alpha, -1);
    EXPECT_FALSE(late.Timer(1).isActive());
}

TEST(MDIForm1, ClosedChildrenAreHiddenNotDeletedAndTheirKeyOrTabBringsThemBack)
{
    ViewerState state;
    NoEffects effects;
    std::unique_ptr<QWidget> search = Dialog(QStringLiteral("検索"));
    std::unique_ptr<QWidget> browser = Dialog(QStringLiteral("ブラウザ"));
    QPointer<QWidget> watch = search.get();
    {
        MDIForm1 frame(state, effects, {[&] { return std::vector<QWidget*>{browser.get(), search.get()}; }, {}, {}, {}});
        frame.MDIForm_Load();
        frame.Timer1_Timer();
        frame.ShowInFront();

        // The sub-window's close box (and Ctrl+W, its shortcut) hides the child with its
        // sub-window; the program's pointer stays good.
        EXPECT_TRUE(SubOf(*search)->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(watch) << "the frame deleted a child the program owns";
        EXPECT_TRUE(search->isHidden());
        EXPECT_TRUE(SubOf(*search)->isHidden());
        frame.AddChild(search.get()); // its key
        EXPECT_TRUE(search->isVisible());
        EXPECT_EQ(frame.Area().activeSubWindow(), SubOf(*search));
        EXPECT_EQ(frame.TabStrip1().count(), 2);

        // A child that hides itself (Esc) takes its sub-window along; a click on its tab,
        // the current one, shows it again.
        browser->hide();
        EXPECT_TRUE(SubOf(*browser)->isHidden());
        frame.TabStrip1().setCurrentIndex(1);
        const int browserTab = frame.TabCaptions().indexOf(QStringLiteral("ブラウザ"));
        frame.TabStrip1().setCurrentIndex(browserTab);
        browser->hide();
        emit frame.TabStrip1().tabBarClicked(browserTab);
        EXPECT_TRUE(browser->isVisible());
        EXPECT_TRUE(SubOf(*browser)->isVisible());

        // The tab strip follows every change of tab, by keyboard too.
        const int searchTab = frame.TabCaptions().indexOf(QStringLiteral("検索"));
        frame.TabStrip1().setFocus();
        QTest::keyClick(&frame.TabStrip1(), searchTab < browserTab ? Qt::Key_Left : Qt::Key_Right);
        EXPECT_EQ(frame.TabStrip1().currentIndex(), searchTab);
        EXPECT_EQ(frame.Area().activeSubWindow(), SubOf(*search));
    }
    // The frame went first: the children are the program's still, parentless.
    ASSERT_TRUE(watch);
    EXPECT_EQ(search->parentWidget(), nullptr);
    EXPECT_EQ(browser->parentWidget(), nullptr);
}

TEST(MDIForm1, BehindTheViewerTheFrameRefusesTheKeysYetNeverLooksDisabled)
{
    ViewerState state;
    NoEffects effects;
    std::unique_ptr<QWidget> form2 = Dialog(QStringLiteral("表示設定"));
    MDIForm1 frame(state, effects, {[&] { return std::vector<QWidget*>{form2.get()}; }, {}, {}, {}});
    frame.MDIForm_Load();
    frame.Timer1_Timer();
    frame.ShowInFront();
    // Turned away (the viewer hid and came back): behind, minimized, the keys refused, and
    // every control drawn as usable.
    frame.hide();
    frame.ShowBehind();
    EXPECT_TRUE(frame.Behind());
    EXPECT_TRUE(frame.isMinimized());
    EXPECT_TRUE(frame.windowHandle()->flags() & Qt::WindowDoesNotAcceptFocus);
    for (QWidget* w : frame.findChildren<QWidget*>())
        EXPECT_TRUE(w->isEnabled()) << w->metaObject()->className();
    // Restored by the user from the task bar: in front, with the keys in the child's field.
    frame.setWindowState(frame.windowState() & ~Qt::WindowMinimized);
    EXPECT_FALSE(frame.Behind());
    EXPECT_FALSE(frame.windowHandle()->flags() & Qt::WindowDoesNotAcceptFocus);
    EXPECT_EQ(frame.focusWidget(), form2->findChild<QLineEdit*>());
}
