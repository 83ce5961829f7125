#pragma once
// The page fetcher on Qt WebEngine: one off-screen page with no view, in a profile of its
// own. Scripts of web pages run as in any browser, but nothing a page asks for reaches the
// user or the disk: no dialogs, windows, downloads or permissions; local pages run no
// scripts and load nothing else; a page past the size bounds is stopped while it loads.
#include <QString>
#include <QWebEnginePage>
#include <memory>
#include <optional>

#include "web/PageFetcher.h"
#include "web/engine/EngineEntry.h"
#include "web/engine/LocalPageGuard.h"

class QWebEngineProfile;
class QuietWebEnginePage;

class WebEnginePageFetcher final : public PageFetcher {
public:
    explicit WebEnginePageFetcher(const EngineOptions& options);
    ~WebEnginePageFetcher() override;

    LoadedPage Load(const QString& url) override;
    void SetTimeLimit(int milliseconds) override { timeLimitMs_ = milliseconds; }
    int TimeLimit() const override { return timeLimitMs_; }
    // The largest page taken, in characters (kMaxPageChars unless set).
    void SetMaxPageChars(qsizetype chars) { maxPageChars_ = chars; }

private:
    struct Wait;
    void WaitForBlank();
    void WaitForDownloadNotice();
    bool WaitForLoad(const QString& url, Wait& wait);
    void ReadDocument(LoadedPage& page, int limitMs);
    void LeaveForBlank();
    void NameRendererEnd(LoadedPage& page, qint64 lastRendererBytes) const;
    void AllowScripts(bool allowed);
    void EndRenderer();

    struct RendererEnd {
        QWebEnginePage::RenderProcessTerminationStatus status;
        int exitCode;
    };

    LocalPageGuard localGuard_; // outlives the page that asks it
    std::unique_ptr<QWebEngineProfile> profile_;
    std::unique_ptr<QuietWebEnginePage> page_;
    int timeLimitMs_ = kDefaultFetchTimeLimitMs;
    qsizetype maxPageChars_ = kMaxPageChars;
    bool blankPending_ = false;
    bool downloadRefused_ = false;
    std::optional<RendererEnd> rendererEnd_; // the renderer ended during this load
    qint64 oomKillsAtStart_ = 0;
};
