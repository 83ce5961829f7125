#include "web/PageFetch.h"

#include <QUrl>
#include <utility>

#include "core/LineBreaks.h"
#include "web/LocalFileUrl.h"
#include "web/PageFacts.h"
#include "web/PageHistoryPush.h"

namespace {

QString Seconds(int milliseconds) { return QString::number((milliseconds + 999) / 1000); }

// A relative <base href> is taken against the document, so that links built on it work.
// A page from the web never gets a file: base: its links would lead into the user's files.
QString AbsoluteBase(const QString& base, const QString& documentUrl)
{
    if (IsWebUrl(documentUrl) && IsFileUrl(base.trimmed()))
        return {};
    if (base.isEmpty() || QUrl(base).isRelative() == false)
        return base;
    const QString resolved = QUrl(documentUrl).resolved(QUrl(base)).toString();
    return resolved.endsWith(u'/') ? resolved : resolved + u'/';
}

// Whether the load left a page that may become the current document.
bool Takeable(const LoadedPage& loaded)
{
    const bool finished = loaded.result == LoadedPage::Result::Loaded
                          || (loaded.result == LoadedPage::Result::TimedOut && loaded.hasBody
                              && !loaded.bodyHtml.isEmpty());
    return finished && loaded.hasBody && IsHtmlContentType(loaded.contentType);
}

void FillPageRecord(const LoadedPage& loaded, const QString& requested, QString& url,
                    const PageFetchContext& c)
{
    c.viewer.CurrentText = ToCrLf(loaded.bodyHtml);
    c.page.PageTitle = loaded.title;
    c.page.PageBaseUrl = SiteRootOf(loaded.documentUrl);
    const QString base = AbsoluteBase(BaseHrefOf(loaded.headHtml), loaded.documentUrl);
    if (!base.isEmpty())
        c.page.PageBaseUrl = base;
    c.page.PageRequestUrl = requested;
    url = c.page.PageBaseUrl + PathAfterRoot(loaded.pathname);
    c.page.PageUrl = url;
    c.page.PageHtml = c.viewer.CurrentText;
}

FetchOutcome Outcome(const LoadedPage& loaded, const QString& url, int timeLimitMs)
{
    FetchOutcome outcome;
    outcome.httpStatus = loaded.httpStatus;
    outcome.title = loaded.title;
    outcome.url = url;
    if (loaded.httpStatus >= 400)
        outcome.error = QStringLiteral("サーバーがエラーを返しました（HTTP %1）: %2").arg(loaded.httpStatus).arg(url);
    else if (loaded.result == LoadedPage::Result::TimedOut)
        outcome.error = FetchFailureText(loaded, url, timeLimitMs);
    outcome.ok = outcome.error.isEmpty();
    return outcome;
}

} // namespace

QString FetchFailureText(const LoadedPage& loaded, const QString& url, int timeLimitMs)
{
    switch (loaded.result) {
    case LoadedPage::Result::TimedOut:
        return QStringLiteral("%1 秒待っても読み込みが終わりませんでした: %2").arg(Seconds(timeLimitMs), url);
    case LoadedPage::Result::Download:
        return QStringLiteral("ダウンロードになるページは読み込みません: %1").arg(url);
    case LoadedPage::Result::TooLarge:
        return QStringLiteral("ページが大きすぎるため読み込みを止めました（%1）: %2").arg(loaded.errorText, url);
    case LoadedPage::Result::RendererGone:
        if (loaded.outOfMemory)
            return QStringLiteral("メモリーが足りなくなり、ページを読む部品が止まりました: %1").arg(url);
        return QStringLiteral("ページを読む部品が異常終了しました（%1）: %2").arg(loaded.errorText, url);
    case LoadedPage::Result::Failed:
        return QStringLiteral("ページを読み込めませんでした（%1）: %2")
            .arg(loaded.errorText.isEmpty() ? QStringLiteral("接続できません") : loaded.errorText, url);
    case LoadedPage::Result::Loaded:
        break;
    }
    if (!loaded.hasBody || loaded.contentType.isEmpty())
        return QStringLiteral("ページの本文を読み取れませんでした: %1").arg(url);
    return QStringLiteral("HTML のページではないため読み込みませんでした（%1）: %2").arg(loaded.contentType, url);
}

FetchOutcome FetchPage(PageFetcher& fetcher, QString& url, const PageFetchContext& c)
{
    const QString anchor = PageAnchorOf(url);
    const QString requested = WithoutDotSegments(url);
    if (!IsFetchableUrl(requested)) {
        FetchOutcome refused;
        refused.url = requested;
        refused.error = QStringLiteral("読み込めるのは http、https、file、about の URL だけです: %1").arg(requested);
        return refused;
    }
    if (const QString problem = UnreadableLocalFile(requested); !problem.isEmpty()) {
        FetchOutcome refused;
        refused.url = requested;
        refused.error = problem;
        return refused;
    }
    // Nothing of the current document changes until the page is there to replace it: the
    // user may paste, load a saved text or clear the history while the engine loads, and a
    // load that gives nothing to take must leave all of that as they left it. The snapshot
    // pushed is the document as it stands when it is replaced.
    const bool pushes = c.history.HistoryOnFetch;
    if (c.beforeLoad)
        c.beforeLoad();
    const LoadedPage loaded = fetcher.Load(requested);
    if (!Takeable(loaded)) {
        FetchOutcome failed;
        failed.httpStatus = loaded.httpStatus;
        failed.url = requested;
        failed.error = FetchFailureText(loaded, requested, fetcher.TimeLimit());
        return failed;
    }
    if (pushes)
        PushPageHistory(c.history, c.page, c.viewer);
    c.page.PageLoaded = loaded.result == LoadedPage::Result::Loaded;
    c.page.PageAnchor = anchor;
    FillPageRecord(loaded, requested, url, c);
    FetchOutcome outcome = Outcome(loaded, url, fetcher.TimeLimit());
    outcome.documentReplaced = true;
    return outcome;
}
