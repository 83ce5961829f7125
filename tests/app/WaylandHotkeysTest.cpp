// The reader in a Wayland session, its hotkeys through a stand-in desktop portal on a
// private session bus: the five slots with actions are bound at start-up, the desktop's
// Alt+Down turns the viewer's page, the hotkey dialog shows the key the desktop chose, and
// when the user declines the binding that the dialog's OK asks for, the status line says so.
#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

#include "TextReaderApp.h"
#include "settings/ui/Form4.h"
#include "support/StandInPortal.h"
#include "support/TempFolder.h"
#include "viewer/ui/Form1.h"

TEST(WaylandSession, PortalHotkeysTurnThePageAndADeclinedRebindIsReported)
{
    StandInPortal portal;
    ASSERT_TRUE(portal.Running());
    // The session bus of this process is the private one (this test runs in a process of its own).
    qputenv("DBUS_SESSION_BUS_ADDRESS", portal.Address().toUtf8());
    qputenv("WAYLAND_DISPLAY", "wayland-stand-in");
    TempFolder folder;
    const ProgramPaths paths = folder.paths(false);
    QDir().mkpath(paths.dataFile(QString()));
    QFile clip(paths.dataFile(QStringLiteral("clip.txt")));
    ASSERT_TRUE(clip.open(QIODevice::WriteOnly));
    for (int i = 1; i <= 400; ++i)
        clip.write(QByteArray("line ") + QByteArray::number(i) + " of a text long enough for many pages\r\n");
    clip.close();

    portal.Assign(QStringLiteral("hotkey257"), QStringLiteral("Ctrl+Alt+K")); // the desktop's own choice
    TextReaderApp app(paths);
    ASSERT_TRUE(app.Start(QString()));
    Form1& viewer = app.Viewer();
    QTRY_VERIFY_WITH_TIMEOUT(app.Hotkeys().Registered(258), 10000);
    EXPECT_EQ(portal.LastBind().size(), 5);
    EXPECT_TRUE(viewer.Page().StatusMessage.isEmpty()) << viewer.Page().StatusMessage.toStdString();

    QTRY_VERIFY_WITH_TIMEOUT(!viewer.TimerEnabled(1), 10000); // the first page is typed out
    const int32_t firstPageEnd = viewer.Viewer().ReadPosition;
    portal.Activate(QStringLiteral("hotkey258"));
    QTRY_VERIFY_WITH_TIMEOUT(viewer.Viewer().PageStartList.count(u',') == 1, 5000);
    EXPECT_EQ(viewer.Viewer().PageStartList.section(u',', 0, 0).toInt(), firstPageEnd);

    portal.AnswerBindsWith(1);
    Form4& dialog = app.Form4Dialog();
    dialog.ShowForm();
    QTRY_VERIFY_WITH_TIMEOUT(!app.Hotkeys().Registered(258), 5000);
    EXPECT_TRUE(dialog.RowText(1).startsWith(QStringLiteral("Ctrl+Alt+K"))) << dialog.RowText(1).toStdString();
    dialog.Command1_Click(0);
    QTRY_COMPARE_WITH_TIMEOUT(viewer.Page().StatusMessage, QStringLiteral("ホットキーはデスクトップで許可されませんでした"),
                              5000);
    EXPECT_EQ(portal.SessionsCreated(), 2);
    viewer.Form_Unload();
}
