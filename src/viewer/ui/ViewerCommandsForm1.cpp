/*
 * Adapts Form1 to the window interface the commands use, with each method forwarding to the form.
 * ViewerCommandsInput builds one ViewerCommands from the form's prompter, history, record and
 * paths, passes it keys, mouse and text drops, and filters the form's drag events so that dropped
 * files and links open through the form.
 */
#include "viewer/ui/ViewerCommandsForm1.h"

#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>

#include "viewer/ui/ButtonBar.h"
#include "viewer/ui/Form1.h"
#include "viewer/ui/UriListDrop.h"
#include "viewer/ui/ViewerDrop.h"

ViewerState& ViewerCommandsForm1Window::viewer() { return form_.Viewer(); }
ViewerPageState& ViewerCommandsForm1Window::page() { return form_.Page(); }
QWidget& ViewerCommandsForm1Window::widget() { return form_; }
Surface& ViewerCommandsForm1Window::windowSurface() { return form_.CanvasSurface(); }
QLabel& ViewerCommandsForm1Window::FormToolTipText() { return form_.FormToolTipText(); }
void ViewerCommandsForm1Window::line_print() { form_.line_print(); }
void ViewerCommandsForm1Window::Hitomoji_Print() { form_.Hitomoji_Print(); }
void ViewerCommandsForm1Window::Shunkan_Hyouji() { form_.Shunkan_Hyouji(); }
void ViewerCommandsForm1Window::Scroll_start(int32_t direction) { form_.Scroll_start(direction); }
void ViewerCommandsForm1Window::Timer1_Timer() { form_.Timer1_Timer(); }
bool ViewerCommandsForm1Window::Timer1Enabled() const { return form_.Timer1Enabled(); }
void ViewerCommandsForm1Window::SetTimer1Enabled(bool on) { form_.SetTimer1Enabled(on); }

// True while timer 2, 3 or 5 runs; refused() then turns away key commands and OpenText.
bool ViewerCommandsForm1Window::AnimationRunning() const
{
    return form_.TimerEnabled(2) || form_.TimerEnabled(3) || form_.TimerEnabled(5);
}

void ViewerCommandsForm1Window::EndAnimation() { form_.EndAnimation(); }

void ViewerCommandsForm1Window::FormHihyouji() { form_.FormHihyouji(); }
void ViewerCommandsForm1Window::Timer6_kiru() { form_.Timer6_kiru(); }
bool ViewerCommandsForm1Window::Picture3Visible() const { return form_.Picture3().isVisible(); }
void ViewerCommandsForm1Window::Picture3_Visible(bool wanted) { form_.Picture3_Visible(wanted); }

void ViewerCommandsForm1Window::SetPanelBackForwardEnabled(bool back, bool forward)
{
    form_.Command1(0).setEnabled(back);
    form_.Command1(1).setEnabled(forward);
}

void ViewerCommandsForm1Window::SetAlwaysOnTop(bool onTop) { form_.SetAlwaysOnTop(onTop); }
void ViewerCommandsForm1Window::Unload() { form_.Form_Unload(); }

// window_ is declared before commands_, so it is already built when the context takes a reference
// to it; reordering the members would hand the commands an unbuilt window.
ViewerCommandsInput::ViewerCommandsInput(Form1& form, ViewerCommandHost& host)
    : form_(form), window_(form),
      commands_({window_, host, form.Prompts(), form.History(), form.Record(), form.Paths()})
{
    // Drag events reach eventFilter before the form's own handlers, and the destructor removes the
    // filter again.
    form.installEventFilter(this);
}

ViewerCommandsInput::~ViewerCommandsInput() { form_.removeEventFilter(this); }

// The page picture is the only one, so Index is fixed at 0.
void ViewerCommandsInput::Picture1_KeyDown(int16_t& KeyCode, int16_t& Shift)
{
    commands_.Picture1_KeyDown(0, KeyCode, Shift);
}

void ViewerCommandsInput::Form_KeyDown(int16_t& KeyCode, int16_t& Shift)
{
    commands_.Form_KeyDown(KeyCode, Shift);
}

void ViewerCommandsInput::Form_MouseDown(int16_t Button, int16_t Shift, double X, double Y)
{
    commands_.mouse().Form_MouseDown(Button, Shift, X, Y);
}

void ViewerCommandsInput::Form_MouseMove(int16_t Button, int16_t Shift, double X, double Y)
{
    commands_.mouse().Form_MouseMove(Button, Shift, X, Y);
}

void ViewerCommandsInput::Form_OLEDragDrop(const QString& text, int16_t Shift)
{
    ::Form_OLEDragDrop(commands_, form_.Viewer(), text, Shift);
}

bool ViewerCommandsInput::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Only the form's drag enter, move and drop events are examined; every other event goes on
    // unchanged.
    if (watched != &form_ || (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop))
        return false;
    auto* drop = static_cast<QDropEvent*>(event);
    const QMimeData* data = drop->mimeData();
    // Files and links open as the command line's do (a browser's link also carries its
    // address as text: the list of addresses comes first).
    if (const QStringList locations = data ? DroppedLocations(*data) : QStringList(); !locations.isEmpty()) {
        // Accepting on enter and move as well lets the pointer show that the drop is welcome.
        drop->acceptProposedAction();
        // Opened from the event loop: a page's fetch must not hold up the end of the drop.
        if (type == QEvent::Drop)
            QTimer::singleShot(0, &form_, [&form = form_, locations] { form.OpenLocations(locations); });
        return true;
    }
    // Plain text goes on to the form's own drop handling.
    if (data && DroppedPlainText(*data))
        return false;
    // Any other drop is refused and kept from the form.
    event->ignore();
    return true;
}
