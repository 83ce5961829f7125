// The running reader's socket and fallback lock: only in a folder of this user's alone,
// heard only from this user's processes, and never more than a bounded message.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/RuntimeFolder.h"
#include "support/TempFolder.h"
#include "viewer/ui/InstanceChannel.h"

namespace {

constexpr uid_t kNobody = 65534;

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

int Mode(const QString& path)
{
    struct stat st {};
    return ::lstat(Native(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// Events run for a while: long enough for a local connection to be read to its end.
void Settle(int ms = 300)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// A client that writes what it likes, as a foreign or broken program would. No allocation:
// it also runs in a forked child.
bool RawSend(const QByteArray& socket, const QByteArray& bytes)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socket.constData(), sizeof address.sun_path - 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
              ::send(fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL) == bytes.size();
    ::close(fd);
    return ok;
}

} // namespace

TEST(RuntimeFolder, OnlyAFolderOfThisUserAloneIsUsed)
{
    TempFolder temp;
    const QString runtime = QDir(temp.path()).filePath(QStringLiteral("run"));
    ASSERT_EQ(::mkdir(Native(runtime).constData(), 0700), 0);
    const QString tmpFolder = QDir(temp.path()).filePath(QStringLiteral("tmp"));
    ASSERT_TRUE(QDir().mkpath(tmpFolder));
    const QString own = QDir(tmpFolder).filePath(QStringLiteral("textreader-%1").arg(::geteuid()));

    EXPECT_EQ(runtimefolder::PrivateFolderIn(runtime, tmpFolder), runtime);
    // A runtime folder others may enter, a link to a private one, none at all: the reader
    // makes its own, private from the start.
    const QString link = QDir(temp.path()).filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(runtime, link));
    ::chmod(Native(runtime).constData(), 0755);
    for (const QString& bad : {runtime, link, QString()}) {
        EXPECT_EQ(runtimefolder::PrivateFolderIn(bad, tmpFolder), own);
        EXPECT_EQ(Mode(own), 0700);
    }
    ::chmod(Native(runtime).constData(), 0700);
    EXPECT_EQ(runtimefolder::PrivateFolderIn(link, tmpFolder), own) << "a link is refused even to a private folder";

    // Its own folder opened to others, or replaced by a link, is refused, not mended.
    ::chmod(Native(own).constData(), 0777);
    EXPECT_EQ(runtimefolder::PrivateFolderIn(QString(), tmpFolder), QString());
    EXPECT_EQ(Mode(own), 0777);
    ASSERT_TRUE(QDir(own).removeRecursively());
    ASSERT_TRUE(QFile::link(runtime, own));
    EXPECT_EQ(runtimefolder::PrivateFolderIn(QString(), tmpFolder), QString());
    ASSERT_TRUE(QFile::remove(own));
    // Made first by another user (only root can show it).
    if (::geteuid() == 0) {
        ASSERT_EQ(::mkdir(Native(own).constData(), 0700), 0);
        ASSERT_EQ(::chown(Native(own).constData(), kNobody, kNobody), 0);
        EXPECT_EQ(runtimefolder::PrivateFolderIn(QString(), tmpFolder), QString());
    }
}

TEST(InstanceChannel, ArgumentsArriveFromThisUserOnlyAndWithinBounds)
{
    TempFolder temp;
    const QString socket = QDir(temp.path()).filePath(QStringLiteral("s.sock"));
    InstanceChannel channel(socket);
    QList<QStringList> heard;
    ASSERT_TRUE(channel.listen([&](const QStringList& a) { heard << a; }));
    EXPECT_EQ(Mode(socket) & 0777, 0600);

    const QStringList files{QStringLiteral("/home/ユーザー/本 1.txt"), QStringLiteral("https://example.test/?a=1&b")};
    ASSERT_TRUE(InstanceChannel::send(socket, files));
    ASSERT_TRUE(InstanceChannel::send(socket, {})); // a start with nothing to open: show only
    Settle();
    EXPECT_EQ(heard, (QList<QStringList>{files, QStringList{}}));

    // Over the size allowed: dropped whole, nothing taken from it.
    heard.clear();
    const QByteArray huge(InstanceChannel::kMaxMessageBytes + 10, 'a');
    EXPECT_TRUE(RawSend(Native(socket), huge));
    Settle();
    EXPECT_TRUE(heard.isEmpty());
    // A message that would not fit keeps the first arguments whole.
    const QStringList many(2000, QString(100, u'x'));
    const QStringList kept = InstanceChannel::arguments(InstanceChannel::message(many));
    EXPECT_GT(kept.size(), 100);
    EXPECT_EQ(kept, many.mid(0, kept.size()));

    if (::geteuid() != 0)
        return; // another user's process needs root to be made
    // Another user who reaches the socket (here opened to all) is not heard.
    ::chmod(Native(temp.path()).constData(), 0777);
    ::chmod(Native(socket).constData(), 0666);
    const QByteArray path = Native(socket), message("/etc/shadow", 12);
    const pid_t child = ::fork();
    if (child == 0) {
        const bool sent = ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0 && RawSend(path, message);
        ::_exit(sent ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the other user reached the socket";
    Settle();
    EXPECT_TRUE(heard.isEmpty());
    ASSERT_TRUE(InstanceChannel::send(socket, {QStringLiteral("/x")})); // still listening
    Settle();
    EXPECT_EQ(heard, QList<QStringList>{{QStringLiteral("/x")}});
}
