#include "web/OpenRequest.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "core/ByteDecoding.h"
#include "core/FileStore.h"
#include "web/PageFacts.h"

namespace {

bool IsAddress(const QString& argument) { return IsWebUrl(argument) || IsFileUrl(argument); }

bool IsPageFile(const QFileInfo& file)
{
    const QString suffix = file.suffix().toLower();
    return suffix == QLatin1String("html") || suffix == QLatin1String("htm") || suffix == QLatin1String("xhtml");
}

OpenRequest Refused(const QString& name, const QString& reason)
{
    OpenRequest r;
    r.name = name;
    r.note = QStringLiteral("%1 を開けません: %2").arg(name, reason);
    return r;
}

// Why the file cannot be opened, before any byte of it is read; empty when it can.
QString FileProblem(const QFileInfo& file)
{
    if (!file.exists())
        return QStringLiteral("ファイルがありません。");
    if (file.isDir())
        return QStringLiteral("フォルダは開けません。");
    if (!file.isFile())
        return QStringLiteral("普通のファイルではありません。");
    if (file.size() > kOpenFileCap)
        return QStringLiteral("大きすぎます（上限 %1）。").arg(filestore::SizeText(kOpenFileCap));
    if (!file.isReadable())
        return QStringLiteral("読む権限がありません。");
    return {};
}

} // namespace

QString AbsoluteLocation(const QString& argument, const QString& workingFolder)
{
    if (argument.isEmpty() || IsAddress(argument))
        return argument;
    return QDir::cleanPath(QDir(workingFolder).absoluteFilePath(argument));
}

namespace {

// The local file a file: address names (the desktop hands files over as such addresses);
// empty for any other address or a file on another host.
QString LocalFileOf(const QString& location)
{
    if (!IsFileUrl(location))
        return {};
    const QUrl url(location);
    return url.isLocalFile() && url.host().isEmpty() ? url.toLocalFile() : QString();
}

} // namespace

OpenRequest ResolveOpenRequest(const QString& given)
{
    const QString localFile = LocalFileOf(given);
    const QString& location = localFile.isEmpty() ? given : localFile;
    OpenRequest r;
    r.name = location;
    if (IsAddress(location)) {
        r.kind = OpenRequest::Kind::Page;
        r.url = location;
        return r;
    }
    const QFileInfo file(location);
    r.name = file.fileName().isEmpty() ? location : file.fileName();
    if (const QString problem = FileProblem(file); !problem.isEmpty())
        return Refused(r.name, problem);
    if (IsPageFile(file)) {
        r.kind = OpenRequest::Kind::Page;
        r.url = QUrl::fromLocalFile(file.absoluteFilePath()).toString();
        return r;
    }
    // Checked above, but the file may have changed since: the read checks again.
    const filestore::ReadResult read = filestore::ReadRegularFile(location, kOpenFileCap);
    if (!read.ok())
        return Refused(r.name, filestore::ReadProblem(read));
    codec::FoundText found = codec::DecodeUnknownBytes(read.bytes);
    r.kind = OpenRequest::Kind::Text;
    r.text = std::move(found.text);
    r.note = QStringLiteral("%1 を開きました（%2）").arg(r.name, codec::DecodingNote(found));
    return r;
}
