#pragma once

#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

// The client of the maker's web service. start() runs one chain of three GET
// requests, each sent once the reply before it has been handled: the latest
// application version for the running system, the latest unit firmware
// version, the latest general notice. Every JSON reply whose "success" is the
// number 1 is reported by a signal; a reply without it (or not JSON at all)
// reports nothing and the chain goes on; a failed request ends the chain.
// Lives and runs in the GUI thread; nothing blocks.
//
// The service's address is the "WebService"/"apiBaseAddress" setting (see
// WebAddresses), read at every start(). Only the application versions for
// "windows" and "osx" (also reported as "macos") exist: on any other system
// the first request has no address, fails, and the chain ends there.
//
// Every transfer is bounded: redirects are followed only to addresses that
// WebAddresses accepts, a reply body over MaxBodyBytes and a transfer that
// takes longer than the time-out are aborted (both end the chain), and TLS
// certificate errors are never ignored.
class APIManager : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 MaxBodyBytes = 256 * 1024;
    static constexpr int DefaultTimeoutMs = 20000;

    explicit APIManager(QObject *parent = nullptr);
    ~APIManager() override;

    // The endpoints below the service's base address.
    static QUrl softwareAddressWindows(const QUrl &base);
    static QUrl softwareAddressMac(const QUrl &base);
    static QUrl firmwareAddress(const QUrl &base);
    static QUrl messageAddress(const QUrl &base);

    // True when reported is a later version than current. Both are compared
    // number by number ("1.10" is later than "1.9") after trimming, dropping
    // a leading "v" and trailing zero segments ("3.1.7.0" is "3.1.7"); text
    // after the leading numbers is ignored.
    static bool isNewerVersion(const QString &reported, const QString &current);

    // The system name the software request is chosen by; the running
    // system's product type unless tests set another.
    QString operatingSystemName() const { return osName; }
    void setOperatingSystemName(const QString &name) { osName = name; }
    // Longest time one request may take, in milliseconds.
    void setTimeout(int ms) { timeoutMs = ms; }

    // True while a request of the chain is under way.
    bool isRunning() const { return !currentReply.isNull(); }
    // The reply awaited or last handled: -1 none yet, 0 software, 1 firmware,
    // 2 general notice.
    int currentStep() const { return step; }

public slots:
    // Starts a new chain from the software request. Ignored while a chain is
    // still running: two chains would share the step and the request.
    void start();

signals:
    void newSoftwareAvailable(QString ver);
    void newFirmwareAvailable(QString ver);
    void newMessageAvailable(int id, QString msg);

private slots:
    void managerFinished(QNetworkReply *reply);

private:
    void checkForSoftware();
    void checkForFirmware();
    void checkForMessage();
    void send(const QUrl &address);
    void abortCurrent(const char *reason);

    QNetworkAccessManager *networkManager;
    QNetworkRequest request;
    int step = -1;
    QUrl base;
    QString osName;
    int timeoutMs = DefaultTimeoutMs;
    QTimer *deadline;
    QPointer<QNetworkReply> currentReply;
};
