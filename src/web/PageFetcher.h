#pragma once
// The embedded browser as the page fetch sees it: load one URL, wait for it with events
// running, and hand back what the loaded document holds. The real one is the Qt WebEngine
// page in web/engine, which the reader runs in a process of its own (ProcessPageFetcher);
// tests may stand in.
#include <QString>

// What one load left behind.
struct LoadedPage {
    enum class Result {
        Loaded,     // the document completed
        TimedOut,   // the time limit ended the wait; the fields hold what the engine had
        Failed,     // the engine could not load it (no connection, DNS, redirect loop...)
        Download,   // the URL leads to a download, which is never made
        TooLarge,   // the page passed a size bound while it loaded; errorText says which
        RendererGone, // the process that held the page ended before the page could be read
    };
    Result result = Result::Failed;
    int httpStatus = 0;    // 0 when the page did not come over HTTP or the engine did not say
    QString errorText;     // the engine's own words for a failure
    bool outOfMemory = false; // RendererGone: it ended for want of memory
    bool hasBody = false;  // the document had a body that could be read
    QString bodyHtml;      // body.innerHTML
    QString title;         // the page title, or its URL when it has none
    QString documentUrl;   // document.URL
    QString pathname;      // location.pathname
    QString headHtml;      // head.innerHTML, for the <base href> rule
    QString contentType;   // document.contentType ("text/html", "image/png"...)
};

class PageFetcher {
public:
    virtual ~PageFetcher() = default;
    // Loads url and waits, letting events run, until the document completes or the time
    // limit passes; then the page is left for a blank one. Never re-entered: callers guard.
    virtual LoadedPage Load(const QString& url) = 0;
    // The longest wait for one load, in milliseconds (30 s unless set).
    virtual void SetTimeLimit(int milliseconds) = 0;
    virtual int TimeLimit() const = 0;
};

inline constexpr int kDefaultFetchTimeLimitMs = 30000;

// The largest page taken, in characters of its decoded HTML. Kept well below the 256 MB
// read cap of clip.html and clip.txt: written as UTF-8 a character takes at most 3 bytes,
// so whatever a fetch stores can be read again at the next start.
inline constexpr qsizetype kMaxPageChars = 64 * 1024 * 1024;
