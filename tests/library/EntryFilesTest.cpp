// The library's files on disk: never written through a link, never left half changed.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "core/FileStore.h"
#include "library/SavedTextLibrary.h"
#include "support/TempFolder.h"

namespace {

const QStringList kExts = {QStringLiteral(".txt"), QStringLiteral(".html"), QStringLiteral(".utx")};

struct EntryFiles : ::testing::Test {
    TempFolder folder;
    ProgramPaths paths = folder.paths();
    QString clip() const { return LibraryFolder(paths); }

    // Clip files that all carry one mark, so an entry mixing two saves shows.
    void document(char mark, qsizetype size = 16)
    {
        for (const QString& ext : kExts)
            filestore::ReplaceFile(paths.dataFile(QStringLiteral("clip") + ext), QByteArray(size, mark));
    }
    QByteArray entry(const QString& name, const QString& ext) const { return folder.read(clip() + name + ext); }
    QStringList leftovers() const
    {
        return QDir(clip()).entryList({QStringLiteral("*.part"), QStringLiteral("*.new")}, QDir::Files | QDir::System);
    }
};

} // namespace

TEST_F(EntryFiles, ALinkWhereAnEntryFileBelongsIsRefusedAndWhatItPointsToKeepsItsBytes)
{
    const QString victim = folder.file(QStringLiteral("victim"), "keep me");
    document('n');
    ASSERT_TRUE(SaveToLibrary(paths, QStringLiteral("a")).ok);
    for (const QString& ext : kExts) {
        const QString link = clip() + QStringLiteral("v") + ext;
        ASSERT_TRUE(QFile::link(victim, link));
        const LibraryResult saved = SaveToLibrary(paths, QStringLiteral("v")); // as the macro saves too
        EXPECT_FALSE(saved.ok) << ext.toStdString();
        EXPECT_TRUE(saved.message.contains(QStringLiteral("リンク"))) << saved.message.toStdString();
        EXPECT_FALSE(RenameInLibrary(paths, QStringLiteral("a"), QStringLiteral("v")).ok);
        QFile::remove(link);
    }
    EXPECT_EQ(folder.read(victim), QByteArray("keep me"));
    EXPECT_EQ(FillLibraryList(paths), QStringList{QStringLiteral("a")});
    EXPECT_EQ(entry(QStringLiteral("a"), QStringLiteral(".utx")), QByteArray(16, 'n'));
    EXPECT_EQ(leftovers(), QStringList());
}

TEST_F(EntryFiles, RenamingFromAnEntryWithoutPageFilesDoesNotAdoptWhatADeletedEntryLeft)
{
    document('o');
    SaveToLibrary(paths, QStringLiteral("old"));
    DeleteFromLibrary(paths, QStringLiteral("old")); // old.html and old.utx stay
    document('t');
    SaveToLibrary(paths, QStringLiteral("t"));
    QFile::remove(clip() + QStringLiteral("t.html"));
    ASSERT_TRUE(RenameInLibrary(paths, QStringLiteral("t"), QStringLiteral("old")).ok);
    EXPECT_EQ(entry(QStringLiteral("old"), QStringLiteral(".html")), QByteArray());
    EXPECT_EQ(entry(QStringLiteral("old"), QStringLiteral(".utx")), QByteArray(16, 't'));
    EXPECT_FALSE(QFileInfo::exists(clip() + QStringLiteral("t.utx")));
}

// A child saves and renames one entry over and over until it is killed; every time, the next
// listing shows exactly one entry with all three files from the same save.
TEST_F(EntryFiles, AnEntryIsWholeAfterASaveOrRenameIsKilledMidway)
{
    const QStringList names = {QStringLiteral("e"), QStringLiteral("f")};
    document('a');
    ASSERT_TRUE(SaveToLibrary(paths, names[0]).ok);
    for (int round = 0; round < 12; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            document(char('b' + round), qsizetype(1) << 20); // unlike what the entry holds
            for (bool told = false;; told = true) {
                const int at = LibraryEntryExists(paths, names[0]) ? 0 : 1;
                SaveToLibrary(paths, names[at]);
                RenameInLibrary(paths, names[at], names[1 - at]);
                if (!told && ::write(ready[1], "r", 1) != 1)
                    ::_exit(1);
            }
        }
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1); // the child is in its loop
        ::close(ready[0]);
        ::close(ready[1]);
        ::usleep(useconds_t(round * 1500)); // a different moment of the loop each round
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);

        const QStringList listed = FillLibraryList(paths);
        ASSERT_EQ(listed.size(), 1) << round;
        const QByteArray text = entry(listed[0], kExts[0]);
        ASSERT_FALSE(text.isEmpty()) << round;
        for (const QString& ext : kExts)
            EXPECT_EQ(entry(listed[0], ext), text) << round << ext.toStdString();
        EXPECT_EQ(leftovers(), QStringList()) << round;
    }
}
