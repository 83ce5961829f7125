// textreader-cli search as a user runs it: the page it names is one that paginate gives.
#include <gtest/gtest.h>

#include "support/CliProcess.h"
#include "support/TempFolder.h"

namespace {

QList<int> Numbers(const QByteArray& out)
{
    QList<int> numbers;
    for (const QByteArray& line : out.split('\n'))
        if (!line.isEmpty())
            numbers << line.split(' ').last().toInt();
    return numbers;
}

} // namespace

TEST(SearchCommand, NamesThePagePaginateGivesForwardsAndBack)
{
    const QString howto = QStringLiteral(TR_SOURCE_DIR "/data/Howto.txt");
    const QList<int> starts = Numbers(RunTextreaderCli({QStringLiteral("paginate"), howto}).out);
    ASSERT_GT(starts.size(), 3);

    // From the second page on, a term the text lacks.
    const CliOutcome page = RunTextreaderCli({QStringLiteral("search"), howto, QStringLiteral("--from"),
                                              QString::number(starts[1]), QStringLiteral("zzz-not-there")});
    EXPECT_EQ(page.exitCode, 1);
    EXPECT_TRUE(QString::fromUtf8(page.out).contains(QStringLiteral("一番下まで")));

    for (const bool backward : {false, true}) {
        // Backwards from the end only what lies before the last page counts.
        QStringList args{QStringLiteral("search"), howto, backward ? QStringLiteral("Ctrl") : QStringLiteral("Esc")};
        if (backward)
            args << QStringLiteral("--backward");
        const CliOutcome found = RunTextreaderCli(args);
        ASSERT_EQ(found.exitCode, 0) << found.errors.toStdString();
        const QList<int> at = Numbers(found.out);
        ASSERT_EQ(at.size(), 2);
        EXPECT_TRUE(starts.contains(at[0]));
        EXPECT_LE(at[0], at[1]);
        const qsizetype next = starts.indexOf(at[0]) + 1;
        if (next < starts.size())
            EXPECT_LT(at[1], starts[next]); // the match lies on that page
    }
    // A start that is no page start, and a missing term, are refused.
    EXPECT_EQ(RunTextreaderCli({QStringLiteral("search"), howto, QStringLiteral("a"), QStringLiteral("--from"),
                                QString::number(starts[1] + 1)}).exitCode, 2);
    EXPECT_EQ(RunTextreaderCli({QStringLiteral("search"), howto}).exitCode, 2);
}

// Chapter headings after three line breaks begin their pages, between long lines with tabs:
// forwards and backwards the search names the page that begins with the heading.
TEST(SearchCommand, AHeadingThatBeginsAPageIsFoundOnThatPage)
{
    TempFolder folder;
    QString text;
    for (int i = 1; i <= 12; ++i)
        text += QStringLiteral("第%1章 見出し\r\n").arg(i)
            + QStringLiteral("本文\tです\ttab\t").repeated(60) + QStringLiteral("\r\n\r\n\r\n");
    const QString file = folder.file(QStringLiteral("chapters.txt"), text.toUtf8());
    const QList<int> starts = Numbers(RunTextreaderCli({QStringLiteral("paginate"), file}).out);
    ASSERT_GT(starts.size(), 12);
    for (const int chapter : {2, 7, 12}) {
        const QString heading = QStringLiteral("第%1章").arg(chapter);
        const int position = int(text.indexOf(heading)) + 1;
        ASSERT_TRUE(starts.contains(position)) << "the heading begins a page";
        const QList<int> forward = Numbers(RunTextreaderCli({QStringLiteral("search"), file, heading}).out);
        EXPECT_EQ(forward, (QList<int>{position, position}));
        const QList<int> backward = Numbers(
            RunTextreaderCli({QStringLiteral("search"), file, heading, QStringLiteral("--backward")}).out);
        if (position < starts.last())
            EXPECT_EQ(backward, (QList<int>{position, position}));
        else // on the last page, the page on screen: nothing before it
            EXPECT_TRUE(backward.isEmpty());
    }
}

TEST(SearchCommand, FindsTermsInTextsOfEveryJapaneseEncodingAndNamesLostBytes)
{
    TempFolder folder;
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {
        // "日本語の本文" in each; the match is the fourth character after "x\r\n" (4 + 3 = 7).
        {"euc.txt", "x\r\n\xC6\xFC\xCB\xDC\xB8\xEC\xA4\xCE\xCB\xDC\xCA\xB8"},
        {"jis.txt", "x\r\n\x1B$BF|K\\8l$NK\\J8\x1B(B"},
        {"utf16.txt", QByteArray("\xFF\xFEx\0\r\0\n\0\xE5\x65\x2C\x67\x9E\x8A\x6E\x30\x2C\x67\x87\x65", 20)},
    };
    for (const auto& f : files) {
        const QString file = folder.file(QString::fromLatin1(f.name), f.bytes);
        const CliOutcome found = RunTextreaderCli({QStringLiteral("search"), file, QStringLiteral("の本文")});
        EXPECT_EQ(found.exitCode, 0) << f.name << found.errors.toStdString();
        EXPECT_EQ(Numbers(found.out).value(1), 7) << f.name;
        EXPECT_FALSE(QString::fromUtf8(found.errors).contains(QChar::ReplacementCharacter)) << f.name;
    }
    const CliOutcome lossy = RunTextreaderCli(
        {QStringLiteral("search"), folder.file(QStringLiteral("bad.txt"), "\x93\xFA\xFF\x96{"), QStringLiteral("本")});
    EXPECT_EQ(lossy.exitCode, 0);
    EXPECT_TRUE(QString::fromUtf8(lossy.errors).contains(QChar::ReplacementCharacter));
}
