#include "web/LocalFileUrl.h"

#include <QFileInfo>
#include <QUrl>

#include "web/PageFacts.h"

QString UnreadableLocalFile(const QString& url)
{
    if (!IsFileUrl(url))
        return {};
    // The engine reads the path whatever host the URL names, so the host is not looked at.
    const QString path = QUrl(url).path(QUrl::FullyDecoded);
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    if (!info.exists() || info.isFile() || info.isDir())
        return {};
    return QStringLiteral("普通のファイルではないため読み込みません（FIFO、デバイスなど）: %1").arg(url);
}
