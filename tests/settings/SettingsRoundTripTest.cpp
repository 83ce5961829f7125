// What the reader writes to Setting.ini it reads again at the next start, however long the
// text it was reading and however small its window.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "settings/FavoriteSettings.h"
#include "settings/FormDataSettings.h"
#include "settings/IniStore.h"
#include "settings/TextFindSettings.h"
#include "state/ViewerState.h"
#include "support/TempFolder.h"

namespace {

struct SettingsRoundTrip : ::testing::Test {
    TempFolder folder;
    ProgramPaths paths = folder.paths();
    QString path() const { return folder.saveFile(QStringLiteral("Setting.ini")); }

    void save(IniStore& ini, const ViewerState& viewer, const RecentTerms& terms, const QString& favourite)
    {
        IniStore::Batch batch(ini);
        SaveFormDataSettings(ini, FormGeometry{10, 20, 3000, 2000}, viewer);
        SaveTextFindSettings(ini, terms);
        SaveFavoriteSettings(ini, favourite);
    }
};

// Page starts of a 256 MB text read in a small window, newest first: twice what the file holds.
QString LongPageStartList() { return QStringLiteral("268000000,").repeated(800000) + u'1'; }

} // namespace

TEST_F(SettingsRoundTrip, TheLargestStateComesBackWithTheNewestPageStartsAndEverythingElseWhole)
{
    ViewerState viewer;
    viewer.PageStartList = LongPageStartList();
    viewer.ReadPosition = 268000001;
    RecentTerms terms{QString(300, u'検'), {}};
    for (int i = 0; i < 10; ++i)
        terms.list << QString(2000, QChar(u'あ' + i));
    const QString favourite(56, u'本');
    IniStore ini(paths);
    save(ini, viewer, terms, favourite);
    ASSERT_TRUE(ini.LastSaveResult().ok) << ini.LastSaveResult().reason.toStdString();
    EXPECT_LE(QFileInfo(path()).size(), IniStore::kMaxFileBytes);

    IniStore again(paths);
    ViewerState loaded;
    FormGeometry window;
    LoadFormDataSettings(again, window, loaded);
    RecentTerms loadedTerms;
    LoadTextFindSettings(again, loadedTerms);
    EXPECT_FALSE(again.TakeNotice());
    EXPECT_EQ(window.Width, 3000);
    EXPECT_EQ(loaded.ReadPosition, 268000001);
    EXPECT_GT(loaded.PageStartList.size(), 100000);
    EXPECT_TRUE(viewer.PageStartList.startsWith(loaded.PageStartList + u',')); // the oldest starts went
    EXPECT_EQ(loadedTerms.text, terms.text);
    EXPECT_EQ(loadedTerms.list, terms.list);
    EXPECT_EQ(LoadFavoriteSettings(again), favourite);

    // Values nothing can shorten that would outgrow the file: the save is refused and says so,
    // and the file read before stays as it was.
    const QByteArray before = folder.read(path());
    terms.list[0] = QString(5 << 20, u'x');
    save(again, viewer, terms, favourite);
    EXPECT_FALSE(again.LastSaveResult().ok);
    EXPECT_FALSE(again.LastSaveResult().reason.isEmpty());
    EXPECT_EQ(folder.read(path()), before);
}
