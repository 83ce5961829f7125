#include "web/ProcessPageFetcher.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <utility>

namespace {

// A server whose input is closed ends by itself; one that does not is killed after this.
constexpr int kShutdownMs = 5000;

} // namespace

ProcessPageFetcher::ProcessPageFetcher(QString program, QStringList arguments)
    : program_(std::move(program)), arguments_(std::move(arguments))
{
}

ProcessPageFetcher::~ProcessPageFetcher() { Stop(Ending::CloseInput); }

bool ProcessPageFetcher::Running() const { return process_ && process_->state() != QProcess::NotRunning; }

bool ProcessPageFetcher::Start(QString& error)
{
    if (Running())
        return true;
    Stop(Ending::Kill);
    answers_ = fetchwire::MessageReader(fetchwire::kMaxAnswerBytes);
    process_ = std::make_unique<QProcess>();
    // The engine's own messages go where the reader's go; the answers come on standard output.
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_->start(program_, arguments_);
    if (process_->waitForStarted(10000))
        return true;
    error = QStringLiteral("ブラウザー部品（%1）を起動できません: %2")
                .arg(QFileInfo(program_).fileName(), process_->errorString());
    process_.reset();
    return false;
}

LoadedPage ProcessPageFetcher::Load(const QString& url)
{
    QString error;
    if (!Start(error)) {
        LoadedPage failed;
        failed.errorText = error;
        return failed;
    }
    process_->write(fetchwire::EncodeRequest({url, timeLimitMs_}));

    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(process_.get(), &QProcess::readyReadStandardOutput, &loop, &QEventLoop::quit);
    QObject::connect(process_.get(), &QProcess::finished, &loop, &QEventLoop::quit);
    deadline.start(timeLimitMs_ + kServerGraceMs);
    for (;;) {
        answers_.Append(process_->readAllStandardOutput());
        if (std::optional<QByteArray> message = answers_.Take()) {
            if (std::optional<LoadedPage> page = fetchwire::DecodeAnswer(*message))
                return std::move(*page);
            return Ended(QStringLiteral("ブラウザー部品の答えが読めません"));
        }
        if (answers_.Broken())
            return Ended(QStringLiteral("ブラウザー部品の答えが大きすぎます"));
        if (!Running())
            return Ended(QStringLiteral("終了コード %1").arg(process_->exitCode()));
        if (!deadline.isActive())
            return Ended(QStringLiteral("ブラウザー部品が答えません"));
        // An exec that returns at once (-1) means the program is ending: stop waiting then.
        if (loop.exec() < 0)
            return Ended(QStringLiteral("プログラムの終了"));
    }
}

void ProcessPageFetcher::Finish(int waitMs)
{
    if (!Running())
        return;
    process_->closeWriteChannel();
    process_->waitForFinished(waitMs);
    Stop(Ending::Kill);
}

// The server is gone or cannot be trusted to answer in step: it is ended, and the next load
// starts a new one.
LoadedPage ProcessPageFetcher::Ended(const QString& why)
{
    Stop(Ending::Kill);
    LoadedPage page;
    page.result = LoadedPage::Result::RendererGone;
    page.errorText = why;
    return page;
}

void ProcessPageFetcher::Stop(Ending how)
{
    if (!process_)
        return;
    if (how == Ending::Kill || process_->state() == QProcess::NotRunning || !QCoreApplication::instance()) {
        process_->kill(); // a killed process is gone at once: the wait is short
        process_->waitForFinished(1000);
        process_.reset();
        return;
    }
    QProcess* process = process_.release();
    process->setParent(QCoreApplication::instance());
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    process->closeWriteChannel();
    QTimer::singleShot(kShutdownMs, process, [process] { process->kill(); });
}
