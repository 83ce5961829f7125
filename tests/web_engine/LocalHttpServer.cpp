/*
 * Serves the engine tests over local sockets. Each request's first line gives the path, which is
 * recorded and then answered in one of several ways: from the route table, with a 404 page, by
 * holding the socket open for "/silent", or with an endless chunked stream for "/endless".
 * Ordinary replies are written whole with Content-Length and Connection: close, after which the
 * socket is closed. Gzip builds the compressed bodies that routes send with their gzip flag.
 */
#include "LocalHttpServer.h"

#include <QTcpSocket>
#include <zlib.h>

namespace {

// Each endless chunk is 1 MiB of text, and the writer keeps fewer than four of them queued.
constexpr qint64 kEndlessChunk = 1 << 20;

// Frames data for chunked transfer encoding: the size in hex, CRLF, the data, CRLF. A 1 MiB chunk
// is headed "100000".
QByteArray Chunk(const QByteArray& data) { return QByteArray::number(data.size(), 16) + "\r\n" + data + "\r\n"; }

} // namespace

LocalHttpServer::LocalHttpServer()
{
    // Port 0 lets the system choose a free port, which url() reads back with serverPort().
    listen(QHostAddress::LocalHost, 0);
    connect(this, &QTcpServer::newConnection, this, [this] {
        // Every readyRead on a connection calls answer(), which treats whatever has arrived as one
        // whole request.
        while (QTcpSocket* s = nextPendingConnection())
            connect(s, &QTcpSocket::readyRead, this, [this, s] { answer(s); });
    });
}

QString LocalHttpServer::url(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path);
}

QByteArray LocalHttpServer::Gzip(const QByteArray& data)
{
    z_stream z{};
    deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY); // +16: gzip wrapper
    // deflateBound gives the largest possible output, so one deflate call with Z_FINISH fits. The
    // buffer is then trimmed to total_out.
    QByteArray out(qsizetype(deflateBound(&z, uLong(data.size()))), Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return out;
}

void LocalHttpServer::answer(QTcpSocket* socket)
{
    const QByteArray request = socket->readAll();
    // A request line such as "GET /a HTTP/1.1" splits at blanks into method, path and version. A
    // line with fewer than two parts gets no reply and is not recorded.
    const QList<QByteArray> first = request.left(request.indexOf("\r\n")).split(' ');
    if (first.size() < 2)
        return;
    const QByteArray path = first[1];
    requested_.append(path);
    if (path == "/silent") {
        silent_.append(socket); // held open, never answered
        return;
    }
    if (path == "/endless") {
        sendEndless(socket);
        return;
    }
    // Any path without a route gets a 404 page.
    const Reply reply = routes_.value(path, Reply{404, "text/html", "<html><body>no such page</body></html>", {}});
    // Content-Length is the stored body size, which for a gzip route is the compressed size.
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + " X\r\nContent-Type: " + reply.contentType
                      + "\r\nContent-Length: " + QByteArray::number(reply.body.size()) + "\r\nConnection: close\r\n";
    if (!reply.location.isEmpty())
        head += "Location: " + reply.location + "\r\n";
    if (reply.gzip)
        head += "Content-Encoding: gzip\r\n";
    socket->write(head + "\r\n" + reply.body);
    socket->disconnectFromHost();
}

// A page whose body never ends: chunk after chunk of text as fast as the reader takes it,
// until it hangs up.
void LocalHttpServer::sendEndless(QTcpSocket* socket)
{
    // Stops answer() running for later data on this socket, so the stream is started only once.
    disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nTransfer-Encoding: chunked\r\n\r\n"
                  + Chunk("<html><body><p>"));
    const QByteArray text(kEndlessChunk, 'x');
    auto more = [socket, text] {
        // Refills while the socket is connected and less than four chunks are queued. Each
        // bytesWritten refills again, so memory use stays bounded and writing stops when the
        // reader hangs up.
        while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 4 * kEndlessChunk)
            socket->write(Chunk(text));
    };
    connect(socket, &QTcpSocket::bytesWritten, socket, more);
    // The socket is deleted once the reader disconnects.
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    more();
}
