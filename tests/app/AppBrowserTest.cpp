// The browser window inside the program: a fetch through the real engine reaches the viewer
// through its fetch-completed command, the button bar's back returns the text before, and
// the engine is let go when idle.
#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

#include "AppBrowser.h"
#include "TextReaderApp.h"
#include "support/TempFolder.h"
#include "viewer/ui/ButtonBar.h"
#include "viewer/ui/Form1.h"

namespace {

// The processes this one started that have not been reaped.
int ChildProcesses()
{
    int count = 0;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(QStringLiteral("/proc/") + entry + QStringLiteral("/stat"));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        count += fields.size() > 1 && fields[1].toLongLong() == ::getpid();
    }
    return count;
}

} // namespace

TEST(AppBrowser, FetchedPageIsTypedAndBackReturns)
{
    TempFolder folder;
    const ProgramPaths paths = folder.paths();
    const QString page = folder.file(QStringLiteral("page.html"),
                                     "<html><head><title>Page</title></head><body>Fetched words</body></html>");
    TextReaderApp app(paths);
    ASSERT_TRUE(app.Start(QStringLiteral("/DEBUG")));
    ViewerState& state = app.Viewer().Viewer();
    const QString before = state.CurrentText;
    EXPECT_FALSE(app.BrowserCanGoBack());

    const FetchOutcome outcome = app.Browser().Window().FetchAndWait(QStringLiteral("file://") + page);
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
    EXPECT_EQ(outcome.title, QStringLiteral("Page"));
    EXPECT_TRUE(state.CurrentText.contains(QStringLiteral("Fetched words")));
    EXPECT_EQ(app.Viewer().Page().StatusMessage, QStringLiteral("HTML取得完了"));
    EXPECT_TRUE(app.Viewer().Picture3().isEnabled());
    EXPECT_TRUE(app.BrowserCanGoBack());
    // The engine keeps its profile in Save/.
    EXPECT_TRUE(QFile::exists(paths.dataFile(QStringLiteral("WebEngine"))));

    app.BrowserBack();
    EXPECT_EQ(state.CurrentText, before);
    EXPECT_TRUE(app.BrowserCanGoForward());

    // Idle, the engine is let go; the next fetch starts it again. (In this test: the end of
    // the viewer below ends every event loop the process would run after it.)
    AppBrowser& browser = app.Browser();
    browser.SetEngineIdleTime(300);
    ASSERT_TRUE(browser.Window().FetchAndWait(QStringLiteral("file://") + page).ok);
    QTest::qWait(100);
    EXPECT_TRUE(browser.EngineLoaded()) << "let go before it was idle";
    QTest::qWait(1000);
    EXPECT_FALSE(browser.EngineLoaded());
    // Let go means ended: the fetch server, and with it every process of the engine.
    EXPECT_TRUE(QTest::qWaitFor([] { return ChildProcesses() == 0; }, 5000)) << ChildProcesses() << " left";
    state.CurrentText.clear();
    const FetchOutcome again = browser.Window().FetchAndWait(QStringLiteral("file://") + page);
    ASSERT_TRUE(again.ok) << again.error.toStdString();
    EXPECT_TRUE(browser.EngineLoaded());
    EXPECT_TRUE(state.CurrentText.contains(QStringLiteral("Fetched words")));
    app.Viewer().Form_Unload();
}
