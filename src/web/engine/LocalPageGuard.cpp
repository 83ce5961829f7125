/*
 * Lets the main-frame load typed by the reader through, and blocks every other request that comes
 * from a file: page or asks for a file: URL.
 */
#include "web/engine/LocalPageGuard.h"

void LocalPageGuard::interceptRequest(QWebEngineUrlRequestInfo& info)
{
    const bool mainFrame = info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame;
    const bool typed = mainFrame && info.navigationType() == QWebEngineUrlRequestInfo::NavigationTypeTyped;
    if (typed)
        return; // the reader's own load
    const bool fromFile = IsFileUrl(info.firstPartyUrl()) || IsFileUrl(info.initiator());
    if (fromFile || IsFileUrl(info.requestUrl()))
        info.block(true);
}
