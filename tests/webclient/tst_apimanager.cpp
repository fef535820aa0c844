/*
 * Tests the web client's check chain against a loopback HTTP server. Each test points the stored
 * API base at the server, sets a reply per path and runs one chain through a Client, then compares
 * the paths the server was asked for, in order, with the signals the three spies caught. The chain
 * asks for the software version of the system, then the firmware version, then the general
 * message. Address checks, address joining and version comparison are tested directly on their
 * static functions. Settings are cleared before every test, so no stored address carries over.
 */
#include <QtTest>

#include "loopbackhttpserver.h"
#include "testwait.h"
#include "webclient/apimanager.h"
#include "webclient/webaddresses.h"

#include <QSettings>

namespace {
// The system name picks the software path: "osx" and "macos" both ask the mac path, "windows" the
// win path.
const QString SoftwareMac = QStringLiteral("/Api/orbikApp/getLastSoftwareVersion/mac");
const QString SoftwareWin = QStringLiteral("/Api/orbikApp/getLastSoftwareVersion/win");
const QString Firmware = QStringLiteral("/Api/orbikApp/getLastFirmwareVersion");
const QString Message = QStringLiteral("/Api/message/getNewGeneralMessages");

// The key WebAddresses::apiBase() reads, as addressesAreChecked shows.
void storeApiBase(const QString &address)
{
    QSettings store;
    store.setValue(QStringLiteral("WebService/apiBaseAddress"), address);
}

// One client with its three signals recorded.
struct Client {
    APIManager api;
    // The spies are declared after `api`, so it exists when they connect to it.
    QSignalSpy software{&api, &APIManager::newSoftwareAvailable};
    QSignalSpy firmware{&api, &APIManager::newFirmwareAvailable};
    QSignalSpy message{&api, &APIManager::newMessageAvailable};

    explicit Client(const QString &os = QStringLiteral("osx")) { api.setOperatingSystemName(os); }

    // Runs one chain to its end.
    bool run()
    {
        api.start();
        // One pass of the event loop lets the started chain get under way before isRunning() is
        // polled; run() is false if the chain still runs at the waitMs(10000) limit.
        QTest::qWait(0);
        return QTest::qWaitFor([this] { return !api.isRunning(); }, waitMs(10000));
    }
};
} // namespace

class TestAPIManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // These names decide where QSettings stores, so the manager and the tests read the same
        // keys.
        QCoreApplication::setOrganizationName("Tarsel Audio");
        QCoreApplication::setApplicationName("TarselOrbik");
    }

    void init() { QSettings().clear(); }

    void chainFollowsTheRunningSystem_data()
    {
        QTest::addColumn<QString>("os");
        QTest::addColumn<QString>("softwarePath");
        QTest::newRow("osx") << "osx" << SoftwareMac;
        QTest::newRow("macos") << "macos" << SoftwareMac;
        QTest::newRow("windows") << "windows" << SoftwareWin;
    }

    void chainFollowsTheRunningSystem()
    {
        QFETCH(QString, os);
        QFETCH(QString, softwarePath);
        LoopbackHttpServer server;
        storeApiBase(server.apiBase().toString());
        server.reply(softwarePath, "{\"success\":1,\"version\":\"3.2.0\"}");
        server.reply(Firmware, "{\"success\":1,\"version\":\"1.4\"}");
        server.reply(Message, "{\"success\":1,\"id\":12,\"message\":\"HELLO <b>STUDIO</b>\"}");

        Client client(os);
        QVERIFY(client.run());
        QCOMPARE(server.requests(), QStringList({softwarePath, Firmware, Message}));
        QCOMPARE(client.software.size(), 1);
        QCOMPARE(client.software.at(0).at(0).toString(), QString("3.2.0"));
        QCOMPARE(client.firmware.size(), 1);
        QCOMPARE(client.firmware.at(0).at(0).toString(), QString("1.4"));
        QCOMPARE(client.message.size(), 1);
        QCOMPARE(client.message.at(0).at(0).toInt(), 12);
        QCOMPARE(client.message.at(0).at(1).toString(), QString("HELLO <b>STUDIO</b>"));
        // currentStep() is the 0-based step the chain last reached: 2 after the message, 1 where
        // the firmware request hangs, 0 where the first request fails or none is made.
        QCOMPARE(client.api.currentStep(), 2);

        // A second chain runs once the first has ended.
        QVERIFY(client.run());
        // A start after the chain has ended runs it again: three more requests, six in all.
        QCOMPARE(server.requests().size(), 6);
    }

    void otherSystemsMakeNoRequest()
    {
        LoopbackHttpServer server;
        storeApiBase(server.apiBase().toString());
        // A system name outside the three data rows makes no request, yet the chain still ends.
        Client client(QStringLiteral("debian"));
        QVERIFY(client.run());
        QCOMPARE(client.api.currentStep(), 0);
        QVERIFY(server.requests().isEmpty());
        QCOMPARE(client.software.size() + client.firmware.size() + client.message.size(), 0);
    }

    // Only the number 1 counts as success; anything else reports nothing and
    // the chain goes on.
    void successRules_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("reported");
        QTest::newRow("one") << QByteArray("{\"success\":1,\"version\":\"3.2\"}") << true;
        // 1.0 is the same JSON number as 1, and member order does not matter.
        QTest::newRow("one as 1.0") << QByteArray("{\"version\":\"3.2\",\"success\":1.0}") << true;
        QTest::newRow("zero") << QByteArray("{\"success\":0,\"version\":\"3.2\"}") << false;
        // The boolean true and the text "1" are not the number, so neither counts.
        QTest::newRow("true") << QByteArray("{\"success\":true,\"version\":\"3.2\"}") << false;
        QTest::newRow("text") << QByteArray("{\"success\":\"1\",\"version\":\"3.2\"}") << false;
        QTest::newRow("missing") << QByteArray("{\"version\":\"3.2\"}") << false;
        // A top-level array is not an object, so its success member is never looked at.
        QTest::newRow("array") << QByteArray("[{\"success\":1,\"version\":\"3.2\"}]") << false;
        QTest::newRow("not json") << QByteArray("<html>maintenance</html>") << false;
        QTest::newRow("empty") << QByteArray() << false;
        // The explicit length of 34 keeps the NUL and four junk bytes after the 29-byte object;
        // the row still expects the report, so the bytes past the NUL are not held against the
        // reply.
        QTest::newRow("cut at NUL") << QByteArray("{\"success\":1,\"version\":\"3.2\"}\0junk", 34)
                                    << true;
    }

    void successRules()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, reported);
        LoopbackHttpServer server;
        storeApiBase(server.apiBase().toString());
        server.reply(SoftwareMac, body);
        // Firmware and message carry success 0, so only the software reply can report.
        server.reply(Firmware, "{\"success\":0}");
        server.reply(Message, "{\"success\":0}");
        Client client;
        QVERIFY(client.run());
        QCOMPARE(client.software.size(), reported ? 1 : 0);
        if (reported)
            QCOMPARE(client.software.at(0).at(0).toString(), QString("3.2"));
        QCOMPARE(server.requests(), QStringList({SoftwareMac, Firmware, Message}));
    }

    void noticeMembers_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole id") << QByteArray("{\"success\":1,\"id\":42,\"message\":\"M\"}") << 42 << "M";
        QTest::newRow("no id") << QByteArray("{\"success\":1,\"message\":\"M\"}") << 0 << "M";
        // A fractional, text or out-of-range id, like a missing one, is reported as 0, while the
        // text still comes through.
        QTest::newRow("fraction") << QByteArray("{\"success\":1,\"id\":4.5,\"message\":\"M\"}") << 0 << "M";
        QTest::newRow("text id") << QByteArray("{\"success\":1,\"id\":\"7\",\"message\":\"M\"}") << 0 << "M";
        QTest::newRow("huge id") << QByteArray("{\"success\":1,\"id\":1e12,\"message\":\"M\"}") << 0 << "M";
        // A message that is not a string is reported with empty text but keeps its id.
        QTest::newRow("number message") << QByteArray("{\"success\":1,\"id\":3,\"message\":5}") << 3 << "";
        QTest::newRow("utf-8") << QByteArray("{\"success\":1,\"id\":3,\"message\":\"CAFÉ\"}") << 3
                               << QString::fromUtf8("CAFÉ");
    }

    void noticeMembers()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, id);
        QFETCH(QString, text);
        LoopbackHttpServer server;
        storeApiBase(server.apiBase().toString());
        server.reply(Message, body);
        // "{}" has no success member, so these two report nothing and only the message reply is
        // counted.
        server.reply(SoftwareMac, "{}");
        server.reply(Firmware, "{}");
        Client client;
        QVERIFY(client.run());
        QCOMPARE(client.message.size(), 1);
        QCOMPARE(client.message.at(0).at(0).toInt(), id);
        QCOMPARE(client.message.at(0).at(1).toString(), text);
    }

    // A failed request ends the chain: nothing after it is asked or reported.
    void failuresEndTheChain_data()
    {
        QTest::addColumn<QString>("failing");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("software 404") << SoftwareMac << 404 << QStringList{SoftwareMac};
        QTest::newRow("firmware 500") << Firmware << 500 << QStringList{SoftwareMac, Firmware};
        QTest::newRow("notice 503") << Message << 503 << QStringList{SoftwareMac, Firmware, Message};
    }

    void failuresEndTheChain()
    {
        QFETCH(QString, failing);
        QFETCH(int, status);
        QFETCH(QStringList, expected);
        LoopbackHttpServer server;
        storeApiBase(server.apiBase().toString());
        for (const QString &path : {SoftwareMac, Firmware, Message})
            server.reply(path, "{\"success\":1,\"version\":\"9.9\",\"id\":1,\"message\":\"M\"}");
        // Same body as the others, so only the status marks the failing path.
        server.reply(failing, "{\"success\":1,\"version\":\"9.9\",\"id\":1,\"message\":\"M\"}", status);
        Client client;
        QVERIFY(client.run());
        QCOMPARE(server.requests(), expected);
        // Software is reported unless its own request failed; firmware only in the notice row,
        // where all three are asked; the message never, since its request either fails or is never
        // made.
        QCOMPARE(client.software.size(), failing == SoftwareMac ? 0 : 1);
        QCOMPARE(client.firmware.size(), expected.size() == 3 ? 1 : 0);
        QCOMPARE(client.message.size(), 0);
    }

    void unreachableServiceEndsTheChain()
    {
        // A port nothing listens on, so the first connection is refused and no step is reached
        // past 0.
        const quint16 closedPort = LoopbackHttpServer::closedPort();
        storeApiBase(QStringLiteral("http://127.0.0.1:%1/Api/").arg(closedPort));
        Client client;
        QVERIFY(client.run());
        QCOMPARE(client.api.currentStep(), 0);
        QCOMPARE(client.software.size(), 0);
    }

    void hangingServerTimesOut()
    {
        LoopbackHttpServer server;
        storeApiBase(server.apiBase().toString());
        server.reply(SoftwareMac, "{\"success\":1,\"version\":\"3.2\"}");
        // The firmware request gets no answer: with setTimeout(300) the chain must end well under
        // 5 s, software reported and firmware not, stopped at step 1.
        server.hang(Firmware);
        Client client;
        client.api.setTimeout(300);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(client.run());
        QVERIFY(clock.elapsed() < 5000);
        QCOMPARE(server.requests(), QStringList({SoftwareMac, Firmware}));
        QCOMPARE(client.software.size(), 1);
        QCOMPARE(client.firmware.size(), 0);
        QCOMPARE(client.api.currentStep(), 1);
    }

    void oversizedBodyIsRefused_data()
    {
        QTest::addColumn<bool>("withLength");
        QTest::newRow("announced") << true;
        QTest::newRow("unannounced") << false;
    }

    void oversizedBodyIsRefused()
    {
        QFETCH(bool, withLength);
        LoopbackHttpServer server;
        storeApiBase(server.apiBase().toString());
        LoopbackHttpServer::Reply huge;
        huge.withLength = withLength;
        // The padding alone is MaxBodyBytes long, so the body, with the JSON around it, is over
        // the limit.
        huge.body = "{\"success\":1,\"version\":\"3.2\",\"padding\":\""
                    + QByteArray(APIManager::MaxBodyBytes, 'x') + "\"}";
        server.set(SoftwareMac, huge);
        server.reply(Firmware, "{\"success\":1,\"version\":\"1.0\"}");
        Client client;
        QVERIFY(client.run());
        QCOMPARE(client.software.size(), 0);
        // The rows send the body with and without its length announced; either way nothing is
        // reported and the chain ends before firmware is asked.
        QCOMPARE(server.requests(), QStringList{SoftwareMac});
    }

    void redirectsStayOnSafeAddresses()
    {
        LoopbackHttpServer server;
        storeApiBase(server.apiBase().toString());
        LoopbackHttpServer::Reply moved;
        moved.status = 302;
        // A Location pointing back at the loopback server by its numeric address is followed: the
        // moved path is asked and its version reported.
        moved.headers.append({"Location", server.url("/moved/software").toEncoded()});
        server.set(SoftwareMac, moved);
        server.reply("/moved/software", "{\"success\":1,\"version\":\"3.2\"}");
        // A name, not a loopback address: refused before any connection.
        LoopbackHttpServer::Reply unsafe;
        unsafe.status = 302;
        unsafe.headers.append(
            {"Location", QStringLiteral("http://localhost:%1/moved/fw").arg(server.port()).toUtf8()});
        server.set(Firmware, unsafe);
        server.reply("/moved/fw", "{\"success\":1,\"version\":\"1.0\"}");

        Client client;
        QVERIFY(client.run());
        // Firmware is asked but its redirect to a name is not followed, so firmware reports
        // nothing.
        QCOMPARE(server.requests(), QStringList({SoftwareMac, "/moved/software", Firmware}));
        QCOMPARE(client.software.size(), 1);
        QCOMPARE(client.firmware.size(), 0);
    }

    void startWhileRunningIsIgnored()
    {
        LoopbackHttpServer server;
        storeApiBase(server.apiBase().toString());
        // With the first request hanging, the chain is still running when start() is called a
        // second time.
        server.hang(SoftwareMac);
        Client client;
        client.api.setTimeout(300);
        client.api.start();
        QTRY_COMPARE_WITH_TIMEOUT(server.requests().size(), 1, waitMs(5000));
        client.api.start();
        QTRY_VERIFY_WITH_TIMEOUT(!client.api.isRunning(), waitMs(5000));
        QTest::qWait(50);
        // Still one request 50 ms after the first chain timed out: the second start() was dropped,
        // not kept for later.
        QCOMPARE(server.requests().size(), 1);
    }

    void addressesAreChecked_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("acceptable");
        // From the rows: https to any host, in either case; http only to a numeric loopback
        // address, v4 or v6, not the name localhost; no user info, query, other scheme or missing
        // host.
        QTest::newRow("https") << "https://service.example.org/Api/" << true;
        QTest::newRow("HTTPS upper") << "HTTPS://service.example.org/Api/" << true;
        QTest::newRow("http remote") << "http://service.example.org/Api/" << false;
        QTest::newRow("http loopback v4") << "http://127.0.0.1:8080/Api/" << true;
        QTest::newRow("http loopback v6") << "http://[::1]:8080/Api/" << true;
        QTest::newRow("http localhost name") << "http://localhost/Api/" << false;
        QTest::newRow("user info") << "https://user:pw@service.example.org/Api/" << false;
        QTest::newRow("query") << "https://service.example.org/Api/?x=1" << false;
        QTest::newRow("ftp") << "ftp://service.example.org/Api/" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("no host") << "https:///Api/" << false;
        QTest::newRow("garbage") << "not an address" << false;
    }

    void addressesAreChecked()
    {
        QFETCH(QString, address);
        QFETCH(bool, acceptable);
        // StrictMode parsing makes a text such as "not an address" an invalid URL.
        QCOMPARE(WebAddresses::isAcceptable(QUrl(address, QUrl::StrictMode)), acceptable);
        storeApiBase(address);
        // The site base is read from this key, so both bases face the same check.
        QSettings().setValue("WebService/siteBaseAddress", address);
        const QUrl api = WebAddresses::apiBase();
        const QUrl site = WebAddresses::siteBase();
        if (acceptable) {
            QCOMPARE(api.host(), QUrl(address).host());
            // An accepted base path is given a trailing slash, so paths joined to it keep their
            // separator.
            QVERIFY(api.path().endsWith('/'));
            QCOMPARE(site.host(), QUrl(address).host());
        } else {
            // An unacceptable stored address falls back to the defaults for both bases.
            QCOMPARE(api, QUrl(WebAddresses::DefaultApiBase));
            QCOMPARE(site, QUrl(WebAddresses::DefaultSiteBase));
        }
    }

    void addressesAreJoined()
    {
        // With the settings cleared both bases are the built-in defaults.
        QCOMPARE(WebAddresses::apiBase().toString(), QString("https://api.tarselaudio.com/Api/"));
        QCOMPARE(WebAddresses::pageUrl("/manuals").toString(),
                 QString("https://www.tarselaudio.com/manuals"));
        // The stored base lacks its trailing slash, yet the joined firmware address has exactly
        // one slash before the firmware path; the site base keeps its own path, and a page path is
        // added after it.
        storeApiBase("https://service.example.org/Api");
        QSettings().setValue("WebService/siteBaseAddress", "https://www.example.org/shop/");
        QCOMPARE(APIManager::firmwareAddress(WebAddresses::apiBase()).toString(),
                 QString("https://service.example.org/Api/orbikApp/getLastFirmwareVersion"));
        QCOMPARE(WebAddresses::pageUrl("/support").toString(),
                 QString("https://www.example.org/shop/support"));
    }

    void versionsCompareByNumber_data()
    {
        QTest::addColumn<QString>("reported");
        QTest::addColumn<bool>("newer");
        QTest::newRow("same") << "3.1.7" << false;
        QTest::newRow("older") << "3.1.6" << false;
        QTest::newRow("trailing zero") << "3.1.7.0" << false;
        QTest::newRow("patch") << "3.1.8" << true;
        QTest::newRow("minor") << "3.2" << true;
        QTest::newRow("ten beats nine") << "3.1.10" << true;
        // Leading "v" and spaces are stripped; "-beta" is dropped, so 3.1.7-beta equals 3.1.7;
        // empty or non-numeric text is never newer.
        QTest::newRow("leading v and spaces") << " v3.1.9 " << true;
        QTest::newRow("suffix ignored") << "3.1.7-beta" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("garbage") << "latest" << false;
    }

    void versionsCompareByNumber()
    {
        QFETCH(QString, reported);
        QFETCH(bool, newer);
        QCOMPARE(APIManager::isNewerVersion(reported, "3.1.7"), newer);
        // Checked in every row: 1.10 is newer than 1.9 because 10 is greater than 9.
        QVERIFY(APIManager::isNewerVersion("1.10", "1.9"));
    }
};

// A QCoreApplication without a GUI is enough for the network and settings code under test.
QTEST_GUILESS_MAIN(TestAPIManager)
#include "tst_apimanager.moc"
