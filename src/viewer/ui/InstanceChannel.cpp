#include "viewer/ui/InstanceChannel.h"

#include <QFile>
#include <QList>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The socket's address; false when the path does not fit.
bool SocketAddress(const QString& path, sockaddr_un& address)
{
    const QByteArray bytes = QFile::encodeName(path);
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (bytes.isEmpty() || size_t(bytes.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, bytes.constData(), size_t(bytes.size()));
    return true;
}

// The process at the other end runs as this user (the kernel's word, not the peer's).
bool PeerIsOwnUser(int fd)
{
    ucred credentials{};
    socklen_t length = sizeof credentials;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0 &&
           length == sizeof credentials && credentials.uid == ::geteuid();
}

bool SendAll(int fd, QByteArrayView bytes)
{
    while (!bytes.isEmpty()) {
        const ssize_t n = ::send(fd, bytes.data(), size_t(bytes.size()), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes = bytes.sliced(n);
    }
    return true;
}

} // namespace

// One later start's connection: read to its end, within the size and the time allowed.
class InstanceChannel::Connection : public QObject {
public:
    Connection(int fd, InstanceChannel& channel)
        : QObject(&channel), fd_(fd), channel_(channel), notifier_(fd, QSocketNotifier::Read)
    {
        channel_.connections_.append(this);
        QObject::connect(&notifier_, &QSocketNotifier::activated, this, [this] { readSome(); });
        QTimer::singleShot(kDeadlineMs, this, [this] { close(); });
    }
    ~Connection() override
    {
        channel_.connections_.removeOne(this);
        notifier_.setEnabled(false);
        if (fd_ >= 0)
            ::close(fd_);
    }

private:
    void readSome()
    {
        char chunk[4096];
        for (;;) {
            const ssize_t n = ::read(fd_, chunk, sizeof chunk);
            if (n > 0) {
                bytes_.append(chunk, n);
                if (bytes_.size() > kMaxMessageBytes)
                    return close();
            } else if (n == 0) {
                return finish();
            } else if (errno != EINTR) {
                if (errno != EAGAIN && errno != EWOULDBLOCK)
                    close();
                return;
            }
        }
    }

    // The request runs from the event loop, apart from this connection, which is gone by then.
    void finish()
    {
        const QStringList arguments = InstanceChannel::arguments(bytes_);
        QTimer::singleShot(0, &channel_, [&channel = channel_, arguments] {
            const auto request = channel.request_; // the request may end the channel
            if (request)
                request(arguments);
        });
        close();
    }

    void close()
    {
        notifier_.setEnabled(false);
        deleteLater();
    }

    int fd_;
    InstanceChannel& channel_;
    QSocketNotifier notifier_;
    QByteArray bytes_;
};

InstanceChannel::InstanceChannel(QString socketPath) : path_(std::move(socketPath)) {}

InstanceChannel::~InstanceChannel()
{
    stop();
    while (!connections_.isEmpty())
        delete connections_.first();
}

bool InstanceChannel::listen(std::function<void(const QStringList&)> request)
{
    sockaddr_un address;
    if (serverFd_ >= 0 || !SocketAddress(path_, address))
        return false;
    serverFd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (serverFd_ < 0)
        return false;
    // The caller holds the lock, so a socket file of this name is a leftover of a crashed run.
    ::unlink(address.sun_path);
    if (::bind(serverFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(address.sun_path, S_IRUSR | S_IWUSR) != 0 || ::listen(serverFd_, kMaxConnections) != 0) {
        stop();
        return false;
    }
    request_ = std::move(request);
    server_ = std::make_unique<QSocketNotifier>(serverFd_, QSocketNotifier::Read);
    QObject::connect(server_.get(), &QSocketNotifier::activated, this, [this] { acceptAll(); });
    return true;
}

void InstanceChannel::acceptAll()
{
    for (int client; (client = ::accept4(serverFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK)) >= 0;) {
        // Another user's process is not heard at all; nor more starts at once than allowed.
        if (!PeerIsOwnUser(client) || connections_.size() >= kMaxConnections) {
            ::close(client);
            continue;
        }
        new Connection(client, *this); // owned by this channel
    }
}

void InstanceChannel::stop()
{
    server_.reset();
    if (serverFd_ < 0)
        return;
    ::close(serverFd_);
    serverFd_ = -1;
    ::unlink(QFile::encodeName(path_).constData());
}

bool InstanceChannel::send(const QString& socketPath, const QStringList& arguments)
{
    sockaddr_un address;
    if (!SocketAddress(socketPath, address))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // A message fits the socket's buffer; the time limit is for a holder that stopped reading.
    const timeval limit{2, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    // The arguments name the user's files: they go to a reader of the same user only.
    const bool sent = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                      PeerIsOwnUser(fd) && SendAll(fd, message(arguments));
    ::close(fd);
    return sent;
}

QByteArray InstanceChannel::message(const QStringList& arguments)
{
    QByteArray bytes;
    for (const QString& argument : arguments) {
        const QByteArray one = argument.toUtf8() + '\0';
        if (argument.isEmpty() || bytes.size() + one.size() > kMaxMessageBytes)
            break; // the first arguments only: those are the ones opened
        bytes += one;
    }
    return bytes;
}

QStringList InstanceChannel::arguments(const QByteArray& message)
{
    QStringList list;
    for (const QByteArray& part : message.split('\0'))
        if (!part.isEmpty())
            list.append(QString::fromUtf8(part));
    return list;
}
