// Paste and append paste with their questions, drops taking the clipboard's place, and the
// two copies.
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <gtest/gtest.h>

#include "viewer/CommandsFixture.h"
#include "web/ClipFiles.h"

namespace {

// The exact texts and titles the prompter must receive for paste and append paste.
const QString kPasteQuestion = QStringLiteral("貼り付けすると、進む情報がクリアされます。いいですか？");
const QString kPasteTitle = QStringLiteral("貼り付け処理しますか？");
const QString kAppendQuestion = QStringLiteral("追加貼り付けを行います。よろしいですか？");
const QString kAppendTitle = QStringLiteral("追加貼り付け処理しますか？");

// Reading starts on the second page, so a paste that resets to the first page is visible. The
// clipboard mixes an LF and a lone CR to check line-end conversion.
struct CommandsPaste : ::testing::Test, CommandsFixture {
    void SetUp() override
    {
        show(NumberedLines(200));
        key(Qt::Key_Down); // reading on the second page
        old = viewer.CurrentText;
        oldList = viewer.PageStartList;
        oldPosition = viewer.ReadPosition;
        QApplication::clipboard()->setText(QStringLiteral("貼る\nテキスト\rです"));
    }
    // The file each paste saves the new text to.
    QString clipTxt() { return ReadSaveFile(paths.dataFile(QStringLiteral("clip.txt"))); }
    // A cancelled or refused paste must also leave history slot 31 empty and show no status
    // message.
    void expectUnchanged()
    {
        EXPECT_EQ(viewer.CurrentText, old);
        EXPECT_EQ(viewer.PageStartList, oldList);
        EXPECT_EQ(viewer.ReadPosition, oldPosition);
        EXPECT_FALSE(history.occupied(31));
        EXPECT_TRUE(page().StatusMessage.isEmpty());
    }
    QString old, oldList;
    int32_t oldPosition = 0;
};

} // namespace

// Both the LF and the lone CR become CRLF in CurrentText, while PageText holds lone CRs as the
// renderer keeps them. The replaced text, page list and position go to history slot 31.
TEST_F(CommandsPaste, PasteReplacesTheTextAfterOkAndKeepsTheOldOneInTheHistory)
{
    prompter.queue(true);
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(prompter.texts, QStringList{kPasteQuestion});
    EXPECT_EQ(prompter.titles, QStringList{kPasteTitle});
    EXPECT_EQ(viewer.CurrentText, QStringLiteral("貼る\r\nテキスト\r\nです"));
    EXPECT_EQ(viewer.PageStartList, QStringLiteral("1"));
    EXPECT_EQ(viewer.PageText, QStringLiteral("貼る\rテキスト\rです"));
    EXPECT_EQ(page().StatusMessage, QStringLiteral("貼り付け完了"));
    EXPECT_EQ(history.CurrentText[31], old);
    EXPECT_EQ(history.PageStartList[31], oldList);
    EXPECT_EQ(history.ReadPosition[31], oldPosition);
    EXPECT_EQ(clipTxt(), viewer.CurrentText);
}

// A folder under clip.txt's name makes saving fail. Both paste and append report the failure
// instead of completion, yet the text still changes: after both, it is the clipboard twice.
TEST_F(CommandsPaste, APasteThatCannotBeSavedSaysSoInsteadOfDone)
{
    QFile::remove(paths.dataFile(QStringLiteral("clip.txt")));
    QDir().mkpath(paths.dataFile(QStringLiteral("clip.txt"))); // a folder where the file belongs
    const QString failed = QStringLiteral("保存できません（clip.txt: 同じ名前のフォルダがあります。）");
    prompter.queue(true);
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(page().StatusMessage, failed);
    prompter.queue(true);
    key(Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(page().StatusMessage, failed);
    EXPECT_EQ(viewer.CurrentText, QStringLiteral("貼る\r\nテキスト\r\nです貼る\r\nテキスト\r\nです"));
}

// Declining either question keeps text, position, history and clip.txt unchanged. The titles show
// both questions were still asked.
TEST_F(CommandsPaste, CancelLeavesEverythingAsItWas)
{
    const QString clipBefore = clipTxt();
    prompter.queue(false);
    key(Qt::Key_V, Qt::ControlModifier);
    expectUnchanged();
    prompter.queue(false);
    key(Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(prompter.titles, (QStringList{kPasteTitle, kAppendTitle}));
    expectUnchanged();
    EXPECT_EQ(clipTxt(), clipBefore);
}

// Append keeps the page list and position, so reading stays on the second page. The history is not
// touched.
TEST_F(CommandsPaste, AppendPasteAddsToTheEndAndReadingGoesOnWhereItWas)
{
    prompter.queue(true);
    key(Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(prompter.texts, QStringList{kAppendQuestion});
    EXPECT_EQ(viewer.CurrentText, old + QStringLiteral("貼る\r\nテキスト\r\nです"));
    EXPECT_EQ(viewer.PageStartList, oldList);
    EXPECT_EQ(viewer.ReadPosition, oldPosition);
    EXPECT_EQ(page().StatusMessage, QStringLiteral("追加貼り付け完了"));
    EXPECT_FALSE(history.occupied(31));
    EXPECT_EQ(clipTxt(), viewer.CurrentText);
}

TEST_F(CommandsPaste, AppendPasteWithNothingShownStartsAtTheFirstPosition)
{
    viewer.ReadPosition = 0;
    viewer.PageStartList.clear();
    prompter.queue(true);
    key(Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(viewer.PageStartList, QStringLiteral("1"));
    EXPECT_TRUE(viewer.PageText.startsWith(QStringLiteral("line 001")));
}

// A drop without Ctrl asks the append question. Declined, it leaves the text alone but keeps the
// drop, with CRLF line ends, in DroppedText. The next paste uses it instead of the clipboard and
// clears it, and the append after that takes the clipboard again.
TEST_F(CommandsPaste, ACancelledDropWaitsForTheNextPasteInsteadOfTheClipboard)
{
    prompter.queue(false);
    input->Form_OLEDragDrop(QStringLiteral("落とした\n文"), 0);
    EXPECT_EQ(prompter.texts, QStringList{kAppendQuestion}); // without Ctrl: append
    expectUnchanged();
    EXPECT_EQ(viewer.DroppedText, QStringLiteral("落とした\r\n文"));

    prompter.queue(true);
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(viewer.CurrentText, QStringLiteral("落とした\r\n文"));
    EXPECT_TRUE(viewer.DroppedText.isEmpty());
    prompter.queue(true);
    key(Qt::Key_B, Qt::ControlModifier); // the drop was used once; now the clipboard again
    EXPECT_EQ(viewer.CurrentText, QStringLiteral("落とした\r\n文貼る\r\nテキスト\r\nです"));
}

TEST_F(CommandsPaste, DroppedTextReplacesWithCtrlWhileDroppedFilesAndLinksAreOpened)
{
    // Sends DragEnter and then Drop with the given modifiers, and returns whether the window
    // accepted the enter.
    auto drop = [this](QMimeData& data, Qt::KeyboardModifiers mods) {
        // As a drag arrives: it enters the window first, which takes it or not.
        QDragEnterEvent enter(QPoint(30, 30), Qt::CopyAction, &data, Qt::LeftButton, mods);
        QApplication::sendEvent(form.get(), &enter);
        QDropEvent event(QPointF(30, 30), Qt::CopyAction, &data, Qt::LeftButton, mods);
        QApplication::sendEvent(form.get(), &event);
        QCoreApplication::processEvents();
        settle();
        return enter.isAccepted();
    };
    // A file manager's drop of two files: both handed on (the first is the one opened), in
    // their order, with no paste question; a file on another host is not a local file.
    QMimeData files;
    // The URL with a host is not a local file and is left out, so two paths are handed on.
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a b.txt")), QUrl(QStringLiteral("file://host/x.txt")),
                   QUrl::fromLocalFile(QStringLiteral("/tmp/日本.html"))});
    files.setText(QStringLiteral("/tmp/a b.txt"));
    EXPECT_TRUE(drop(files, Qt::NoModifier));
    // A browser's link carries its address as text too: it is opened, not pasted.
    QMimeData link;
    link.setUrls({QUrl(QStringLiteral("https://example.test/page?q=1"))});
    link.setText(QStringLiteral("https://example.test/page?q=1"));
    EXPECT_TRUE(drop(link, Qt::ControlModifier));
    EXPECT_EQ(hooks.opened, (QList<QStringList>{{QStringLiteral("/tmp/a b.txt"), QStringLiteral("/tmp/日本.html")},
                                                 {QStringLiteral("https://example.test/page?q=1")}}));
    EXPECT_EQ(prompter.asked(), 0);
    EXPECT_TRUE(viewer.DroppedText.isEmpty());

    // Addresses of no kind the reader opens: the drop is its text, as any text.
    QMimeData mail;
    mail.setUrls({QUrl(QStringLiteral("mailto:a@example.test"))});
    mail.setText(QStringLiteral("a@example.test"));
    prompter.queue(true);
    EXPECT_TRUE(drop(mail, Qt::NoModifier));
    EXPECT_TRUE(viewer.CurrentText.endsWith(QStringLiteral("a@example.test")));

    QMimeData text;
    text.setText(QStringLiteral("新しい本文"));
    prompter.queue(true);
    EXPECT_TRUE(drop(text, Qt::ControlModifier));
    // Only the two text drops asked questions. The Ctrl drop asked the replacing paste question
    // and was answered yes.
    EXPECT_EQ(prompter.texts, (QStringList{kAppendQuestion, kPasteQuestion}));
    EXPECT_EQ(viewer.CurrentText, QStringLiteral("新しい本文"));
    EXPECT_EQ(hooks.opened.size(), 2);
}

// Ctrl+C copies the whole text as ClipboardPlainText gives it, with CRLF turned to LF and the
// markup gone. Alt+C copies the page on screen, with the renderer's CRs turned to LF.
TEST_F(CommandsPaste, CopyPutsThePlainTextAndAltCopyThePageOnScreen)
{
    show(QStringLiteral("見\\\\Bだし\\\\E行\r\n本文 URL\\\\{0001} リンク\r\n\r\n\r\nURLリスト一覧\r\n"
                        "URLList\\\\{0001:http://example.test/}\r\n"));
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), ClipboardPlainText(viewer.CurrentText).replace("\r\n", "\n"));
    EXPECT_FALSE(QApplication::clipboard()->text().contains(QStringLiteral("\\\\B")));
    EXPECT_EQ(page().StatusMessage, QStringLiteral("コピー完了"));

    key(Qt::Key_C, Qt::AltModifier);
    QString onScreen = viewer.PageText; // line breaks kept as lone CRs by the renderer
    onScreen.replace(u'\r', u'\n');
    EXPECT_EQ(QApplication::clipboard()->text(), onScreen);
    EXPECT_EQ(onScreen.left(14), QStringLiteral("見だし行\n本文 URLリンク")); // markup consumed
    EXPECT_EQ(page().StatusMessage, QStringLiteral("一部コピー完了"));
}
