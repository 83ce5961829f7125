#include "web/engine/LocalPageGuard.h"

namespace {

bool IsFile(const QUrl& url) { return url.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) == 0; }

} // namespace

void LocalPageGuard::interceptRequest(QWebEngineUrlRequestInfo& info)
{
    const bool mainFrame = info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame;
    const bool typed = mainFrame && info.navigationType() == QWebEngineUrlRequestInfo::NavigationTypeTyped;
    if (typed)
        return; // the reader's own load
    const bool fromFile = IsFile(info.firstPartyUrl()) || IsFile(info.initiator());
    if (fromFile || IsFile(info.requestUrl()))
        info.block(true);
}
