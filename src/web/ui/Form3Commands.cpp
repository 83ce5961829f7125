// The browser window's commands: go (with in-page jumps), reload, re-convert the stored
// page, back, forward and clearing the history.
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QFrame>
#include <QPushButton>

#include "core/Prompter.h"
#include "state/PageHistory.h"
#include "state/PageRecord.h"
#include "state/ViewerState.h"
#include "web/ClipFiles.h"
#include "web/HtmlConversion.h"
#include "web/PageFacts.h"
#include "web/PageFetch.h"
#include "web/PageHistoryMoves.h"
#include "web/PageHistoryPush.h"
#include "web/ui/BrowserHost.h"
#include "web/ui/Form3.h"

namespace {

// Index of the current page in the history's PageUrl list; the back button's tooltip is read from
// kCurrent after a new text and from kCurrent + 1 after a move, and the forward button's from
// kCurrent - 1.
constexpr int kCurrent = PageHistory::kCurrent;

// Builds the marker that the converted text holds for a named anchor, so a jump is a text search:
// the name "t" gives TagID\\{t}, as the convert command writes it.
QString AnchorMarker(const QString& name) { return QStringLiteral("TagID\\\\{") + name + u'}'; }

} // namespace

// The go button: the picture and the viewer panel are disabled as well while the page loads.
void Form3::Command2_Click() { Go(true); }

// A clicked link: only the go and re-convert buttons are disabled, and the panels stay usable.
void Form3::URLAttack_Command2_Click(const QString& url)
{
    text1_->setText(url);
    // Only a local page links to local files: a link on a page from anywhere else that names
    // one would run that file as a local page, with the reach into the user's files that
    // gives. Typing the address and pressing go still loads it.
    if (IsFileUrl(url.trimmed()) && !IsFileUrl(s_.page.PageRequestUrl)) {
        // A fresh outcome carries the refusal, so FetchAndWait's caller sees no result left over
        // from an earlier fetch; the history and the page stay as they were.
        lastOutcome_ = FetchOutcome{};
        lastOutcome_.url = url;
        lastOutcome_.error = QStringLiteral("ウェブのページのリンクから手元のファイル（file:）は開きません: %1").arg(url);
        label1_->setText(lastOutcome_.error);
        return;
    }
    Go(false);
}

FetchOutcome Form3::FetchAndWait(const QString& url)
{
    // Go would return silently while busy, leaving an older lastOutcome_, so a busy call returns
    // its own error here.
    if (fetching_) {
        FetchOutcome busy;
        busy.url = url;
        busy.error = QStringLiteral("別のページを読み込んでいる最中です。");
        return busy;
    }
    text1_->setText(url);
    // Go finishes the fetch before it returns, so lastOutcome_ now holds this address's result.
    Go(true);
    return lastOutcome_;
}

void Form3::Go(bool withPanels)
{
    if (fetching_)
        return; // one fetch at a time; the buttons are off meanwhile, link clicks are dropped
    // An in-page jump pushes the history first so that back returns to the place before the jump;
    // nothing is fetched and the outcome keeps the current title and address.
    if (text1_->text().startsWith(u'#')) {
        PushPageHistory(s_.history, s_.page, s_.viewer);
        JumpToAnchor(text1_->text().mid(1));
        lastOutcome_ = FetchOutcome{true, false, 0, {}, s_.page.PageTitle, s_.page.PageUrl};
        return;
    }
    SetBusy(true, withPanels);
    FetchAndConvert();
    // Queued input is handled while fetching_ is still true, so clicks made during the fetch hit
    // the busy guards and are dropped rather than run after it.
    QCoreApplication::processEvents();
    SetBusy(false, withPanels);
}

void Form3::SetBusy(bool busy, bool withPanels)
{
    fetching_ = busy;
    command2_->setEnabled(!busy);
    command4_->setEnabled(!busy);
    if (!withPanels)
        return;
    picture1_->setEnabled(!busy);
    s_.host.SetViewerPanelEnabled(!busy);
}

void Form3::FetchAndConvert()
{
    QString error;
    PageFetcher* fetcher = s_.host.Fetcher(error);
    // With no fetcher, the host's error is both shown and recorded.
    if (!fetcher) {
        lastOutcome_ = FetchOutcome{};
        lastOutcome_.error = error;
        label1_->setText(error);
        return;
    }
    QString url = text1_->text().trimmed();
    label1_->setText(QStringLiteral("読み込み中: %1").arg(url));
    lastOutcome_ = FetchPage(*fetcher, url, {s_.viewer, s_.page, s_.history, [this] { s_.host.Option1_NoRedraw(); }});
    // Only a replaced document is converted; the anchor jump must come after conversion, because
    // the marker exists only in the converted text.
    if (lastOutcome_.documentReplaced) {
        ConvertCurrentText();
        AfterNewText();
        if (!s_.page.PageAnchor.isEmpty())
            JumpToAnchor(s_.page.PageAnchor);
        if (s_.host.SearchAfterFetch())
            s_.host.RunTermSearch();
    }
    // A failure's message replaces the loading line shown above.
    if (!lastOutcome_.ok)
        label1_->setText(lastOutcome_.error);
}

void Form3::ConvertCurrentText()
{
    HtmlConversionHooks hooks;
    // A clip.html that cannot be saved is reported through the host and does not stop the
    // conversion.
    hooks.saveClipHtml = ClipHtmlSaver(s_.paths, s_.page, s_.viewer,
                                       [this](const FileProblem& p) { s_.host.FileNotSaved(p); });
    hooks.progress.showProgress = [this](const QString& caption) { label1_->setText(caption); };
    // Conversion runs on the UI thread, so events are let through for the progress captions to
    // appear.
    hooks.progress.letEventsRun = [] { QCoreApplication::processEvents(); };
    ConvertHtmlToText(s_.viewer, s_.page, hooks);
}

// The steps every new text shares: the back button's tooltip, the viewer's restart, the
// list, clip.txt.
void Form3::AfterNewText()
{
    command3_[0]->setToolTip(s_.history.PageUrl[kCurrent]);
    s_.host.FetchCompleted();
    Form3_listLoad();
    if (const std::optional<FileProblem> problem = SaveClipText(s_.paths, s_.viewer))
        s_.host.FileNotSaved(*problem);
}

void Form3::JumpToAnchor(const QString& name)
{
    const QString marker = AnchorMarker(name);
    // The second Finder call runs only when the first one returns false.
    if (!s_.host.Finder(0, marker))
        s_.host.Finder(1, marker);
}

// Reload: the requested address is fetched again with HistoryOnFetch turned off, so no history
// entry is pushed; the flag is restored afterwards, even if Go returned at once because a fetch
// was running.
void Form3::Command6_Click()
{
    const bool pushes = s_.history.HistoryOnFetch;
    s_.history.HistoryOnFetch = false;
    text1_->setText(s_.page.PageRequestUrl);
    Command2_Click();
    s_.history.HistoryOnFetch = pushes;
}

// Re-converts the stored clip HTML instead of fetching: nothing is pushed to the history, no
// anchor is jumped to, and the panels stay enabled.
void Form3::Command4_Click()
{
    if (fetching_)
        return;
    command2_->setEnabled(false);
    command4_->setEnabled(false);
    fetching_ = true;
    s_.viewer.CurrentText = LoadClipHtml(s_.paths, QStringLiteral("L"), s_.page, s_.viewer);
    ConvertCurrentText();
    AfterNewText();
    if (s_.host.SearchAfterFetch())
        s_.host.RunTermSearch();
    QCoreApplication::processEvents();
    fetching_ = false;
    command2_->setEnabled(true);
    command4_->setEnabled(true);
}

// Index 0 moves back and any other index moves forward; the tooltips, the button states and the
// clip.html save follow even when nothing moved.
void Form3::Command3_Click(int index)
{
    if (fetching_)
        return;
    const bool moved = index == 0 ? HistoryBack(s_.history, s_.page, s_.viewer)
                                  : HistoryForward(s_.history, s_.page, s_.viewer);
    if (moved) {
        text1_->setText(s_.page.PageRequestUrl);
        s_.host.FormRedraw();
    }
    command3_[0]->setToolTip(s_.history.PageUrl[kCurrent + 1]);
    command3_[1]->setToolTip(s_.history.PageUrl[kCurrent - 1]);
    SetBackForwardState();
    // clip.html is rewritten from the page's HTML, so a later re-convert uses the page now shown.
    if (const std::optional<FileProblem> problem = SaveClipHtml(s_.paths, s_.page.PageHtml, s_.page, s_.viewer))
        s_.host.FileNotSaved(*problem);
}

void Form3::Command7_Click()
{
    // If the user declines, neither the history nor the buttons change.
    if (!s_.prompter.askYesNo(QStringLiteral("戻ると進むのデータが消えますが、いい？"), QStringLiteral("履歴の削除")))
        return;
    ClearPageHistory(s_.history);
    SetBackForwardState();
}
