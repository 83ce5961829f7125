/*
 * Starts a private dbus-daemon from a config written into a temporary folder, reads the bus
 * address it prints, and can export a GlobalShortcuts object on that bus. The object has its own
 * connection and is moved to a worker thread. Its slots run there and record each call under a
 * mutex, which the StandInPortal methods also take when tests set answers or read records.
 * CreateSession and BindShortcuts reply at once with a request path and send the Request Response
 * signal later through a queued call. Activate and Change send signals on the test's thread, by
 * default on the last session created.
 */
#include "support/StandInPortal.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QFile>
#include <QMutexLocker>

namespace {

const QString kObject = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");

// Builds the request path from the caller's unique name, without its first character and with dots
// made underscores, followed by the handle_token option. For example, sender ":1.42" with token
// "t1" gives ".../request/1_42/t1". With no token the last segment is empty.
QString RequestPath(const QDBusMessage& call, const QVariantMap& options)
{
    QString sender = call.service().mid(1);
    sender.replace(u'.', u'_');
    return kObject + QStringLiteral("/request/") + sender + u'/' + options.value(QStringLiteral("handle_token")).toString();
}

} // namespace

// The exported object; it lives in the stand-in's thread.
class StandInPortalObject : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.GlobalShortcuts")
    Q_PROPERTY(uint version READ version)
public:
    // The connection is made on the constructing thread, before moveToThread. Its fixed name means
    // one such object at a time, and the destructor drops the connection by that name.
    explicit StandInPortalObject(const QString& address)
        : bus_(QDBusConnection::connectToBus(address, QStringLiteral("stand-in portal")))
    {
    }
    ~StandInPortalObject() override { QDBusConnection::disconnectFromBus(QStringLiteral("stand-in portal")); }

    uint version() const { return 1; }

    // Guards the fields below. The worker thread's slots and the test thread's StandInPortal calls
    // both use them.
    mutable QMutex lock;
    QDBusConnection bus_;
    // The Response code sent for every BindShortcuts from now on. It is 0 until AnswerBindsWith
    // changes it.
    uint bindCode = 0;
    std::map<QString, QString> assigned; // shortcut id -> trigger description; "" refused
    // Counts CreateSession calls.
    int sessions = 0;
    QString lastSession;
    QList<PortalShortcut> lastBind;

public slots:
    // Records the session and then schedules a Response carrying session_handle. The method's own
    // reply is the request path, so the caller can match the later signal to this call.
    QDBusObjectPath CreateSession(const QVariantMap& options, const QDBusMessage& call)
    {
        const QString request = RequestPath(call, options);
        QString session;
        {
            QMutexLocker hold(&lock);
            // mid() returns a new string, so replace() leaves the call's sender untouched. The
            // session path mirrors RequestPath but uses /session/ and session_handle_token.
            session = kObject + QStringLiteral("/session/") + call.service().mid(1).replace(u'.', u'_') + u'/'
                      + options.value(QStringLiteral("session_handle_token")).toString();
            ++sessions;
            lastSession = session;
        }
        RespondLater(request, 0, {{QStringLiteral("session_handle"), session}});
        return QDBusObjectPath(request);
    }

    // Stores the requested list and answers with the shortcuts not refused. Each trigger is the
    // assigned one if set, otherwise the shortcut's preferred_trigger. Example: with shortcuts a
    // and b, assigned {a: ""} and b preferring "CTRL+x", the answer holds only b with "CTRL+x".
    // The list is sent even when the code is not 0.
    QDBusObjectPath BindShortcuts(const QDBusObjectPath& /*session*/, const QList<PortalShortcut>& shortcuts,
                                  const QString& /*parentWindow*/, const QVariantMap& options, const QDBusMessage& call)
    {
        const QString request = RequestPath(call, options);
        QList<PortalShortcut> bound;
        uint code = 0;
        {
            QMutexLocker hold(&lock);
            lastBind = shortcuts;
            code = bindCode;
            for (const PortalShortcut& s : shortcuts) {
                const auto it = assigned.find(s.id);
                if (it != assigned.end() && it->second.isEmpty())
                    continue;
                const QString trigger = it != assigned.end() ? it->second
                                                             : s.properties.value(QStringLiteral("preferred_trigger")).toString();
                bound.append({s.id, {{QStringLiteral("description"), s.properties.value(QStringLiteral("description"))},
                                     {QStringLiteral("trigger_description"), trigger}}});
            }
        }
        // Sent after the lock is released, with the code read while it was held.
        RespondLater(request, code, {{QStringLiteral("shortcuts"), QVariant::fromValue(bound)}});
        return QDBusObjectPath(request);
    }

    // Activated carries a timestamp of 0 and empty options.
    void Activate(const QString& shortcutId, const QString& session)
    {
        QDBusMessage signal = QDBusMessage::createSignal(kObject, kInterface, QStringLiteral("Activated"));
        signal << QVariant::fromValue(QDBusObjectPath(session)) << shortcutId << qulonglong(0) << QVariantMap();
        bus_.send(signal);
    }

    // The single changed entry carries only trigger_description, with no description.
    void Change(const QString& shortcutId, const QString& trigger, const QString& session)
    {
        QDBusMessage signal = QDBusMessage::createSignal(kObject, kInterface, QStringLiteral("ShortcutsChanged"));
        const QList<PortalShortcut> changed{{shortcutId, {{QStringLiteral("trigger_description"), trigger}}}};
        signal << QVariant::fromValue(QDBusObjectPath(session)) << QVariant::fromValue(changed);
        bus_.send(signal);
    }

private:
    // After the method's reply, as a portal answers once its user has decided.
    void RespondLater(const QString& request, uint code, const QVariantMap& results)
    {
        // The lambda runs on the worker thread's event loop only after the current slot returns.
        // That is how the Response follows the method's reply.
        QMetaObject::invokeMethod(
            this,
            [this, request, code, results] {
                QDBusMessage signal =
                    QDBusMessage::createSignal(request, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
                signal << code << results;
                bus_.send(signal);
            },
            Qt::QueuedConnection);
    }
};

// Each early return leaves address_ empty, so Running() reports false. The config lets any client
// own any name and eavesdrop, and it listens on a socket inside the temporary folder.
StandInPortal::StandInPortal(bool withInterface)
{
    RegisterPortalShortcutType();
    const QString config = dir_.filePath(QStringLiteral("bus.conf"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write("<busconfig><type>session</type><listen>unix:tmpdir=" + dir_.path().toUtf8()
               + "</listen><policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                 "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>");
    file.close();
    // --print-address=1 writes the address to standard output, and its first line is read below.
    // Each wait gives up after 5 seconds.
    daemon_.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    if (!daemon_.waitForStarted(5000) || !daemon_.waitForReadyRead(5000))
        return;
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    if (!withInterface)
        return;
    // The object connects to the bus, is moved to the worker thread, and the thread starts before
    // export. Slots therefore run on that thread from the first call.
    object_ = std::make_unique<StandInPortalObject>(address_);
    object_->moveToThread(&thread_);
    thread_.start();
    object_->bus_.registerObject(kObject, object_.get(), QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties);
    // Claims the portal's well-known name so the program's calls reach this object.
    object_->bus_.registerService(QStringLiteral("org.freedesktop.portal.Desktop"));
}

// The object is unexported first, then the thread is stopped and joined before the object is
// destroyed, so no slot runs during its destruction.
StandInPortal::~StandInPortal()
{
    if (object_) {
        object_->bus_.unregisterObject(kObject);
        thread_.quit();
        thread_.wait();
        object_.reset();
    }
    // The next stand-in's bus gets a connection of its own under the same name.
    QDBusConnection::disconnectFromBus(QStringLiteral("program under test"));
    // The daemon is killed after every connection to it has been dropped.
    daemon_.kill();
    daemon_.waitForFinished(5000);
}

// Repeated calls get the connection already open under this name until the destructor drops it.
QDBusConnection StandInPortal::ClientBus() const
{
    return QDBusConnection::connectToBus(address_, QStringLiteral("program under test"));
}

void StandInPortal::AnswerBindsWith(uint code)
{
    QMutexLocker hold(&object_->lock);
    object_->bindCode = code;
}

// An empty trigger is what BindShortcuts treats as left out.
void StandInPortal::Refuse(const QString& shortcutId) { Assign(shortcutId, QString()); }

void StandInPortal::Assign(const QString& shortcutId, const QString& triggerDescription)
{
    QMutexLocker hold(&object_->lock);
    object_->assigned[shortcutId] = triggerDescription;
}

int StandInPortal::SessionsCreated() const
{
    QMutexLocker hold(&object_->lock);
    return object_->sessions;
}

QList<PortalShortcut> StandInPortal::LastBind() const
{
    QMutexLocker hold(&object_->lock);
    return object_->lastBind;
}

QString StandInPortal::LastSession() const
{
    QMutexLocker hold(&object_->lock);
    return object_->lastSession;
}

void StandInPortal::Activate(const QString& shortcutId, const QString& session)
{
    // LastSession() takes and releases the lock before the object's Activate runs.
    object_->Activate(shortcutId, session.isEmpty() ? LastSession() : session);
}

void StandInPortal::Change(const QString& shortcutId, const QString& triggerDescription)
{
    // Always the last session; there is no session argument.
    object_->Change(shortcutId, triggerDescription, LastSession());
}

#include "StandInPortal.moc"
