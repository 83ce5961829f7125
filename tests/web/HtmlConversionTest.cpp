// Whole conversions, checked character for character against the marked text the viewer and
// the clip files expect.
#include <gtest/gtest.h>

#include <utility>

#include "HtmlConversionTestPrint.h"
#include "support/TempFolder.h"
#include "web/ClipFiles.h"
#include "web/HtmlConversion.h"

namespace {

// Heading that opens the URL list at the end of every converted text; body() cuts the page's own
// lines off at its first occurrence.
const QString kHeading = QStringLiteral("\r\n\r\nURLリスト一覧\r\n");

QString Entry(const char* digits, const QString& target)
{
    return QStringLiteral("URLList\\\\{") + QLatin1String(digits) + u':' + target + QStringLiteral("}\r\n");
}

// Each test starts from a page whose request URL and page URL are the same file in folder d on
// host h, with the host root as base. The link expectations below resolve against these values.
struct HtmlConversionTest : ::testing::Test {
    ViewerState viewer;
    PageRecord page;

    void SetUp() override
    {
        page.PageTitle = QStringLiteral("題");
        page.PageRequestUrl = QStringLiteral("http://h/d/p.html");
        page.PageUrl = QStringLiteral("http://h/d/p.html");
        page.PageBaseUrl = QStringLiteral("http://h/");
    }

    // Conversion works in place: the HTML goes in through viewer.CurrentText and the marked text
    // comes back in the same field. The page record can change too, as when PageUrl is cut back to
    // its folder.
    QString convert(const QString& html)
    {
        viewer.CurrentText = html;
        ConvertHtmlToText(viewer, page);
        return viewer.CurrentText;
    }
    // The page's own lines: what stands between the title line and the URL list.
    QString body(const QString& html)
    {
        const QString text = convert(html);
        // Built after convert(), so it uses the request URL and title as they stand after
        // conversion. The request URL takes link number 0001, so a page's own links start at 0002.
        const QString head = QStringLiteral("URL\\\\{0001} ：(") + page.PageRequestUrl + QStringLiteral(")\r\nタイトル:")
                             + page.PageTitle + QStringLiteral("\r\n");
        EXPECT_TRUE(text.startsWith(head)) << text.toStdString();
        const qsizetype list = text.indexOf(kHeading);
        EXPECT_GE(list, 0);
        // Takes the characters from the end of the head line up to the URL list heading. If either
        // check fails, the slice is not meaningful and only the failure reports count.
        return text.mid(head.size(), list - head.size());
    }
};

TEST_F(HtmlConversionTest, EmptyPageGivesLinkLineTitleNoDataAndTheOneRequestEntry)
{
    page.PageRequestUrl.clear();
    QString stored;
    HtmlConversionHooks hooks;
    // Records what the hook is handed, turning an empty text into a marker so a call with empty
    // text can be told from no call.
    hooks.saveClipHtml = [&](QString& text) { stored = text.isEmpty() ? QStringLiteral("(empty)") : text; };
    viewer.CurrentText.clear();
    ConvertHtmlToText(viewer, page, hooks);
    EXPECT_EQ(stored, QStringLiteral("(empty)"));
    // An empty request address is relative: it resolves to the page's folder.
    EXPECT_EQ(viewer.CurrentText, QStringLiteral("URL\\\\{0001} ：()\r\nタイトル:題\r\nno data.") + kHeading
                                      + Entry("0001", QStringLiteral("http://h/d/")));
    EXPECT_EQ(page.PageUrl, QStringLiteral("http://h/d/"));
}

TEST_F(HtmlConversionTest, BlockTagsBreakLinesAndSourceLineBreaksAreBlanks)
{
    EXPECT_EQ(body("<P>a<BR>b</P>"), QStringLiteral("\r\na\r\nb\r\n"));
    // "\r\n", a lone "\r" and "\t" each become one blank, while a lone "\n" is kept as it is.
    EXPECT_EQ(body("one\r\ntwo\rthree\tfour\nfive"), QStringLiteral("one two three four\nfive"));
    // The source line break becomes a blank, and the anchor is link 0002 because 0001 is the
    // request URL.
    EXPECT_EQ(body("see\r\n<a href=m.html>the manual</a>"),
              QStringLiteral("see URL\\\\{0002} the manual"));
    EXPECT_EQ(body("a<br/>b<br />c<bR>d"), QStringLiteral("a\r\nb\r\nc\r\nd"));
    // A break that the source splits over lines is still a break once they are joined.
    EXPECT_EQ(body("x<B\r\nR>y"), QStringLiteral("x\r\ny"));
    // Each cell is followed by a blank, so "1 2 " ends with one before the row's line break.
    EXPECT_EQ(body("<hr><table><tr><td>1</td><td>2</td></tr></table>"),
              QStringLiteral("\r\n----------------\r\n\r\n\r\n1 2 \r\n"));
    EXPECT_EQ(body("<li>x</li><dd>y</div></blockquote>"), QStringLiteral("\r\nx\r\ny\r\n\r\n"));
}

TEST_F(HtmlConversionTest, TagNamesMatchExactlyInAnyCase)
{
    EXPECT_EQ(body("<string>s</string><strong>t</strong><B class=x>u</b><big>v</big>"),
              QStringLiteral("\\\\Bs\\\\Et\\\\Bu\\\\Ev"));
    // FONT opens with the O mark and closes with the N mark whatever the case, while <fonts>
    // leaves no mark.
    EXPECT_EQ(body("<FONT color=red>g</Font><fonts>h"), QStringLiteral("\\\\Og\\\\Nh"));
    // Neither <pa>, <h4> nor a <p> followed by a line break instead of a blank breaks the line
    // here.
    EXPECT_EQ(body("<pa>q<h4>r<p\nclass=x>s"), QStringLiteral("qrs"));
    // Comments and declarations end at their first ">"; style content stays as text.
    EXPECT_EQ(body("<!-- a > b -->c<style>p{}</style>"), QStringLiteral(" b -->cp{}"));
}

TEST_F(HtmlConversionTest, LinksResolveAgainstBaseAndFolderAndCutThePageUrlBack)
{
    const QString text = convert(
        "<a href=\"/root.html\">R</a><a href=\"rel.html\">L</a><a href=\"./dot\">D</a>"
        "<option value=\"opt.html\">O</option><a name=\"n\">N</a>");
    EXPECT_EQ(page.PageUrl, QStringLiteral("http://h/d/"));
    EXPECT_TRUE(text.contains(QStringLiteral("URL\\\\{0002} RURL\\\\{0003} LURL\\\\{0004} DURL\\\\{0005} O\r\nTagID\\\\{n}N")))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(Entry("0001", "http://h/d/p.html") + Entry("0002", "http://h/root.html")
                              + Entry("0003", "http://h/d/rel.html") + Entry("0004", "http://h/dot")
                              + Entry("0005", "http://h/d/opt.html")));
}

TEST_F(HtmlConversionTest, SecureAndProtocolRelativeLinksStayAbsolute)
{
    page.PageUrl = QStringLiteral("https://s/dir/page.html");
    const QString text = convert("<a href=\"HTTPS://x/1\">1</a><a href=\"//cdn/2\">2</a><a href=\"#top\">3</a>"
                                 "<a href=\"mailto:m@x\">4</a><a href=\"x.cgi?a=1&amp;b=2\">5</a>");
    EXPECT_TRUE(text.endsWith(Entry("0002", "HTTPS://x/1") + Entry("0003", "https://cdn/2") + Entry("0004", "#top")
                              + Entry("0005", "mailto:m@x") + Entry("0006", "https://s/dir/x.cgi?a=1&b=2")))
        << text.toStdString();

    page.PageUrl = QStringLiteral("host/page.html"); // no scheme: the web's
    EXPECT_TRUE(convert("<a href=\"//cdn/x\">").endsWith(Entry("0002", "http://cdn/x")));
    EXPECT_EQ(page.PageUrl, QStringLiteral("host/page.html")); // absolute links leave it whole
}

TEST_F(HtmlConversionTest, WebPagesNeverLinkIntoLocalFilesAndLocalPagesKeepTheirOwn)
{
    // A record whose base and page URL a hostile <base> once pointed at the disk.
    page.PageBaseUrl = QStringLiteral("file:///");
    page.PageUrl = QStringLiteral("FILE:///d/p.html");
    const QString web = convert("<a href=\"/home/u/Save/clip.html\">1</a><a href=\"./x\">2</a>"
                                "<a href=\"rel\">3</a><a href=\"//h2/y\">4</a><a href=\"file:///etc/z\">5</a>");
    EXPECT_TRUE(web.endsWith(Entry("0002", "http://h/home/u/Save/clip.html") + Entry("0003", "http://h/x")
                             + Entry("0004", "http://h/d/rel") + Entry("0005", "http://h2/y")
                             + Entry("0006", "http://h/d/file:///etc/z")))
        << web.toStdString();

    // A local page: its own entry, its links to other files and relative links stay local.
    page.PageRequestUrl = QStringLiteral("file:///home/u/a b.html");
    page.PageUrl = QStringLiteral("file:///home/u/a b.html");
    const QString local = convert("<a href=\"file:///home/u/c.html\">c</a><a href=\"d.html\">d</a>");
    // A local page's own address keeps its blank, and its relative link resolves into the same
    // local folder.
    EXPECT_TRUE(local.endsWith(Entry("0001", "file:///home/u/a b.html") + Entry("0002", "file:///home/u/c.html")
                               + Entry("0003", "file:///home/u/d.html")))
        << local.toStdString();
}

TEST_F(HtmlConversionTest, LinkNumbersKeepTheirLastFourDigits)
{
    QString html;
    // Link i gets number i, because 0001 is the request URL. Only the last four digits are shown,
    // so 9999 stays 9999, 10000 shows as 0000 and 10001 as 0001.
    for (int i = 2; i <= 10001; ++i)
        html += QStringLiteral("<a href=\"http://x/%1\">.").arg(i);
    const QString text = convert(html);
    EXPECT_TRUE(text.contains(QStringLiteral("URL\\\\{9999} .URL\\\\{0000} .URL\\\\{0001} .")));
    EXPECT_TRUE(text.endsWith(Entry("0000", "http://x/10000") + Entry("0001", "http://x/10001")));
}

TEST_F(HtmlConversionTest, ImagesShowAltTextFileNameOrPicture)
{
    // The name shown is the last path part without its extension, cut to six characters:
    // "abcdefghij" gives "abcdef".
    EXPECT_EQ(body("<img src=\"/pics/abcdefghij.png\">"), QStringLiteral("≪abcdef≫"));
    EXPECT_EQ(body("<img>"), QStringLiteral("≪絵≫"));
    // An empty alt gives empty brackets followed by the file name, lowercased and cut: "PicTures"
    // gives "pictur".
    EXPECT_EQ(body("<img alt=\"\" src=\"a/PicTures.gif\">"), QStringLiteral("≪≫≪pictur≫"));
    // The alt text is lowercased, and the NAME attribute adds a TagID marker with its case kept.
    EXPECT_EQ(body("<IMG ALT=\"Big Logo\" NAME=Top>"), QStringLiteral("≪big logo≫TagID\\\\{Top}"));
    EXPECT_EQ(body("<img alt=\"\">"), QStringLiteral("≪≫≪絵≫"));
}

TEST_F(HtmlConversionTest, FramesBecomeLinksNamedByTheirTarget)
{
    // The link text is the last part of the frame name in lowercase angle brackets, "Top/Nav"
    // giving "<nav>". The src is lowercased too, and a frame without src gets only its TagID.
    const QString text = convert("<frame src=\"Left/Menu.HTML\" name=\"Top/Nav\"><frame name=\"bare\">");
    EXPECT_TRUE(text.contains(QStringLiteral("URL\\\\{0002} <nav>TagID\\\\{Top/Nav}TagID\\\\{bare}"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(Entry("0002", "http://h/d/left/menu.html")));
}

TEST_F(HtmlConversionTest, PreformattedTextKeepsBlanksAndBreaks)
{
    // Inside pre, double blanks and the line break survive. Outside it, the double blank stays but
    // "\r\n" becomes one blank.
    EXPECT_EQ(body("<pre>a  b\r\nc</pre>"), QStringLiteral("a  b\r\nc"));
    EXPECT_EQ(body("a  b\r\nc"), QStringLiteral("a  b c"));
    // PRE matches in any case and with attributes, bold marks still apply inside it, and textarea
    // content keeps its blank.
    EXPECT_EQ(body("<PRE class=x><b>x y</b>\r\n</Pre>z<textarea>1 2</textarea>"),
              QStringLiteral("\\\\Bx y\\\\E\r\nz1 2"));
}

TEST_F(HtmlConversionTest, EntitiesAndNbspRuns)
{
    // Six paragraph tags give six breaks. A paragraph holding only a non-breaking space adds
    // nothing between them, and a trailing one after "a" becomes a blank.
    EXPECT_EQ(body("<p>&nbsp;</p><p>&NBSP;</p><p>a&nbsp;</p>"), QStringLiteral("\r\n\r\n\r\n\r\n\r\na \r\n"));
    // Entities are decoded once, so "&amp;lt;" stays "&lt;". "&LT;" and "&Gt;" decode in any case,
    // while "&quot;" is left as is.
    EXPECT_EQ(body("&amp;lt; &LT;b&Gt; &quot;"), QStringLiteral("&lt; <b> &quot;"));
}

TEST_F(HtmlConversionTest, UnclosedScriptAndUnclosedTagKeepTheRestAsTheyShould)
{
    // An unclosed script drops everything after it, tags and text alike.
    EXPECT_EQ(body("a<script>x<p>y"), QStringLiteral("a"));
    // A "<" inside script content does not end the script; everything up to </script> is dropped.
    EXPECT_EQ(body("a<SCRIPT src=x>if (a<b) c();</script>b"), QStringLiteral("ab"));
    // A tag with no closing ">" at the end of the source is kept as plain text.
    EXPECT_EQ(body("x<p>y<z w"), QStringLiteral("x\r\ny<z w"));
}

TEST_F(HtmlConversionTest, ProgressCaptionsAreTenWideNumbers)
{
    page.PageTitle.clear();
    page.PageRequestUrl.clear();
    QStringList captions;
    HtmlConversionHooks hooks;
    hooks.progress.showProgress = [&](const QString& caption) { captions << caption; };
    viewer.CurrentText = QStringLiteral("x");
    ConvertHtmlToText(viewer, page, hooks);
    // "タイトル:<BR>x" is 10 characters; the request line and the cleaned text 29.
    ASSERT_EQ(captions.size(), 2);
    // Both counts are right-aligned in ten characters, so 0 is nine blanks followed by "0".
    EXPECT_EQ(captions[0], QStringLiteral("前処理中…         0/        10"));
    EXPECT_EQ(captions[1], QStringLiteral("処理完了        29/        29"));
    // The final text length is stored as a double, matching the second caption's count.
    EXPECT_EQ(page.PageTextLength, 29.0);
}

TEST_F(HtmlConversionTest, ClipHtmlSaverStoresThePageBeforeConverting)
{
    TempFolder folder;
    const ProgramPaths paths = folder.paths();
    page.PageHtml = QStringLiteral("<p>stored</p>");
    HtmlConversionHooks hooks;
    // The saver writes clip.html in the data folder. The file is checked to hold the page's HTML
    // byte for byte, and the text is still converted afterwards.
    hooks.saveClipHtml = ClipHtmlSaver(paths, page, viewer);
    viewer.CurrentText = page.PageHtml;
    ConvertHtmlToText(viewer, page, hooks);
    EXPECT_EQ(folder.read(paths.dataFile("clip.html")), QByteArray("<p>stored</p>"));
    EXPECT_TRUE(viewer.CurrentText.contains(QStringLiteral("\r\nstored\r\n")));
}

TEST_F(HtmlConversionTest, AQuitWhileItConvertsSavesACompleteText)
{
    // Events run during the conversion; a quit among them saves the current text. It finds
    // the page it was converting from, never an empty or half-built text.
    TempFolder folder;
    const ProgramPaths paths = folder.paths();
    HtmlConversionHooks hooks;
    bool quit = false;
    hooks.progress.showProgress = [&](const QString&) {
        // std::exchange makes only the first progress call save, because every later call finds
        // quit already true.
        if (!std::exchange(quit, true))
            SaveClipText(paths, viewer);
    };
    viewer.CurrentText = QStringLiteral("<p>the page</p>");
    ConvertHtmlToText(viewer, page, hooks);
    // The first progress call already saves, yet clip.txt still holds the source HTML, so the text
    // is not replaced before that call.
    EXPECT_EQ(folder.read(paths.dataFile("clip.txt")), QByteArray("<p>the page</p>"));
    EXPECT_TRUE(viewer.CurrentText.contains(QStringLiteral("\r\nthe page\r\n")));
}

} // namespace
