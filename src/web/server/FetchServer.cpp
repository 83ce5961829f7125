/*
 * Answers page requests one at a time. Bytes read from the request descriptor go into a message
 * reader. Each complete message is decoded, loaded with the fetcher under the time limit it
 * carries, and its encoded answer is written to the answer descriptor. The event loop ends with 0
 * when input ends, 2 when a message is broken or undecodable, and 1 when an answer cannot be
 * written.
 */
#include "web/server/FetchServer.h"

#include <QCoreApplication>
#include <cerrno>
#include <unistd.h>

#include "core/WriteAll.h"
#include "web/PageFetcher.h"

FetchServer::FetchServer(PageFetcher& fetcher, int requestFd, int answerFd)
    : fetcher_(fetcher), requestFd_(requestFd), answerFd_(answerFd),
      notifier_(requestFd, QSocketNotifier::Read)
{
    connect(&notifier_, &QSocketNotifier::activated, this, [this] { ReadRequests(); });
}

void FetchServer::ReadRequests()
{
    char chunk[64 * 1024];
    const ssize_t n = ::read(requestFd_, chunk, sizeof chunk);
    // An interrupted read, or a non-blocking read with nothing ready, just waits for the
    // notifier's next activation.
    if (n < 0 && (errno == EINTR || errno == EAGAIN))
        return;
    if (n <= 0)
        return Finish(0);
    requests_.Append(QByteArray(chunk, qsizetype(n)));
    // A load runs events: the next request is not read before this one is answered.
    notifier_.setEnabled(false);
    while (std::optional<QByteArray> message = requests_.Take())
        Answer(*message);
    if (requests_.Broken())
        return Finish(2);
    notifier_.setEnabled(true);
}

void FetchServer::Answer(const QByteArray& message)
{
    const std::optional<fetchwire::Request> request = fetchwire::DecodeRequest(message);
    if (!request)
        return Finish(2);
    fetcher_.SetTimeLimit(request->timeLimitMs);
    // The time limit is set before each load, so every request runs under its own limit.
    if (!WriteAll(answerFd_, fetchwire::EncodeAnswer(fetcher_.Load(request->url))))
        Finish(1);
}

void FetchServer::Finish(int code)
{
    notifier_.setEnabled(false);
    QCoreApplication::exit(code);
}
