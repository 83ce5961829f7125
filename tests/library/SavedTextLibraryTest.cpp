// The library dialog keeps named copies of the current document in Save/Clip/.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>

#include "library/LibraryFixture.h"
#include "library/SavedTextLibrary.h"

namespace {

// select passes -1 to setCurrentRow when the name is not listed, which leaves no row current.
struct Library : ::testing::Test, LibraryFixture {
    QByteArray entry(const QString& name, const QString& ext) { return folder.read(clipDir() + name + ext); }
    bool exists(const QString& name, const QString& ext) { return QFileInfo::exists(clipDir() + name + ext); }
    void select(const QString& name) { form6->List1().setCurrentRow(listed().indexOf(name)); }
};

} // namespace

TEST_F(Library, SavingAgainAsksToOverwriteKeepsNameOrderAndReplacesAllThree)
{
    document(QStringLiteral("first text"), QStringLiteral("<p>one</p>"));
    save(QStringLiteral("a"));
    // Saving a name not yet listed asks the add question.
    EXPECT_EQ(prompter.texts.last(), QStringLiteral("リストへの追加を続行しますか？"));
    document(QStringLiteral("other"), QStringLiteral("<p>b</p>"));
    save(QStringLiteral("b"));
    document(QStringLiteral("second text"), QStringLiteral("<p>two</p>"));
    // Saving over an existing name asks the overwrite question instead and replaces .txt, .html
    // and .utx alike, while the list stays in name order.
    save(QStringLiteral("a"));
    EXPECT_EQ(prompter.texts.last(), QStringLiteral("現在、あるリストの項目上書きを行いますか？"));
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(entry(QStringLiteral("a"), QStringLiteral(".txt")), QByteArray("second text"));
    EXPECT_EQ(entry(QStringLiteral("a"), QStringLiteral(".html")), QByteArray("<p>two</p>"));
    // The record in .utx must hold the HTML of the save that made it.
    EXPECT_TRUE(entry(QStringLiteral("a"), QStringLiteral(".utx")).contains("<p>two</p>"));

    // Answering no to the add question writes no file and leaves the list as it was.
    save(QStringLiteral("c"), false); // No: nothing happens
    EXPECT_FALSE(exists(QStringLiteral("c"), QStringLiteral(".txt")));
    EXPECT_EQ(listed().size(), 2);
}

TEST_F(Library, NamesDifferingInCaseAreTwoEntriesAndCapitalExtensionsAreNotListed)
{
    document(QStringLiteral("lower"), QStringLiteral("h"));
    save(QStringLiteral("note"));
    document(QStringLiteral("upper"), QStringLiteral("h"));
    // "note" and "Note" are saved as two entries, and the first keeps its own text.
    save(QStringLiteral("Note"));
    // Only lower-case extensions are listed, so shout.TXT is not an entry.
    folder.write(clipDir() + QStringLiteral("shout.TXT"), "x");
    EXPECT_EQ(entry(QStringLiteral("note"), QStringLiteral(".txt")), QByteArray("lower"));
    // The listing is sorted here so the check does not depend on the order files are read in.
    QStringList onDisk = FillLibraryList(paths);
    onDisk.sort();
    EXPECT_EQ(onDisk, (QStringList{QStringLiteral("Note"), QStringLiteral("note")}));
}

TEST_F(Library, DeleteKeepsThePageFilesAndTheLastDeletionLeavesNoSelection)
{
    document(QStringLiteral("t"), QStringLiteral("h"));
    save(QStringLiteral("only"));
    select(QStringLiteral("only"));
    // Selecting an entry shows its .txt in the preview.
    EXPECT_EQ(form6->Text2().toPlainText(), QStringLiteral("t")); // the preview
    // Queued answers are used by the next questions in order; true answers yes.
    prompter.queue(true);
    // Button 2 deletes; it removes only the .txt, so the entry leaves the list while its page
    // files stay.
    form6->Command1_Click(2);
    EXPECT_EQ(prompter.texts.last(), QStringLiteral("リストからの削除を続行しますか？"));
    EXPECT_FALSE(exists(QStringLiteral("only"), QStringLiteral(".txt")));
    EXPECT_TRUE(exists(QStringLiteral("only"), QStringLiteral(".html")));
    EXPECT_TRUE(exists(QStringLiteral("only"), QStringLiteral(".utx")));
    EXPECT_EQ(form6->List1().count(), 0);
    // With the only entry gone no row is current.
    EXPECT_EQ(form6->List1().currentRow(), -1);
}

TEST_F(Library, RenameOntoAnExistingNameChangesNothingAndSaysSo)
{
    document(QStringLiteral("one"), QStringLiteral("h1"));
    save(QStringLiteral("x"));
    document(QStringLiteral("two"), QStringLiteral("h2"));
    save(QStringLiteral("y"));
    select(QStringLiteral("x"));
    form6->Text3().setText(QStringLiteral("y"));
    prompter.queue(true);
    form6->Command1_Click(3);
    // The second-last text is the rename question with both names; the last is the message that
    // the new name is taken.
    EXPECT_EQ(prompter.texts[prompter.texts.size() - 2],
              QStringLiteral("このファイルのリネームを続行しますか？\r\n前：x\r\n後：y"));
    EXPECT_TRUE(prompter.texts.last().contains(QStringLiteral("すでにあります")));
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("x"), QStringLiteral("y")}));
    EXPECT_EQ(entry(QStringLiteral("x"), QStringLiteral(".txt")), QByteArray("one"));
    EXPECT_EQ(entry(QStringLiteral("y"), QStringLiteral(".txt")), QByteArray("two"));

    // A rename that fails part-way (here the second file cannot move) moves nothing.
    QDir().mkpath(clipDir() + QStringLiteral("w.html/blocked"));
    // A folder named w.html, with a file inside it, stops the .html move, so the .txt that moved
    // first must be moved back.
    select(QStringLiteral("x"));
    form6->Text3().setText(QStringLiteral("w"));
    prompter.queue(true);
    form6->Command1_Click(3);
    EXPECT_TRUE(prompter.texts.last().contains(QStringLiteral("元のまま")));
    EXPECT_EQ(entry(QStringLiteral("x"), QStringLiteral(".txt")), QByteArray("one"));
    EXPECT_FALSE(exists(QStringLiteral("w"), QStringLiteral(".txt")));
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("x"), QStringLiteral("y")}));

    // A free name takes all three files.
    select(QStringLiteral("x"));
    // A name with a blank, Japanese and a character beyond the basic plane is allowed.
    form6->Text3().setText(QStringLiteral("z 日本語 😀"));
    prompter.queue(true);
    form6->Command1_Click(3);
    // The renamed entry takes its place in name order.
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("y"), QStringLiteral("z 日本語 😀")}));
    for (const QString& ext : {QStringLiteral(".txt"), QStringLiteral(".html"), QStringLiteral(".utx")}) {
        EXPECT_FALSE(exists(QStringLiteral("x"), ext));
        EXPECT_TRUE(exists(QStringLiteral("z 日本語 😀"), ext));
    }
}

TEST_F(Library, UnsafeNamesAreRefusedBeforeAnyFileIsWritten)
{
    document(QStringLiteral("secret"), QStringLiteral("h"));
    // Each name is refused: path separators, "..", a tab, an empty name, and one of 300
    // characters.
    for (const QString& name : {QStringLiteral("../outside"), QStringLiteral("a/b"), QStringLiteral(".."),
                                QStringLiteral("tab\there"), QString(), QString(300, u'x')}) {
        const int asked = prompter.asked();
        form6->Text1().setText(name);
        form6->Command1_Click(0);
        // Each attempt shows exactly one prompt, a message rather than a question, so nothing can
        // be confirmed into being written.
        EXPECT_EQ(prompter.asked(), asked + 1) << name.toStdString(); // a message, no question
        EXPECT_EQ(prompter.titles.last(), QStringLiteral("テキスト保存"));
    }
    // Nothing lands above the clip folder either.
    EXPECT_FALSE(QFileInfo::exists(paths.dataFolder() + QStringLiteral("outside.txt")));
    EXPECT_EQ(listed(), QStringList());
    EXPECT_TRUE(QDir(clipDir()).entryList(QDir::Files).isEmpty());
}

TEST_F(Library, LoadingMakesTheEntryTheCurrentDocumentFromItsFirstPage)
{
    // The saved text is 201 lines long, so it spans more than one page.
    const QString saved = QStringLiteral("saved words\r\n") + NumberedLines(200);
    document(saved, QStringLiteral("<p>saved</p>"));
    save(QStringLiteral("日本語 entry"));
    // Everything from here to the combo box is state that the load must replace or pass over.
    show(NumberedLines(100));
    press(40, 0);
    record.PageTitle = QStringLiteral("changed");
    form5->Check1(0).setChecked(true);
    form5->Combo1().setEditText(QStringLiteral("LINE 150"));
    select(QStringLiteral("日本語 entry"));
    prompter.queue(true);
    form6->Command1_Click(1);
    // settle lets queued work finish before the checks.
    settle();
    EXPECT_EQ(prompter.texts.last(), QStringLiteral("今ある内容は破棄されますか、読み込みを実行しますか？"));
    EXPECT_EQ(viewer.CurrentText, saved);
    EXPECT_EQ(record.PageHtml, QStringLiteral("<p>saved</p>"));
    // The title comes from the record saved with the entry, not the changed one.
    EXPECT_EQ(record.PageTitle, QStringLiteral("<p>saved</p> title")); // the record as saved
    EXPECT_TRUE(viewer.PageStartList.endsWith(QStringLiteral(",1"))); // walked on from the first page
    // The text shown before the load is pushed into the history.
    EXPECT_TRUE(history.CurrentText[31].startsWith(QStringLiteral("line 001"))); // the text before went into the history
    // The search runs once, after the load.
    EXPECT_EQ(form5->Label1(0).text(), QStringLiteral("検索用語:検索完了しました。")); // searched once
}

TEST_F(Library, TheMacroSavesWithoutQuestions)
{
    // With MacroRunning set, saving and overwriting ask nothing, and a bad name fails through
    // SaveCommand's result without a prompt.
    form6->MacroRunning = true;
    document(QStringLiteral("page"), QStringLiteral("h"));
    form6->Text1().setText(QStringLiteral("t"));
    form6->Command1_Click(0);
    form6->Command1_Click(0); // overwriting too
    form6->Text1().setText(QStringLiteral("bad/name"));
    EXPECT_FALSE(form6->SaveCommand().ok);
    EXPECT_EQ(prompter.asked(), 0);
    EXPECT_EQ(listed(), QStringList{QStringLiteral("t")});
}

TEST_F(Library, TheChosenNameIsRememberedAcrossARestart)
{
    document(QStringLiteral("a"), QStringLiteral("h"));
    save(QStringLiteral("first"));
    save(QStringLiteral("second"));
    select(QStringLiteral("first"));
    // The current selection is written to ini; a new Form6 on the same ini must restore both the
    // name box and the highlight.
    form6->SaveFavoriteSettings();
    Form6 again(f(), *form5, ini);
    EXPECT_EQ(again.Text1().text(), QStringLiteral("first"));
    EXPECT_EQ(again.List1().currentItem()->text(), QStringLiteral("first"));
}

TEST_F(Library, TheHighlightedEntryAndTheBoxesNeverDisagree)
{
    EXPECT_TRUE(form6->Text3().text().isEmpty()) << "the rename box starts empty";
    document(QStringLiteral("t"), QStringLiteral("h"));
    for (const char* name : {"b", "c", "a"})
        save(QString::fromLatin1(name));
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    // After saving b, c, then a, the entry just saved is highlighted although it sorts first.
    EXPECT_EQ(form6->List1().currentItem()->text(), QStringLiteral("a")) << "the saved entry is highlighted";

    // Deleting the last entry highlights none, and no box shows another entry.
    select(QStringLiteral("c"));
    prompter.queue(true);
    form6->Command1_Click(2);
    EXPECT_EQ(form6->List1().currentRow(), -1);
    // The name box keeps the typed name, while the preview and the rename box clear so they name
    // no other entry.
    EXPECT_EQ(form6->Text1().text(), QStringLiteral("c"));
    EXPECT_TRUE(form6->Text2().toPlainText().isEmpty());
    EXPECT_TRUE(form6->Text3().text().isEmpty());
    // Deleting another moves the highlight and every box to the entry after it.
    select(QStringLiteral("a"));
    prompter.queue(true);
    form6->Command1_Click(2);
    // Deleting "a" moves the highlight and the boxes to "b", the entry after it.
    EXPECT_EQ(form6->List1().currentItem()->text(), QStringLiteral("b"));
    EXPECT_EQ(form6->Text1().text(), QStringLiteral("b"));

    // Entries saved behind the list's back (the URL macro) show after a refresh, the one
    // the name box names highlighted.
    form6->MacroRunning = true;
    // A second form on the same ini saves an entry that form6's list has not seen.
    Form6 other(f(), *form5, ini);
    other.MacroRunning = true;
    other.Text1().setText(QStringLiteral("0 first"));
    ASSERT_TRUE(other.SaveCommand().ok);
    form6->Text1().setText(QStringLiteral("0 first"));
    // Refresh rereads the folder and highlights the entry whose name is in the name box, filling
    // the rename box from it.
    form6->Refresh();
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("0 first"), QStringLiteral("b")}));
    EXPECT_EQ(form6->List1().currentItem()->text(), QStringLiteral("0 first"));
    EXPECT_EQ(form6->Text3().text(), QStringLiteral("0 first"));
}

// An entry keeps the position in its own text: clip.utx as the page fetch left it still held
// the position in the text read before, and a stored position past the text (an entry saved
// that way, or edited) opens at the start, not on an empty end-of-text page.
TEST_F(Library, AnEntryOpensAtAPositionInsideItsOwnText)
{
    // Six lines in all, far shorter than the position the stale record holds.
    const QString shortText = QStringLiteral("短いページ\r\n") + NumberedLines(5);
    // A clip.utx whose last two fields are a page list and a position from a longer text read
    // before.
    const QByteArray staleRecord = "\"u\"\r\n\"b\"\r\n0\r\n#TRUE#\r\n\"r\"\r\n\"t\"\r\n\"1405,1\"\r\n1405\r\n";
    show(shortText); // the fetched page, shown from its start
    folder.write(paths.dataFile(QStringLiteral("clip.utx")), staleRecord);
    save(QStringLiteral("fetched"));
    // The saved record ends with a page list of "1" and the viewer's own ReadPosition, not the
    // stale values.
    EXPECT_TRUE(entry(QStringLiteral("fetched"), QStringLiteral(".utx")).endsWith(
        QStringLiteral("\"1\"\r\n%1\r\n").arg(viewer.ReadPosition).toUtf8()));

    // The entry's record is overwritten with the stale one, as older entries may hold.
    folder.write(clipDir() + QStringLiteral("fetched.utx"), staleRecord); // as older entries hold
    show(NumberedLines(200));
    select(QStringLiteral("fetched"));
    prompter.queue(true);
    form6->Command1_Click(1);
    settle();
    EXPECT_EQ(viewer.CurrentText, shortText);
    // A stored position past the text opens the entry on its first page.
    EXPECT_EQ(viewer.PageStartList, QStringLiteral("1"));
    EXPECT_EQ(viewer.PageText.left(5), QStringLiteral("短いページ"));
    // The position stays within the text, one past its end at most.
    EXPECT_LE(viewer.ReadPosition, shortText.size() + 1);
}
