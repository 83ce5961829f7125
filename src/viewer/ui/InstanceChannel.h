#pragma once
// The local socket between the running reader and a later start. The later start sends its
// arguments (files and addresses to open; none: only show the viewer) and ends; the running
// reader takes them from a connection of its own user only (the peer's credentials), at
// most kMaxMessageBytes of them, within kDeadlineMs, and at most kMaxConnections at a time.
// A message is the arguments in UTF-8, each followed by a zero byte.
// A plain Unix socket: the network library would cost every start its loading time.
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QSocketNotifier;

class InstanceChannel : public QObject {
public:
    static constexpr qsizetype kMaxMessageBytes = 64 * 1024;
    static constexpr int kDeadlineMs = 3000;
    static constexpr int kMaxConnections = 8;

    explicit InstanceChannel(QString socketPath);
    ~InstanceChannel() override;
    InstanceChannel(const InstanceChannel&) = delete;
    InstanceChannel& operator=(const InstanceChannel&) = delete;

    // Holder: calls request with each later start's arguments (from the event loop). False
    // when the socket cannot be made.
    bool listen(std::function<void(const QStringList&)> request);
    // Second start: sends the arguments (those that fit in a message); true when a reader
    // of this user was reached. No answer is awaited: the holder may be busy, or this very
    // thread.
    static bool send(const QString& socketPath, const QStringList& arguments);

    static QByteArray message(const QStringList& arguments);
    static QStringList arguments(const QByteArray& message);

private:
    class Connection;
    void acceptAll();
    void stop();

    QString path_;
    int serverFd_ = -1;
    std::unique_ptr<QSocketNotifier> server_;
    std::function<void(const QStringList&)> request_;
    QList<Connection*> connections_; // children of this object, each gone at its end
};
