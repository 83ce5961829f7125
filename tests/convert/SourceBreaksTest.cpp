// The source's line ends and tabs: a blank between words, nothing inside Japanese text or
// inside tags, and XHTML line breaks written as line breaks.
#include <gtest/gtest.h>

#include <QStringList>
#include <random>

#include "Utf16TestText.h"
#include "convert/SourceBreaks.h"

namespace {

QString Collapsed(const QString& html)
{
    std::u16string text = U(html);
    CollapseSourceBreaks(text);
    return Q(text);
}

QString WithoutBlanks(QString text) { return text.remove(u' '); }

// The rules before line ends became blanks: every line end and tab goes, and a line-break tag
// that ends the text written so far becomes CR LF.
QString JoinedLines(const QString& html)
{
    QString out;
    for (qsizetype i = 0; i < html.size(); ++i) {
        const QChar c = html[i];
        if (c == u'\r' || c == u'\t') {
            i += c == u'\r' && i + 1 < html.size() && html[i + 1] == u'\n';
            continue;
        }
        if (c == QChar(0x0F) && i + 1 < html.size() && html[i + 1] == QChar(0x14)) {
            ++i;
            continue;
        }
        out += c;
        if (c != u'>')
            continue;
        qsizetype at = out.size() - 1;
        if (out.endsWith(u"/>")) {
            for (at -= 1; at > 0 && out[at - 1] == u' ';)
                --at;
        }
        if (at >= 3 && out.mid(at - 3, 3).compare(u"<br", Qt::CaseInsensitive) == 0)
            out = out.left(at - 3) + QStringLiteral("\r\n");
    }
    return out;
}

TEST(SourceBreaksTest, EnglishWordsKeepOneBlankAcrossLineEnds)
{
    EXPECT_EQ(Collapsed("one\r\ntwo\rthree\tfour\nfive"), QStringLiteral("one two three four\nfive"));
    EXPECT_EQ(Collapsed("exception\r\n\t\twhen"), QStringLiteral("exception when")); // one run, one blank
    // Links, bold, font and spans are looked through; their markers carry no blank of their own.
    EXPECT_EQ(Collapsed("see\r\n<a href=x>the manual</a>\r\n<b>now</b>"),
              QStringLiteral("see <a href=x>the manual</a> <b>now</b>"));
    EXPECT_EQ(Collapsed("I.e.,<span>\r\n</span><font color=red>different"),
              QStringLiteral("I.e.,<span> </span><font color=red>different"));
    // No second blank beside a blank, an &nbsp;, a line break or the ends of the text.
    EXPECT_EQ(Collapsed("\r\na \r\nb\r\n c&NBSP;\r\nd\r\n&nbsp;e\r\n"), QStringLiteral("a b c&NBSP;d&nbsp;e"));
    // Tags that end a line count as a line break, so a blank line is never one blank.
    EXPECT_EQ(Collapsed("a\r\n<p>\r\nb\r\n</p>\r\n<br>\r\n</td>\r\nc\r\n<hr>"),
              QStringLiteral("a<p>b</p>\r\n</td>c<hr>"));
    // An image writes text of its own: the blank stays.
    EXPECT_EQ(Collapsed("a\r\n<img src=x.png>"), QStringLiteral("a <img src=x.png>"));
}

TEST(SourceBreaksTest, EastAsianTextRunsOnWithoutBlank)
{
    EXPECT_EQ(Collapsed("日本語の\r\n文章です。\r\n<b>カタカナ</b>\r\nｶﾀｶﾅ\r\n（全角）"),
              QStringLiteral("日本語の文章です。<b>カタカナ</b>ｶﾀｶﾅ（全角）"));
    // Characters beyond the basic plane, and the symbols Japanese text uses between its words.
    EXPECT_EQ(Collapsed("\U0002000B\r\n\U0002000B\r\n※注意\r\n→次へ\r\n①"),
              QStringLiteral("\U0002000B\U0002000B※注意→次へ①"));
    // Between Japanese and a Latin word the line end is a blank, as in Korean text.
    EXPECT_EQ(Collapsed("漢字\r\nLatin\r\n한국어\r\n말"), QStringLiteral("漢字 Latin 한국어 말"));
}

TEST(SourceBreaksTest, TagsKeepTheirLineEndsOutAndXhtmlBreaksCount)
{
    EXPECT_EQ(Collapsed("<a\r\nhref=\"x\"\tname=n>a</a>"), QStringLiteral("<ahref=\"x\"name=n>a</a>"));
    EXPECT_EQ(Collapsed("a<br/>b<BR />c<bR>d<br   />e<br clear=all>f<brx/>"),
              QStringLiteral("a\r\nb\r\nc\r\nd\r\ne<br clear=all>f<brx/>"));
    // A break the source splits over lines is still a break once they are joined, and a break
    // inside a tag leaves the tag going on to the next ">".
    EXPECT_EQ(Collapsed("x<B\r\nR>y<a <br>\r\n>z"), QStringLiteral("x\r\ny<a \r\n>z"));
    // A "<" that no ">" follows is text, and so are the line ends after it.
    EXPECT_EQ(Collapsed("a>b\r\n<c\r\nd"), QStringLiteral("a>b <c d"));
    // A Japanese book in XHTML: ruby, and a <br /> after every paragraph.
    EXPECT_EQ(Collapsed("<p>漢<ruby>字<rt>じ</rt></ruby>を\r\n読む。<br />\r\n次の行</p>"),
              QStringLiteral("<p>漢<ruby>字<rt>じ</rt></ruby>を読む。\r\n次の行</p>"));
}

TEST(SourceBreaksTest, OnlyBlanksAreAddedToWhatJoiningLinesGave)
{
    const QStringList pieces{"<p>", "</p>", "<a href=x>", "</a>", "<br />", "<BR>", "<b", "r>", "/>", "<", ">",
                             " ", "\r\n", "\r", "\n", "\t", "\x0F\x14", "\x0F", "ab", "字", "&nbsp;", "<img>"};
    std::mt19937 random(20261212);
    for (int round = 0; round < 3000; ++round) {
        QString html;
        const int count = int(random() % 30);
        for (int i = 0; i < count; ++i)
            html += pieces[qsizetype(random() % pieces.size())];
        const QString collapsed = Collapsed(html);
        ASSERT_EQ(WithoutBlanks(collapsed), WithoutBlanks(JoinedLines(html))) << "input: " << html.toStdString();
        ASSERT_LE(collapsed.size(), html.size());
        ASSERT_EQ(collapsed.count(QStringLiteral("  ")), JoinedLines(html).count(QStringLiteral("  ")));
    }
}

} // namespace
