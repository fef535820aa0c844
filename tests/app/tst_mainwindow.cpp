#include <QtTest>

#include "app/mainwindow.h"
#include "kit/globals.h"
#include "kit/promptdialog.h"

#include <QSettings>
#include <QUndoStack>

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void init() { SHOW_ANIMATIONS = true; }

    void constructionIsCheapAndSafe()
    {
        MainWindow window;
        QCOMPARE(pMainWindow, &window);
        QCOMPARE(window.objectName(), QString("MainWindow"));
        QVERIFY(window.undoStack());
        QCOMPARE(window.undoStack()->parent(), &window);
        QCOMPARE(window.fwVersion(), QStringList{QString()});
        window.onGotFirmwareVersionFromDevice({"1.2", "", "1.3"});
        QCOMPARE(window.fwVersion(), (QStringList{"1.2", "", "1.3"}));
        QVERIFY(!window.loading());
        QVERIFY(!window.routingModified);
        QVERIFY(!window.getVnSetupMenu());
    }

    void settingsStore()
    {
        MainWindow window;
        QSettings *store = window.getSettings();
        QVERIFY(store);
        QCOMPARE(store->parent(), &window);
        QCOMPARE(store->organizationName(), QString("Tarsel Audio"));
        QCOMPARE(store->applicationName(), QString("TarselOrbik"));
        QCOMPARE(store->format(), QSettings::NativeFormat);
        QCOMPARE(store->scope(), QSettings::UserScope);
        // The same store a prompt or any default QSettings opens.
        store->setValue("Globals/ClearAllNoShow", 2);
        QCOMPARE(QSettings().value("Globals/ClearAllNoShow").toInt(), 2);
        QVERIFY(store->fileName().startsWith(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"))));
    }

    void backmaskShowsAndHides()
    {
        MainWindow window;
        window.resize(905, 610);
        window.show();
        auto *mask = window.findChild<QWidget *>("backgroundDarken");
        QVERIFY(mask);
        QVERIFY(mask->isHidden());

        window.removeBackmask(); // already hidden: harmless
        QTest::qWait(10);
        QVERIFY(mask->isHidden());

        window.setBackmask();
        QVERIFY(mask->isVisible());
        QCOMPARE(mask->geometry(), window.rect());
        window.resize(1000, 700);
        QCOMPARE(mask->geometry(), window.rect());

        window.removeBackmask();
        QTRY_VERIFY(mask->isHidden());
    }

    // A popup that opens while the previous one's backmask is fading out
    // keeps the window dimmed.
    void setBackmaskDuringItsFadeOut()
    {
        SHOW_ANIMATIONS = false; // full 500 ms fades
        MainWindow window;
        window.show();
        auto *mask = window.findChild<QWidget *>("backgroundDarken");
        window.setBackmask();
        window.removeBackmask();
        QCoreApplication::processEvents();
        window.setBackmask();
        QTest::qWait(700); // past the end of the first fade-out
        QVERIFY(mask->isVisible());
    }

    // A prompt outliving the window must not call into the destroyed window.
    void promptOutlivesTheWindow()
    {
        auto *window = new MainWindow;
        auto *prompt = new PromptDialog("TITLE", "TEXT", "YES", "NO", window);
        Q_UNUSED(prompt) // a child: destroyed with the window
        delete window;
        QVERIFY(!pMainWindow);
        PromptDialog orphan("TITLE", "TEXT", "YES", QString());
        QVERIFY(orphan.isVisible());
    }

};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
