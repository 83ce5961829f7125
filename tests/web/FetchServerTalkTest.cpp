// The reader's side of the fetch server: messages survive the trip whole and bounded, and a
// server that ends, answers nonsense or cannot start costs one failed load, never the reader.
#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

#include "support/TempFolder.h"
#include "web/FetchWire.h"
#include "web/ProcessPageFetcher.h"

using fetchwire::MessageReader;

TEST(FetchWire, MessagesRoundTripWholeAndAreCutWhereverTheyArrive)
{
    LoadedPage page;
    page.result = LoadedPage::Result::TimedOut;
    page.httpStatus = 404;
    page.hasBody = true;
    page.bodyHtml = QStringLiteral("<p>本文 \u0000 and more</p>");
    page.title = QStringLiteral("題");
    page.documentUrl = QStringLiteral("http://h/p.html");
    page.headHtml = QStringLiteral("<base href=x>");
    page.contentType = QStringLiteral("text/html");
    const QByteArray answer = fetchwire::EncodeAnswer(page);
    const QByteArray request = fetchwire::EncodeRequest({QStringLiteral("http://h/日本"), 1234});

    // Two messages arriving a byte at a time come out whole, in order, once each.
    MessageReader reader(fetchwire::kMaxAnswerBytes);
    std::vector<QByteArray> taken;
    for (const char byte : answer + request) {
        reader.Append(QByteArray(1, byte));
        while (std::optional<QByteArray> m = reader.Take())
            taken.push_back(*m);
    }
    ASSERT_EQ(taken.size(), 2u);
    const std::optional<LoadedPage> back = fetchwire::DecodeAnswer(taken[0]);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->result, page.result);
    EXPECT_EQ(back->httpStatus, 404);
    EXPECT_EQ(back->bodyHtml, page.bodyHtml);
    EXPECT_EQ(back->title, page.title);
    EXPECT_EQ(back->headHtml, page.headHtml);
    EXPECT_EQ(back->contentType, page.contentType);
    const std::optional<fetchwire::Request> asked = fetchwire::DecodeRequest(taken[1]);
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->url, QStringLiteral("http://h/日本"));
    EXPECT_EQ(asked->timeLimitMs, 1234);

    // One kind is not read as the other, a message cut short or with bytes after it is not
    // read at all, and neither is a result the reader does not know.
    EXPECT_FALSE(fetchwire::DecodeRequest(taken[0]));
    EXPECT_FALSE(fetchwire::DecodeAnswer(taken[1]));
    EXPECT_FALSE(fetchwire::DecodeAnswer(taken[0].chopped(1)));
    EXPECT_FALSE(fetchwire::DecodeAnswer(taken[0] + 'x'));
    QByteArray unknown = taken[0];
    qToBigEndian(qint32(99), unknown.data() + 4);
    EXPECT_FALSE(fetchwire::DecodeAnswer(unknown));
}

TEST(FetchWire, AnAnnouncedLengthPastTheBoundBreaksTheReader)
{
    MessageReader reader(16);
    QByteArray length(4, Qt::Uninitialized);
    qToBigEndian(quint32(17), length.data());
    reader.Append(length);
    EXPECT_FALSE(reader.Take());
    EXPECT_TRUE(reader.Broken());
    reader.Append(QByteArray(40, 'x'));
    EXPECT_FALSE(reader.Take()) << "nothing is read after a broken message";
}

namespace {

// A stand-in server: a shell script given as the program's command line.
ProcessPageFetcher ScriptServer(const QString& script) { return {QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script}}; }

} // namespace

TEST(ProcessPageFetcher, AServerThatEndsOrTalksNonsenseFailsOneLoadAndTheNextStartsAnew)
{
    TempFolder folder;
    const QString starts = folder.path() + QStringLiteral("/starts");
    // Counts its starts, reads a little of the request and ends with status 3.
    ProcessPageFetcher ending = ScriptServer(QStringLiteral("echo x >>'%1'; head -c 4 >/dev/null; exit 3").arg(starts));
    LoadedPage first = ending.Load(QStringLiteral("http://h/"));
    EXPECT_EQ(first.result, LoadedPage::Result::RendererGone);
    EXPECT_EQ(first.errorText, QStringLiteral("終了コード 3"));
    EXPECT_FALSE(first.hasBody);
    EXPECT_EQ(ending.Load(QStringLiteral("http://h/")).result, LoadedPage::Result::RendererGone);
    QFile counted(starts);
    ASSERT_TRUE(counted.open(QIODevice::ReadOnly));
    EXPECT_EQ(counted.readAll(), QByteArray("x\nx\n"));

    // A server that announces an answer past the bound is not read into memory: it is ended.
    ProcessPageFetcher huge = ScriptServer(QStringLiteral("printf '\\377\\377\\377\\377'; exec sleep 30"));
    const LoadedPage tooBig = huge.Load(QStringLiteral("http://h/"));
    EXPECT_EQ(tooBig.result, LoadedPage::Result::RendererGone);
    EXPECT_EQ(tooBig.errorText, QStringLiteral("ブラウザー部品の答えが大きすぎます"));

    // A whole message that is no answer.
    ProcessPageFetcher garbage = ScriptServer(QStringLiteral("printf '\\0\\0\\0\\3abc'; exec sleep 30"));
    EXPECT_EQ(garbage.Load(QStringLiteral("http://h/")).errorText, QStringLiteral("ブラウザー部品の答えが読めません"));
}

TEST(ProcessPageFetcher, AMissingServerIsNamedInJapanese)
{
    ProcessPageFetcher missing(QStringLiteral("/nonexistent/textreader-fetcher"), {});
    QString error;
    EXPECT_FALSE(missing.Start(error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("ブラウザー部品（textreader-fetcher）を起動できません"))) << error.toStdString();
    const LoadedPage page = missing.Load(QStringLiteral("http://h/"));
    EXPECT_EQ(page.result, LoadedPage::Result::Failed);
    EXPECT_EQ(page.errorText, error);
}
