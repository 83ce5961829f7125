// The browser window driven off screen with a stand-in fetcher: go, in-page jumps, failures,
// the history through the back, forward and clear buttons, reload and the URL list.
#include "web/ui/Form3.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QFrame>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <sys/stat.h>

#include "state/PageHistory.h"
#include "state/PageRecord.h"
#include "state/ViewerState.h"
#include "core/FileProblems.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"
#include "web/PageFetcher.h"
#include "web/PageHistoryMoves.h"
#include "web/PageHistoryPush.h"
#include "web/ui/BrowserHost.h"

namespace {

class StandInFetcher : public PageFetcher {
public:
    LoadedPage Load(const QString& url) override
    {
        requested.push_back(url);
        if (duringLoad)
            duringLoad(); // what the user does while the engine loads
        const auto it = pages.find(url);
        if (it != pages.end())
            return it->second;
        LoadedPage page;
        page.result = LoadedPage::Result::Loaded;
        page.hasBody = true;
        page.contentType = QStringLiteral("text/html");
        page.bodyHtml = QStringLiteral("<p>page at ") + url + QStringLiteral("</p>");
        page.documentUrl = url.section(u'#', 0, 0);
        page.title = QStringLiteral("title of ") + page.documentUrl;
        page.pathname = QStringLiteral("/") + page.documentUrl.section(u'/', 3);
        return page;
    }
    // The time limit is only stored and reported back.
    void SetTimeLimit(int ms) override { limit = ms; }
    int TimeLimit() const override { return limit; }

    std::map<QString, LoadedPage> pages;
    std::vector<QString> requested;
    std::function<void()> duringLoad;
    int limit = kDefaultFetchTimeLimitMs;
};

// Host that stands in for the viewer. It counts restarts, redraws and requests for the fetcher,
// and records each panel state, search and unsaved file, so tests can check what the form asked of
// it.
struct StandInHost : BrowserHost {
    explicit StandInHost(ViewerState& v) : viewer(v) {}
    // The viewer's restart: the new text from its start.
    void FetchCompleted() override
    {
        ++restarts;
        // Resetting to position 1 with one start means history entries taken after a fetch hold
        // the new text from its top.
        viewer.ReadPosition = 1;
        viewer.PageStartList = QStringLiteral("1");
    }
    void FormRedraw() override { ++redraws; }
    void SetViewerPanelEnabled(bool enabled) override { panelStates.push_back(enabled); }
    void Option1_NoRedraw() override {}
    // Each search is recorded as "mode text" and reported as not found, so the form goes on to its
    // next search mode.
    bool Finder(int mode, const QString& text) override
    {
        searches.push_back(QString::number(mode) + u' ' + text);
        return false;
    }
    bool SearchAfterFetch() const override { return false; }
    void RunTermSearch() override {}
    void FileNotSaved(const FileProblem& p) override { notSaved.push_back(p.file); }
    // Counts how often the form asks for the engine; the same fetcher is always returned.
    PageFetcher* Fetcher(QString&) override
    {
        ++fetcherAsked;
        return &fetcher;
    }
    QStringList notSaved;
    int fetcherAsked = 0;

    ViewerState& viewer;
    StandInFetcher fetcher;
    int restarts = 0;
    int redraws = 0;
    std::vector<bool> panelStates;
    std::vector<QString> searches;
};

class Form3Test : public ::testing::Test {
protected:
    // Each test starts on "first text" at position 1, with HistoryOnFetch on so that a fetch
    // pushes the document it replaces.
    void SetUp() override
    {
        viewer.CurrentText = QStringLiteral("first text");
        viewer.ReadPosition = 1;
        viewer.PageStartList = QStringLiteral("1");
        history.HistoryOnFetch = true;
    }

    // Types the address into the address box and presses the Go button.
    void Go(const QString& url)
    {
        form.Text1().setText(url);
        form.Command2_Click();
    }
    static QString Url(int n) { return QStringLiteral("http://h.test/p%1.html").arg(n); }

    TempFolder folder;
    ProgramPaths paths = folder.paths();
    ViewerState viewer;
    PageRecord page;
    PageHistory history;
    ScriptedPrompter prompter;
    StandInHost host{viewer};
    Form3 form{Form3::Shared{viewer, page, history, paths, prompter, host}};
};

TEST_F(Form3Test, GoFetchesConvertsAndRestartsTheViewer)
{
    // The window title is the URL list's heading.
    EXPECT_EQ(form.windowTitle(), QStringLiteral("URLリスト呼んだ順"));
    // Typing an address starts the engine before the page is asked for; setting it does not.
    form.Text1().setText(Url(1));
    // setText alone does not ask for the engine. Typed keys do, yet nothing is loaded until Go.
    EXPECT_EQ(host.fetcherAsked, 0);
    QTest::keyClicks(&form.Text1(), QStringLiteral("#sec"));
    EXPECT_GE(host.fetcherAsked, 1);
    EXPECT_TRUE(host.fetcher.requested.empty());
    Go(Url(1) + QStringLiteral("#sec"));
    EXPECT_EQ(host.fetcher.requested, std::vector<QString>{Url(1) + QStringLiteral("#sec")});
    EXPECT_EQ(host.restarts, 1);
    // The converted text holds the URL list heading and the page body.
    EXPECT_TRUE(viewer.CurrentText.contains(QStringLiteral("URLリスト一覧"))) << "the page was not converted";
    EXPECT_TRUE(viewer.CurrentText.contains(QStringLiteral("page at"))) << viewer.CurrentText.toStdString();
    // A successful fetch also writes clip.txt.
    EXPECT_EQ(folder.read(folder.saveFile(QStringLiteral("clip.txt"))).isEmpty(), false);
    // The fragment names the anchor the viewer jumps to: from the position, then from the start.
    EXPECT_EQ(host.searches, (std::vector<QString>{QStringLiteral("0 TagID\\\\{sec}"), QStringLiteral("1 TagID\\\\{sec}")}));
    // The viewer panel is disabled for the load and enabled again after it.
    EXPECT_EQ(host.panelStates, (std::vector<bool>{false, true}));
    EXPECT_TRUE(form.Command2().isEnabled());
    EXPECT_TRUE(form.Picture1().isEnabled());
    EXPECT_TRUE(form.LastFetchOutcome().ok);
    EXPECT_EQ(form.Command3(0).toolTip(), QString()) << "slot 30 held no URL before the first page";
}

TEST_F(Form3Test, AnchorOnlyJumpsWithoutFetching)
{
    // A bare fragment never reaches the fetcher: it only searches for the TagID marker, and it
    // still takes a history slot.
    Go(QStringLiteral("#top"));
    EXPECT_TRUE(host.fetcher.requested.empty());
    EXPECT_EQ(host.searches.front(), QStringLiteral("0 TagID\\\\{top}"));
    EXPECT_TRUE(history.occupied(31)) << "an in-page jump is a history entry";
}

TEST_F(Form3Test, FailedFetchReportsAndKeepsTheDocument)
{
    LoadedPage image;
    image.result = LoadedPage::Result::Loaded;
    image.hasBody = true;
    image.contentType = QStringLiteral("image/png");
    // An image answer loads but is not HTML, so the fetch fails. The text stays, the viewer is not
    // restarted and Label1 says why.
    host.fetcher.pages[Url(9)] = image;
    Go(Url(9));
    EXPECT_EQ(viewer.CurrentText, QStringLiteral("first text"));
    EXPECT_EQ(host.restarts, 0);
    EXPECT_FALSE(form.LastFetchOutcome().ok);
    EXPECT_TRUE(form.Label1().text().contains(QStringLiteral("HTML のページではない"))) << form.Label1().text().toStdString();
    // A mailto address is refused by its scheme, and neither failure left a back entry.
    Go(QStringLiteral("mailto:a@b"));
    EXPECT_TRUE(form.Label1().text().contains(QStringLiteral("http、https、file、about")));
    EXPECT_FALSE(form.CanGoBack());
}

TEST_F(Form3Test, LocalFilesOnlyFromLocalPagesAndNeverFifosOrDevices)
{
    // A link from a web page to a local file is refused, a typed one is loaded.
    Go(Url(1));
    const QString clip = QStringLiteral("file://") + folder.saveFile(QStringLiteral("clip.html"));
    // A file: URL followed as a link from a web page is refused without a request, and the web
    // page stays.
    form.URLAttack_Command2_Click(clip);
    EXPECT_EQ(host.fetcher.requested.size(), 1u);
    EXPECT_FALSE(form.LastFetchOutcome().ok);
    EXPECT_TRUE(form.Label1().text().contains(QStringLiteral("file:"))) << form.Label1().text().toStdString();
    EXPECT_TRUE(viewer.CurrentText.contains(Url(1)));
    // The same URL typed in the address box is loaded.
    Go(clip);
    ASSERT_EQ(host.fetcher.requested.size(), 2u);
    // From that local page, its links to other local files are followed.
    form.URLAttack_Command2_Click(QStringLiteral("file:///elsewhere/b.html"));
    EXPECT_EQ(host.fetcher.requested.size(), 3u);

    // FIFOs and devices never reach the engine, typed or linked: they would never end.
    const QString fifo = folder.path() + QStringLiteral("/fifo");
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const QString before = viewer.CurrentText;
    // The localhost host and the percent-encoded "o" are still caught, so the check works on the
    // decoded local path before any request.
    for (const QString& url : {QStringLiteral("file://") + fifo, QStringLiteral("file:///dev/zero"),
                               QStringLiteral("file://localhost/dev/zer%6F")}) {
        Go(url);
        EXPECT_EQ(host.fetcher.requested.size(), 3u) << url.toStdString();
        EXPECT_TRUE(form.Label1().text().contains(QStringLiteral("普通のファイルではない"))) << url.toStdString();
        EXPECT_EQ(viewer.CurrentText, before);
    }
}

TEST_F(Form3Test, WhatTheUserDidWhileAPageLoadedStays)
{
    Go(Url(1));
    LoadedPage failing;
    failing.result = LoadedPage::Result::Failed;
    host.fetcher.pages[Url(9)] = failing;
    // A paste while the load runs: the page before it goes back one slot.
    host.fetcher.duringLoad = [this] {
        PushPageHistory(history, page, viewer);
        viewer.CurrentText = QStringLiteral("pasted");
        viewer.ReadPosition = 1;
    };
    Go(Url(9));
    // The failed load neither restores nor pushes anything: the pasted text and the paste's
    // history stay.
    EXPECT_EQ(viewer.CurrentText, QStringLiteral("pasted"));
    EXPECT_EQ(history.PageRequestUrl[31], Url(1)) << "the page before the paste left the history";
    EXPECT_EQ(history.CurrentText[32], QStringLiteral("first text"));
    // A load that succeeds pushes the document it replaces: the pasted text.
    host.fetcher.duringLoad = nullptr;
    Go(Url(2));
    // The successful load pushes the pasted text to slot 31, moving Url(1) back to 32.
    EXPECT_EQ(history.CurrentText[31], QStringLiteral("pasted"));
    EXPECT_EQ(history.PageRequestUrl[32], Url(1));
    // A history cleared while a load fails stays cleared.
    host.fetcher.duringLoad = [this] { ClearPageHistory(history); };
    Go(Url(9));
    EXPECT_FALSE(history.occupied(31));
    EXPECT_FALSE(form.CanGoBack());
}

TEST_F(Form3Test, ThirtyOneFetchesDropTheOldestPage)
{
    // The first fetch pushes "first text" and the next thirty push pages 1 to 30. That is 31
    // entries for the 30 back slots, 31 to 60, so "first text" falls out.
    for (int n = 1; n <= 31; ++n)
        Go(Url(n));
    // Thirty pages back: the 30th-last page is the oldest kept; the first text is gone.
    EXPECT_EQ(history.PageRequestUrl[60], Url(1));
    EXPECT_EQ(history.PageRequestUrl[31], Url(30));
    for (int slot = 31; slot <= 60; ++slot)
        EXPECT_NE(history.CurrentText[slot], QStringLiteral("first text"));
}

TEST_F(Form3Test, BackAndForwardReturnTheSameDocumentAndPosition)
{
    Go(Url(1));
    // The reading position is set on page 1 before leaving it, and going back must bring it back.
    viewer.ReadPosition = 40;
    viewer.PageStartList = QStringLiteral("40,1");
    const QString firstPage = viewer.CurrentText;
    Go(Url(2));
    const QString secondPage = viewer.CurrentText;
    viewer.ReadPosition = 7;

    // Back restores the text, position 40, the start list and the address, and redraws once. It
    // turns on forward, whose tooltip is the URL in forward slot 29.
    form.Command3_Click(0);
    EXPECT_EQ(viewer.CurrentText, firstPage);
    EXPECT_EQ(viewer.ReadPosition, 40);
    EXPECT_EQ(viewer.PageStartList, QStringLiteral("40,1"));
    EXPECT_EQ(form.Text1().text(), Url(1));
    EXPECT_EQ(host.redraws, 1);
    EXPECT_TRUE(form.Command3(1).isEnabled());
    EXPECT_EQ(form.Command3(1).toolTip(), history.PageUrl[29]);
    EXPECT_TRUE(form.Command3(1).toolTip().startsWith(QStringLiteral("http://h.test/")));

    // Forward returns page 2 at position 7, the position it had when it was left.
    form.Command3_Click(1);
    EXPECT_EQ(viewer.CurrentText, secondPage);
    EXPECT_EQ(viewer.ReadPosition, 7);
    EXPECT_EQ(page.PageRequestUrl, Url(2));

    // Back to the first text of the run: nothing older, so the back button goes off.
    form.Command3_Click(0);
    // Two steps back from page 2 reach "first text"; with no older entry, back turns off.
    form.Command3_Click(0);
    EXPECT_EQ(viewer.CurrentText, QStringLiteral("first text"));
    EXPECT_FALSE(form.Command3(0).isEnabled());
    // A fetch from here empties the forward side.
    Go(Url(3));
    EXPECT_FALSE(form.CanGoForward());
    for (int slot = 0; slot < 30; ++slot)
        EXPECT_FALSE(history.occupied(slot)) << slot;
}

TEST_F(Form3Test, BackKeepsTheOldestBackEntry)
{
    for (int n = 1; n <= 31; ++n)
        Go(Url(n));
    // All 30 back slots are full before going back.
    ASSERT_TRUE(history.occupied(60));
    form.Command3_Click(0);
    // Going back shifts the back entries one slot nearer: Url(1) moves from 60 to 59 and slot 60
    // is emptied.
    EXPECT_EQ(history.PageRequestUrl[59], Url(1)) << "going back lost the oldest page";
    EXPECT_FALSE(history.occupied(60));
}

TEST_F(Form3Test, ClearHistoryAsksAndNoChangesNothing)
{
    Go(Url(1));
    Go(Url(2));
    form.Command3_Click(0);
    const PageHistory before = history;
    // The prompter answers no, so the question and title are shown and the history stays as
    // copied.
    prompter.queue(false);
    form.Command7_Click();
    EXPECT_EQ(prompter.texts.value(0), QStringLiteral("戻ると進むのデータが消えますが、いい？"));
    EXPECT_EQ(prompter.titles.value(0), QStringLiteral("履歴の削除"));
    EXPECT_EQ(history.PageRequestUrl, before.PageRequestUrl);
    EXPECT_EQ(history.ReadPosition, before.ReadPosition);
    // A yes empties every slot except kCurrent and turns both buttons off.
    prompter.queue(true);
    form.Command7_Click();
    EXPECT_FALSE(form.Command3(0).isEnabled());
    EXPECT_FALSE(form.Command3(1).isEnabled());
    for (int slot = 0; slot < PageHistory::kSlots; ++slot)
        if (slot != PageHistory::kCurrent)
            EXPECT_FALSE(history.occupied(slot)) << slot;
}

TEST_F(Form3Test, ReloadAddsNoHistoryEntry)
{
    Go(Url(1));
    Go(Url(2));
    const auto before = history.PageRequestUrl;
    // Reload asks for the current URL again without adding an entry, and HistoryOnFetch is left
    // on.
    form.Command6_Click();
    EXPECT_EQ(host.fetcher.requested.back(), Url(2));
    EXPECT_EQ(history.PageRequestUrl, before);
    EXPECT_TRUE(history.HistoryOnFetch);
}

TEST_F(Form3Test, UrlListShowsTheFortyNewestAndClears)
{
    // The URL ring has 41 slots and its next index wraps at 41, so after 45 writes it holds Url(4)
    // to Url(44).
    for (int n = 0; n < 45; ++n) {
        viewer.UrlRing[size_t(viewer.UrlRingNext)] = Url(n);
        viewer.UrlRingNext = (viewer.UrlRingNext + 1) % 41;
    }
    form.Timer1_Timer();
    // The list shows the 40 newest, newest first: Url(44) down to Url(5).
    ASSERT_EQ(form.List1().count(), 40);
    EXPECT_EQ(form.List1().item(0)->text(), Url(44));
    EXPECT_EQ(form.List1().item(39)->text(), Url(5));
    form.List1().setCurrentRow(2);
    // Row 2 is Url(42); clicking it puts it in the address box with all of it selected.
    form.List1_Click();
    EXPECT_EQ(form.Text1().text(), Url(42));
    EXPECT_EQ(form.Text1().selectedText(), Url(42));

    // Clearing keeps 40 rows, all blank.
    form.Command5_Click();
    form.Timer1_Timer();
    ASSERT_EQ(form.List1().count(), 40);
    for (int row = 0; row < 40; ++row)
        EXPECT_TRUE(form.List1().item(row)->text().isEmpty()) << row;
}

} // namespace

namespace {

TEST_F(Form3Test, ResizeStretchesListAndAddressAndEscCloses)
{
    form.show();
    // The list keeps a margin of 10 pixels on the right and 30 below, and the address box 10 on
    // the right. At 700 × 600 each stretches up to those margins.
    form.resize(700, 600);
    EXPECT_EQ(form.List1().width(), 700 - form.List1().x() - 10);
    EXPECT_EQ(form.List1().height(), 600 - form.List1().y() - 30);
    EXPECT_EQ(form.Text1().width(), 700 - form.Text1().x() - 10);
    form.resize(15, 100); // narrower than the margins: nothing goes negative
    EXPECT_EQ(form.List1().width(), 0);
    // Esc hides the form.
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
}

} // namespace

namespace {

TEST_F(Form3Test, EnterAnywhereGoesOnceAsTheDefaultButton)
{
    form.show();
    form.Text1().setText(Url(7));
    // Return in the address box goes once, not once for the key and again for the default button.
    QTest::keyClick(&form.Text1(), Qt::Key_Return);
    EXPECT_EQ(host.fetcher.requested, std::vector<QString>{Url(7)}) << "Enter in the address box goes once";
    form.Text1().setText(Url(8));
    // Enter in the list also presses the default Go button, which uses the address box's text.
    QTest::keyClick(&form.List1(), Qt::Key_Enter);
    EXPECT_EQ(host.fetcher.requested.size(), 2u) << "Enter in the URL list goes too";
    EXPECT_EQ(host.fetcher.requested.back(), Url(8));
}

} // namespace
