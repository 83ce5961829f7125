/*
 * Reads and writes whole files and words their failures in Japanese for the user. Reads go through
 * OpenRegularFile, which rejects missing, non-regular and oversized files before opening. They
 * report a ReadResult that ReadProblem turns into a message. ReplaceFile writes through QSaveFile,
 * so the old file stays until the new bytes are complete, and WriteProblem explains a failure from
 * errno and the target folder.
 */
#include "core/FileStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

namespace filestore {
namespace {

// Why a write failed, from the errno the failing call left and what the folder looks like.
QString WriteProblem(const QString& path, int error)
{
    // The folder is checked before errno, so a missing parent, or a parent that is not a folder,
    // is reported whatever errno says.
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (!folder.exists())
        return QStringLiteral("保存先のフォルダ %1 がありません。").arg(QDir::toNativeSeparators(folder.filePath()));
    if (!folder.isDir())
        return QStringLiteral("保存先の %1 がフォルダではありません。").arg(QDir::toNativeSeparators(folder.filePath()));
    switch (error) {
    case ENOSPC:
    case EFBIG:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return QStringLiteral("ディスクの空きが足りません。");
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("書き込みが許可されていません。");
    default:
        break;
    }
    // This is reached only for an errno not listed above; a folder at the path itself is reported
    // before the generic message with the system's error text.
    if (QFileInfo(path).isDir())
        return QStringLiteral("同じ名前のフォルダがあります。");
    return QStringLiteral("書き込めません（%1）。").arg(qt_error_string(error));
}

} // namespace

ReadResult::Status OpenRegularFile(const QString& path, qint64 maxBytes, QFile& file, QIODevice::OpenMode mode)
{
    const QFileInfo info(path);
    if (!info.exists())
        return ReadResult::Status::Missing;
    // Checked before opening: opening a pipe waits for a writer.
    if (!info.isFile())
        return ReadResult::Status::NotRegularFile;
    if (info.size() > maxBytes)
        return ReadResult::Status::TooLarge;
    file.setFileName(path);
    // A file that opens but reads as a stream counts as not regular; a file that fails to open
    // counts as unreadable.
    if (!file.open(mode) || file.isSequential())
        return file.isOpen() ? ReadResult::Status::NotRegularFile : ReadResult::Status::Unreadable;
    return ReadResult::Status::Ok;
}

ReadResult ReadRegularFile(const QString& path, qint64 maxBytes)
{
    ReadResult r;
    r.cap = maxBytes;
    QFile file;
    r.status = OpenRegularFile(path, maxBytes, file);
    if (!r.ok())
        return r;
    const qint64 measured = file.size();
    // Read to the end, but never past one byte more than allowed: that byte tells a file
    // that grew since it was measured.
    QByteArray bytes;
    bytes.reserve(qsizetype(measured));
    for (;;) {
        const qint64 room = maxBytes + 1 - bytes.size();
        // Chunks are at least 64 KiB, or the whole measured size plus one, and never more than
        // maxBytes + 1 in total. Example: with maxBytes 100 and measured 100, the first read asks
        // for 101 and gets 100; the next read gets nothing, and the loop ends Ok.
        const QByteArray piece = file.read(qMin<qint64>(room, qMax<qint64>(measured + 1, 1 << 16)));
        bytes += piece;
        if (piece.isEmpty() || bytes.size() > maxBytes || file.error() != QFileDevice::NoError)
            break;
    }
    if (file.error() != QFileDevice::NoError) {
        r.status = ReadResult::Status::Unreadable;
        return r;
    }
    if (bytes.size() > maxBytes) {
        r.status = ReadResult::Status::TooLarge;
        return r;
    }
    r.status = ReadResult::Status::Ok;
    r.bytes = std::move(bytes);
    return r;
}

ReadResult ReadInputFile(const QString& path, qint64 maxBytes)
{
    const QFileInfo info(path);
    // Missing paths, regular files and folders take the regular path, which gives Missing, the
    // file, or NotRegularFile. Only paths that exist but are neither a file nor a folder are read
    // here as a stream, with no size known beforehand.
    if (!info.exists() || info.isFile() || info.isDir())
        return ReadRegularFile(path, maxBytes);
    ReadResult r;
    r.cap = maxBytes;
    QFile stream(path);
    if (!stream.open(QIODevice::ReadOnly)) {
        r.status = ReadResult::Status::Unreadable;
        return r;
    }
    QByteArray bytes;
    for (;;) {
        const QByteArray piece = stream.read(qMin<qint64>(maxBytes + 1 - bytes.size(), 1 << 16));
        if (piece.isEmpty())
            break;
        bytes += piece;
        if (bytes.size() > maxBytes) {
            r.status = ReadResult::Status::TooLarge;
            return r;
        }
    }
    if (stream.error() != QFileDevice::NoError) {
        r.status = ReadResult::Status::Unreadable;
        return r;
    }
    r.status = ReadResult::Status::Ok;
    r.bytes = std::move(bytes);
    return r;
}

QString SizeText(qint64 bytes)
{
    // Gigabytes are shown only for an exact multiple; otherwise whole units are rounded down, so
    // 1.5 GiB shows as 1536 MB and 1536 bytes as 1 KB.
    if (bytes >= (qint64(1) << 30) && bytes % (qint64(1) << 30) == 0)
        return QStringLiteral("%1 GB").arg(bytes >> 30);
    if (bytes >= (qint64(1) << 20))
        return QStringLiteral("%1 MB").arg(bytes >> 20);
    if (bytes >= 1024)
        return QStringLiteral("%1 KB").arg(bytes >> 10);
    return QStringLiteral("%1 バイト").arg(bytes);
}

QString ReadProblem(const ReadResult& result)
{
    using S = ReadResult::Status;
    switch (result.status) {
    case S::Ok: return {};
    case S::Missing: return QStringLiteral("ファイルがありません。");
    case S::NotRegularFile: return QStringLiteral("普通のファイルではありません。");
    case S::TooLarge: return QStringLiteral("大きすぎます（上限 %1）。").arg(SizeText(result.cap));
    case S::Unreadable: return QStringLiteral("読み込めません。");
    }
    return {};
}

std::optional<QByteArray> ReadWholeFile(const QString& path, qint64 maxBytes)
{
    ReadResult r = ReadRegularFile(path, maxBytes);
    if (!r.ok())
        return std::nullopt;
    return std::move(r.bytes);
}

std::optional<QByteArray> ReadFileStart(const QString& path, qint64 maxBytes)
{
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // This reads up to maxBytes from the start; a shorter file gives all of it, and a negative
    // limit gives an empty array.
    QByteArray bytes = file.read(qMax<qint64>(0, maxBytes));
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

bool ReplaceFile(const QString& path, QByteArrayView bytes, QString* reason)
{
    // A device, pipe or folder where the file belongs is never replaced (renaming a
    // temporary over a link to a device would replace the device itself).
    const QFileInfo target(path);
    // A link whose target is missing also fails isFile and is refused.
    if ((target.exists() || target.isSymLink()) && !target.isFile()) {
        if (reason)
            *reason = target.isDir() ? QStringLiteral("同じ名前のフォルダがあります。")
                                     : QStringLiteral("普通のファイルではありません。");
        return false;
    }
    QSaveFile file(path);
    // errno is cleared so that the value WriteProblem reads comes from this attempt; it is saved
    // across cancelWriting, which may change it.
    errno = 0;
    bool ok = file.open(QIODevice::WriteOnly);
    // QSaveFile buffers: a write error (full disk) only shows on flush, and commit would
    // rename the cut-short temporary over the old file. Flush and check before committing.
    if (ok && (file.write(bytes.data(), bytes.size()) != bytes.size() || !file.flush()
               || file.error() != QFileDevice::NoError)) {
        const int error = errno;
        file.cancelWriting();
        errno = error;
        ok = false;
    }
    if (ok)
        ok = file.commit();
    // reason may be null, and it is set only on failure.
    if (!ok && reason)
        *reason = WriteProblem(path, errno);
    return ok;
}

void TouchFile(const QString& path)
{
    const QFileInfo info(path);
    // Anything already at the path, even a dangling link, is left alone, and a failed open is
    // ignored.
    if (info.exists() || info.isSymLink())
        return;
    QFile file(path);
    file.open(QIODevice::WriteOnly);
}

bool KeepAsBad(const QString& path, bool move)
{
    const QString bad = path + QStringLiteral(".bad");
    // Only a regular file is removed, since rename and copy do not overwrite; a folder with that
    // name makes both fail, and false is returned.
    if (QFileInfo(bad).isFile())
        QFile::remove(bad);
    return move ? QFile::rename(path, bad) : QFile::copy(path, bad);
}

} // namespace filestore
