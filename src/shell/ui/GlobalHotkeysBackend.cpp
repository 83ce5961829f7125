#include "shell/ui/GlobalHotkeysBackend.h"

#include <QDBusConnection>
#include <QGuiApplication>

#include "shell/ui/NullGlobalHotkeys.h"
#include "shell/ui/portal/PortalGlobalHotkeys.h"
#include "shell/ui/x11/X11GlobalHotkeys.h"

bool InWaylandSession() { return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"); }

std::unique_ptr<GlobalHotkeys> CreatePlatformHotkeys()
{
    // In a Wayland session X grabs (through XWayland) see keys only while one of the
    // program's own windows has the focus: only the desktop's portal gives hotkeys there.
    if (InWaylandSession())
        return std::make_unique<PortalGlobalHotkeys>(QDBusConnection::sessionBus());
    if (QGuiApplication::platformName() == u"xcb") {
        auto x11 = std::make_unique<X11GlobalHotkeys>();
        if (x11->Available())
            return x11;
    }
    return std::make_unique<NullGlobalHotkeys>();
}
