#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

class QTcpServer;
class QTcpSocket;

// A small HTTP/1.1 server on 127.0.0.1 (a free port) for the web service
// client's tests. Each path gets a canned reply; requests are recorded in
// the order they arrive. Unknown paths get 404.
//
//   LoopbackHttpServer server;
//   server.reply("/Api/orbikApp/getLastFirmwareVersion", R"({"success":1,"version":"2.0"})");
//   server.hang("/Api/message/getNewGeneralMessages");   // never answers
//   ... server.apiBase() is "http://127.0.0.1:<port>/Api/"
class LoopbackHttpServer : public QObject
{
    Q_OBJECT
public:
    struct Reply {
        int status = 200;
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
        bool hang = false;         // read the request, never answer
        bool withLength = true;    // Content-Length, else the body ends with the connection
    };

    explicit LoopbackHttpServer(QObject *parent = nullptr);
    ~LoopbackHttpServer() override;

    void reply(const QString &path, const QByteArray &body, int status = 200);
    void set(const QString &path, const Reply &reply);
    void hang(const QString &path);

    quint16 port() const;
    QUrl url(const QString &path) const;
    // "http://127.0.0.1:<port>/Api/"
    QUrl apiBase() const;
    // A loopback port nothing listens on (just released by a server).
    static quint16 closedPort();
    // Paths requested so far, in order.
    QStringList requests() const { return requested; }

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);

    QTcpServer *server;
    QHash<QString, Reply> replies;
    QStringList requested;
    QHash<QTcpSocket *, QByteArray> pending;
};
