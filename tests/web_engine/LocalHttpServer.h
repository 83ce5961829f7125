#pragma once
// A small HTTP server on 127.0.0.1 for the fetch tests: each path answers with a fixed
// status, content type and body; "/silent" never answers, a path may redirect, a body may
// come gzip-compressed, and "/endless" sends a page that never ends. Every path asked for is
// kept, so a test can tell what a page reached.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

class LocalHttpServer : public QTcpServer {
public:
    struct Reply {
        int status = 200;
        QByteArray contentType = "text/html; charset=utf-8";
        QByteArray body;
        QByteArray location; // sent as Location: for a redirect
        bool gzip = false;   // body is already gzip data, sent with Content-Encoding: gzip
    };

    LocalHttpServer();
    void route(const QByteArray& path, const Reply& reply) { routes_[path] = reply; }
    QString url(const QString& path) const;
    // The paths of every request so far, in order.
    const QList<QByteArray>& requested() const { return requested_; }

    // data, gzip-compressed.
    static QByteArray Gzip(const QByteArray& data);

private:
    void answer(QTcpSocket* socket);
    void sendEndless(QTcpSocket* socket);

    QMap<QByteArray, Reply> routes_;
    QList<QTcpSocket*> silent_;
    QList<QByteArray> requested_;
};
