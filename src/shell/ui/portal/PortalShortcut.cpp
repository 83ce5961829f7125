/*
 * Registers the shortcut struct and its list with Qt D-Bus marshalling.
 */
#include "shell/ui/portal/PortalShortcut.h"

#include <QDBusMetaType>

void RegisterPortalShortcutType()
{
    qDBusRegisterMetaType<PortalShortcut>();
    qDBusRegisterMetaType<QList<PortalShortcut>>();
}
