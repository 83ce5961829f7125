/*
 * Checks the clip files that keep the current document across a restart. SaveClipText and
 * LoadClipText move the viewer's text to and from clip.txt, as CP932 when it fits. SaveClipHtml
 * and LoadClipHtml write the page HTML to clip.html and an eight-field record of the page and
 * reading position to clip.utx; a failed write returns a FileProblem while the older files stay.
 * Empty input is saved as "no data.", and damaged or short records keep the fields they cannot
 * parse. The helpers that read saved text files and that make plain clipboard text are checked
 * too.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>

#include "core/Codec.h"
#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"
#include "web/ClipFiles.h"
#include "web/ClipboardCopy.h"

namespace {

// Each test gets its own temporary folder with the program's paths inside it, plus a default
// viewer state and page record.
struct ClipFilesTest : ::testing::Test {
    TempFolder folder;
    ProgramPaths paths = folder.paths();
    ViewerState viewer;
    PageRecord page;

    // Gives every field of the clip record a distinct value, so the saved order and each read-back
    // can be checked.
    void fillRecord()
    {
        page.PageUrl = QStringLiteral("http://example.jp/dir/page.html");
        page.PageBaseUrl = QStringLiteral("http://example.jp/");
        page.PageTextLength = 1234;
        page.PageLoaded = true;
        // The request URL differs from PageUrl by "./" and "#top", so a mix-up between the two
        // fields would show.
        page.PageRequestUrl = QStringLiteral("http://example.jp/dir/./page.html#top");
        page.PageTitle = QStringLiteral("例のページ");
        viewer.PageStartList = QStringLiteral("260,120,1");
        viewer.ReadPosition = 260;
    }
};

} // namespace

TEST_F(ClipFilesTest, ClipTextIsTheTextInCp932AndNothingElse)
{
    viewer.CurrentText = QStringLiteral("一行目\r\n二行目ｶﾅ");
    SaveClipText(paths, viewer);
    // The file is the bare CP932 bytes of the text, CRLF and half-width kana included, with
    // nothing added.
    EXPECT_EQ(folder.read(paths.dataFile("clip.txt")), codec::EncodeCp932(viewer.CurrentText).value());

    ViewerState restored;
    LoadClipText(paths, restored);
    EXPECT_EQ(restored.CurrentText, viewer.CurrentText);
}

TEST_F(ClipFilesTest, EmptyTextIsSavedAndKeptAsNoData)
{
    // An empty text is replaced in memory by "no data." before those eight bytes are written.
    SaveClipText(paths, viewer);
    EXPECT_EQ(viewer.CurrentText, u"no data.");
    EXPECT_EQ(folder.read(paths.dataFile("clip.txt")), QByteArray("no data."));
}

TEST_F(ClipFilesTest, TextsOutside932SurviveARestart)
{
    viewer.CurrentText = QStringLiteral("𠮷野家で😀を食べた\r\n");
    // 𠮷 and 😀 have no CP932 form, yet the text comes back exactly, so such text is saved in some
    // form other than plain CP932.
    SaveClipText(paths, viewer);
    ViewerState restored;
    LoadClipText(paths, restored);
    EXPECT_EQ(restored.CurrentText, viewer.CurrentText);
}

TEST_F(ClipFilesTest, AnEmptyOrMissingClipTextKeepsTheCurrentText)
{
    viewer.CurrentText = QStringLiteral("keep");
    // A missing clip.txt is created empty, and an empty file changes nothing. paths(false) is the
    // layout without a Save folder, and there too the text is kept.
    LoadClipText(paths, viewer);                 // missing: created empty, text kept
    EXPECT_EQ(viewer.CurrentText, u"keep");
    EXPECT_TRUE(QFile::exists(paths.dataFile("clip.txt")));
    LoadClipText(folder.paths(false), viewer);
    EXPECT_EQ(viewer.CurrentText, u"keep");
}

TEST_F(ClipFilesTest, AFailedSaveKeepsTheOldClipTextAndTheProgramRunning)
{
    viewer.CurrentText = QStringLiteral("old");
    SaveClipText(paths, viewer);
    viewer.CurrentText = QString(10000, u'x');
    {
        // The size limit holds only inside this scope. 10000 characters exceed 50 bytes, so the
        // save fails, and the file must still hold the whole old text, never a cut new one.
        FileSizeLimit fullDisk(50);
        SaveClipText(paths, viewer);
    }
    EXPECT_EQ(folder.read(paths.dataFile("clip.txt")), QByteArray("old"));
    // A failed save leaves the text in memory as it was.
    EXPECT_EQ(viewer.CurrentText.size(), 10000);

    ProgramPaths noSave = TempFolder().paths(false);
    viewer.CurrentText.clear();
    SaveClipText(noSave, viewer);                // no Save/ folder: nothing written, no crash
    // Even when nothing can be written, an empty text still becomes "no data.".
    EXPECT_EQ(viewer.CurrentText, u"no data.");
}

TEST_F(ClipFilesTest, AFailedPageSaveNamesTheFileAndLeavesTheRecordOfTheOldPage)
{
    fillRecord();
    page.PageHtml = QStringLiteral("<p>old</p>");
    QString text = QStringLiteral("old");
    // std::nullopt means both files were written.
    ASSERT_EQ(SaveClipHtml(paths, text, page, viewer), std::nullopt);
    const QByteArray record = folder.read(paths.dataFile("clip.utx"));
    page.PageHtml = QString(10000, u'x');
    page.PageUrl = QStringLiteral("http://example.jp/new");
    std::optional<FileProblem> failed;
    {
        // With 500 bytes allowed, the 10000-character HTML cannot be written. The problem names
        // clip.html with the disk-full reason, and clip.utx keeps the bytes of the old page's
        // record.
        FileSizeLimit fullDisk(500);
        failed = SaveClipHtml(paths, text, page, viewer);
    }
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->file, QStringLiteral("clip.html"));
    EXPECT_EQ(failed->reason, QStringLiteral("ディスクの空きが足りません。"));
    EXPECT_EQ(folder.read(paths.dataFile("clip.utx")), record); // still the old page's record
}

TEST_F(ClipFilesTest, ClipRecordIsWrittenInTheDelimitedForm)
{
    fillRecord();
    page.PageHtml = QStringLiteral("<p>本文</p>");
    QString text = QStringLiteral("marked");
    SaveClipHtml(paths, text, page, viewer);
    EXPECT_EQ(folder.read(paths.dataFile("clip.html")), codec::EncodeCp932(page.PageHtml).value());
    // One line per field, each ending in CRLF: text fields in double quotes, numbers bare, true as
    // #TRUE#. The order is PageUrl, PageBaseUrl, PageTextLength, PageLoaded, PageRequestUrl,
    // PageTitle, PageStartList, ReadPosition.
    const QByteArray expected = codec::EncodeCp932(QStringLiteral(
        "\"http://example.jp/dir/page.html\"\r\n"
        "\"http://example.jp/\"\r\n"
        "1234\r\n"
        "#TRUE#\r\n"
        "\"http://example.jp/dir/./page.html#top\"\r\n"
        "\"例のページ\"\r\n"
        "\"260,120,1\"\r\n"
        "260\r\n")).value();
    EXPECT_EQ(folder.read(paths.dataFile("clip.utx")), expected);
    // A non-empty text argument is left as it is.
    EXPECT_EQ(text, u"marked");
}

TEST_F(ClipFilesTest, SavingAnEmptyArgumentAndHtml)
{
    QString text;
    // With an empty text and an empty page, the text becomes "no data." and clip.html is empty.
    // Loading that empty HTML returns "no data." and puts it in PageHtml too.
    SaveClipHtml(paths, text, page, viewer);
    EXPECT_EQ(text, u"no data.");
    EXPECT_EQ(folder.read(paths.dataFile("clip.html")), QByteArray());
    PageRecord restored;
    EXPECT_EQ(LoadClipHtml(paths, QString(), restored, viewer), u"no data.");
    EXPECT_EQ(restored.PageHtml, u"no data.");
}

TEST_F(ClipFilesTest, LoadRestoresThePositionOnlyWithOptionL)
{
    fillRecord();
    page.PageHtml = QStringLiteral("<b>x</b>");
    QString text = QStringLiteral("t");
    SaveClipHtml(paths, text, page, viewer);

    PageRecord restored;
    ViewerState other;
    other.PageStartList = QStringLiteral("1");
    other.ReadPosition = 1;
    // Any option other than "L" loads the page fields only; the viewer's PageStartList "1" and
    // position 1 stay.
    LoadClipHtml(paths, QStringLiteral("x"), restored, other);
    EXPECT_EQ(restored.PageUrl, page.PageUrl);
    EXPECT_EQ(restored.PageBaseUrl, page.PageBaseUrl);
    EXPECT_EQ(restored.PageTextLength, 1234);
    EXPECT_TRUE(restored.PageLoaded);
    EXPECT_EQ(restored.PageRequestUrl, page.PageRequestUrl);
    EXPECT_EQ(restored.PageTitle, page.PageTitle);
    EXPECT_EQ(restored.PageHtml, page.PageHtml);
    EXPECT_EQ(other.PageStartList, u"1");
    EXPECT_EQ(other.ReadPosition, 1);

    LoadClipHtml(paths, QStringLiteral("l"), restored, other);   // the test is case-sensitive
    EXPECT_EQ(other.ReadPosition, 1);
    // Only an upper-case "L" also takes the saved page starts and position.
    LoadClipHtml(paths, QStringLiteral("L"), restored, other);
    EXPECT_EQ(other.PageStartList, u"260,120,1");
    EXPECT_EQ(other.ReadPosition, 260);
}

TEST_F(ClipFilesTest, TitlesWithQuotesAndCharactersOutside932SurviveTheRecord)
{
    fillRecord();
    // Quotes, commas, a CRLF inside a field, a character outside CP932 and a fractional length of
    // 2.5 all come back unchanged, so the record's quoting must hold them.
    page.PageTitle = QStringLiteral("\"引用\", 𠮷 and a, comma");
    page.PageTextLength = 2.5;
    page.PageRequestUrl = QStringLiteral("two\r\nlines \"quoted\"");
    QString text = QStringLiteral("t");
    SaveClipHtml(paths, text, page, viewer);
    PageRecord restored;
    LoadClipHtml(paths, QString(), restored, viewer);
    EXPECT_EQ(restored.PageTitle, page.PageTitle);
    EXPECT_EQ(restored.PageTextLength, 2.5);
    EXPECT_EQ(restored.PageUrl, page.PageUrl);
    EXPECT_EQ(restored.PageRequestUrl, page.PageRequestUrl);
    EXPECT_EQ(restored.PageBaseUrl, page.PageBaseUrl);
}

TEST_F(ClipFilesTest, AHandDamagedRecordDegradesFieldByField)
{
    page.PageTextLength = 7;
    page.PageLoaded = true;
    // Each field is read on its own. "not a number", "maybe" and "xyz" do not parse, so the
    // length, PageLoaded and ReadPosition keep their values while the other fields are taken.
    folder.write(paths.dataFile("clip.utx"),
                 "\"http://a/\"\r\n\"http://b/\"\r\nnot a number\r\nmaybe\r\n\"req\"\r\n\"title\"\r\n\"5,1\"\r\nxyz\r\n");
    viewer.ReadPosition = 3;
    LoadClipHtml(paths, QStringLiteral("L"), page, viewer);
    EXPECT_EQ(page.PageUrl, u"http://a/");
    EXPECT_EQ(page.PageTextLength, 7);       // kept: the field does not parse
    EXPECT_TRUE(page.PageLoaded);            // kept
    EXPECT_EQ(page.PageTitle, u"title");
    EXPECT_EQ(viewer.PageStartList, u"5,1");
    EXPECT_EQ(viewer.ReadPosition, 3);       // kept

    // An opening quote with no close and no line end still yields the first field, "only url". The
    // missing fields keep what the previous load set, such as PageBaseUrl.
    folder.write(paths.dataFile("clip.utx"), "\"only url");   // cut short
    LoadClipHtml(paths, QString(), page, viewer);
    EXPECT_EQ(page.PageUrl, u"only url");
    EXPECT_EQ(page.PageBaseUrl, u"http://b/");
}

TEST_F(ClipFilesTest, ShorterHtmlReplacesLongerHtmlWhole)
{
    page.PageHtml = QString(5000, u'a');
    QString text = QStringLiteral("t");
    SaveClipHtml(paths, text, page, viewer);
    page.PageHtml = QStringLiteral("<i>b</i>");
    // The shorter save replaces the file whole: no tail of the 5000 characters is left.
    SaveClipHtml(paths, text, page, viewer);
    EXPECT_EQ(folder.read(paths.dataFile("clip.html")), QByteArray("<i>b</i>"));
}

TEST_F(ClipFilesTest, PartialAndWholeFileReads)
{
    const QString path = folder.path() + "/saved.txt";
    // Fifty 'あ' and fifty 'a' make 100 characters.
    const QString hundred = QString(50, u'あ') + QString(50, u'a');
    folder.write(path, codec::EncodeTextFile(hundred));
    EXPECT_EQ(ReadSavedTextPart(path, 600), hundred);
    // The limit counts characters, not bytes: 51 gives all fifty 'あ' and one 'a'. A limit past the
    // end gives the whole text, and 0 gives nothing.
    EXPECT_EQ(ReadSavedTextPart(path, 51), QString(50, u'あ') + u'a');
    EXPECT_EQ(ReadSavedTextPart(path, 0), QString());
    EXPECT_EQ(ReadSaveFile(path), hundred);
    // A missing file reads as an empty string.
    EXPECT_EQ(ReadSaveFile(folder.path() + "/missing.txt"), QString());
    const QString emoji = QStringLiteral("😀😀😀x");
    folder.write(path, codec::EncodeTextFile(emoji));
    // A limit of 2 gives one 😀, which takes two QString units, so the count is in UTF-16 units.
    EXPECT_EQ(ReadSavedTextPart(path, 2), QStringLiteral("😀"));
}

TEST(ClipboardCopy, MarkersAreStrippedAndTheUrlListCut)
{
    // Each marker is written with escaped backslashes in the source, so the text holds two
    // backslashes before B, E, {, O and N.
    const QString marked = QStringLiteral(
        "前\\\\B強調\\\\E後 URL\\\\{0001} リンク TagID\\\\{top}\\\\O色\\\\N"
        "\r\n\r\nURLリスト一覧\r\nURLList\\\\{0001:http://a/}\r\n");
    // \\B, \\E, \\O and \\N are removed, \\{ keeps only its brace, and TagID becomes タグ.
    // Everything from the blank lines before the URL list heading onwards is cut. Text with no
    // markers is unchanged.
    EXPECT_EQ(ClipboardPlainText(marked), QStringLiteral("前強調後 URL{0001} リンク タグ{top}色"));
    EXPECT_EQ(ClipboardPlainText(QStringLiteral("plain\r\ntext")), QStringLiteral("plain\r\ntext"));
}

TEST(ClipboardCopy, PutsThePlainFormWithPlatformLineBreaks)
{
    CopyTextToClipboard(QStringLiteral("a\\\\Bb\\\\E\r\nc"));
    QClipboard* clipboard = QGuiApplication::clipboard();
    ASSERT_NE(clipboard, nullptr);
#ifdef Q_OS_WIN
    // On Windows the CRLF stays; elsewhere it becomes a single LF.
    EXPECT_EQ(clipboard->text(), QStringLiteral("ab\r\nc"));
#else
    EXPECT_EQ(clipboard->text(), QStringLiteral("ab\nc"));
#endif
}

// A long text read in a small window: the record keeps the newest page starts it can hold and
// reads back, instead of growing past what the next start takes.
TEST_F(ClipFilesTest, ARecordWithMorePageStartsThanItsCapReadsBackWithTheNewest)
{
    fillRecord();
    // Ten characters repeated 7 × 2^20 times make about 70 Mi characters ending in "1", far more
    // than the record may hold.
    viewer.PageStartList = QStringLiteral("123456789,").repeated(qsizetype(7) << 20) + u'1'; // 70 MiB
    QString text = QStringLiteral("marked");
    SaveClipHtml(paths, text, page, viewer);
    // The record stays within kMaxClipRecordBytes.
    EXPECT_LE(QFileInfo(paths.dataFile("clip.utx")).size(), kMaxClipRecordBytes);
    ViewerState loaded;
    PageRecord loadedPage;
    LoadClipHtml(paths, QStringLiteral("L"), loadedPage, loaded);
    EXPECT_EQ(loadedPage.PageTitle, page.PageTitle);
    // More than 60 Mi characters of starts survive. They are the front of the saved list, cut at a
    // comma, so the newest starts are kept whole.
    EXPECT_GT(loaded.PageStartList.size(), 60 << 20);
    EXPECT_TRUE(viewer.PageStartList.startsWith(loaded.PageStartList + u','));
    // The field after the cut list still reads back: the position is 260.
    EXPECT_EQ(loaded.ReadPosition, 260);
}
