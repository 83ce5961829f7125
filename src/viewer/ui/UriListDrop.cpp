/*
 * Turns a drop's list of addresses into locations to open: file addresses with no host become
 * local paths, http and https addresses keep their text, and others are dropped.
 */
#include "viewer/ui/UriListDrop.h"

#include <QMimeData>
#include <QUrl>

QStringList DroppedLocations(const QMimeData& data)
{
    QStringList locations;
    if (!data.hasUrls())
        return locations;
    for (const QUrl& url : data.urls()) {
        if (url.isLocalFile() && url.host().isEmpty())
            locations.append(url.toLocalFile());
        else if (const QString scheme = url.scheme().toLower(); scheme == u"http" || scheme == u"https")
            locations.append(url.toString());
    }
    return locations;
}
