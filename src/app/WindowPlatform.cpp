/*
 * Returns "xcb;wayland" for QT_QPA_PLATFORM only when the user named no platform and both a
 * Wayland and an X display are set, and writes that value to the environment.
 */
#include "WindowPlatform.h"

#include <QtGlobal>

QByteArray PreferredWindowPlatform(const QByteArray& requested, const QByteArray& waylandDisplay,
                                   const QByteArray& display)
{
    if (!requested.isEmpty() || waylandDisplay.isEmpty() || display.isEmpty())
        return {};
    return QByteArrayLiteral("xcb;wayland");
}

bool ChooseWindowPlatform()
{
    const QByteArray platform =
        PreferredWindowPlatform(qgetenv("QT_QPA_PLATFORM"), qgetenv("WAYLAND_DISPLAY"), qgetenv("DISPLAY"));
    // Also false when qputenv fails, so the caller then unsets nothing.
    return !platform.isEmpty() && qputenv("QT_QPA_PLATFORM", platform);
}
