#include <QApplication>
#include <QDir>
#include <QStringList>

#include "TextReaderApp.h"
#include "WindowPlatform.h"
#include "core/ExitDeadline.h"
#include "viewer/ViewerFonts.h"
#include "web/OpenRequest.h"

int main(int argc, char** argv)
{
    // No shared graphics context here: the browser engine runs in a process of its own
    // (textreader-fetcher), and the first page does not wait for the graphics driver.
    const bool platformChosen = ChooseWindowPlatform();
    QApplication app(argc, argv);
    if (platformChosen) // what the reader starts makes its own choice
        qunsetenv("QT_QPA_PLATFORM");
    // The name desktops file the program's windows and portal shortcuts under.
    QGuiApplication::setDesktopFileName(QStringLiteral("textreader"));
    // Names the user's data folder (used when the program's own folder is not writable).
    QApplication::setApplicationName(QStringLiteral("textreader"));
    // The viewer hides itself (idle time, hotkey) and comes back; the program ends only
    // through the viewer's unload.
    QApplication::setQuitOnLastWindowClosed(false);
    viewerfonts::RegisterSubstitutions();

    TextReaderApp reader(ProgramPaths::ofRunningProgram());
    const QStringList given = app.arguments().mid(1);
    const QString commandLine = given.join(u' ');
    // Anything but the debug switch names files or addresses to open, made absolute here:
    // a reader already running works in a folder of its own.
    QStringList arguments;
    if (commandLine != QLatin1String("/DEBUG"))
        for (const QString& argument : given)
            if (!argument.isEmpty())
                arguments.append(AbsoluteLocation(argument, QDir::currentPath()));
    if (!reader.Start(commandLine, arguments))
        return reader.StartExitCode();
    const int code = app.exec();
    // Everything is saved by now; what the browser engine does at its end must not keep the
    // program alive (an unfinished read of a file), nor deaf to a second SIGTERM.
    EndWithin(std::chrono::seconds(10), code);
    return code;
}
