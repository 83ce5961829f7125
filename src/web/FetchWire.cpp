/*
 * Turns fetch requests and answers into length-prefixed QDataStream messages and back, and cuts an
 * incoming byte stream into those messages. Each encoder writes a tag, then the fields in a fixed
 * order, and Framed puts the body's length in front. MessageReader::Take strips that length, so
 * the decoders get the body alone. ReadWhole checks the tag first and rejects a body that is
 * short, damaged or has bytes left over. Both sides must set the same stream version and read the
 * fields in the order they were written.
 */
#include "web/FetchWire.h"

#include <QDataStream>
#include <QIODevice>
#include <QtEndian>

namespace fetchwire {

namespace {

constexpr quint32 kRequestTag = 0x54524651; // "TRFQ"
constexpr quint32 kAnswerTag = 0x54524641;  // "TRFA"
constexpr int kLengthBytes = 4;

// The prefix counts the body only, not its own 4 bytes: a 10-byte body becomes 14 bytes, starting
// 00 00 00 0A.
QByteArray Framed(const QByteArray& body)
{
    QByteArray message(kLengthBytes, Qt::Uninitialized);
    qToBigEndian(quint32(body.size()), message.data());
    return message + body;
}

// A stream over one message that says whether all of it was read, and read well.
template <typename Fill>
bool ReadWhole(const QByteArray& message, quint32 tag, Fill fill)
{
    QDataStream in(message);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 seen = 0;
    in >> seen;
    // A wrong tag stops here, before any field is read.
    if (seen != tag)
        return false;
    fill(in);
    // atEnd turns away a body with trailing bytes, even when every field read well.
    return in.status() == QDataStream::Ok && in.atEnd();
}

} // namespace

QByteArray EncodeRequest(const Request& request)
{
    QByteArray body;
    QDataStream out(&body, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << kRequestTag << request.url << request.timeLimitMs;
    return Framed(body);
}

std::optional<Request> DecodeRequest(const QByteArray& message)
{
    Request r;
    // A time limit of zero or less is refused even when the message itself is well formed.
    if (!ReadWhole(message, kRequestTag, [&](QDataStream& in) { in >> r.url >> r.timeLimitMs; }) || r.timeLimitMs <= 0)
        return std::nullopt;
    return r;
}

QByteArray EncodeAnswer(const LoadedPage& p)
{
    QByteArray body;
    QDataStream out(&body, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << kAnswerTag << qint32(p.result) << qint32(p.httpStatus) << p.errorText << quint8(p.outOfMemory)
        << quint8(p.hasBody) << p.bodyHtml << p.title << p.documentUrl << p.pathname << p.headHtml << p.contentType;
    return Framed(body);
}

std::optional<LoadedPage> DecodeAnswer(const QByteArray& message)
{
    LoadedPage p;
    // These start values fail the range checks below, so a field the stream never set cannot pass.
    qint32 result = -1;
    qint32 status = 0;
    quint8 outOfMemory = 2;
    quint8 hasBody = 2;
    const bool whole = ReadWhole(message, kAnswerTag, [&](QDataStream& in) {
        in >> result >> status >> p.errorText >> outOfMemory >> hasBody >> p.bodyHtml >> p.title >> p.documentUrl
            >> p.pathname >> p.headHtml >> p.contentType;
    });
    if (!whole || result < int(LoadedPage::Result::Loaded) || result > int(LoadedPage::Result::RendererGone)
        || outOfMemory > 1 || hasBody > 1)
        return std::nullopt;
    p.result = LoadedPage::Result(result);
    p.httpStatus = status;
    p.outOfMemory = outOfMemory;
    p.hasBody = hasBody;
    return p;
}

std::optional<QByteArray> MessageReader::Take()
{
    if (broken_ || buffer_.size() < kLengthBytes)
        return std::nullopt;
    const qsizetype length = qFromBigEndian<quint32>(buffer_.constData());
    // The announced length is checked before waiting for the body, so an oversized message is
    // never buffered; after that, Take returns nullopt for good.
    if (length > maxBytes_) {
        broken_ = true;
        buffer_.clear();
        return std::nullopt;
    }
    // Too few bytes so far: the buffer is kept as it is and Take is tried again after the next
    // Append.
    if (buffer_.size() < kLengthBytes + length)
        return std::nullopt;
    QByteArray message = buffer_.mid(kLengthBytes, length);
    buffer_.remove(0, kLengthBytes + length);
    return message;
}

} // namespace fetchwire
