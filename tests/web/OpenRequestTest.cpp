// What the reader is handed to open: texts read and decoded, page files and addresses to the
// browser, and every file that cannot be read refused with its reason.
#include <QDir>
#include <QFile>
#include <QUrl>
#include <gtest/gtest.h>
#include <unistd.h>

#include "support/TempFolder.h"
#include "web/OpenRequest.h"

TEST(OpenRequest, TextsAreReadPagesAndAddressesFetchedAndUnreadableFilesRefused)
{
    TempFolder folder;
    const QString text = folder.file(QStringLiteral("本 1.txt"), "\x93\xFA\x96{\n\xFF");
    const OpenRequest read = ResolveOpenRequest(text);
    EXPECT_EQ(read.kind, OpenRequest::Kind::Text);
    EXPECT_EQ(read.text, QStringLiteral("日本\r\n\uFFFD"));
    EXPECT_TRUE(read.note.startsWith(QStringLiteral("本 1.txt を開きました（Shift_JIS（"))) << qPrintable(read.note);

    // A page file keeps its folder in its address; addresses stay as they were given.
    const QString page = folder.file(QStringLiteral("頁.XHTML"), "<p>x</p>");
    const OpenRequest fetched = ResolveOpenRequest(page);
    EXPECT_EQ(fetched.kind, OpenRequest::Kind::Page);
    EXPECT_EQ(QUrl(fetched.url).toLocalFile(), page);
    EXPECT_TRUE(fetched.url.startsWith(QStringLiteral("file:///")));
    for (const char* address : {"https://example.test/a b", "HTTP://example.test/", "file://host/x.txt"}) {
        const OpenRequest r = ResolveOpenRequest(QString::fromLatin1(address));
        EXPECT_EQ(r.kind, OpenRequest::Kind::Page) << address;
        EXPECT_EQ(r.url, QString::fromLatin1(address));
    }

    // The desktop's file: addresses are their files: a text read, a page fetched as before.
    EXPECT_EQ(ResolveOpenRequest(QUrl::fromLocalFile(text).toString()).text, read.text);
    EXPECT_EQ(ResolveOpenRequest(QUrl::fromLocalFile(page).toString(QUrl::FullyEncoded)).url, fetched.url);

    // Paths are taken against the folder of the start that named them.
    EXPECT_EQ(AbsoluteLocation(QStringLiteral("sub/../a.txt"), QStringLiteral("/home/u")), QStringLiteral("/home/u/a.txt"));
    EXPECT_EQ(AbsoluteLocation(QStringLiteral("https://x.test/"), QStringLiteral("/home/u")), QStringLiteral("https://x.test/"));
    EXPECT_EQ(AbsoluteLocation(QStringLiteral("ftp:x"), QStringLiteral("/h")), QStringLiteral("/h/ftp:x"));

    const QString big = folder.file(QStringLiteral("big.txt"), "");
    {
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.resize(kOpenFileCap + 1)); // sparse: nothing is written
    }
    const struct {
        QString path;
        const char* reason;
    } refused[] = {
        {QDir(folder.path()).filePath(QStringLiteral("無い.txt")), "ファイルがありません。"},
        {folder.path(), "フォルダは開けません。"},
        {QStringLiteral("/dev/zero"), "普通のファイルではありません。"},
        {big, "大きすぎます（上限 256 MB）。"},
        {QDir(folder.path()).filePath(QStringLiteral("missing.html")), "ファイルがありません。"},
    };
    for (const auto& c : refused) {
        const OpenRequest r = ResolveOpenRequest(c.path);
        EXPECT_EQ(r.kind, OpenRequest::Kind::Refused) << qPrintable(c.path);
        EXPECT_TRUE(r.note.endsWith(QStringLiteral(" を開けません: ") + QString::fromUtf8(c.reason))) << qPrintable(r.note);
        EXPECT_TRUE(r.text.isEmpty());
    }
    if (::geteuid() != 0) { // root reads every file
        QFile::setPermissions(text, QFileDevice::WriteOwner);
        EXPECT_TRUE(ResolveOpenRequest(text).note.endsWith(QStringLiteral("読む権限がありません。")));
    }
}
