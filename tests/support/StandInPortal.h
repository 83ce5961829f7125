#pragma once
// A stand-in for the desktop portal's GlobalShortcuts interface, on a private session bus
// it starts (dbus-daemon with no service activation, so no real portal can answer). It
// serves from a thread of its own, as a real portal serves from its own process: the
// program's blocking waits on the bus do not hold it up. Tests choose its answers, read
// what it was asked and press shortcuts through it.
#include <QDBusConnection>
#include <QList>
#include <QMutex>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <map>
#include <memory>

#include "shell/ui/portal/PortalShortcut.h"

class StandInPortalObject;

class StandInPortal {
public:
    // withInterface false: the bus has no portal on it at all.
    explicit StandInPortal(bool withInterface = true);
    ~StandInPortal();

    bool Running() const { return !address_.isEmpty(); }
    QString Address() const { return address_; }
    // A connection of the program under test to the private bus.
    QDBusConnection ClientBus() const;

    // The Response code of the next binds (0 granted, 1 the user declined).
    void AnswerBindsWith(uint code);
    // Leaves a shortcut out of the bind's answer, as a desktop that refused it does.
    void Refuse(const QString& shortcutId);
    // The desktop gives a shortcut a key of its own choosing.
    void Assign(const QString& shortcutId, const QString& triggerDescription);

    int SessionsCreated() const;
    QList<PortalShortcut> LastBind() const;
    // Emits Activated for the shortcut on the last session (or on the session given).
    void Activate(const QString& shortcutId, const QString& session = QString());
    QString LastSession() const;
    // The user gives a bound shortcut another key in the desktop's settings.
    void Change(const QString& shortcutId, const QString& triggerDescription);

private:
    QTemporaryDir dir_;
    QProcess daemon_;
    QString address_;
    QThread thread_;
    std::unique_ptr<StandInPortalObject> object_;
};
