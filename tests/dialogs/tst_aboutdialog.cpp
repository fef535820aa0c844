#include <QtTest>

#include "app/mainwindow.h"
#include "app/mainwindowform.h"
#include "dialogs/aboutdialog.h"
#include "dialogs/hardwaredetailsmenu.h"
#include "kit/globals.h"
#include "testwait.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSettings>
#include <QTranslator>

namespace {

// The opacity the widget's running fade is heading for, or -1 when no fade
// runs on it.
qreal fadeTarget(QWidget *widget)
{
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(widget->graphicsEffect());
    if (!effect)
        return -1;
    for (QPropertyAnimation *fade : effect->findChildren<QPropertyAnimation *>()) {
        if (fade->state() == QAbstractAnimation::Running)
            return fade->endValue().toReal();
    }
    return -1;
}

QStringList labelTexts(QWidget *widget)
{
    QStringList texts;
    for (QLabel *label : widget->findChildren<QLabel *>())
        texts << label->text();
    return texts;
}

} // namespace

// The about panel of a real window: where it opens, the version it shows
// through a language change, and the window's backdrop as the panel closes
// or opens the hardware details.
class TestAboutDialog : public QObject
{
    Q_OBJECT

    AboutDialog *about(MainWindow &window) { return window.findChild<AboutDialog *>(); }

private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName("Tarsel Audio");
        QCoreApplication::setApplicationName("TarselOrbik");
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void init()
    {
        SHOW_ANIMATIONS = true; // 1 ms fades
        QSettings().clear();
        QSettings().setValue("oncePerVersion/versionINTmulti", APP_VERSION_INT);
        qunsetenv("ORBIK_EXTRA_PORTS");
    }

    // The about button opens the panel centred on the window with the
    // program's version; its close button lifts the backdrop at once, while
    // the panel is still fading out.
    void openedCentredAndClosedWithTheBackdrop()
    {
        SHOW_ANIMATIONS = false; // real 500 ms fades, to see what comes first
        MainWindow window;
        window.resize(900, 650);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Ui_MainWindow *ui = window.getUI();
        AboutDialog *panel = about(window);
        QVERIFY(panel);
        QVERIFY(panel->isHidden());

        ui->aboutOrbikButton->click();
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->findChild<QLabel *>("versionLabel")->text(), QString("VERSION 3.1.7"));
        const QPoint origin = window.mapToGlobal(QPoint(0, 0));
        QCOMPARE(panel->pos(), origin
                                   + QPoint((window.width() - panel->width()) / 2,
                                            (window.height() - panel->height()) / 2));
        QTRY_VERIFY_WITH_TIMEOUT(ui->backgroundDarken->isVisible()
                                     && fadeTarget(ui->backgroundDarken) < 0,
                                 waitMs(5000));

        panel->findChild<QPushButton *>("closeButton")->click();
        QVERIFY(panel->isVisible());
        QCOMPARE(fadeTarget(panel), 0.0);
        QCOMPARE(fadeTarget(ui->backgroundDarken), 0.0);
        QTRY_VERIFY_WITH_TIMEOUT(panel->isHidden(), waitMs(5000));
        QTRY_VERIFY_WITH_TIMEOUT(ui->backgroundDarken->isHidden(), waitMs(5000));
    }

    // Installing a translation re-sets the texts: the version stays the
    // program's, the notes follow the language.
    void languageChangeKeepsTheVersion()
    {
        MainWindow window;
        AboutDialog *panel = about(window);
        QTranslator french;
        QVERIFY(french.load(":/orbik_fr.qm"));
        QCoreApplication::installTranslator(&french);
        auto english = qScopeGuard([&french] { QCoreApplication::removeTranslator(&french); });
        // The language change reaches the widgets as a posted event.
        QTRY_VERIFY2_WITH_TIMEOUT(
            labelTexts(panel).contains(QString::fromUtf8("TOUS DROITS RÉSERVÉS")),
            qPrintable(labelTexts(panel).join('|')), waitMs(5000));
        QCOMPARE(panel->findChild<QLabel *>("versionLabel")->text(), QString("VERSION 3.1.7"));
    }

    // HARDWARE DETAILS opens the details centred on the panel and the window
    // stays dimmed behind them.
    void hardwareDetailsKeepTheWindowDimmed()
    {
        MainWindow window;
        window.resize(900, 650);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Ui_MainWindow *ui = window.getUI();
        AboutDialog *panel = about(window);
        window.aboutDialog();
        QTRY_VERIFY_WITH_TIMEOUT(ui->backgroundDarken->isVisible()
                                     && fadeTarget(ui->backgroundDarken) < 0,
                                 waitMs(5000));

        bool seen = false;
        bool dimmed = false;
        QPoint menuCentre;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *menu = qobject_cast<HardwareDetailsMenu *>(QApplication::activeModalWidget());
            if (!menu)
                return;
            poll.stop();
            seen = true;
            dimmed = ui->backgroundDarken->isVisible() && fadeTarget(ui->backgroundDarken) != 0.0;
            menuCentre = menu->pos() + QPoint(menu->width() / 2, menu->height() / 2);
            menu->reject();
        });
        poll.start(10);
        const QPoint panelCentre = panel->pos() + QPoint(panel->width() / 2, panel->height() / 2);
        panel->findChild<QPushButton *>("hardwareDetailsButton")->click();
        QVERIFY(seen);
        QVERIFY(dimmed);
        QVERIFY2((menuCentre - panelCentre).manhattanLength() <= 2,
                 qPrintable(QString("menu centre %1,%2, panel centre %3,%4")
                                .arg(menuCentre.x())
                                .arg(menuCentre.y())
                                .arg(panelCentre.x())
                                .arg(panelCentre.y())));
    }
};

QTEST_MAIN(TestAboutDialog)
#include "tst_aboutdialog.moc"
