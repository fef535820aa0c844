/*
 * Serves canned HTTP replies on loopback for tests. reply, set and hang store one Reply per path
 * in replies. onNewConnection wires each accepted socket to onReadyRead, which buffers its bytes
 * in pending until the headers end, records the path, and writes the stored reply or a 404. Each
 * reply says Connection: close and disconnects, so one request per connection is answered.
 */
#include "loopbackhttpserver.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

LoopbackHttpServer::LoopbackHttpServer(QObject *parent)
    : QObject(parent), server(new QTcpServer(this))
{
    connect(server, &QTcpServer::newConnection, this, &LoopbackHttpServer::onNewConnection);
    // Port 0 lets the system choose a free port, which port() reads back.
    server->listen(QHostAddress::LocalHost, 0);
}

LoopbackHttpServer::~LoopbackHttpServer() = default;

void LoopbackHttpServer::reply(const QString &path, const QByteArray &body, int status)
{
    Reply canned;
    canned.status = status;
    canned.body = body;
    // A later call for the same path replaces the earlier reply.
    replies.insert(path, canned);
}

void LoopbackHttpServer::set(const QString &path, const Reply &reply)
{
    replies.insert(path, reply);
}

void LoopbackHttpServer::hang(const QString &path)
{
    Reply canned;
    canned.hang = true;
    replies.insert(path, canned);
}

quint16 LoopbackHttpServer::port() const
{
    return server->serverPort();
}

quint16 LoopbackHttpServer::closedPort()
{
    // The server lives only in this scope, so the port it held is free again when returned.
    LoopbackHttpServer gone;
    return gone.port();
}

QUrl LoopbackHttpServer::url(const QString &path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path));
}

QUrl LoopbackHttpServer::apiBase() const
{
    return url(QStringLiteral("/Api/"));
}

void LoopbackHttpServer::onNewConnection()
{
    while (QTcpSocket *socket = server->nextPendingConnection()) {
        // Parented to the server object, so sockets still open are deleted with it.
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            pending.remove(socket);
            socket->deleteLater();
        });
    }
}

void LoopbackHttpServer::onReadyRead(QTcpSocket *socket)
{
    QByteArray &buffer = pending[socket];
    buffer += socket->readAll();
    // Waits for the blank line ending the headers; any request body is not read.
    const int end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
    buffer.clear();
    // The path is the request line's second word: "GET /Api/x HTTP/1.1" gives "/Api/x"; a query
    // string stays in it and must match the key exactly.
    const QString path = requestLine.size() > 1 ? QString::fromLatin1(requestLine.at(1)) : QString();
    requested.append(path);

    const auto found = replies.constFind(path);
    Reply canned;
    if (found != replies.constEnd()) {
        canned = *found;
    } else {
        canned.status = 404;
        canned.body = "not found";
    }
    // A hung request is recorded, but the socket stays open and unanswered.
    if (canned.hang)
        return;

    QByteArray response = "HTTP/1.1 " + QByteArray::number(canned.status) + " Canned\r\n"
                          + "Content-Type: application/json\r\nConnection: close\r\n";
    // Without Content-Length the client finds the body's end only when the connection closes.
    if (canned.withLength)
        response += "Content-Length: " + QByteArray::number(canned.body.size()) + "\r\n";
    for (const auto &header : canned.headers)
        response += header.first + ": " + header.second + "\r\n";
    response += "\r\n" + canned.body;
    socket->write(response);
    socket->disconnectFromHost();
}
