#include <QtTest>

#include "devicesfixture.h"
#include "dialogs/hardwaresetupdialog.h"
#include "kit/filefunctions.h"
#include "kit/globals.h"
#include "link/unit.h"
#include "promptanswerer.h"

#include <QFile>
#include <QSettings>

#include <memory>

class TestHardwareSetupDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName("Tarsel Audio");
        QCoreApplication::setApplicationName("TarselOrbik");
        SHOW_ANIMATIONS = true; // 1 ms fades
    }

    void init()
    {
        fixture.reset(new DevicesFixture);
        dialog.reset(new HardwareSetupDialog(&fixture->list));
    }

    void cleanup()
    {
        dialog.reset();
        fixture.reset();
    }

    void exportThenImportRestoresDevicesAndUnits()
    {
        fixture->loadDescription({{0, {{"name", "KICK MIC"}, {"allow48v", true}}},
                                  {197, {{"name", "BASS DI"}}}});
        fixture->unit(2)->setColorIndex(6);

        QVERIFY(dialog->exportHardwareListTo("studio"));
        const QString path = getStandardDirName(HARDWARES.dir) + "/studio.tarselhw";
        QVERIFY(QFile::exists(path));
        {
            QSettings file(path, QSettings::IniFormat);
            file.beginGroup("Devices");
            QCOMPARE(file.childGroups().size(), 1920);
        }

        // Forget everything, then read the file back.
        fixture->loadDescription({});
        fixture->unit(2)->setColorIndex(0);
        QCOMPARE(fixture->device(0)->getName(), QString("UNASSIGNED"));

        QVERIFY(dialog->importHardwareListFrom(path));
        QCOMPARE(fixture->device(0)->getName(), QString("KICK MIC"));
        QVERIFY(fixture->device(0)->is48vAllowed());
        QCOMPARE(fixture->device(197)->getName(), QString("BASS DI"));
        QCOMPARE(fixture->unit(2)->colorIndex(), 6);
    }

    void unreadableImportChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("create");
        QTest::newRow("missing file") << QByteArray() << false;
        QTest::newRow("not a hardware list") << QByteArray("[Other]\nkey=1\n") << true;
    }

    void unreadableImportChangesNothing()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, create);
        fixture->loadDescription({{0, {{"name", "KICK MIC"}}}});
        const QString path = getStandardDirName(HARDWARES.dir) + "/broken.tarselhw";
        QFile::remove(path);
        if (create) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }

        PromptAnswerer answerer({PromptAnswerer::ClickYes});
        QVERIFY(!dialog->importHardwareListFrom(path));
        QCOMPARE(answerer.titles(), QStringList{"IMPORT HARDWARE LIST"});
        QCOMPARE(fixture->device(0)->getName(), QString("KICK MIC"));
    }

    void failedExportIsReported()
    {
        // A plain file where the folder should be: nothing can be written.
        const QString blocker = getStandardDirName(HARDWARES.dir) + "/blocker";
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();

        PromptAnswerer answerer({PromptAnswerer::ClickYes});
        QVERIFY(!dialog->exportHardwareListTo(blocker + "/inside.tarselhw"));
        QCOMPARE(answerer.titles(), QStringList{"EXPORT HARDWARE LIST"});
    }

private:
    std::unique_ptr<DevicesFixture> fixture;
    std::unique_ptr<HardwareSetupDialog> dialog;
};

QTEST_MAIN(TestHardwareSetupDialog)
#include "tst_hardwaresetupdialog.moc"
