#pragma once
// Which of Qt's window platforms the reader's windows use. In a Wayland session a client
// can neither keep itself above other windows nor place its own borderless window, so
// where an X server runs beside the compositor (XWayland) the windows go there, and keep
// staying on top, fading, and being dragged with Ctrl as on X11.
#include <QByteArray>

// The value for QT_QPA_PLATFORM, or empty to leave Qt's own choice: "xcb;wayland" (X11,
// Wayland should XWayland not answer) when waylandDisplay and display are both set and the
// user named no platform in requested.
QByteArray PreferredWindowPlatform(const QByteArray& requested, const QByteArray& waylandDisplay,
                                   const QByteArray& display);

// Sets QT_QPA_PLATFORM for the application about to be made; true when it did, so that
// the caller takes it off again once the application exists and programs started from the
// reader (a file manager) make their own choice.
bool ChooseWindowPlatform();
