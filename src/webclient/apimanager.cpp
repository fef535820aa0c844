/*
 * Runs three GET requests in a chain against the web service base: the latest software version for
 * this OS, then the firmware version, then new messages. Each request is started from the handling
 * of the previous reply. Only one reply is current at a time, and a single-shot deadline, size
 * checks on headers and download progress, and a redirect filter can each abort it.
 * managerFinished ignores replies that are no longer current, parses the body as JSON and emits a
 * signal only when success is the number 1. A reply that fails or is too large ends the chain.
 */
#include "webclient/apimanager.h"

#include "webclient/webaddresses.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSysInfo>
#include <QTimer>
#include <QVersionNumber>

#include <cmath>
#include <limits>

namespace {

// These are compared with QSysInfo::productType(). On any other system the software address stays
// empty.
const QString OsWindows = QStringLiteral("windows");
const QString OsMac = QStringLiteral("osx");
// What the toolkit reports on current macOS releases.
const QString OsMacNewer = QStringLiteral("macos");

QUrl below(const QUrl &base, const char *path)
{
    // The path is appended to the base as plain text: a base ending in "/api/" plus "message/x"
    // gives ".../api/message/x". StrictMode makes a malformed result invalid rather than repairing
    // it.
    return QUrl(base.toString(QUrl::FullyEncoded) + QLatin1String(path), QUrl::StrictMode);
}

// "success" counts only as the JSON number 1.
bool succeeded(const QJsonObject &reply)
{
    const QJsonValue success = reply.value(QLatin1String("success"));
    // The JSON value true and the string "1" both count as failure.
    return success.isDouble() && success.toDouble() == 1.0;
}

// A whole number within int's range, else 0.
int wholeNumber(const QJsonValue &value)
{
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    // For example, 3.5 and 3e10 give 0, while −7.0 gives −7.
    if (std::floor(number) != number || number < std::numeric_limits<int>::min()
        || number > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(number);
}

} // namespace

APIManager::APIManager(QObject *parent)
    : QObject(parent), networkManager(new QNetworkAccessManager(this)),
      osName(QSysInfo::productType()), deadline(new QTimer(this))
{
    // Each redirect is checked against the same rules as the setting.
    networkManager->setRedirectPolicy(QNetworkRequest::UserVerifiedRedirectPolicy);
    // Every reply reaches managerFinished, which keeps only the current one.
    connect(networkManager, &QNetworkAccessManager::finished, this, &APIManager::managerFinished);
    deadline->setSingleShot(true);
    // A timeout aborts the live reply, which then finishes with an error and ends the chain.
    connect(deadline, &QTimer::timeout, this, [this] { abortCurrent("timed out"); });
}

APIManager::~APIManager() = default;

QUrl APIManager::softwareAddressWindows(const QUrl &base)
{
    return below(base, "orbikApp/getLastSoftwareVersion/win");
}

QUrl APIManager::softwareAddressMac(const QUrl &base)
{
    return below(base, "orbikApp/getLastSoftwareVersion/mac");
}

QUrl APIManager::firmwareAddress(const QUrl &base)
{
    return below(base, "orbikApp/getLastFirmwareVersion");
}

QUrl APIManager::messageAddress(const QUrl &base)
{
    return below(base, "message/getNewGeneralMessages");
}

namespace {
QVersionNumber normalisedVersion(QString text)
{
    text = text.trimmed();
    // " v2.1.0 " parses the same as "2.1.0". normalized() drops trailing zeros, so 2.1 and 2.1.0
    // compare equal.
    if (text.startsWith(QLatin1Char('v'), Qt::CaseInsensitive))
        text.remove(0, 1);
    return QVersionNumber::fromString(text).normalized();
}
} // namespace

bool APIManager::isNewerVersion(const QString &reported, const QString &current)
{
    // The result is true only when reported is strictly higher. For example, 2.10 against 2.9
    // compares 10 > 9 and gives true.
    return QVersionNumber::compare(normalisedVersion(reported), normalisedVersion(current)) > 0;
}

void APIManager::start()
{
    if (isRunning()) {
        qDebug() << "Web service checks are already running";
        return;
    }
    // The base is read once for each run, and all three steps use it.
    base = WebAddresses::apiBase();
    checkForSoftware();
}

void APIManager::checkForSoftware()
{
    qDebug() << "Current Operating system" << osName;
    QUrl address;
    if (osName == OsWindows)
        address = softwareAddressWindows(base);
    else if (osName == OsMac || osName == OsMacNewer)
        address = softwareAddressMac(base);
    // step tells managerFinished which stage a reply belongs to.
    step = 0;
    send(address);
}

void APIManager::checkForFirmware()
{
    step = 1;
    send(firmwareAddress(base));
}

void APIManager::checkForMessage()
{
    step = 2;
    send(messageAddress(base));
}

void APIManager::send(const QUrl &address)
{
    request.setUrl(address);
    QNetworkReply *reply = networkManager->get(request);
    // The handlers below compare against currentReply, so a late signal from an older reply does
    // nothing.
    currentReply = reply;
    connect(reply, &QNetworkReply::redirected, this, [this, reply](const QUrl &target) {
        // With the user-verified policy, a redirect goes ahead only when redirectAllowed is
        // emitted. An unacceptable target on the current reply aborts it.
        if (WebAddresses::isAcceptable(target))
            emit reply->redirectAllowed();
        else if (reply == currentReply)
            abortCurrent("redirect to an unsafe address refused");
    });
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        // A declared length over MaxBodyBytes aborts the reply before the body arrives. The
        // progress check below also catches bodies that declare no length or a false one.
        if (reply == currentReply && length.isValid() && length.toLongLong() > MaxBodyBytes)
            abortCurrent("reply too large");
    });
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 received, qint64) {
        if (reply == currentReply && received > MaxBodyBytes)
            abortCurrent("reply too large");
    });
    // Restarted for each step, so each request gets its own timeoutMs.
    deadline->start(timeoutMs);
}

void APIManager::abortCurrent(const char *reason)
{
    // A reply that has already finished is left alone.
    if (!currentReply || currentReply->isFinished())
        return;
    qDebug() << "Web service request" << reason << "on step" << step;
    currentReply->abort();
}

void APIManager::managerFinished(QNetworkReply *reply)
{
    // Deleted later rather than now, because the code below still reads it.
    reply->deleteLater();
    if (reply != currentReply)
        return;
    deadline->stop();
    currentReply.clear();

    if (reply->error() != QNetworkReply::NoError) {
        qDebug() << reply->errorString() << "on step" << step;
        return;
    }
    // One last size check on the buffered body before it is read.
    if (reply->bytesAvailable() > MaxBodyBytes) {
        qDebug() << "Web service reply too large on step" << step;
        return;
    }
    QByteArray body = reply->readAll();
    // Everything from the first NUL byte onwards is dropped before decoding.
    const int nul = body.indexOf('\0');
    if (nul >= 0)
        body.truncate(nul);
    const QString text = QString::fromUtf8(body);
    qDebug() << text;

    // A body that is not a JSON object reads as an empty one.
    const QJsonObject json = QJsonDocument::fromJson(text.toUtf8()).object();
    const bool success = succeeded(json);
    switch (step) {
    case 0:
        if (success)
            emit newSoftwareAvailable(json.value(QLatin1String("version")).toString());
        // The firmware check follows whether or not a software version was reported.
        checkForFirmware();
        break;
    case 1:
        if (success)
            emit newFirmwareAvailable(json.value(QLatin1String("version")).toString());
        checkForMessage();
        break;
    // Messages are the last step, and nothing is sent after them.
    case 2:
        if (success)
            emit newMessageAvailable(wholeNumber(json.value(QLatin1String("id"))),
                                     json.value(QLatin1String("message")).toString());
        break;
    default:
        break;
    }
}
