// The page fetch on the real engine: what a loaded page leaves in the page record, and how
// every kind of failure leaves the current document alone. One engine serves every test.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QStringDecoder>
#include <QStringEncoder>

#include "PageFetchEngineFixture.h"
#include "support/TempFolder.h"

namespace {

// Each test registers a canned response on the fixture's local server, fetches its URL through the
// fixture's Fetch helper, then checks the returned FetchOutcome together with the viewer, page
// record and history that the fetch writes into. Successful cases check how URLs, base, anchor,
// title and text encoding end up in the page record. Failure cases go through
// ExpectDocumentUnchanged. The server, engine and state objects are fixture members, so routes are
// added before the fetch that uses them.
TEST_F(PageFetchEngine, LoadedPageFillsThePageRecord)
{
    // One div is filled by inline script and the other only in the load handler, so both texts
    // appear only if the text is read after load.
    server.route("/dir/page.html", {200, "text/html; charset=utf-8",
                                    "<html><head><title>T1</title></head><body><p>Hello\nthere</p>"
                                    "<div id=s></div><div id=l></div><script>document.getElementById('s').textContent="
                                    "'by script';addEventListener('load',function(){"
                                    "document.getElementById('l').textContent='at load'})</script></body></html>", {}});
    // The request carries a "./" segment and a fragment: the record keeps "part2" as PageAnchor,
    // drops the dot segment from the request URL, and leaves the fragment out of PageUrl.
    const FetchOutcome outcome = Fetch(server.url("/dir/./page.html#part2"));
    EXPECT_TRUE(outcome.ok) << outcome.error.toStdString();
    EXPECT_TRUE(outcome.documentReplaced);
    // The newline written in the source is expected back as CRLF.
    EXPECT_TRUE(viewer.CurrentText.contains(QStringLiteral("<p>Hello\r\nthere</p>"))) << viewer.CurrentText.toStdString();
    EXPECT_TRUE(viewer.CurrentText.contains(QStringLiteral("by script")));
    EXPECT_TRUE(viewer.CurrentText.contains(QStringLiteral("at load"))) << "read before the load event";
    EXPECT_EQ(page.PageHtml, viewer.CurrentText);
    EXPECT_EQ(page.PageTitle, QStringLiteral("T1"));
    EXPECT_EQ(page.PageAnchor, QStringLiteral("part2"));
    EXPECT_EQ(page.PageRequestUrl, server.url("/dir/page.html#part2"));
    // The base is the server root, not the page's "/dir/" folder.
    EXPECT_EQ(page.PageBaseUrl, server.url("/"));
    EXPECT_EQ(page.PageUrl, server.url("/dir/page.html"));
    EXPECT_EQ(outcome.url, page.PageUrl);
    EXPECT_TRUE(page.PageLoaded);
    // The document before is one step back.
    EXPECT_EQ(history.CurrentText[31], QStringLiteral("the text before"));
}

TEST_F(PageFetchEngine, BaseHrefAndShiftJisAndUntitledPages)
{
    // The base href has no trailing slash.
    server.route("/b.html", {200, "text/html", "<html><head><base href=\"https://example.com/docs\"></head>"
                                               "<body>x</body></html>", {}});
    ASSERT_TRUE(Fetch(server.url("/b.html")).ok);
    EXPECT_EQ(page.PageBaseUrl, QStringLiteral("https://example.com/docs/"));
    EXPECT_EQ(page.PageUrl, QStringLiteral("https://example.com/docs/b.html"));
    // With no title element, the title falls back to the request URL.
    EXPECT_EQ(page.PageTitle, server.url("/b.html")) << "a page without a title is named by its URL";

    // The Content-Type has no charset, so only the meta tag can name the encoding of these body
    // bytes.
    QStringEncoder sjis("Shift_JIS");
    const QByteArray body = QByteArray("<html><head><meta charset=\"Shift_JIS\"></head><body>")
                            + QByteArray(sjis(QStringLiteral("日本語の本文"))) + "</body></html>";
    server.route("/sjis.html", {200, "text/html", body, {}});
    ASSERT_TRUE(Fetch(server.url("/sjis.html")).ok);
    EXPECT_EQ(viewer.CurrentText, QStringLiteral("日本語の本文"));
}

TEST_F(PageFetchEngine, FilePagesTakeTheFileRoot)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("local.html"), "<html><body>on disk</body></html>");
    QString url = QStringLiteral("file://") + path;
    ASSERT_TRUE(Fetch(url).ok);
    EXPECT_EQ(viewer.CurrentText, QStringLiteral("on disk"));
    // A file page takes the file root as its base, not its own folder.
    EXPECT_EQ(page.PageBaseUrl, QStringLiteral("file:///"));
    EXPECT_EQ(page.PageUrl, QStringLiteral("file://") + path);
}

TEST_F(PageFetchEngine, HttpErrorPageIsShownAndReported)
{
    // A 404 with an HTML body still replaces the document, yet the outcome is a failure that
    // reports the status.
    server.route("/gone.html", {404, "text/html", "<html><body>Not here</body></html>", {}});
    const FetchOutcome outcome = Fetch(server.url("/gone.html"));
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.documentReplaced);
    EXPECT_EQ(outcome.httpStatus, 404);
    EXPECT_TRUE(outcome.error.contains(QStringLiteral("404")));
    EXPECT_EQ(viewer.CurrentText, QStringLiteral("Not here"));
}

TEST_F(PageFetchEngine, FailuresLeaveTheDocumentAlone)
{
    // The redirect points to itself, so it can never end.
    server.route("/loop", {302, "text/html", "", "/loop"});
    ExpectDocumentUnchanged(Fetch(server.url("/loop")));
    // An image response is refused with an error that names HTML.
    server.route("/img.png", {200, "image/png", QByteArray::fromBase64(
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg=="), {}});
    const FetchOutcome image = Fetch(server.url("/img.png"));
    ExpectDocumentUnchanged(image);
    EXPECT_TRUE(image.error.contains(QStringLiteral("HTML"))) << image.error.toStdString();
    // A binary content type ends in a download error instead of a page.
    server.route("/file.bin", {200, "application/octet-stream", QByteArray(4096, 'b'), {}});
    const FetchOutcome download = Fetch(server.url("/file.bin"));
    ExpectDocumentUnchanged(download);
    EXPECT_TRUE(download.error.contains(QStringLiteral("ダウンロード"))) << download.error.toStdString();
    // Nothing listens on port 1, so the connection is refused.
    ExpectDocumentUnchanged(Fetch(QStringLiteral("http://127.0.0.1:1/refused")));
    ExpectDocumentUnchanged(Fetch(QStringLiteral("javascript:alert(1)")));
}

TEST_F(PageFetchEngine, ScriptDialogsAndWindowsAreAnsweredWithoutShowingAnything)
{
    // "notruetrue" holds only if confirm answers false, prompt answers null, and window.open gives
    // null.
    server.route("/dialogs.html", {200, "text/html", "<html><body><script>alert('a');"
        "var w = window.open('http://127.0.0.1:1/');"
        "document.body.insertAdjacentText('beforeend', (confirm('c') ? 'yes' : 'no') + (prompt('p') === null) + (w === null));"
        "</script></body></html>", {}});
    ASSERT_TRUE(Fetch(server.url("/dialogs.html")).ok);
    EXPECT_TRUE(viewer.CurrentText.endsWith(QStringLiteral("notruetrue"))) << viewer.CurrentText.toStdString();
}

TEST_F(PageFetchEngine, ServerThatNeverAnswersEndsAtTheLimit)
{
    // At 2000 ms, the error should read "2 秒", and the 6000 ms bound below leaves room for the
    // engine to stop.
    Engine().SetTimeLimit(2000);
    QString url = server.url("/silent");
    QElapsedTimer clock;
    clock.start();
    // No route is registered for /silent in this test.
    const FetchOutcome outcome = FetchPage(Engine(), url, {viewer, page, history, {}});
    EXPECT_LT(clock.elapsed(), 6000);
    ExpectDocumentUnchanged(outcome);
    EXPECT_TRUE(outcome.error.contains(QStringLiteral("2 秒"))) << outcome.error.toStdString();
    // The engine is free again for the next page.
    server.route("/after.html", {200, "text/html", "<html><body>after</body></html>", {}});
    // A plain fetch succeeding right after the timeout shows the engine was released.
    EXPECT_TRUE(Fetch(server.url("/after.html")).ok);
    EXPECT_EQ(viewer.CurrentText, QStringLiteral("after"));
}

} // namespace
