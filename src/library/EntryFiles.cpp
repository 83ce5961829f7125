#include "library/EntryFiles.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/WriteAll.h"

namespace entryfiles {
namespace {

const QString kText = QStringLiteral(".txt");
const QString kPart = QStringLiteral(".part");
const QString kCommitted = QStringLiteral(".new");
// The text goes last: while it is missing or old, the entry is whatever it was.
const std::array<QString, 3> kOrder = {QStringLiteral(".html"), QStringLiteral(".utx"), kText};

QString Quoted(const QString& name) { return u'「' + name + u'」'; }

// The library folder, opened once so that every name below is looked up inside it.
class Folder {
public:
    explicit Folder(const QString& path)
        : fd_(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC))
    {
    }
    ~Folder()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    bool ok() const { return fd_ >= 0; }
    // What is at the name, links not followed: 0 when nothing is.
    mode_t kind(const QString& name) const
    {
        struct stat st {};
        if (::fstatat(fd_, encoded(name).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            return 0;
        return st.st_mode & S_IFMT;
    }
    bool remove(const QString& name) const { return ::unlinkat(fd_, encoded(name).constData(), 0) == 0 || errno == ENOENT; }
    bool rename(const QString& from, const QString& to) const
    {
        return ::renameat(fd_, encoded(from).constData(), fd_, encoded(to).constData()) == 0;
    }
    bool link(const QString& from, const QString& to) const
    {
        return ::linkat(fd_, encoded(from).constData(), fd_, encoded(to).constData(), 0) == 0;
    }
    // A new regular file with the bytes, on disk before this returns.
    bool create(const QString& name, const QByteArray& bytes) const
    {
        if (!remove(name))
            return false;
        const int fd = ::openat(fd_, encoded(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0)
            return false;
        bool ok = WriteAll(fd, bytes);
        ok = ::fsync(fd) == 0 && ok;
        ok = ::close(fd) == 0 && ok;
        if (!ok)
            remove(name);
        return ok;
    }
    // Copies one file of the folder to a new name (where a hard link cannot be made).
    bool copy(const QString& from, const QString& to) const
    {
        const int in = ::openat(fd_, encoded(from).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (in < 0)
            return false;
        QFile source;
        QByteArray bytes;
        const bool read = source.open(in, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)
                          && (bytes = source.readAll(), source.error() == QFileDevice::NoError);
        if (!source.isOpen())
            ::close(in);
        return read && create(to, bytes);
    }
    // The renames are made lasting before the next step counts on them.
    void sync() const { ::fsync(fd_); }

private:
    static QByteArray encoded(const QString& name) { return QFile::encodeName(name); }

    int fd_ = -1;
};

QString FolderProblem()
{
    return QStringLiteral("保存用のフォルダ Save/Clip を開けませんでした（フォルダがリンクになっていると使えません）。");
}

// Why an entry file may not be replaced: a link or anything but a regular file in its place.
std::optional<QString> InTheWay(const Folder& folder, const QString& file)
{
    const mode_t kind = folder.kind(file);
    if (kind == S_IFLNK)
        return QStringLiteral("%1 がリンクになっているため、書き込みませんでした。リンクを取り除いてからもう一度試してください。").arg(file);
    if (kind != 0 && kind != S_IFREG)
        return QStringLiteral("%1 が普通のファイルではないため、書き込みませんでした。").arg(file);
    return std::nullopt;
}

void RemoveParts(const Folder& folder, const QString& name)
{
    for (const QString& ext : kOrder)
        folder.remove(name + ext + kPart);
}

// Puts a counted change in place; false when a rename failed (the next listing tries again).
bool Finish(const Folder& folder, const QString& name)
{
    bool ok = true;
    for (const QString& ext : kOrder) {
        const QString part = ext == kText ? name + kText + kCommitted : name + ext + kPart;
        if (folder.kind(part) != 0)
            ok = folder.rename(part, name + ext) && ok;
    }
    folder.sync();
    return ok;
}

// Counts a change whose parts are all written, and puts it in place.
std::optional<QString> Commit(const Folder& folder, const QString& name)
{
    if (!folder.rename(name + kText + kPart, name + kText + kCommitted)) {
        RemoveParts(folder, name);
        return Quoted(name) + QStringLiteral("を書き込めませんでした。前の内容のままです。");
    }
    folder.sync();
    if (!Finish(folder, name))
        return Quoted(name) + QStringLiteral("を書き終えられませんでした。次に一覧を開くときに仕上げます。");
    return std::nullopt;
}

std::optional<QString> Refused(const Folder& folder, const QString& name, QString why)
{
    RemoveParts(folder, name);
    return Quoted(name) + QStringLiteral("を保存できませんでした（%1）。").arg(why);
}

} // namespace

std::optional<QString> WriteEntry(const QString& path, const QString& name, const Source& source)
{
    const Folder folder(path);
    if (!folder.ok())
        return FolderProblem();
    for (const QString& ext : kOrder)
        if (std::optional<QString> problem = InTheWay(folder, name + ext))
            return Refused(folder, name, *problem);
    for (const QString& ext : kOrder) {
        QString reason;
        const std::optional<QByteArray> bytes = source(ext, reason);
        if (!bytes)
            return Refused(folder, name, reason);
        if (!folder.create(name + ext + kPart, *bytes))
            return Refused(folder, name, QStringLiteral("%1 を書き込めません。ディスクの空きと書き込みの権限を確かめてください").arg(name + ext));
    }
    return Commit(folder, name);
}

std::optional<QString> RenameEntry(const QString& path, const QString& oldName, const QString& newName)
{
    const Folder folder(path);
    if (!folder.ok())
        return FolderProblem();
    const QString unchanged = Quoted(oldName) + QStringLiteral("の名前を変えられませんでした。ファイルは元のままです。");
    for (const QString& ext : kOrder)
        if (std::optional<QString> problem = InTheWay(folder, newName + ext))
            return unchanged + *problem;
    // The page files are linked (or copied) under the new name first; moving the text is the
    // step that counts, and takes the old entry off the list in the same instant.
    for (const QString& ext : {kOrder[0], kOrder[1]}) {
        const QString from = oldName + ext;
        const QString part = newName + ext + kPart;
        const bool staged = folder.remove(part)
                            && (folder.kind(from) == 0 ? folder.create(part, {})
                                                       : folder.link(from, part) || folder.copy(from, part));
        if (!staged) {
            RemoveParts(folder, newName);
            return unchanged;
        }
    }
    if (!folder.remove(newName + kText + kCommitted) || !folder.rename(oldName + kText, newName + kText + kCommitted)) {
        RemoveParts(folder, newName);
        return unchanged;
    }
    folder.sync();
    if (!Finish(folder, newName))
        return Quoted(newName) + QStringLiteral("への名前の変更を終えられませんでした。次に一覧を開くときに仕上げます。");
    // What remains under the old name belongs to no entry now.
    for (const QString& ext : {kOrder[0], kOrder[1]})
        folder.remove(oldName + ext);
    return std::nullopt;
}

void FinishEntryChanges(const QString& path)
{
    const Folder folder(path);
    if (!folder.ok())
        return;
    const QStringList files = QDir(path).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    const QString committed = kText + kCommitted;
    QSet<QString> finished;
    for (const QString& file : files)
        if (file.endsWith(committed) && file.size() > committed.size()) {
            const QString name = file.chopped(committed.size());
            Finish(folder, name);
            finished.insert(name);
        }
    // Parts without a counted change belong to a change cut short before it counted.
    for (const QString& file : files)
        for (const QString& ext : kOrder)
            if (file.endsWith(ext + kPart) && !finished.contains(file.chopped(ext.size() + kPart.size())))
                folder.remove(file);
}

} // namespace entryfiles
