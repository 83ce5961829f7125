// textreader-fetcher: the reader's fetch server. The reader starts it at its first fetch and
// ends it when it has been idle a while (web/ProcessPageFetcher); it holds the browser engine,
// loads the pages the reader asks for, and answers with what each document holds.
//   textreader-fetcher [--storage FOLDER]
// FOLDER keeps the engine's profile and cache; without it nothing is kept on disk.
#include <QGuiApplication>
#include <QLoggingCategory>
#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

#include "core/ExitDeadline.h"
#include "web/engine/EngineEntry.h"
#include "web/engine/EngineSanitizerOptions.h"
#include "web/engine/WebEnginePageFetcher.h"
#include "web/server/FetchServer.h"

namespace {

EngineOptions ReadOptions(const QStringList& args)
{
    EngineOptions options;
    const qsizetype at = args.indexOf(QStringLiteral("--storage"));
    if (at >= 0 && at + 1 < args.size())
        options.storagePath = args[at + 1];
    return options;
}

} // namespace

int main(int argc, char** argv)
{
    // Answers go out on what standard output was; anything else written there (the engine's
    // own prints) goes to standard error instead of into an answer.
    const int answerFd = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    ::dup2(STDERR_FILENO, STDOUT_FILENO);
    // A reader that ends without a word ends its server too.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    std::signal(SIGPIPE, SIG_IGN);
    // Pages are only read, never shown.
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    PrepareEngineEnvironment();
    QGuiApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false\nqt.webenginecontext.debug=false"));
    int code = 0;
    {
        WebEnginePageFetcher fetcher(ReadOptions(app.arguments()));
        FetchServer server(fetcher, STDIN_FILENO, answerFd);
        code = QGuiApplication::exec();
    }
    // The engine's own end must not keep the process for good.
    EndWithin(std::chrono::seconds(5), code);
    return code;
}
