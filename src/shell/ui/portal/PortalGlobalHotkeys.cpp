#include "shell/ui/portal/PortalGlobalHotkeys.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QTimer>

#include "shell/ui/portal/ShortcutTrigger.h"

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kObject = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");
const QString kSession = QStringLiteral("org.freedesktop.portal.Session");
constexpr int kProbeTimeoutMs = 3000;
constexpr uint kUserCancelled = 1;

QDBusMessage PortalMethod(const QString& interface, const QString& method)
{
    return QDBusMessage::createMethodCall(kService, kObject, interface, method);
}

QString ShortcutId(int32_t id) { return QStringLiteral("hotkey%1").arg(id); }

// The hotkey id of a shortcut id, 0 for one the program never gave out.
int32_t HotkeyId(const QString& shortcutId)
{
    if (!shortcutId.startsWith(u"hotkey"))
        return 0;
    bool ok = false;
    const int id = shortcutId.mid(6).toInt(&ok);
    return ok ? id : 0;
}

// The shortcuts of a Response's results; empty when they are missing or of another type.
QList<PortalShortcut> Shortcuts(const QVariantMap& results)
{
    const QVariant value = results.value(QStringLiteral("shortcuts"));
    if (value.userType() != qMetaTypeId<QDBusArgument>())
        return {};
    const auto argument = value.value<QDBusArgument>();
    if (argument.currentSignature() != u"a(sa{sv})")
        return {};
    return qdbus_cast<QList<PortalShortcut>>(argument);
}

// The session handle comes as a string from most portals, as an object path from some.
QString PathOf(const QVariant& value)
{
    if (value.userType() == qMetaTypeId<QDBusObjectPath>())
        return value.value<QDBusObjectPath>().path();
    return value.userType() == QMetaType::QString ? value.toString() : QString();
}

} // namespace

PortalGlobalHotkeys::PortalGlobalHotkeys(const QDBusConnection& bus) : bus_(bus)
{
    RegisterPortalShortcutType();
    if (!bus_.isConnected())
        return;
    // A program that is not sandboxed names itself to the portals before its first call,
    // so that the desktop files its shortcuts under the program's own name. Portals
    // without the registry answer with an error, which does not matter.
    QDBusMessage name = PortalMethod(QStringLiteral("org.freedesktop.host.portal.Registry"), QStringLiteral("Register"));
    name << QStringLiteral("textreader") << QVariantMap();
    bus_.send(name);
    QDBusMessage version = PortalMethod(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    version << kInterface << QStringLiteral("version");
    probe_ = bus_.asyncCall(version, kProbeTimeoutMs);
    bus_.connect(kService, kObject, kInterface, QStringLiteral("Activated"), this,
                 SLOT(OnActivated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
    bus_.connect(kService, kObject, kInterface, QStringLiteral("ShortcutsChanged"), this,
                 SLOT(OnShortcutsChanged(QDBusObjectPath, QList<PortalShortcut>)));
}

PortalGlobalHotkeys::~PortalGlobalHotkeys() { CloseSession(); }

bool PortalGlobalHotkeys::Available() const
{
    if (!available_) {
        if (probe_)
            probe_->waitForFinished();
        available_ = probe_ && !probe_->isError();
        probe_.reset();
    }
    return *available_;
}

bool PortalGlobalHotkeys::Register(int32_t id, int32_t modifiers, int32_t virtualKey)
{
    const QString trigger = ShortcutTrigger(modifiers, virtualKey);
    if (trigger.isEmpty() || !Available()) {
        Unregister(id);
        return false;
    }
    const auto it = wanted_.find(id);
    if (it != wanted_.end() && it->second == trigger)
        return true;
    wanted_[id] = trigger;
    ScheduleSync();
    return true;
}

void PortalGlobalHotkeys::Unregister(int32_t id)
{
    if (wanted_.erase(id) != 0)
        ScheduleSync();
}

QString PortalGlobalHotkeys::AssignedTrigger(int32_t id, int32_t modifiers, int32_t virtualKey) const
{
    const auto bound = boundAs_.find(id);
    const auto assigned = assigned_.find(id);
    const bool sameCombination = bound != boundAs_.end() && bound->second == ShortcutTrigger(modifiers, virtualKey);
    if (!sameCombination || assigned == assigned_.end())
        return {};
    return assigned->second;
}

void PortalGlobalHotkeys::ScheduleSync()
{
    dirty_ = true;
    if (syncQueued_)
        return;
    syncQueued_ = true;
    QTimer::singleShot(0, this, [this] { Sync(); });
}

void PortalGlobalHotkeys::Sync()
{
    syncQueued_ = false;
    // A bind under way finishes first (the desktop may be asking its user); its end comes back here.
    if (stage_ != Stage::Idle || !dirty_)
        return;
    dirty_ = false;
    if (!session_.isEmpty() && boundAs_ == wanted_)
        return; // the open session holds exactly these
    CloseSession();
    if (!wanted_.empty())
        CreateSession();
}

void PortalGlobalHotkeys::CloseSession()
{
    held_.clear();
    if (session_.isEmpty())
        return;
    bus_.send(QDBusMessage::createMethodCall(kService, session_, kSession, QStringLiteral("Close")));
    session_.clear();
}

QString PortalGlobalHotkeys::NextToken() { return QStringLiteral("textreader%1").arg(++tokens_); }

// Where the portal puts the Request object of a call made with this handle token.
QString PortalGlobalHotkeys::RequestPath(const QString& token) const
{
    QString sender = bus_.baseService().mid(1);
    sender.replace(u'.', u'_');
    return kObject + QStringLiteral("/request/") + sender + u'/' + token;
}

void PortalGlobalHotkeys::CreateSession()
{
    stage_ = Stage::Creating;
    boundAs_ = wanted_; // the set this session is for
    assigned_.clear();
    const QString token = NextToken();
    const QVariantMap options{{QStringLiteral("handle_token"), token},
                              {QStringLiteral("session_handle_token"), NextToken()}};
    Ask(QStringLiteral("CreateSession"), {options}, token);
}

void PortalGlobalHotkeys::BindShortcuts()
{
    stage_ = Stage::Binding;
    QList<PortalShortcut> shortcuts;
    for (const auto& [id, trigger] : boundAs_) {
        QString description = Description(id);
        if (description.isEmpty())
            description = QStringLiteral("ホットキー %1").arg(id);
        shortcuts.append({ShortcutId(id),
                          {{QStringLiteral("description"), description}, {QStringLiteral("preferred_trigger"), trigger}}});
    }
    const QString token = NextToken();
    const QVariantMap options{{QStringLiteral("handle_token"), token}};
    Ask(QStringLiteral("BindShortcuts"),
        {QVariant::fromValue(QDBusObjectPath(session_)), QVariant::fromValue(shortcuts), QString(), options}, token);
}

// Calls a method that answers through a Request object: its Response is listened for on
// the handle the token gives before the call goes out, so that no early answer is missed.
void PortalGlobalHotkeys::Ask(const QString& method, const QVariantList& arguments, const QString& token)
{
    Listen(RequestPath(token));
    QDBusMessage call = PortalMethod(kInterface, method);
    call.setArguments(arguments);
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    const QString asked = request_;
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, asked](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        if (request_ != asked)
            return; // answered already, or given up
        const QDBusPendingReply<QDBusObjectPath> reply = *w;
        if (reply.isError())
            return Failed(false);
        // Portals older than the handle token put the request elsewhere.
        if (reply.value().path() != asked)
            Listen(reply.value().path());
    });
}

void PortalGlobalHotkeys::Listen(const QString& requestPath)
{
    const QString signal = QStringLiteral("Response");
    if (!request_.isEmpty())
        bus_.disconnect(kService, request_, kRequest, signal, this, SLOT(OnResponse(uint, QVariantMap)));
    request_ = requestPath;
    if (!request_.isEmpty())
        bus_.connect(kService, request_, kRequest, signal, this, SLOT(OnResponse(uint, QVariantMap)));
}

void PortalGlobalHotkeys::OnResponse(uint code, const QVariantMap& results)
{
    // A Response still on its way from a request given up (its path no longer listened to) is not this one's.
    if (stage_ == Stage::Idle || message().path() != request_)
        return;
    Listen(QString());
    if (code != 0)
        return Failed(code == kUserCancelled);
    if (stage_ == Stage::Creating) {
        const QString session = PathOf(results.value(QStringLiteral("session_handle")));
        if (session.isEmpty() || QDBusObjectPath(session).path() != session)
            return Failed(false);
        session_ = session;
        return BindShortcuts();
    }
    TakeBound(Shortcuts(results));
}

// The desktop lists the shortcuts it bound; one it left out, or gave no key, is refused.
void PortalGlobalHotkeys::TakeBound(const QList<PortalShortcut>& bound)
{
    const QString key = QStringLiteral("trigger_description");
    std::map<int32_t, QVariantMap> byId;
    for (const PortalShortcut& s : bound)
        byId[HotkeyId(s.id)] = s.properties;
    Answer answer;
    for (const auto& [id, trigger] : boundAs_) {
        const auto it = byId.find(id);
        if (it == byId.end() || (it->second.contains(key) && it->second.value(key).toString().isEmpty())) {
            answer.refused.push_back(id);
            continue;
        }
        held_.insert(id);
        // A desktop that does not say which key it gave leaves the program's own spelling.
        if (it->second.contains(key))
            assigned_[id] = it->second.value(key).toString();
    }
    Done(answer);
}

void PortalGlobalHotkeys::Failed(bool declined)
{
    Listen(QString());
    CloseSession();
    Answer answer;
    answer.declined = declined;
    for (const auto& [id, trigger] : boundAs_)
        answer.refused.push_back(id);
    boundAs_.clear();
    Done(answer);
}

void PortalGlobalHotkeys::Done(const Answer& answer)
{
    stage_ = Stage::Idle;
    if (dirty_)
        ScheduleSync();
    Answered(answer);
}

void PortalGlobalHotkeys::OnActivated(const QDBusObjectPath& session, const QString& shortcutId, qulonglong,
                                      const QVariantMap&)
{
    const int32_t id = HotkeyId(shortcutId);
    if (session.path() == session_ && held_.count(id) != 0)
        Pressed(id);
}

// The user gave a shortcut another key in the desktop's settings.
void PortalGlobalHotkeys::OnShortcutsChanged(const QDBusObjectPath& session, const QList<PortalShortcut>& shortcuts)
{
    if (session.path() != session_)
        return;
    for (const PortalShortcut& s : shortcuts) {
        const int32_t id = HotkeyId(s.id);
        const QString trigger = s.properties.value(QStringLiteral("trigger_description")).toString();
        if (boundAs_.count(id) == 0 || trigger.isEmpty())
            continue;
        assigned_[id] = trigger;
    }
}
