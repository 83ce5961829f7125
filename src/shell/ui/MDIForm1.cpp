#include "shell/ui/MDIForm1.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

#include "state/ViewerState.h"
#include "viewer/ui/WindowEffects.h"

MDIForm1::MDIForm1(ViewerState& state, WindowEffects& effects, Calls calls, QWidget* parent)
    : QWidget(parent, Qt::Window), state_(state), effects_(effects), calls_(std::move(calls)),
      tabStrip_(new QTabBar(this)), area_(new QMdiArea(this))
{
    setWindowTitle(Caption());
    // Shown and minimized behind the viewer at start-up: the keys stay with the viewer.
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    tabStrip_->setExpanding(false);
    tabStrip_->setDocumentMode(true);
    layout->addWidget(tabStrip_);
    layout->addWidget(area_, 1);
    resize(640, 480);
    // Every change of tab shows its window, by mouse, keyboard or wheel; a click on the
    // current tab brings back its window after the user closed it.
    connect(tabStrip_, &QTabBar::currentChanged, this, &MDIForm1::TabC);
    connect(tabStrip_, &QTabBar::tabBarClicked, this, [this](int index) {
        if (index == tabStrip_->currentIndex())
            TabC();
    });

    timer1_.setInterval(1);
    timer1_.setSingleShot(true);
    timer2_.setInterval(1);
    timer2_.setSingleShot(true);
    timer3_.setInterval(100);
    connect(&timer1_, &QTimer::timeout, this, &MDIForm1::Timer1_Timer);
    connect(&timer2_, &QTimer::timeout, this, &MDIForm1::Timer2_Timer);
    connect(&timer3_, &QTimer::timeout, this, &MDIForm1::Timer3_Timer);
}

MDIForm1::~MDIForm1()
{
    // The children belong to the program, not to the frame: they outlive it, parentless.
    for (QMdiSubWindow* sub : area_->subWindowList())
        if (QWidget* child = sub->widget()) {
            child->removeEventFilter(this);
            sub->setWidget(nullptr);
            child->setParent(nullptr);
        }
}

QString MDIForm1::Caption() { return QStringLiteral("設定"); }

QTimer& MDIForm1::Timer(int number)
{
    return number == 2 ? timer2_ : number == 3 ? timer3_ : timer1_;
}

void MDIForm1::MDIForm_Load()
{
    // A frame made while the program is already on its way out stays idle.
    if (state_.QuitState > 0)
        return;
    ChildForms.clear();
    started_ = false;
    const QSignalBlocker quiet(tabStrip_);
    while (tabStrip_->count() > 0)
        tabStrip_->removeTab(0);
    effects_.SetWindowAlpha(*this, kOpacity);
    timer1_.start();
    timer3_.start();
}

void MDIForm1::Timer1_Timer()
{
    // Once only: a start-up that ran again (its tick still pending when it was run directly,
    // or inside its own processEvents) would put the frame back behind the viewer after
    // the user had turned to it.
    if (started_)
        return;
    started_ = true;
    timer1_.stop();
    QCoreApplication::processEvents();
    if (calls_.children)
        for (QWidget* child : calls_.children())
            AddChild(child);
    setWindowState(windowState() | Qt::WindowMinimized);
    ShowBehind();
}

void MDIForm1::ShowBehind()
{
    // Qt's sub-windows ask for their frame to be activated whenever they change state, and
    // on a bare X server such a request takes the keys at once, even one that arrives late,
    // when the frame is first drawn. A frame shown behind therefore refuses the keys
    // until the user brings it forward; it is minimized, so that under a window manager
    // the user turns to it from the task bar (which hands it the keys) rather than through
    // a title bar that could not.
    if (!windowHandle())
        create(); // the flags go on the window itself, before it is first shown
    SetTakesFocus(false);
    setWindowState((windowState() | Qt::WindowMinimized) & ~Qt::WindowActive);
    show();
    lower();
    // Where nothing minimizes it, the frame stays in sight: a click on it is a request.
    windowHandle()->removeEventFilter(this);
    windowHandle()->installEventFilter(this);
}

void MDIForm1::ShowInFront()
{
    SetTakesFocus(true);
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void MDIForm1::SetTakesFocus(bool takes)
{
    // Only the window's own focus flags keep the keys with the viewer: the controls stay
    // enabled, so the frame never looks disabled.
    behind_ = !takes;
    setAttribute(Qt::WA_X11DoNotAcceptFocus, !takes);
    if (QWindow* window = windowHandle())
        window->setFlag(Qt::WindowDoesNotAcceptFocus, !takes);
}

void MDIForm1::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    // Restored by the user from the task bar: the frame is theirs to type in.
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    if ((change->oldState() & Qt::WindowMinimized) && !(windowState() & Qt::WindowMinimized))
        TakeFocusForUser();
}

bool MDIForm1::eventFilter(QObject* watched, QEvent* event)
{
    // A child that hides itself (its close box, Esc, its own close button) takes its
    // sub-window along: the frame never shows an empty one.
    if (event->type() == QEvent::HideToParent)
        if (auto* child = qobject_cast<QWidget*>(watched))
            if (QMdiSubWindow* sub = SubWindowOf(child))
                sub->hide();
    if (watched == windowHandle() && event->type() == QEvent::MouseButtonPress)
        TakeFocusForUser();
    return QWidget::eventFilter(watched, event);
}

void MDIForm1::TakeFocusForUser()
{
    if (!behind_)
        return; // in front already
    SetTakesFocus(true);
    TabC(); // the child of the current tab takes the keys
    raise();
    activateWindow();
}

QMdiSubWindow* MDIForm1::SubWindowOf(QWidget* child) const
{
    for (QMdiSubWindow* sub : area_->subWindowList())
        if (sub->widget() == child)
            return sub;
    return nullptr;
}

void MDIForm1::AddChild(QWidget* child)
{
    if (!child)
        return; // a window that does not exist (yet) is skipped
    QMdiSubWindow* sub = SubWindowOf(child);
    if (!sub) {
        sub = area_->addSubWindow(child);
        // A closed child is hidden, never deleted: the program owns it, and its key or its
        // tab shows it again.
        sub->setAttribute(Qt::WA_DeleteOnClose, false);
        child->installEventFilter(this);
    }
    sub->setWindowIcon(windowIcon());
    child->show();
    area_->setActiveSubWindow(sub); // behind, the frame refuses what this asks of it
    BringForward(sub);
    if (!behind_)
        FocusInto(child);
}

void MDIForm1::MDIForm_Activate()
{
    if (QMdiSubWindow* active = area_->activeSubWindow())
        BringForward(active);
}

void MDIForm1::BringForward(QMdiSubWindow* sub)
{
    const QSignalBlocker quiet(tabStrip_); // the window is on its way already
    const QString caption = sub->windowTitle();
    int tab = 0;
    while (tab < tabStrip_->count() && tabStrip_->tabText(tab) != caption)
        ++tab;
    if (tab == tabStrip_->count()) {
        tab = 0;
        tabStrip_->insertTab(tab, caption);
        ChildForms.push_back(sub);
    }
    tabStrip_->setCurrentIndex(tab);
    sub->showMaximized();
}

void MDIForm1::TabC()
{
    const int index = tabStrip_->currentIndex();
    if (index < 0)
        return;
    const QString caption = tabStrip_->tabText(index);
    for (const QPointer<QMdiSubWindow>& child : ChildForms) {
        if (child && child->windowTitle() == caption) {
            QWidget* form = child->widget();
            if (!form)
                return;
            form->show(); // closed by the user: its tab brings it back
            child->showMaximized();
            area_->setActiveSubWindow(child);
            FocusInto(form);
            return;
        }
    }
}

void MDIForm1::FocusInto(QWidget* child)
{
    // The child's own control that last had the keys, else its first one that takes them:
    // the child itself is only a container, and keys given to it would go nowhere.
    QWidget* target = child->focusWidget();
    for (QWidget* w = child->nextInFocusChain(); !target && w && w != child; w = w->nextInFocusChain())
        if (child->isAncestorOf(w) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            target = w;
    (target ? target : child)->setFocus();
}

QStringList MDIForm1::TabCaptions() const
{
    QStringList captions;
    for (int i = 0; i < tabStrip_->count(); ++i)
        captions << tabStrip_->tabText(i);
    return captions;
}

void MDIForm1::closeEvent(QCloseEvent* event)
{
    // The frame stays; the program ends through the viewer, which saves everything first.
    event->ignore();
    if (state_.QuitState > 0)
        return;
    state_.QuitState = 1;
    timer2_.start();
}

void MDIForm1::Timer2_Timer()
{
    if (calls_.startViewerQuit)
        calls_.startViewerQuit();
}

void MDIForm1::Timer3_Timer()
{
    if (state_.QuitState == 1 && calls_.unloadViewer)
        calls_.unloadViewer();
    if (state_.QuitState == 2 && calls_.endProgram)
        calls_.endProgram();
}
