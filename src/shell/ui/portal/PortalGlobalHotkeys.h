#pragma once
// Global hotkeys in a Wayland session, through the desktop portal's GlobalShortcuts
// interface on the session bus. The program opens a session and binds its combinations to
// it as shortcuts, each with its preferred trigger and a readable description; the desktop
// (which may ask its user first) answers with the keys it assigned, and later reports a
// pressed shortcut by its id. A session can bind only once, so every change closes it and
// binds the whole set again in a new one; the registrations of one turn of the event loop
// are bound together, so that the hotkey dialog's take-off-and-put-back costs nothing.
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusPendingCall>
#include <QObject>
#include <map>
#include <optional>
#include <set>

#include "core/GlobalHotkeys.h"
#include "shell/ui/portal/PortalShortcut.h"

class PortalGlobalHotkeys : public QObject, public GlobalHotkeys, protected QDBusContext {
    Q_OBJECT
public:
    // Asks the bus at once whether the portal offers the interface; Available waits for
    // that answer (at most a few seconds) the first time it is asked.
    explicit PortalGlobalHotkeys(const QDBusConnection& bus);
    ~PortalGlobalHotkeys() override;

    bool Available() const override;
    // True when the combination can be asked for; whether the desktop grants it comes
    // later, through the answer handler.
    bool Register(int32_t id, int32_t modifiers, int32_t virtualKey) override;
    void Unregister(int32_t id) override;
    bool Registered(int32_t id) const override { return held_.count(id) != 0; }
    QString AssignedTrigger(int32_t id, int32_t modifiers, int32_t virtualKey) const override;

private slots:
    void OnResponse(uint code, const QVariantMap& results);
    void OnActivated(const QDBusObjectPath& session, const QString& shortcutId, qulonglong timestamp,
                     const QVariantMap& options);
    void OnShortcutsChanged(const QDBusObjectPath& session, const QList<PortalShortcut>& shortcuts);

private:
    enum class Stage { Idle, Creating, Binding };

    void ScheduleSync();
    void Sync();
    void CloseSession();
    void CreateSession();
    void BindShortcuts();
    void Ask(const QString& method, const QVariantList& arguments, const QString& token);
    void Listen(const QString& requestPath);
    void Failed(bool declined);
    void TakeBound(const QList<PortalShortcut>& bound);
    void Done(const Answer& answer);
    QString RequestPath(const QString& token) const;
    QString NextToken();

    QDBusConnection bus_;
    mutable std::optional<QDBusPendingCall> probe_;
    mutable std::optional<bool> available_;
    std::map<int32_t, QString> wanted_;   // id -> preferred trigger, as registered now
    std::map<int32_t, QString> boundAs_;  // id -> preferred trigger of the last bind
    std::map<int32_t, QString> assigned_; // id -> the desktop's name of the key it gave
    std::set<int32_t> held_;              // ids the open session holds
    QString session_;
    QString request_; // the request whose Response is awaited
    Stage stage_ = Stage::Idle;
    bool dirty_ = false; // wanted_ changed since the last bind began
    bool syncQueued_ = false;
    int tokens_ = 0;
};
