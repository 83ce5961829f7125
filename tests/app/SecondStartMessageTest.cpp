// The second start's message box stays in sight above a viewer that comes forward after it.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include "core/ui/MessageBoxPrompter.h"

TEST(SecondStartMessage, TheBoxComesBackAboveAViewerThatComesForwardAfterIt)
{
    QWidget viewer(nullptr, Qt::WindowStaysOnTopHint);
    bool onTop = false;
    bool aboveViewer = false;
    QTimer user;
    int tick = 0;
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (++tick == 1) { // the other copy's viewer comes back and takes the keys
            onTop = box->windowFlags() & Qt::WindowStaysOnTopHint;
            viewer.show();
            viewer.activateWindow();
        } else if (tick == 20) {
            aboveViewer = QApplication::activeWindow() == box;
            box->accept();
        }
    });
    user.start(50);
    MessageBoxPrompter().informAbove(QStringLiteral("既に起動されています。"), QStringLiteral("テキストリーダ"));
    EXPECT_TRUE(onTop);
    EXPECT_TRUE(aboveViewer) << "the box stayed behind the viewer";
}
