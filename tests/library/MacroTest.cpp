// The URL macro reads macro.csv, fetches each page and saves it in the library under its title.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QTest>
#include <map>

#include "library/LibraryFixture.h"
#include "library/MacroCommand.h"
#include "library/MacroFile.h"
#include "library/MacroRunner.h"
#include "library/ui/Form7.h"

namespace {

// Pages by URL: a known URL becomes the current document with its clip files, as the
// browser's go leaves it; any other fails as an unreachable page does.
class ScriptedPages : public MacroPageSource {
public:
    // Only a reference to the fixture is kept, so the fixture must outlive this object.
    ScriptedPages(LibraryFixture& fx) : fx_(fx) {}
    // Each value is used as the page's text and, behind "<html>", as its HTML; fetched records
    // every URL asked for, in order, failures included.
    std::map<QString, QString> pages;
    QStringList fetched;

    // The URL is recorded before the lookup, so a failed fetch still counts in fetched; a miss
    // returns a failure whose message, "HTTP 404", the run's report shows in parentheses.
    Page FetchMacroPage(const QString& url) override
    {
        fetched << url;
        const auto it = pages.find(url);
        if (it == pages.end())
            return {false, {}, QStringLiteral("HTTP 404")};
        // Setting the fixture's current document is what a later library save copies into the
        // entry.
        fx_.document(it->second, QStringLiteral("<html>") + it->second);
        return {true, it->second, {}};
    }

private:
    LibraryFixture& fx_;
};

// pages is declared before form7 so it is built before form7 takes a reference to it; form7
// fetches through pages and saves through form6.
struct Macro : ::testing::Test, LibraryFixture {
    ScriptedPages pages{*this};
    Form7 form7{f(), *form6, pages};

    // Command1_Click reads this file from the data folder.
    void macroFile(const QByteArray& bytes) { folder.write(paths.dataFile(QStringLiteral("macro.csv")), bytes); }
    QByteArray entryText(const QString& name) { return folder.read(clipDir() + name + QStringLiteral(".txt")); }
};

// Keeps only each field's text, in file order.
QStringList Fields(const char* utf8)
{
    QStringList out;
    for (const MacroField& f : ReadMacroFields(QString::fromUtf8(utf8)))
        out << f.text;
    return out;
}

} // namespace

TEST(MacroFile, FieldsPairUpWhereverTheLinesBreak)
{
    // Quoted fields keep their commas, unquoted ones are trimmed, a blank line gives no field, and
    // the text after a closing quote, as in "d"x, is dropped.
    EXPECT_EQ(Fields("\"http://a/\",\"A, with comma\"\r\n  b , c \r\n\r\n\"d\"x,e"),
              (QStringList{"http://a/", "A, with comma", "b", "c", "d", "e"}));
    // A comma at a line end still ends a field, so an empty field sits between u and v.
    EXPECT_EQ(Fields("u,\r\nv"), (QStringList{"u", "", "v"}));
    // A lone URL pairs with the first field of the next line: u1 with t1, u2 with t2, and u3 has
    // nothing after it.
    const std::vector<MacroEntry> split = ReadMacroEntries(QStringLiteral("\"u1\"\r\n\"t1\",\"u2\"\r\n\"t2\"\r\n\"u3\""));
    ASSERT_EQ(split.size(), 3u);
    EXPECT_EQ(split[0].title, QStringLiteral("t1"));
    EXPECT_EQ(split[1].url, QStringLiteral("u2"));
    // An entry's line is the line its URL is on.
    EXPECT_EQ(split[1].line, 2);
    EXPECT_EQ(split[2].title, QString()); // a lone last field
    // UTF-8 with a byte-order mark and code page 932 read alike.
    const QByteArray bom = "\xEF\xBB\xBF\"http://x/\",\"日本語\"";
    // The byte overload finds the encoding itself, so the marked UTF-8 title and the 932 title
    // both come out right.
    EXPECT_EQ(ReadMacroEntries(QByteArrayView(bom))[0].title, QStringLiteral("日本語"));
    const QByteArray sjis = "\"http://x/\",\"\x93\xfa\x96\x7b\"";
    EXPECT_EQ(ReadMacroEntries(QByteArrayView(sjis))[0].title, QStringLiteral("日本"));
}

TEST(MacroFile, AStrayFieldCostsOnlyItselfAndATitleOnTheNextLineStillJoins)
{
    const std::vector<MacroEntry> e = ReadMacroEntries(QStringLiteral(
        "\"http://h/1\",\"one\",\"stray\"\r\n\"http://h/2\",\"two\"\r\nhttp://h/3\r\nthree\r\n"
        "lonely\r\n\"http://h/4\",\"four\"\r\nhttp://h/5"));
    QStringList seen;
    for (const MacroEntry& m : e)
        seen << QStringLiteral("%1:%2>%3%4").arg(m.line).arg(m.url, m.title, m.paired ? "" : "!");
    EXPECT_EQ(seen, (QStringList{"1:http://h/1>one", "1:stray>!", "2:http://h/2>two", "3:http://h/3>three",
                                 "5:lonely>!", "6:http://h/4>four", "7:http://h/5>!"}));

    // Every failure is reported; the closing line names the first few and counts the rest.
    std::vector<MacroEntry> many(12, MacroEntry{QStringLiteral("http://h/x"), QString(5000, u'題'), 1});
    // The seven parsed entries go in front of twelve entries with 5000-character titles, and
    // NoPages fails every fetch: 7 + 12 = 19 failures.
    many.insert(many.begin(), e.begin(), e.end());
    class NoPages : public MacroPageSource {
        Page FetchMacroPage(const QString&) override { return {false, {}, QStringLiteral("HTTP 404")}; }
    } none;
    const MacroSummary summary = RunMacro(many, none, {});
    EXPECT_EQ(summary.failed(), 19);
    EXPECT_TRUE(MacroLineText(summary.lines[1]).startsWith(QStringLiteral("1行目 失敗: stray (")));
    const QString closing = MacroSummaryText(summary);
    // The closing line names five failures and counts the other 19 − 5 = 14 as "ほか14件".
    EXPECT_TRUE(closing.startsWith(QStringLiteral("ﾏｸﾛ終了: 0件保存、19件失敗（1行目「one」、1行目「stray」"))) << closing.toStdString();
    EXPECT_TRUE(closing.contains(QStringLiteral("ほか14件"))) << closing.toStdString();
    // The five named failures are all short entries from the parsed list, so the twelve long
    // titles are only counted and the closing line stays under 400 characters.
    EXPECT_LT(closing.size(), 400);
}

// An empty macro.csv fetches nothing and saves nothing, yet still ends with a summary of zero
// counts.
TEST_F(Macro, AnEmptyFileChangesNothing)
{
    macroFile("");
    form7.Command1_Click();
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_TRUE(pages.fetched.isEmpty());
    EXPECT_EQ(form7.Label2().text(), QStringLiteral("ﾏｸﾛ終了: 0件保存、0件失敗。"));
}

TEST_F(Macro, FailedPagesAreNotSavedAndTheRunGoesOnToItsSummary)
{
    pages.pages[QStringLiteral("http://h/1")] = QStringLiteral("page one");
    pages.pages[QStringLiteral("http://h/2")] = QStringLiteral("page two");
    // Five lines: "lost" fails to fetch, "../escape" is refused before any fetch, and the second
    // "same" overwrites the first, so three saves leave two names.
    macroFile("\"http://h/1\",\"same\"\r\n"
              "\"http://h/missing\",\"lost\"\r\n"
              "\"http://h/2\",\"same\"\r\n"
              "\"http://h/1\",\"../escape\"\r\n"
              "\"http://h/2\",\"日本語のタイトル\"\r\n");
    form7.Command1_Click();
    // A macro run asks no questions, not even to overwrite.
    EXPECT_EQ(prompter.asked(), 0);
    // After the run the running flag is cleared and the start button is enabled again.
    EXPECT_FALSE(form6->MacroRunning);
    EXPECT_TRUE(form7.Command1().isEnabled());
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("same"), QStringLiteral("日本語のタイトル")}));
    // The later save of "same" wins: its text is page two's.
    EXPECT_EQ(entryText(QStringLiteral("same")), QByteArray("page two"));
    EXPECT_FALSE(QFileInfo::exists(clipDir() + QStringLiteral("lost.txt")));
    // Five lines, four fetches, because the title is checked before its URL is fetched.
    EXPECT_EQ(pages.fetched.size(), 4); // the unsafe title was not fetched
    EXPECT_EQ(form7.Label2().text(),
              QStringLiteral("ﾏｸﾛ終了: 3件保存、2件失敗（2行目「lost」、4行目「../escape」）。"));
    EXPECT_TRUE(form7.Report().toPlainText().contains(QStringLiteral("2行目 失敗: lost (HTTP 404)")));
}

TEST_F(Macro, ALineWithOneFieldTakesItsTitleFromTheNextLine)
{
    pages.pages[QStringLiteral("http://h/1")] = QStringLiteral("one");
    macroFile("http://h/1\r\nnamed\r\n");
    form7.Command1_Click();
    EXPECT_EQ(listed(), QStringList{QStringLiteral("named")});
}

TEST_F(Macro, TheCommandLineRunPrintsEachLineAndTheTotals)
{
    pages.pages[QStringLiteral("http://h/1")] = QStringLiteral("one");
    const QString file = folder.file(QStringLiteral("list.csv"), "\"http://h/1\",\"t\"\r\n\"http://h/x\",\"u\"\r\n");
    QStringList out, err;
    // to(l) returns a callback that appends each printed line to l; l is captured by reference, so
    // out and err must outlive the calls.
    const auto to = [](QStringList& l) { return [&l](const QString& s) { l << s; }; };
    // One file with one failed line returns 1 and prints a line for each entry, then the totals.
    EXPECT_EQ(RunMacroCommand({file}, pages, paths, viewer, to(out), to(err)), 1);
    EXPECT_EQ(out, (QStringList{QStringLiteral("1行目 保存: t"), QStringLiteral("2行目 失敗: u (HTTP 404)"),
                                QStringLiteral("ﾏｸﾛ終了: 1件保存、1件失敗（2行目「u」）。")}));
    EXPECT_EQ(entryText(QStringLiteral("t")), QByteArray("one"));
    EXPECT_EQ(RunMacroCommand({folder.path() + QStringLiteral("/none.csv")}, pages, paths, viewer, to(out), to(err)), 1);
    // The three calls write two lines to err in all.
    EXPECT_EQ(RunMacroCommand({file, file}, pages, paths, viewer, to(out), to(err)), 2);
    EXPECT_EQ(err.size(), 2);
}

TEST_F(Macro, OpeningShowsTheDataFolderAndTheFileCreatedEmptyAndSaysWhenNothingOpensIt)
{
    // The desktop's opener, as a script that notes what it was given and exits with the
    // status the test chooses (non-zero: no application takes the file).
    const QString bin = folder.path() + QStringLiteral("/bin");
    QDir().mkpath(bin);
    const QString log = folder.path() + QStringLiteral("/opened.log");
    // The script appends its first argument to the log and exits with OPENER_STATUS, or 0 when
    // that is unset.
    folder.write(bin + QStringLiteral("/xdg-open"),
                 QStringLiteral("#!/bin/sh\necho \"$1\" >> '%1'\nexit \"${OPENER_STATUS:-0}\"\n").arg(log).toUtf8());
    QFile::setPermissions(bin + QStringLiteral("/xdg-open"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    // Putting bin first in PATH makes this script the xdg-open that is found; the old PATH is
    // restored at the end.
    qputenv("PATH", bin.toUtf8() + ':' + path);

    form7.Command2_Click(0);
    // The opener runs outside the test's control flow, so the log is polled for up to ten seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return folder.read(log) == (paths.dataFolder() + u'\n').toUtf8(); }, 10000))
        << folder.read(log).toStdString();
    const QString macro = paths.dataFile(QStringLiteral("macro.csv"));
    qputenv("OPENER_STATUS", "3");
    // Button 1 creates macro.csv empty when it is missing and opens it; status 3 makes the label
    // say nothing could open it, with the file's path.
    form7.Command2_Click(1);
    EXPECT_TRUE(QFileInfo::exists(macro));
    EXPECT_EQ(QFileInfo(macro).size(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form7.Label2().text().contains(QStringLiteral("見つかりません")); }, 10000));
    EXPECT_TRUE(form7.Label2().text().contains(macro));
    // The environment is put back so later tests see the real opener.
    qunsetenv("OPENER_STATUS");
    qputenv("PATH", path);
}

