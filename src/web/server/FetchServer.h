#pragma once
// The fetch server's side of the conversation: requests come on one descriptor, each is
// loaded with the fetcher, and its answer goes out on another. The end of the requests (the
// reader closed them or ended) ends the event loop; so does a request that cannot be read.
#include <QObject>
#include <QSocketNotifier>

#include "web/FetchWire.h"

class PageFetcher;

class FetchServer final : public QObject {
public:
    FetchServer(PageFetcher& fetcher, int requestFd, int answerFd);

private:
    void ReadRequests();
    void Answer(const QByteArray& message);
    void Finish(int code);

    PageFetcher& fetcher_;
    int requestFd_;
    int answerFd_;
    QSocketNotifier notifier_;
    fetchwire::MessageReader requests_{fetchwire::kMaxRequestBytes};
};
