#pragma once
// One shortcut as the portal's GlobalShortcuts interface passes it over D-Bus (signature
// "(sa{sv})"): the program's id for it and its properties ("description",
// "preferred_trigger" going out; "description", "trigger_description" coming back).
#include <QDBusArgument>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantMap>

struct PortalShortcut {
    QString id;
    QVariantMap properties;
};

inline QDBusArgument& operator<<(QDBusArgument& out, const PortalShortcut& shortcut)
{
    out.beginStructure();
    out << shortcut.id << shortcut.properties;
    out.endStructure();
    return out;
}

inline const QDBusArgument& operator>>(const QDBusArgument& in, PortalShortcut& shortcut)
{
    in.beginStructure();
    in >> shortcut.id >> shortcut.properties;
    in.endStructure();
    return in;
}

Q_DECLARE_METATYPE(PortalShortcut)

// Makes the type and lists of it known to Qt's D-Bus marshalling (once is enough; again is harmless).
void RegisterPortalShortcutType();
