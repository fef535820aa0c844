/*
 * Tests HardwareSetupDialog over a DevicesFixture whose units are switched on by enableUnits. Most
 * tests write a hardware list with exportHardwareListTo, change the fixture or the file, and read
 * it back with importHardwareListFrom. They check that whole lists restore devices and units and
 * that damaged values are pulled into range. They also check that unreadable or partial lists are
 * refused with one prompt, leaving the state and the file untouched. PromptAnswerer and
 * FileDialogAnswerer supply scripted answers to the dialogs the code opens. Other tests cover
 * overwrite prompts, search filtering, rows built lazily, the master 48V confirmation and the ways
 * the dialog ends.
 */
#include <QtTest>

#include "devicesfixture.h"
#include "dialogs/hardwaresetupdialog.h"
#include "dialogs/hardwaresetupdialogform.h"
#include "filedialoganswerer.h"
#include "kit/filefunctions.h"
#include "kit/globals.h"
#include "kit/lineedit.h"
#include "link/unit.h"
#include "promptanswerer.h"
#include "routingfixture.h"
#include "testwait.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>

#include <memory>

namespace {

// Returns an empty array when the file can't be opened, so a missing file and an empty one read
// alike.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // True only if the file opened and every byte was written; Truncate drops any longer earlier
    // content.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The bytes of a file cut right before the first `marker` after `from`.
QByteArray cutBefore(const QByteArray &bytes, const QByteArray &marker, int from = 0)
{
    // Searches from `from` on; an absent marker gives an empty array, which partialListIsRefused
    // rejects before writing.
    const int at = bytes.indexOf(marker, from);
    return at < 0 ? QByteArray() : bytes.left(at);
}

} // namespace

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
        // Only unit 1 is switched on, with 32 I/O, so the list starts with 32 rows.
        enableUnits(*fixture, {32});
        // Built without a parent and held by a QPointer, which goes null if the dialog deletes
        // itself after it ends.
        dialog = new HardwareSetupDialog(&fixture->list);
    }

    void cleanup()
    {
        // Deleting through data() does nothing when the dialog has already deleted itself.
        delete dialog.data();
        fixture.reset();
    }

    void formHasItsParts()
    {
        Ui_HardwareSetupDialog *ui = dialog->form();
        QCOMPARE(dialog->objectName(), QString("_popupHardwareSetup"));
        QCOMPARE(ui->label_2->text(), QString("HARDWARE SETUP MENU"));
        QCOMPARE(ui->importBtnHardwarePopup->width(), ui->exportBtnHardwarePopup->width());
        QVERIFY(ui->saveBtnHardwarePopup->isDefault());
        // One row per I/O of the single enabled unit.
        QCOMPARE(ui->_hardwareListSetup->count(), 32);
        QCOMPARE(ui->_hardwareListSetup->focusPolicy(), Qt::NoFocus);
        // Built and wired, never shown.
        for (QWidget *hidden : {static_cast<QWidget *>(ui->rackNumbersCheckBox),
                                static_cast<QWidget *>(ui->Master48vButton), static_cast<QWidget *>(ui->line)})
            QVERIFY(!hidden->isVisibleTo(dialog));
    }

    void exportThenImportRestoresDevicesAndUnits()
    {
        // Devices are described by id, while the file numbers its entries from 1: Devices/1 is
        // device 0, as overlongNamesAreCut relies on.
        fixture->loadDescription({{0, {{"name", "KICK MIC"}, {"allow48v", true}}},
                                  {197, {{"name", "BASS DI"}}}});
        fixture->unit(2)->setColorIndex(6);

        // A bare name is saved in the hardware folder with the .tarselhw extension added, as the
        // next lines expect.
        QVERIFY(dialog->exportHardwareListTo("studio"));
        const QString path = getStandardDirName(HARDWARES.dir) + "/studio.tarselhw";
        QVERIFY(QFile::exists(path));
        {
            QSettings file(path, QSettings::IniFormat);
            file.beginGroup("Devices");
            // Every device gets an entry, 1920 in all, although only one unit is enabled.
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

    void importOnAFreshStoreRestoresEveryName()
    {
        QMap<int, QVariantMap> named;
        for (int id = 0; id < 1920; ++id)
            named.insert(id, {{"name", QString("GEAR %1").arg(id)}, {"ioLocked", false}});
        fixture->loadDescription(named);
        QVERIFY(dialog->exportHardwareListTo("everything"));

        // A separate fixture and dialog, so the import cannot lean on state left by the export.
        DevicesFixture fresh;
        enableUnits(fresh, {32});
        QPointer<HardwareSetupDialog> other = new HardwareSetupDialog(&fresh.list);
        QVERIFY(other->importHardwareListFrom(getStandardDirName(HARDWARES.dir) + "/everything.tarselhw"));
        for (int id = 0; id < 1920; ++id)
            QCOMPARE(fresh.device(id)->getName(), QString("GEAR %1").arg(id));
        // The dialog has no parent, so it is deleted here, before the fixture on the stack goes.
        delete other.data();
    }

    void unreadableImportChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("create");
        QTest::newRow("missing file") << QByteArray() << false;
        QTest::newRow("empty file") << QByteArray() << true;
        QTest::newRow("binary") << QByteArray("\x00\xff\x13[\x01\x02=\xfe\n\x00", 10) << true;
        // Valid INI text, but with no Devices group.
        QTest::newRow("no Devices group") << QByteArray("[Other]\nkey=1\n") << true;
    }

    void unreadableImportChangesNothing()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, create);
        fixture->loadDescription({{0, {{"name", "KICK MIC"}}}});
        fixture->unit(1)->setColorIndex(3);
        const QString path = getStandardDirName(HARDWARES.dir) + "/broken.tarselhw";
        // Removed first so that the missing-file row really has no file.
        QFile::remove(path);
        if (create)
            QVERIFY(writeAll(path, content));

        // One Yes answer covers the single error prompt the refused import raises.
        PromptAnswerer answerer({PromptAnswerer::ClickYes});
        QVERIFY(!dialog->importHardwareListFrom(path));
        QCOMPARE(answerer.titles(), QStringList{"IMPORT HARDWARE LIST"});
        QCOMPARE(fixture->device(0)->getName(), QString("KICK MIC"));
        QCOMPARE(fixture->unit(1)->colorIndex(), 3);
        // A refused import neither creates the file nor rewrites it.
        QCOMPARE(QFile::exists(path), create);
        if (create)
            QCOMPARE(readAll(path), content);
    }

    // Hardware lists from elsewhere: values outside what the program
    // makes are brought back in range, and the file is only read.
    void damagedValuesAreKeptInRange_data()
    {
        QTest::addColumn<QVariantMap>("units");
        QTest::newRow("colorIndex 42")
            << QVariantMap{{"Units/1/colorIndex", 42}, {"Units/2/colorIndex", -7}};
        QTest::newRow("numIO 48") << QVariantMap{{"Units/1/numIO", 48}};
        QTest::newRow("pass 999") << QVariantMap{{"Units/1/sendPassIndex", 999},
                                                 {"Units/1/returnPassIndex", 999}};
        QTest::newRow("pass -4") << QVariantMap{{"Units/1/sendPassIndex", -4}};
        QTest::newRow("pass on a header row") << QVariantMap{{"Units/1/sendPassIndex", 4}};
        QTest::newRow("several units known")
            << QVariantMap{{"Serials/serials", QStringList{"ZO0001", "OR0002"}}};
    }

    void damagedValuesAreKeptInRange()
    {
        QFETCH(QVariantMap, units);
        fixture->loadDescription({{0, {{"name", "KICK MIC"}}}});
        QVERIFY(dialog->exportHardwareListTo("damaged"));
        const QString path = getStandardDirName(HARDWARES.dir) + "/damaged.tarselhw";
        // Writes the row's values over those keys in the exported file.
        editStoredFile(path, units);
        // Read after the edit, so the later comparison shows the import only reads the file.
        const QByteArray content = readAll(path);
        fixture->loadDescription({});

        // No answers are scripted; answered() being 0 shows the import raised no prompt.
        PromptAnswerer answerer({});
        QVERIFY(dialog->importHardwareListFrom(path));
        QCOMPARE(answerer.answered(), 0);
        QCOMPARE(readAll(path), content);
        QCOMPARE(fixture->device(0)->getName(), QString("KICK MIC"));
        for (int n = 1; n <= UNITS_NUMBER; ++n) {
            Unit *unit = fixture->unit(n);
            QVERIFY(unit->colorIndex() >= 0 && unit->colorIndex() <= 9);
            QVERIFY(QVector<int>({0, 16, 32, 64, 96}).contains(unit->getNumIO()));
            const QStringList passes = unit->passNames();
            QVERIFY(unit->sendPassIndex() >= 0 && unit->sendPassIndex() < passes.size());
            // From index 2 on, the chosen send pass must be named INPUTS…, OUTPUTS… or CUSTOM USER
            // I/O, so the row setting index 4 must not leave the unit on a row without such a
            // name.
            QVERIFY(unit->sendPassIndex() < 2
                    || passes.at(unit->sendPassIndex()).startsWith("INPUTS")
                    || passes.at(unit->sendPassIndex()).startsWith("OUTPUTS")
                    || passes.at(unit->sendPassIndex()) == "CUSTOM USER I/O");
            QVERIFY(unit->returnPassIndex() >= 0 && unit->returnPassIndex() < passes.size());
        }
        // The list follows the imported units.
        QCOMPARE(dialog->form()->_hardwareListSetup->count(),
                 fixture->unit(1)->isEnabled() ? fixture->unit(1)->getNumIO() : 0);
    }

    void overlongNamesAreCut()
    {
        QVERIFY(dialog->exportHardwareListTo("long"));
        const QString path = getStandardDirName(HARDWARES.dir) + "/long.tarselhw";
        // Devices/1 is device 0; its 40000-character name must come back cut to kMaxNameLength.
        editStoredFile(path, {{"Devices/1/name", QString(40000, 'A')}});
        QVERIFY(dialog->importHardwareListFrom(path));
        QCOMPARE(fixture->device(0)->getName().size(), QDevice::kMaxNameLength);
    }

    // Only part of a list: an export cut short (its entries are sorted as
    // text, "1", "10", "100", ..., "999", then the numbering keys and the
    // unit setup), an entry or a field gone, or a file larger than any
    // list. Refused with a prompt; the devices, the units and the file stay
    // as they were.
    void partialListIsRefused_data()
    {
        QTest::addColumn<QString>("damage");
        for (const char *damage :
             {"cut at 100 KB", "cut after the group heading", "cut inside an entry",
              "cut at an entry's end", "cut before the numbering keys", "cut inside the version",
              "cut before the unit setup", "cut inside the unit setup",
              "cut inside the unit setup's version", "entry missing", "last entry missing",
              "field missing", "larger than 64 MB"})
            QTest::newRow(damage) << QString(damage);
    }

    void partialListIsRefused()
    {
        QFETCH(QString, damage);
        QMap<int, QVariantMap> gear;
        for (int id = 0; id < 1920; ++id)
            gear.insert(id, {{"name", QString("GEAR %1").arg(id)}, {"ioLocked", false}});
        fixture->loadDescription(gear);
        fixture->unit(2)->setColorIndex(6);
        QVERIFY(dialog->exportHardwareListTo("partial"));
        const QString path = getStandardDirName(HARDWARES.dir) + "/partial.tarselhw";
        QByteArray bytes = readAll(path);
        // Large enough that the 100 KB cut falls inside the device entries.
        QVERIFY(bytes.size() > 200 * 1024);
        // Offset of the [Units] heading; the unit-setup cuts search from it, so they hit the unit
        // keys and not the device entries.
        const int units = bytes.indexOf("[Units]");
        if (damage == "cut at 100 KB") {
            bytes = bytes.left(100 * 1024);
        } else if (damage == "cut after the group heading") {
            // Keys sort as text, so 1\allow48v is the first key after the heading, and the cut
            // keeps little more than [Devices].
            bytes = cutBefore(bytes, "1\\allow48v");
        } else if (damage == "cut inside an entry") {
            // Entry 500 loses its linkedUp and name keys, which sort after linkedDown.
            bytes = cutBefore(bytes, "\n500\\linkedUp");
        } else if (damage == "cut at an entry's end") {
            // Keeps entry 500 whole and ends the file with a newline; every entry that sorts after
            // 500 as text is gone, along with the later keys.
            bytes = cutBefore(bytes, "\n501\\") + "\n";
        } else if (damage == "cut before the numbering keys") {
            // Keeps every entry but drops the numbering keys Release and version.
            bytes = cutBefore(bytes, "Release=");
        } else if (damage == "cut inside the version") {
            // Searches from the version line and cuts before "17\n", leaving "version=3".
            bytes = cutBefore(bytes, "17\n", bytes.indexOf("\nversion=317"));
        } else if (damage == "cut before the unit setup") {
            // Drops the [Units] group whole.
            bytes = bytes.left(units);
        } else if (damage == "cut inside the unit setup") {
            // Cuts before the first unit key beginning 5\, keeping the keys that sort before it,
            // such as those of units 1 to 4 and 10.
            bytes = cutBefore(bytes, "\n5\\", units) + "\n";
        } else if (damage == "cut inside the unit setup's version") {
            // Cuts before "7\n" after versionINT=317, leaving "versionINT=31".
            bytes = cutBefore(bytes, "7\n", bytes.indexOf("versionINT=317", units));
        } else if (damage == "larger than 64 MB") {
            // Appends one comment line of 64 MiB, so the text stays valid and only its size is too
            // large.
            bytes += ";" + QByteArray(64 * 1024 * 1024, 'x') + "\n";
        } else {
            // The remaining rows pass a null QVariant for entry 7, entry 1920 or entry 12's
            // ioLocked key, whichever the row names as missing.
            editStoredFile(path, {{damage == "entry missing"        ? "Devices/7"
                             : damage == "last entry missing" ? "Devices/1920"
                                                              : "Devices/12/ioLocked",
                             QVariant()}});
            // Read again so that the damaged bytes are the ones compared at the end.
            bytes = readAll(path);
        }
        // Catches a marker that was not found, which would leave nothing to write.
        QVERIFY(!bytes.isEmpty());
        QVERIFY(writeAll(path, bytes));

        // State unlike the file's, so any partial apply would show: devices 500 and 1919 would
        // take GEAR names and unit 2 colour 6.
        fixture->loadDescription({{0, {{"name", "KICK MIC"}, {"allow48v", true}}}});
        fixture->unit(2)->setColorIndex(3);
        PromptAnswerer answerer({PromptAnswerer::ClickYes});
        QVERIFY(!dialog->importHardwareListFrom(path));
        QCOMPARE(answerer.titles(), QStringList{"IMPORT HARDWARE LIST"});
        QCOMPARE(fixture->device(0)->getName(), QString("KICK MIC"));
        QVERIFY(fixture->device(0)->is48vAllowed());
        QCOMPARE(fixture->device(500)->getName(), QString("UNASSIGNED"));
        QCOMPARE(fixture->device(1919)->getName(), QString("UNASSIGNED"));
        QCOMPARE(fixture->unit(2)->colorIndex(), 3);
        QCOMPARE(readAll(path), bytes);
    }

    // Every list the program exports reads back as it was written: exported
    // again at once, it gives the same file.
    void exportedListsAreRead_data()
    {
        QTest::addColumn<QVector<int>>("units");
        QTest::addColumn<QString>("names");
        QTest::newRow("nothing set up") << QVector<int>{32} << QString();
        QTest::newRow("one unit, every device named")
            << QVector<int>{16} << QString("GEAR %1 \"=;#,\\ é");
        QTest::newRow("ten 96-I/O units, paired and locked")
            << QVector<int>(10, 96) << QString("RACK %1");
    }

    void exportedListsAreRead()
    {
        QFETCH(QVector<int>, units);
        QFETCH(QString, names);
        enableUnits(*fixture, units);
        // As a read leaves them: every unit a colour of its own.
        for (int n = 1; n <= UNITS_NUMBER; ++n)
            fixture->unit(n)->setColorIndex(n - 1);
        if (!names.isEmpty()) {
            QMap<int, QVariantMap> gear;
            for (int id = 0; id < 1920; ++id)
                gear.insert(id, {{"name", names.arg(id)},
                                 {"ioLocked", id % 6 < 2},
                                 {"allow48v", id % 4 == 0},
                                 {"byPass", id % 10 == 3},
                                 {"linkedDown", id % 8 == 2},
                                 {"linkedUp", id % 8 == 4}});
            fixture->loadDescription(gear);
            // A unit setting apart from the devices, changed back below so that the import must
            // restore it.
            fixture->unit(1)->setFrontIOEnable(false);
        }
        QVERIFY(dialog->exportHardwareListTo("first"));
        const QByteArray first = readAll(getStandardDirName(HARDWARES.dir) + "/first.tarselhw");
        // Changes a name and the front I/O flag before importing, so an identical second export
        // shows the import restored both.
        fixture->loadDescription({{0, {{"name", "OTHER"}}}});
        fixture->unit(1)->setFrontIOEnable(true);

        PromptAnswerer answerer({});
        QVERIFY(
            dialog->importHardwareListFrom(getStandardDirName(HARDWARES.dir) + "/first.tarselhw"));
        QCOMPARE(answerer.answered(), 0);
        QVERIFY(dialog->exportHardwareListTo("second"));
        QCOMPARE(readAll(getStandardDirName(HARDWARES.dir) + "/second.tarselhw"), first);
    }

    // Lists of the older numberings hold fewer entries: whole up to their
    // last one, they are read by their own numbering (here unit 2's first
    // input is entry 65 in both, unit 1 having 32 I/O). Older programs'
    // entries may lack keys, which read as their defaults.
    void olderNumberingsAreRead_data()
    {
        QTest::addColumn<QByteArray>("numbering");
        QTest::addColumn<int>("entries");
        QTest::addColumn<bool>("everyKey");
        QTest::newRow("32 positions per unit")
            << QByteArray("Release=CLASSIC\nversion=250\n") << 640 << true;
        QTest::newRow("positions without gaps")
            << QByteArray("Release=COMPACT\nversion=317\n") << 2 * (32 + 16) << true;
        QTest::newRow("32 positions per unit, keys left out")
            << QByteArray("Release=CLASSIC\nversion=250\n") << 640 << false;
        QTest::newRow("positions without gaps, keys left out")
            << QByteArray("Release=COMPACT\nversion=317\n") << 2 * (32 + 16) << false;
    }

    void olderNumberingsAreRead()
    {
        QFETCH(QByteArray, numbering);
        QFETCH(int, entries);
        QFETCH(bool, everyKey);
        QByteArray list = "[Devices]\n" + numbering;
        for (int n = 1; n <= entries; ++n) {
            const QByteArray entry = QByteArray::number(n) + "\\";
            list += entry + "allow48v=true\n" + entry + "ioLocked=false\n" + entry + "name=ENTRY "
                    + QByteArray::number(n) + "\n";
            if (everyKey)
                list += entry + "byPass=false\n" + entry + "linkedDown=false\n" + entry
                        + "linkedUp=false\n";
        }
        // Copies the text after "version=", which is 8 characters long, so "version=317\n" becomes
        // versionINT=317.
        list += "[Units]\nversionINT=" + numbering.mid(numbering.indexOf("version=") + 8);
        const QString path = getStandardDirName(HARDWARES.dir) + "/older.tarselhw";
        QVERIFY(writeAll(path, list));
        // What the list's missing keys must not leave in place.
        const QVariantMap paired{{"byPass", true}, {"linkedUp", true}, {"linkedDown", true}};
        fixture->loadDescription({{0, paired}, {192, paired}});

        PromptAnswerer answerer({});
        QVERIFY(dialog->importHardwareListFrom(path));
        QCOMPARE(answerer.answered(), 0);
        QCOMPARE(fixture->device(0)->getName(), QString("ENTRY 1"));
        // Device ids give each unit a block of 192 (1920 for ten units), so unit 2 starts at 192
        // whatever numbering the file uses.
        QCOMPARE(fixture->device(192)->getName(), QString("ENTRY 65"));
        // The written allow48v=true is read, and byPass and both pairings end false whether the
        // file writes them or leaves them out.
        for (const int id : {0, 192}) {
            const QDevice *device = fixture->device(id);
            QVERIFY(device->is48vAllowed());
            QVERIFY(!device->isBypass());
            QVERIFY(!device->getPairedUp());
            QVERIFY(!device->getPairedDown());
        }
    }

    void failedExportIsReported()
    {
        // A plain file where the folder should be: nothing can be written.
        const QString blocker = getStandardDirName(HARDWARES.dir) + "/blocker";
        QVERIFY(writeAll(blocker, QByteArray()));

        PromptAnswerer answerer({PromptAnswerer::ClickYes});
        // A full path is taken as given; the blocker file stops its folder from being created.
        QVERIFY(!dialog->exportHardwareListTo(blocker + "/inside.tarselhw"));
        QCOMPARE(answerer.titles(), QStringList{"EXPORT HARDWARE LIST"});
    }

    // EXPORT onto an existing list. The file dialog asks about the name as
    // typed; one typed without the extension names the file only once the
    // extension is added, and is asked about then. A list replaced is
    // replaced whole: it holds what a fresh export holds, nothing of its own.
    void exportOntoAnExistingList_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("answer"); // -1: no question
        QTest::addColumn<bool>("replaced");
        QTest::newRow("typed without the extension, CANCEL")
            << "Studio" << int(PromptAnswerer::ClickNo) << false;
        QTest::newRow("typed without the extension, Escape")
            << "Studio" << int(PromptAnswerer::PressEscape) << false;
        QTest::newRow("typed without the extension, REPLACE")
            << "Studio" << int(PromptAnswerer::ClickYes) << true;
        QTest::newRow("typed whole (the file dialog asked)") << "Studio.tarselhw" << -1 << true;
    }

    void exportOntoAnExistingList()
    {
        QFETCH(QString, typed);
        QFETCH(int, answer);
        QFETCH(bool, replaced);
        const QString folder = getStandardDirName(HARDWARES.dir);
        const QString path = folder + "/Studio.tarselhw";
        // An existing list with a group of its own, so a replace that merged instead of
        // overwriting would keep [Mine].
        const QByteArray old = "[Mine]\nkeep=yes\n[Devices]\n1\\name=OLD\n";
        QVERIFY(writeAll(path, old));
        fixture->loadDescription({{0, {{"name", "NEW"}}}});
        // A plain export of the same state gives the bytes a full replace must produce.
        QVERIFY(dialog->exportHardwareListTo("fresh"));
        const QByteArray fresh = readAll(folder + "/fresh.tarselhw");

        {
            // Scoped so that both answerers are gone before the file is checked.
            QList<PromptAnswerer::Answer> answers;
            if (answer >= 0)
                answers << PromptAnswerer::Answer(answer);
            PromptAnswerer answerer(answers);
            // Answers the save dialog once with the path as typed.
            FileDialogAnswerer files({folder + "/" + typed});
            dialog->form()->exportBtnHardwarePopup->click();
            QCOMPARE(files.titles(), QStringList{"Export Hardware List"});
            QCOMPARE(answerer.titles(),
                     answer < 0 ? QStringList() : QStringList{"OVERWRITE EXISTING FILE"});
            QCOMPARE(answerer.unexpected(), 0);
            if (answer >= 0)
                QVERIFY2(answerer.texts().at(0).contains("Studio.tarselhw"),
                         qPrintable(answerer.texts().at(0)));
        }
        QCOMPARE(readAll(path), replaced ? fresh : old);
        // No scratch file is left beside it.
        QCOMPARE(QDir(folder).entryList({".*"}, QDir::Files | QDir::Hidden), QStringList());
    }

    void search_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVector<int>>("visibleRows");
        // -1 stands for every row being visible.
        QTest::newRow("empty") << QString() << QVector<int>{-1};
        QTest::newRow("input name, other case") << "kick" << QVector<int>{0};
        QTest::newRow("output name") << "COMP" << QVector<int>{1};
        // Row 32 is unit 2's first row, after unit 1's 32 rows, and holds device 192.
        QTest::newRow("typed, not saved, second unit's first row") << "Synth" << QVector<int>{32};
        QTest::newRow("nothing") << "zzz" << QVector<int>{};
    }

    void search()
    {
        QFETCH(QString, text);
        QFETCH(QVector<int>, visibleRows);
        // Rebuilt so that the new dialog lists both enabled units.
        delete dialog.data();
        enableUnits(*fixture, {32, 96});
        // Devices 0, 2 and 3 sit on rows 0, 1 and 1: each row holds an even input id and the odd
        // output id after it.
        fixture->loadDescription({{0, {{"name", "Kick Mic"}}}, {2, {{"name", "SNARE"}, {"ioLocked", false}}},
                                  {3, {{"name", "Comp"}, {"ioLocked", false}}}});
        dialog = new HardwareSetupDialog(&fixture->list);
        QListWidget *list = dialog->form()->_hardwareListSetup;
        // 32 + 96 rows for the two enabled units.
        QCOMPARE(list->count(), 128);
        // What the row's input field passes on while the user types.
        fixture->device(192)->changeName("SYNTH 1");

        // Filtering ignores case: "kick" finds "Kick Mic" and "Synth" finds the unsaved "SYNTH 1".
        dialog->form()->searchField->setText(text);
        int visible = 0;
        for (int row = 0; row < list->count(); ++row)
            visible += list->isRowHidden(row) ? 0 : 1;
        if (visibleRows == QVector<int>{-1}) {
            QCOMPARE(visible, list->count());
            return;
        }
        QCOMPARE(visible, visibleRows.size());
        for (int row : visibleRows)
            QVERIFY(!list->isRowHidden(row));

        // A rebuilt list shows every row whatever the field holds.
        dialog->initializeHardwareSetupList();
        for (int row = 0; row < list->count(); ++row)
            QVERIFY(!list->isRowHidden(row));
    }

    void rowsAreBuiltAsTheyComeIntoView()
    {
        delete dialog.data();
        enableUnits(*fixture, QVector<int>(10, 96));
        dialog = new HardwareSetupDialog(&fixture->list);
        dialog->show();
        QListWidget *list = dialog->form()->_hardwareListSetup;
        QCOMPARE(list->count(), 960);
        // Rows get their widgets once the dialog is shown; fewer than 40 of 960 shows they are
        // built only near the view.
        QTRY_VERIFY_WITH_TIMEOUT(dialog->rowWidgetsBuilt() > 0, waitMs(5000));
        QVERIFY(dialog->rowWidgetsBuilt() < 40);
        QVERIFY(list->itemWidget(list->item(0)));

        list->scrollToBottom();
        QTRY_VERIFY_WITH_TIMEOUT(list->itemWidget(list->item(959)), waitMs(5000));
        // Row 959 is row 95 of unit 10, so its device is 9 × 192 + 2 × 95 = 1918.
        QCOMPARE(dialog->rowDevice(959), fixture->device(1918));

        // Filtering brings far rows into view.
        fixture->device(1000)->changeName("FAR AWAY");
        list->scrollToTop();
        dialog->form()->searchField->setText("far away");
        QTRY_VERIFY_WITH_TIMEOUT(list->itemWidget(list->item(500)), waitMs(5000));
    }

    void master48v_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("switched");
        QTest::newRow("PROCEED") << int(PromptAnswerer::ClickYes) << true;
        QTest::newRow("CANCEL") << int(PromptAnswerer::ClickNo) << false;
        QTest::newRow("Escape") << int(PromptAnswerer::PressEscape) << false;
    }

    void master48v()
    {
        QFETCH(int, answer);
        QFETCH(bool, switched);
        // A global flag, cleared before the dialog is rebuilt and again at the end so that later
        // tests start with it off.
        IS_MASTER_48V_ON = false;
        delete dialog.data();
        dialog = new HardwareSetupDialog(&fixture->list);
        QSignalSpy emitted(dialog.data(), &HardwareSetupDialog::master48vChanged);

        PromptAnswerer answerer({PromptAnswerer::Answer(answer)});
        // Checking the hidden button raises the confirmation; only PROCEED keeps it checked, sets
        // the flag and emits master48vChanged once.
        dialog->form()->Master48vButton->setChecked(true);
        QCOMPARE(answerer.titles(), QStringList{"48V MASTER BYPASS (ENABLE)"});
        QCOMPARE(IS_MASTER_48V_ON, switched);
        QCOMPARE(dialog->form()->Master48vButton->isChecked(), switched);
        QCOMPARE(emitted.count(), switched ? 1 : 0);
        IS_MASTER_48V_ON = false;
    }

    // How the dialog ends, and what becomes of the edits.
    void endings_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("SAVE") << "save" << true;
        QTest::newRow("Return") << "return" << true;
        QTest::newRow("close") << "close" << false;
        QTest::newRow("Escape") << "escape" << false;
        QTest::newRow("USER PREFERENCES") << "prefs" << false;
    }

    void endings()
    {
        QFETCH(QString, how);
        QFETCH(bool, accepted);
        fixture->loadDescription({{0, {{"name", "KICK"}}}});
        QSignalSpy acceptedSpy(dialog.data(), &HardwareSetupDialog::accepted);
        QSignalSpy rejectedSpy(dialog.data(), &HardwareSetupDialog::rejected);
        // Changes only the pending name; the committed name stays KICK.
        fixture->device(0)->changeName("SNARE");

        Ui_HardwareSetupDialog *ui = dialog->form();
        if (how == "save")
            ui->saveBtnHardwarePopup->click();
        else if (how == "return")
            QTest::keyClick(dialog.data(), Qt::Key_Return);
        else if (how == "close")
            ui->closeBtnHardwarePopup->click();
        else if (how == "escape")
            QTest::keyClick(dialog.data(), Qt::Key_Escape);
        else
            ui->userPreferencesButton->click();

        QCOMPARE(acceptedSpy.count(), accepted ? 1 : 0);
        QCOMPARE(rejectedSpy.count(), accepted ? 0 : 1);
        // SAVE leaves the commit to the main window; the others drop the edit.
        QCOMPARE(fixture->device(0)->getNameDirty(), accepted ? QString("SNARE") : QString("KICK"));
        QCOMPARE(fixture->device(0)->getName(), QString("KICK"));
        // Every ending deletes the dialog, which the QPointer shows by going null.
        QTRY_VERIFY_WITH_TIMEOUT(dialog.isNull(), waitMs(5000));
    }

    void closingAfterExportKeepsTheExportedNames()
    {
        fixture->loadDescription({{0, {{"name", "KICK"}}}});
        // The export writes the pending name and commits it, so CLOSE, which drops edits, does not
        // bring back KICK.
        fixture->device(0)->changeName("SNARE");
        QVERIFY(dialog->exportHardwareListTo("afterexport"));
        dialog->form()->closeBtnHardwarePopup->click();
        QCOMPARE(fixture->device(0)->getName(), QString("SNARE"));
        QTRY_VERIFY_WITH_TIMEOUT(dialog.isNull(), waitMs(5000));
    }

private:
    // Enables unit n with ioCounts[n-1] I/O; the other units are disabled but still given 32 I/O,
    // and a count of 0 or less is treated the same way.
    static void enableUnits(DevicesFixture &f, const QVector<int> &ioCounts)
    {
        for (int n = 1; n <= UNITS_NUMBER; ++n) {
            const int count = n <= ioCounts.size() ? ioCounts.at(n - 1) : 0;
            f.unit(n)->setNumIO(count > 0 ? count : 32);
            f.unit(n)->setEnabled(count > 0);
        }
    }

    // Built again for each test by init, so each test starts from default devices with unit 1
    // enabled.
    std::unique_ptr<DevicesFixture> fixture;
    // A QPointer, so tests can wait for the dialog to delete itself and cleanup can skip one that
    // is already gone.
    QPointer<HardwareSetupDialog> dialog;
};

QTEST_MAIN(TestHardwareSetupDialog)
#include "tst_hardwaresetupdialog.moc"
