#pragma once
// What the reader and its fetch server (textreader-fetcher) say to each other over the
// server's standard input and output: one request, a URL and its time limit, then one
// answer, the loaded page. Each message is its length (4 bytes, big-endian) and then that
// many bytes of QDataStream. The reader reads answers bounded, and the server requests:
// a message over its bound ends the conversation.
#include <QByteArray>
#include <QString>
#include <optional>

#include "web/PageFetcher.h"

namespace fetchwire {

struct Request {
    QString url;
    qint32 timeLimitMs = kDefaultFetchTimeLimitMs;
};

// The largest messages taken: a URL far beyond any a browser loads; a page at the character
// bound, as UTF-16, with room for its head, title and addresses.
inline constexpr qsizetype kMaxRequestBytes = 4 * 1024 * 1024;
inline constexpr qsizetype kMaxAnswerBytes = 2 * kMaxPageChars + 64 * 1024 * 1024;

QByteArray EncodeRequest(const Request& request);
std::optional<Request> DecodeRequest(const QByteArray& message);
QByteArray EncodeAnswer(const LoadedPage& page);
std::optional<LoadedPage> DecodeAnswer(const QByteArray& message);

// Bytes as they arrive, cut into whole messages.
class MessageReader {
public:
    explicit MessageReader(qsizetype maxBytes) : maxBytes_(maxBytes) {}
    void Append(const QByteArray& bytes) { buffer_.append(bytes); }
    // The next whole message, taken off the front; nullopt while it has not all come.
    std::optional<QByteArray> Take();
    // A message longer than the bound was announced: nothing more can be read.
    bool Broken() const { return broken_; }

private:
    qsizetype maxBytes_;
    QByteArray buffer_;
    bool broken_ = false;
};

} // namespace fetchwire
