#pragma once
// The page fetcher as the reader uses it: the browser engine runs in a process of its own,
// the fetch server (textreader-fetcher beside the executable), which this fetcher starts and
// asks one page at a time. Letting the fetcher go ends that process and with it every
// process of the engine, so the reader holds nothing of the engine while idle: loaded into
// the reader itself, the engine's libraries and heap would stay for the rest of the run.
//
// Ownership: the fetcher owns its QProcess while it lives. When it lets a working server go,
// it closes the server's input and hands the process to the application (its parent becomes
// qApp), which deletes it once it has ended, or killed it a few seconds later; so the reader
// never waits for the engine's shutdown. A failed server is killed and deleted at once.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>

#include "web/FetchWire.h"
#include "web/PageFetcher.h"

class ProcessPageFetcher final : public PageFetcher {
public:
    // program: the fetch server; arguments: its command line (the storage folder).
    ProcessPageFetcher(QString program, QStringList arguments);
    ~ProcessPageFetcher() override;

    // Starts the server, so that its engine is up when the first page is asked for; false,
    // with the reason in Japanese, when it cannot run at all.
    bool Start(QString& error);
    LoadedPage Load(const QString& url) override;
    // The program's end: the server gets up to waitMs to end by itself (the engine writes its
    // profile then), and is killed after.
    void Finish(int waitMs);
    void SetTimeLimit(int milliseconds) override { timeLimitMs_ = milliseconds; }
    int TimeLimit() const override { return timeLimitMs_; }

    // How long the server may take beyond the time limit (its engine's start, the read).
    static constexpr int kServerGraceMs = 20000;

private:
    bool Running() const;
    LoadedPage Ended(const QString& why);
    // A server that is let go ends by itself once its input is closed; one that failed is
    // killed at once.
    enum class Ending { CloseInput, Kill };
    void Stop(Ending how);

    QString program_;
    QStringList arguments_;
    std::unique_ptr<QProcess> process_;
    fetchwire::MessageReader answers_{fetchwire::kMaxAnswerBytes};
    int timeLimitMs_ = kDefaultFetchTimeLimitMs;
};
