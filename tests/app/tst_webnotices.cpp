/*
 * A Qt Test suite that drives a MainWindow through its software-update, firmware, notice and
 * web-page paths, and checks the prompts, badges, stored settings and opened addresses that
 * result. The anonymous-namespace helpers find widgets and the API client inside the window and
 * read the stored notice id. init() clears the QSettings store before every test, and cleanup()
 * removes the page opener after it. PromptAnswerer objects queue answers for the modal prompts the
 * window raises and record their titles and texts. The service tests write the API base address
 * into the store before the window is built, pointing it at a LoopbackHttpServer or at a closed
 * port.
 */
#include <QtTest>

#include "app/mainwindow.h"
#include "app/mainwindowform.h"
#include "kit/globals.h"
#include "loopbackhttpserver.h"
#include "promptanswerer.h"
#include "testwait.h"
#include "webclient/apimanager.h"
#include "webclient/webaddresses.h"

#include <QLabel>
#include <QPushButton>
#include <QSettings>

namespace {
QLabel *menuBadge(MainWindow &window)
{
    // Looks the badge up by object name, so a null result means the window has no widget with that
    // name; softwareVersion checks for this before using it.
    return window.findChild<QLabel *>(QStringLiteral("menuBadge"));
}

APIManager *client(MainWindow &window)
{
    auto *api = window.findChild<APIManager *>();
    // Forcing "osx" makes the software-version request end in "/mac", the only software path the
    // loopback server in checksAgainstTheService answers.
    if (api)
        api->setOperatingSystemName(QStringLiteral("osx"));
    return api;
}

// A button that opens a web page; the trial panel's have no object names.
QPushButton *pageButton(MainWindow &window, const QString &name)
{
    Ui_MainWindow *ui = window.getUI();
    const QMap<QString, QPushButton *> trial{{"trialIconButton", ui->trialIconButton},
                                             {"trialCaptionButton", ui->trialCaptionButton},
                                             {"trialFrame", ui->trialFrame}};
    // The fallback argument is evaluated on every call, so findChild runs even for the three trial
    // names; those still resolve through the map.
    return trial.value(name, window.findChild<QPushButton *>(name));
}

int storedNoticeId()
{
    // Reads 0 when the key is absent, which is how a store that never recorded a notice looks
    // (unreachableServiceShowsNothing relies on this).
    return QSettings().value(QStringLiteral("Globals/lastMsgToAllId"), 0).toInt();
}
} // namespace

class TestWebNotices : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName("Tarsel Audio");
        QCoreApplication::setApplicationName("TarselOrbik");
        // Removes any ORBIK_EXTRA_PORTS value inherited from the environment, so windows built by
        // these tests never see one.
        qunsetenv("ORBIK_EXTRA_PORTS");
    }

    // Each test starts from an empty store: the notice id reads 0 and no site or API address is
    // left over from an earlier test.
    void init() { QSettings().clear(); }

    // The openers installed by tests capture a local list by reference; clearing the opener keeps
    // a later click from writing into a destroyed list.
    void cleanup() { WebAddresses::setPageOpener({}); }

    // The rows mark only newer versions as announced, and "3.1.10" being announced shows the parts
    // are compared as numbers: as plain text "3.1.10" sorts before "3.1.7".
    void softwareVersion_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("announced");
        QTest::newRow("same") << "3.1.7" << false;
        QTest::newRow("older") << "3.1.6" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("patch") << "3.1.8" << true;
        QTest::newRow("minor") << "3.2" << true;
        QTest::newRow("two digits") << "3.1.10" << true;
    }

    void softwareVersion()
    {
        QFETCH(QString, version);
        QFETCH(bool, announced);
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Ui_MainWindow *ui = window.getUI();
        QVERIFY(menuBadge(window));
        QVERIFY(ui->orbikAppUpdateBadge->isHidden());
        QVERIFY(ui->firmwareUpdateBadge->isHidden());
        QVERIFY(menuBadge(window)->isHidden());

        // One Yes is queued; for rows that are not announced it must stay unused, so answered() is
        // 0.
        PromptAnswerer answerer({PromptAnswerer::ClickYes});
        window.onNewSoftwareAvailable(version);
        QCOMPARE(answerer.answered(), announced ? 1 : 0);
        QCOMPARE(!ui->orbikAppUpdateBadge->isHidden(), announced);
        QCOMPARE(!menuBadge(window)->isHidden(), announced);
        QVERIFY(ui->firmwareUpdateBadge->isHidden());
        if (!announced)
            return;
        QCOMPARE(answerer.titles(), QStringList{"SOFTWARE UPGRADE AVAILABLE"});
        // Broken into lines that fit the prompt, words kept.
        QCOMPARE(answerer.texts().at(0).simplified(),
                 QString("THERE IS AN AVAILABLE UPDATE FOR THE TARSEL AUDIO ORBIK APP. PLEASE "
                         "PROCEED TO THE SETTINGS MENU AND SELECT “SOFTWARE UPDATE” TO NAVIGATE "
                         "TO THE DOWNLOADS PAGE."));
        // At least two line breaks means the text was wrapped onto three or more lines.
        QVERIFY(answerer.texts().at(0).count('\n') >= 2);
        // Beside its button, as high as the button; the menu badge on the
        // settings strip's top-right corner.
        const QRect button = ui->orbikAppUpdateButton->geometry();
        // The badge is a square with the button's height, starting one pixel past its right edge:
        // for a button spanning x 10 to 109, the badge starts at x 110.
        QCOMPARE(ui->orbikAppUpdateBadge->geometry(),
                 QRect(button.right() + 1, button.top(), button.height(), button.height()));
        const QRect strip = ui->widget_5->geometry();
        const QRect badge = menuBadge(window)->geometry();
        QCOMPARE(badge.size(), QSize(int(12 * scaleFactor), int(12 * scaleFactor)));
        // QRect::topRight() names the corner pixel, and its centre lies half a pixel further in,
        // so the badge centre must sit within one pixel of (right + 0.5, top + 0.5).
        QVERIFY((QRectF(badge).center() - QPointF(strip.topRight()) - QPointF(0.5, 0.5))
                    .manhattanLength() <= 1.0);
    }

    void firmwareVersionChangesNothing()
    {
        MainWindow window;
        // No answers are queued, so any prompt would be counted by unexpected().
        PromptAnswerer answerer({});
        window.onNewFirmwareAvailable("99.0");
        // Gives a prompt that the window might post to the event loop time to appear before the
        // counts are read.
        QTest::qWait(100);
        QCOMPARE(answerer.unexpected(), 0);
        QVERIFY(window.getUI()->firmwareUpdateBadge->isHidden());
    }

    // A notice is shown once per id, also across restarts; an empty one is
    // never shown and leaves the stored id alone.
    void noticeShownOncePerId()
    {
        {
            // The first window is destroyed at the end of this block, like a restart; only the
            // QSettings store carries id 5 over to the second window.
            MainWindow window;
            PromptAnswerer answerer({PromptAnswerer::ClickYes});
            window.onNewMessageAvailable(5, "STUDIO CLOSED ON <b>MONDAY</b>");
            // The same id a second time raises no second prompt.
            window.onNewMessageAvailable(5, "STUDIO CLOSED ON <b>MONDAY</b>");
            QCOMPARE(answerer.titles(), QStringList{"TARSEL AUDIO MESSAGE"});
            QCOMPARE(answerer.texts(), QStringList{"STUDIO CLOSED ON <b>MONDAY</b>"});
            QCOMPARE(answerer.unexpected(), 0);
            QCOMPARE(storedNoticeId(), 5);
        }
        MainWindow window;
        PromptAnswerer answerer({PromptAnswerer::PressEscape, PromptAnswerer::ClickYes});
        window.onNewMessageAvailable(5, "STUDIO CLOSED ON <b>MONDAY</b>");
        QCOMPARE(answerer.answered(), 0);
        // An empty text under a new id is skipped without touching the store, so id 6 can still be
        // shown below.
        window.onNewMessageAvailable(6, QString());
        QCOMPARE(answerer.answered(), 0);
        QCOMPARE(storedNoticeId(), 5);
        // Escape closes it like the button: it counts as shown.
        window.onNewMessageAvailable(6, "NEW FIRMWARE");
        QCOMPARE(storedNoticeId(), 6);
        // Id 5 is shown again because it differs from the stored 6, so the check is for a change
        // of id, not for a larger one; the stored id then drops back to 5.
        window.onNewMessageAvailable(5, "OLDER NOTICE AGAIN");
        QCOMPARE(answerer.texts(), QStringList({"NEW FIRMWARE", "OLDER NOTICE AGAIN"}));
        QCOMPARE(storedNoticeId(), 5);
    }

    // Refreshing the notice id must not reload the other "Globals" values.
    void noticeKeepsTheOtherGlobals()
    {
        MainWindow window;
        // IS_SHOW_RACK_NUMBERS is process-wide; reloading the Globals group from the cleared store
        // would overwrite this value.
        IS_SHOW_RACK_NUMBERS = false;
        PromptAnswerer answerer({PromptAnswerer::ClickYes});
        window.onNewMessageAvailable(9, "HELLO");
        QVERIFY(!IS_SHOW_RACK_NUMBERS);
        QCOMPARE(storedNoticeId(), 9);
        // Puts the shared global back to true for the tests that follow.
        IS_SHOW_RACK_NUMBERS = true;
    }

    void checksAgainstTheService()
    {
        LoopbackHttpServer server;
        // The address is stored before the window is built.
        QSettings().setValue("WebService/apiBaseAddress", server.apiBase().toString());
        server.reply("/Api/orbikApp/getLastSoftwareVersion/mac", "{\"success\":1,\"version\":\"3.2.0\"}");
        server.reply("/Api/orbikApp/getLastFirmwareVersion", "{\"success\":1,\"version\":\"7.0\"}");
        server.reply("/Api/message/getNewGeneralMessages", "{\"success\":1,\"id\":31,\"message\":\"HELLO\"}");
        MainWindow window;
        window.show();
        APIManager *api = client(window);
        QVERIFY(api);
        QCOMPARE(api->parent(), &window);

        // Two Yes answers: one for the software prompt and one for the notice. Firmware 7.0 adds
        // no prompt, which firmwareVersionChangesNothing also checks.
        PromptAnswerer answerer({PromptAnswerer::ClickYes, PromptAnswerer::ClickYes});
        window.processNotifications();
        QTRY_COMPARE_WITH_TIMEOUT(answerer.answered(), 2, waitMs(5000));
        QTRY_VERIFY_WITH_TIMEOUT(!api->isRunning(), waitMs(5000));
        QCOMPARE(answerer.titles(),
                 QStringList({"SOFTWARE UPGRADE AVAILABLE", "TARSEL AUDIO MESSAGE"}));
        // Exactly one request reaches each of the three endpoints.
        QCOMPARE(server.requests().size(), 3);
        QVERIFY(!window.getUI()->orbikAppUpdateBadge->isHidden());
        QVERIFY(!menuBadge(window)->isHidden());
        QCOMPARE(storedNoticeId(), 31);
    }

    // No network: no badge, no prompt, nothing stored.
    void unreachableServiceShowsNothing()
    {
        // A port with nothing listening makes each request fail instead of hanging until the
        // timeout.
        const quint16 closedPort = LoopbackHttpServer::closedPort();
        QSettings().setValue("WebService/apiBaseAddress",
                             QStringLiteral("http://127.0.0.1:%1/Api/").arg(closedPort));
        MainWindow window;
        window.show();
        APIManager *api = client(window);
        PromptAnswerer answerer({});
        window.processNotifications();
        QTRY_VERIFY_WITH_TIMEOUT(!api->isRunning(), waitMs(5000));
        // Once the client is idle, this waits for any late prompt that might still be posted.
        QTest::qWait(100);
        QCOMPARE(answerer.unexpected(), 0);
        QVERIFY(window.getUI()->orbikAppUpdateBadge->isHidden());
        QVERIFY(menuBadge(window)->isHidden());
        QCOMPARE(storedNoticeId(), 0);
    }

    void pageButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("address");
        const QString site = "https://www.tarselaudio.com";
        QTest::newRow("manual") << "manualButton" << site + "/manuals";
        QTest::newRow("support") << "contactSupportButton" << site + "/support";
        QTest::newRow("software update") << "orbikAppUpdateButton" << site + "/downloads";
        QTest::newRow("firmware update") << "firmwareUpdateButton" << site + "/downloads";
        QTest::newRow("trial icon") << "trialIconButton" << site + "/subscriptions";
        QTest::newRow("trial caption") << "trialCaptionButton" << site + "/subscriptions";
        QTest::newRow("trial panel") << "trialFrame" << site + "/subscriptions";
    }

    void pageButtons()
    {
        QFETCH(QString, button);
        QFETCH(QString, address);
        QList<QUrl> opened;
        // Returning true reports the page as opened, so no error prompt is expected here.
        WebAddresses::setPageOpener([&opened](const QUrl &url) {
            opened << url;
            return true;
        });
        MainWindow window;
        QPushButton *widget = pageButton(window, button);
        QVERIFY(widget);
        widget->click();
        // One click produces exactly one open, with no retry.
        QCOMPARE(opened, QList<QUrl>{QUrl(address)});
    }

    // Without a browser a page button says so, with the page's address; the
    // update entries' downloads page is the exception: nothing is reported.
    void pageThatCannotOpen_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("told");
        const QString site = "https://www.tarselaudio.com";
        QTest::newRow("manual") << "manualButton" << site + "/manuals" << true;
        QTest::newRow("support") << "contactSupportButton" << site + "/support" << true;
        QTest::newRow("software update") << "orbikAppUpdateButton" << site + "/downloads" << false;
        QTest::newRow("firmware update") << "firmwareUpdateButton" << site + "/downloads" << false;
        QTest::newRow("trial icon") << "trialIconButton" << site + "/subscriptions" << true;
        QTest::newRow("trial caption") << "trialCaptionButton" << site + "/subscriptions" << true;
        QTest::newRow("trial panel") << "trialFrame" << site + "/subscriptions" << true;
    }

    void pageThatCannotOpen()
    {
        QFETCH(QString, button);
        QFETCH(QString, address);
        QFETCH(bool, told);
        QList<QUrl> tried;
        // Returning false sends every button down its failure path.
        WebAddresses::setPageOpener([&tried](const QUrl &url) {
            tried << url;
            return false;
        });
        MainWindow window;
        window.show();
        PromptAnswerer answerer({PromptAnswerer::ClickYes});
        QPushButton *clicked = pageButton(window, button);
        QVERIFY(clicked);
        clicked->click();
        QCOMPARE(tried, QList<QUrl>{QUrl(address)});
        // The prompt runs modally inside the click: by now it has come and gone.
        QCOMPARE(answerer.titles(), told ? QStringList{"WEB PAGE ERROR"} : QStringList());
        if (told)
            QCOMPARE(answerer.texts().at(0).split('\n').last(), address);
        QCOMPARE(answerer.unexpected(), 0);
    }

    // The three buttons of the trial panel open the subscriptions page of the
    // configured site; an unsafe site setting is not used.
    void subscriptionButtonsAndSiteSetting()
    {
        QList<QUrl> opened;
        WebAddresses::setPageOpener([&opened](const QUrl &url) {
            opened << url;
            return true;
        });
        QSettings().setValue("WebService/siteBaseAddress", "https://shop.example.org/");
        MainWindow window;
        Ui_MainWindow *ui = window.getUI();
        for (QPushButton *button : {ui->trialIconButton, ui->trialCaptionButton, ui->trialFrame})
            button->click();
        const QUrl subscriptions("https://shop.example.org/subscriptions");
        QCOMPARE(opened, QList<QUrl>({subscriptions, subscriptions, subscriptions}));

        opened.clear();
        // Here the http address is set after the window is built, and the support page still comes
        // from the built-in https site.
        QSettings().setValue("WebService/siteBaseAddress", "http://shop.example.org");
        window.openContactSupport();
        QCOMPARE(opened, QList<QUrl>{QUrl("https://www.tarselaudio.com/support")});
    }
};

// QTEST_MAIN supplies main(), which creates the application object and runs the private slots in
// order. The .moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestWebNotices)
#include "tst_webnotices.moc"
