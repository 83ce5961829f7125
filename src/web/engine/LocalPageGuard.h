#pragma once
// Keeps local pages to themselves. A file: page is the one document its load asked for:
// everything else it would load (frames, style sheets, scripts, images, requests, WebSockets,
// a refresh to another address) is blocked, so it can neither read other files nor reach
// the network; and no page loads a file: URL except the load the reader itself starts.
// Scripts of file: pages do not run at all (WebEnginePageFetcher): some ways out of a page,
// such as peer-to-peer connections, pass by every request hook.
#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>

// A file: URL, whatever the letter case of its scheme.
inline bool IsFileUrl(const QUrl& url)
{
    return url.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) == 0;
}

class LocalPageGuard final : public QWebEngineUrlRequestInterceptor {
public:
    void interceptRequest(QWebEngineUrlRequestInfo& info) override;
};
