#include "web/engine/WebEnginePageFetcher.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QEventLoop>
#include <QTimer>
#include <QVariantMap>
#include <QWebEngineDownloadRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <algorithm>
#include <memory>
#include <optional>
#include <signal.h>

#include "web/engine/PageSizeWatch.h"
#include "web/engine/QuietWebEnginePage.h"

namespace {

// Scripts that fill the page from the load event or a zero timer get this long after it.
constexpr int kSettleMs = 100;
// A stopped or failed page still gets this long to answer the read.
constexpr int kLastReadMs = 1000;
constexpr int kBlankWaitMs = 2000;
constexpr int kDownloadNoticeMs = 500;

// A document past the character bound is not serialised at all: only its size comes back.
QString ReadScript(qsizetype maxChars)
{
    return QStringLiteral(
        "(function(){var b=document.body,h=document.head,max=%1,big={tooLarge:true};"
        "try{var d=document.documentElement;if(d&&d.textContent.length>max)return big;"
        "var body=b?b.innerHTML:'',head=h?h.innerHTML:'';"
        "if(body.length+head.length+document.title.length>max)return big;"
        "return {hasBody:!!b,body:body,title:document.title,url:document.URL,"
        "path:location.pathname,head:head,type:document.contentType};}catch(e){return big;}})()")
        .arg(maxChars);
}

// Nobody sees the fetcher's page: only its DOM is read. Without this sheet the renderer
// styles and lays out the whole document after the load event, a few hundred milliseconds
// on a 400 KB page during which neither the completion notice nor a script answer gets
// through. The sheet is adopted from the reader's own script world, so it never appears in
// the page's HTML.
void SkipLayout(QWebEnginePage& page)
{
    QWebEngineScript script;
    script.setName(QStringLiteral("textreader-no-layout"));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setRunsOnSubFrames(true);
    script.setSourceCode(QStringLiteral(
        "try{var s=new CSSStyleSheet();s.replaceSync('html{display:none!important}');"
        "document.adoptedStyleSheets=[s];}catch(e){}"));
    page.scripts().insert(script);
}

std::unique_ptr<QWebEngineProfile> MakeProfile(const EngineOptions& options)
{
    if (options.storagePath.isEmpty())
        return std::make_unique<QWebEngineProfile>(); // off the record: nothing on disk
    auto profile = std::make_unique<QWebEngineProfile>(QStringLiteral("TextReader"));
    profile->setPersistentStoragePath(options.storagePath);
    profile->setCachePath(options.storagePath + QStringLiteral("/cache"));
    profile->setHttpCacheType(QWebEngineProfile::DiskHttpCache);
    return profile;
}

// Runs events until done() holds or the deadline passes; true when done.
template <typename Done>
bool RunUntil(QEventLoop& loop, int limitMs, Done done)
{
    if (done())
        return true;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(std::max(limitMs, 0));
    // An exec that returns at once (-1) means the program is ending: stop waiting then.
    while (!done() && deadline.isActive())
        if (loop.exec() < 0)
            break;
    return done();
}

// RunUntil for a state that changes without an event of its own to wake the loop: it is
// looked at every 5 ms.
template <typename Done>
bool PollUntil(int limitMs, Done done)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, &QEventLoop::quit);
    poll.start(5);
    return RunUntil(loop, limitMs, done);
}

// How many processes the kernel's out-of-memory killer has ended since boot; 0 when unknown.
qint64 OutOfMemoryKills()
{
    QFile vmstat(QStringLiteral("/proc/vmstat"));
    if (!vmstat.open(QIODevice::ReadOnly))
        return 0;
    for (QByteArray line = vmstat.readLine(256); !line.isEmpty(); line = vmstat.readLine(256)) {
        if (line.startsWith("oom_kill "))
            return line.mid(9).trimmed().toLongLong();
    }
    return 0;
}

} // namespace

struct WebEnginePageFetcher::Wait {
    QEventLoop loop;
    bool started = false;
    bool finished = false;
    bool failed = false;
    int httpStatus = 0;
    QString error;
    QString tooLarge;        // the bound the page passed, or empty
    qint64 rendererBytes = 0; // the renderer's memory at the last look
};

WebEnginePageFetcher::WebEnginePageFetcher(const EngineOptions& options)
    : profile_(MakeProfile(options)), page_(std::make_unique<QuietWebEnginePage>(profile_.get()))
{
    SkipLayout(*page_);
    QObject::connect(profile_.get(), &QWebEngineProfile::downloadRequested, page_.get(),
                     [this](QWebEngineDownloadRequest* download) {
                         download->cancel();
                         downloadRefused_ = true;
                     });
    page_->setUrlRequestInterceptor(&localGuard_);
    QObject::connect(page_.get(), &QWebEnginePage::renderProcessTerminated, page_.get(),
                     [this](QWebEnginePage::RenderProcessTerminationStatus status, int exitCode) {
                         rendererEnd_ = RendererEnd{status, exitCode};
                     });
    QObject::connect(page_.get(), &QWebEnginePage::loadFinished, page_.get(), [this] {
        if (page_->url() == QUrl(QStringLiteral("about:blank")))
            blankPending_ = false;
    });
}

WebEnginePageFetcher::~WebEnginePageFetcher() = default;

LoadedPage WebEnginePageFetcher::Load(const QString& url)
{
    WaitForBlank();
    downloadRefused_ = false;
    rendererEnd_.reset();
    oomKillsAtStart_ = OutOfMemoryKills();
    AllowScripts(!IsFileUrl(QUrl(url)));
    QElapsedTimer clock;
    clock.start();
    Wait wait;
    const bool finished = WaitForLoad(url, wait);
    if (finished && wait.failed && wait.error.contains(QLatin1String("ERR_ABORTED")))
        WaitForDownloadNotice(); // a download aborts the load before the profile names it
    LoadedPage page;
    page.httpStatus = wait.httpStatus;
    if (!wait.tooLarge.isEmpty()) {
        page_->triggerAction(QWebEnginePage::Stop);
        EndRenderer();
        page.result = LoadedPage::Result::TooLarge;
        page.errorText = wait.tooLarge;
    } else if (rendererEnd_) {
        // named below, as an end while the document is read is
    } else if (downloadRefused_) {
        page.result = LoadedPage::Result::Download;
    } else if (!finished) {
        page_->triggerAction(QWebEnginePage::Stop);
        page.result = LoadedPage::Result::TimedOut;
        ReadDocument(page, kLastReadMs);
    } else if (wait.failed) {
        page.result = LoadedPage::Result::Failed;
        page.errorText = wait.error;
    } else {
        QEventLoop settle;
        QTimer::singleShot(kSettleMs, &settle, &QEventLoop::quit);
        settle.exec();
        page.result = LoadedPage::Result::Loaded;
        ReadDocument(page, std::max<int>(timeLimitMs_ - int(clock.elapsed()), kLastReadMs));
        if (page.result == LoadedPage::Result::Loaded && !page.hasBody && page.contentType.isEmpty())
            page.result = LoadedPage::Result::TimedOut; // a script held the page and never let go
    }
    if (rendererEnd_ && page.result != LoadedPage::Result::TooLarge)
        NameRendererEnd(page, wait.rendererBytes); // it ended while the document was read
    LeaveForBlank();
    return page;
}

// A local page's scripts could read what the page may reach: they do not run at all. The
// engine applies a changed setting from the event loop, so events run once before the load.
void WebEnginePageFetcher::AllowScripts(bool allowed)
{
    QWebEngineSettings* settings = page_->settings();
    if (settings->testAttribute(QWebEngineSettings::JavascriptEnabled) == allowed)
        return;
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, allowed);
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
}

// A renderer stopped past a bound still holds the page and may go on parsing what it has for
// many seconds, and the next page of that site would wait for it: it is ended at once, which
// gives its memory back, and the next load starts a new one.
void WebEnginePageFetcher::EndRenderer()
{
    const qint64 pid = page_->renderProcessPid();
    if (pid <= 0 || ::kill(pid_t(pid), SIGKILL) != 0)
        return;
    PollUntil(kBlankWaitMs, [this] { return rendererEnd_.has_value(); });
    rendererEnd_.reset();
}

void WebEnginePageFetcher::NameRendererEnd(LoadedPage& page, qint64 lastRendererBytes) const
{
    page.result = LoadedPage::Result::RendererGone;
    page.hasBody = false;
    // The kernel counts every process its out-of-memory killer ends; a renderer that ended
    // otherwise while already near the bound most likely failed to get more memory.
    page.outOfMemory = OutOfMemoryKills() > oomKillsAtStart_ || lastRendererBytes >= kMaxRendererBytes / 2;
    page.errorText = QStringLiteral("終了コード %1").arg(rendererEnd_->exitCode);
}

bool WebEnginePageFetcher::WaitForLoad(const QString& url, Wait& wait)
{
    QObject guard; // ends the connections with this wait
    // The blank page the last load left for may still report when the renderer was slow to
    // leave a large page: its notices are not this load's.
    const bool blankAsked = QUrl(url) == QUrl(QStringLiteral("about:blank"));
    QObject::connect(page_.get(), &QWebEnginePage::loadingChanged, &guard,
                     [&wait, blankAsked](const QWebEngineLoadingInfo& info) {
                         if (!blankAsked && info.url() == QUrl(QStringLiteral("about:blank")))
                             return;
                         if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
                             wait.started = true;
                             return;
                         }
                         if (!wait.started || wait.finished)
                             return;
                         const bool httpError = info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain;
                         if (httpError)
                             wait.httpStatus = info.errorCode();
                         // A server's own error page (404 with a body) is a page like any other.
                         wait.failed = info.status() != QWebEngineLoadingInfo::LoadSucceededStatus
                                       && (!httpError || info.isErrorPage());
                         wait.error = info.errorString();
                         wait.finished = true;
                         wait.loop.quit();
                     });
    QObject::connect(profile_.get(), &QWebEngineProfile::downloadRequested, &guard,
                     [&wait] { wait.loop.quit(); });
    QObject::connect(page_.get(), &QWebEnginePage::renderProcessTerminated, &guard, [&wait] { wait.loop.quit(); });
    PageSizeWatch watch(*page_, maxPageChars_, [&wait] { wait.loop.quit(); });
    page_->load(QUrl(url));
    const bool done = RunUntil(wait.loop, timeLimitMs_, [&] {
        return wait.finished || downloadRefused_ || rendererEnd_ || !watch.exceeded().isEmpty();
    });
    wait.tooLarge = watch.exceeded();
    wait.rendererBytes = watch.rendererBytes();
    return done;
}

void WebEnginePageFetcher::ReadDocument(LoadedPage& page, int limitMs)
{
    // The answer may come after the wait has given up: it then lands in a result nobody reads.
    auto answer = std::make_shared<std::optional<QVariantMap>>();
    QEventLoop loop;
    QPointer<QEventLoop> waiting(&loop);
    page_->runJavaScript(ReadScript(maxPageChars_), QWebEngineScript::ApplicationWorld, [answer, waiting](const QVariant& v) {
        *answer = v.toMap();
        if (waiting)
            waiting->quit();
    });
    if (!RunUntil(loop, limitMs, [&] { return answer->has_value(); }))
        return;
    const QVariantMap& m = **answer;
    if (m.value(QStringLiteral("tooLarge")).toBool()) {
        page.result = LoadedPage::Result::TooLarge;
        page.errorText = PageCharsExceededText(maxPageChars_);
        return;
    }
    page.hasBody = m.value(QStringLiteral("hasBody")).toBool();
    page.bodyHtml = m.value(QStringLiteral("body")).toString();
    page.documentUrl = m.value(QStringLiteral("url")).toString();
    page.title = m.value(QStringLiteral("title")).toString();
    if (page.title.isEmpty())
        page.title = page.documentUrl;
    page.pathname = m.value(QStringLiteral("path")).toString();
    page.headHtml = m.value(QStringLiteral("head")).toString();
    page.contentType = m.value(QStringLiteral("type")).toString();
}

void WebEnginePageFetcher::LeaveForBlank()
{
    blankPending_ = true;
    page_->setUrl(QUrl(QStringLiteral("about:blank")));
}

void WebEnginePageFetcher::WaitForDownloadNotice()
{
    PollUntil(kDownloadNoticeMs, [this] { return downloadRefused_; });
}

void WebEnginePageFetcher::WaitForBlank()
{
    PollUntil(kBlankWaitMs, [this] { return !blankPending_; });
    blankPending_ = false;
}
