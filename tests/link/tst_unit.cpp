#include <QtTest>

#include <limits>

#include <QSettings>
#include <QTemporaryDir>

#include "expander/unitvn.h"
#include "expander/vnsetupmenu.h"
#include "kit/globals.h"
#include "link/unit.h"
#include "link/unitlist.h"
#include "testwait.h"
#include "unitsfixture.h"
#include "vnmenufixture.h"

namespace {

// Records the unit's outgoing signals in emission order, one line each.
void recordSignals(Unit *unit, QStringList *log)
{
    QObject::connect(unit, &Unit::clearCommandSent, [log] { *log << "clear"; });
    QObject::connect(unit, &Unit::allRoutingsRequested, [log] { *log << "allRoutings"; });
    QObject::connect(unit, &Unit::routeCommandSent, [log](int out, int in, bool on) {
        *log << QString("route %1 %2 %3").arg(out).arg(in).arg(on);
    });
    QObject::connect(unit, &Unit::master48vChanged,
                     [log](bool on) { *log << QString("master48v %1").arg(on); });
    QObject::connect(unit, &Unit::device48vChanged, [log](int ch, bool on) {
        *log << QString("48v %1 %2").arg(ch).arg(on);
    });
    QObject::connect(unit, &Unit::frontInputsChanged,
                     [log](int state) { *log << QString("frontIn %1").arg(state); });
    QObject::connect(unit, &Unit::frontOutputsChanged,
                     [log](int state) { *log << QString("frontOut %1").arg(state); });
}

} // namespace

class TestUnit : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        IS_MASTER_48V_ON = false;
        Unit::setExpanderMenu(nullptr);
    }

    void startValues()
    {
        Unit unit;
        QCOMPARE(unit.number(), -1);
        QCOMPARE(unit.getNumIO(), 32);
        QVERIFY(!unit.isEnabled());
        unit.setNumber(2);
        QVERIFY(!unit.isEnabled());
        unit.setNumber(1);
        QVERIFY(unit.isEnabled()); // unit 1 always takes part
    }

    void passList_data()
    {
        QTest::addColumn<int>("numIO");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("selectable");
        QTest::addColumn<bool>("has16");
        QTest::newRow("none") << 0 << 1 << 1 << false;
        QTest::newRow("KE") << 16 << 33 << 21 << false;
        QTest::newRow("ORBIK") << 32 << 51 << 39 << false;
        QTest::newRow("RA") << 64 << 105 << 87 << true;
        QTest::newRow("ZO") << 96 << 147 << 129 << true;
    }
    void passList()
    {
        QFETCH(int, numIO);
        QFETCH(int, rows);
        QFETCH(int, selectable);
        QFETCH(bool, has16);
        Unit unit;
        unit.setNumIO(numIO);
        const QStringList names = unit.passNames();
        QCOMPARE(names.size(), rows);
        QCOMPARE(names.at(0), QStringLiteral("UNASSIGNED"));
        if (numIO > 0)
            QCOMPARE(names.at(5), QStringLiteral("INPUTS/OUTPUTS 1-4"));
        QCOMPARE(names.contains("[16 - SEND/RETURN PASSES]"), has16);

        // Only rows with a pass behind them can be selected.
        int count = 0;
        for (int i = 0; i < names.size(); ++i) {
            unit.setSendPassIndex(i);
            if (unit.sendPassIndex() == i)
                ++count;
            else
                QCOMPARE(unit.sendPassIndex(), 0);
        }
        QCOMPARE(count, selectable);
    }

    // A pass stored for one model, read by a slot where a unit of another
    // model is connected, or kept while such a unit connects: the same
    // positions where that model has them, else none.
    void passFollowsTheModel_data()
    {
        QTest::addColumn<QString>("pass");
        QTest::addColumn<int>("ioCount");
        QTest::addColumn<QString>("expected");
        QTest::newRow("INPUTS 1-4 on 64") << "INPUTS 1-4" << 64 << "INPUTS 1-4";
        QTest::newRow("INPUTS 1-4 on 32") << "INPUTS 1-4" << 32 << "INPUTS 1-4";
        QTest::newRow("OUTPUTS 9-12 on 64") << "OUTPUTS 9-12" << 64 << "OUTPUTS 9-12";
        QTest::newRow("CUSTOM USER I/O on 16") << "CUSTOM USER I/O" << 16 << "CUSTOM USER I/O";
        QTest::newRow("OUTPUTS 65-68 on 64") << "OUTPUTS 65-68" << 64 << "UNASSIGNED";
        QTest::newRow("INPUTS/OUTPUTS 1-16 on 32") << "INPUTS/OUTPUTS 1-16" << 32 << "UNASSIGNED";
    }
    void passFollowsTheModel()
    {
        QFETCH(QString, pass);
        QFETCH(int, ioCount);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        QSettings s(dir.filePath("units.ini"), QSettings::IniFormat);
        Unit stored;
        stored.setNumber(1);
        QVERIFY(stored.setNumIO(96));
        stored.setSendPassIndex(stored.passNames().indexOf(pass));
        QCOMPARE(stored.passName(), pass);
        stored.writeSettings(s);

        Unit read;
        read.setNumber(1);
        read.setConnectedUnit(QStringLiteral("SN"), ioCount);
        read.readSettings(s);
        QCOMPARE(read.passName(), expected);
        QCOMPARE(read.hasSendPass(), expected != QStringLiteral("UNASSIGNED"));

        stored.setConnectedUnit(QStringLiteral("SN"), ioCount);
        QCOMPARE(stored.hasSendPass(), expected != QStringLiteral("UNASSIGNED"));
        QCOMPARE(stored.passName(), expected);
    }

    void passListOf16IO()
    {
        Unit unit;
        unit.setNumIO(16);
        const QStringList expected = {
            "UNASSIGNED", "INDEPENDENT", "CUSTOM USER I/O",
            "", "[4 - SEND/RETURN PASSES]",
            "INPUTS/OUTPUTS 1-4", "INPUTS/OUTPUTS 5-8", "INPUTS/OUTPUTS 9-12", "INPUTS/OUTPUTS 13-16",
            "", "[4 - SEND *ONLY* PASSES]",
            "OUTPUTS 1-4", "OUTPUTS 5-8", "OUTPUTS 9-12", "OUTPUTS 13-16",
            "", "[4 - RECEIVE *ONLY* PASSES]",
            "INPUTS 1-4", "INPUTS 5-8", "INPUTS 9-12", "INPUTS 13-16",
            "", "[8 - SEND/RETURN PASSES]", "INPUTS/OUTPUTS 1-8", "INPUTS/OUTPUTS 9-16",
            "", "[8 - SEND *ONLY* PASSES]", "OUTPUTS 1-8", "OUTPUTS 9-16",
            "", "[8 - RECEIVE *ONLY* PASSES]", "INPUTS 1-8", "INPUTS 9-16",
        };
        QCOMPARE(unit.passNames(), expected);

        unit.setNumIO(64);
        const QStringList big = unit.passNames();
        const int header = big.indexOf("[16 - SEND/RETURN PASSES]");
        QVERIFY(header > 0);
        QCOMPARE(big.mid(header + 1, 4),
                 QStringList({"INPUTS/OUTPUTS 1-16", "INPUTS/OUTPUTS 17-32",
                              "INPUTS/OUTPUTS 33-48", "INPUTS/OUTPUTS 49-64"}));
    }

    void passLookups_data()
    {
        QTest::addColumn<int>("numIO");
        QTest::addColumn<int>("select");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<int>>("ranges"); // inFirst, inEnd, outFirst, outEnd
        QTest::addColumn<bool>("hasSendPass");
        QTest::newRow("unassigned") << 32 << 0 << 0 << "UNASSIGNED" << QList<int>{-1, -1, -1, -1}
                                    << false;
        QTest::newRow("independent") << 32 << 1 << 1 << "INDEPENDENT"
                                     << QList<int>{-3, -3, -3, -3} << false;
        QTest::newRow("custom") << 32 << 2 << 2 << "CUSTOM USER I/O" << QList<int>{-2, -2, -2, -2}
                                << true;
        QTest::newRow("header selects row 0") << 32 << 4 << 0 << "UNASSIGNED"
                                              << QList<int>{-1, -1, -1, -1} << false;
        QTest::newRow("empty row selects row 0") << 32 << 3 << 0 << "UNASSIGNED"
                                                 << QList<int>{-1, -1, -1, -1} << false;
        QTest::newRow("outside the list") << 32 << 51 << 0 << "UNASSIGNED"
                                          << QList<int>{-1, -1, -1, -1} << false;
        QTest::newRow("send/return 1-4") << 32 << 5 << 5 << "INPUTS/OUTPUTS 1-4"
                                         << QList<int>{0, 4, 0, 4} << true;
        QTest::newRow("send only 5-8") << 32 << 16 << 16 << "OUTPUTS 5-8"
                                       << QList<int>{-1, -1, 4, 8} << true;
        QTest::newRow("receive only 29-32") << 32 << 32 << 32 << "INPUTS 29-32"
                                            << QList<int>{28, 32, -1, -1} << true;
        QTest::newRow("16 send/return 49-64") << 64 << 92 << 92 << "INPUTS/OUTPUTS 49-64"
                                              << QList<int>{48, 64, 48, 64} << true;
        QTest::newRow("no unit") << 0 << 5 << 0 << "UNASSIGNED" << QList<int>{-1, -1, -1, -1}
                                 << false;
    }
    void passLookups()
    {
        QFETCH(int, numIO);
        QFETCH(int, select);
        QFETCH(int, selected);
        QFETCH(QString, name);
        QFETCH(QList<int>, ranges);
        QFETCH(bool, hasSendPass);
        Unit unit;
        unit.setNumIO(numIO);
        unit.setSendPassIndex(select);
        QCOMPARE(unit.sendPassIndex(), selected);
        QCOMPARE(unit.passName(), name);
        QCOMPARE(unit.hasSendPass(), hasSendPass);
        const QList<int> send = {unit.sendDeviceFirst(true), unit.sendDeviceLast(true),
                                 unit.sendDeviceFirst(false), unit.sendDeviceLast(false)};
        QCOMPARE(send, ranges);
        // The next unit asks this one for its return pass range.
        unit.setReturnPassIndex(7);
        const QList<int> ret = {unit.returnDeviceFirst(true), unit.returnDeviceLast(true),
                                unit.returnDeviceFirst(false), unit.returnDeviceLast(false)};
        QCOMPARE(ret, ranges);
    }

    void passIndexOutsideTheListFromAFile()
    {
        QTemporaryDir dir;
        QSettings s(dir.filePath("u.ini"), QSettings::IniFormat);
        s.setValue("Units/versionINT", 317);
        s.setValue("Units/2/sendPassIndex", -4);
        s.setValue("Units/3/sendPassIndex", 200);
        Unit negative, beyond;
        negative.setNumber(2);
        beyond.setNumber(3);
        negative.readSettings(s);
        beyond.readSettings(s);
        negative.setNumIO(32);
        beyond.setNumIO(32);

        // An index that names none of the unit's passes reads as no pass.
        QCOMPARE(negative.passName(), QStringLiteral("UNASSIGNED"));
        QCOMPARE(negative.sendDeviceFirst(true), -1);
        QCOMPARE(negative.sendPassIndex(), 0);
        QVERIFY(!negative.hasSendPass());

        QCOMPARE(beyond.sendPassIndex(), 0);
        QCOMPARE(beyond.sendDeviceLast(false), -1);
    }

    void colourTables()
    {
        const QStringList unitColors = {"#0777ff", "#ff0000", "#00ff11", "#ffe002", "#d800ff",
                                        "#00ffff", "#ff2092", "#ef7900", "#892a00", "#0012ff"};
        QCOMPARE(Unit::multiUnitColors().size(), 10);
        QCOMPARE(Unit::singleUnitColors().size(), 10);
        for (int i = 0; i < 10; ++i) {
            for (const auto *table : {&Unit::multiUnitColors(), &Unit::singleUnitColors()}) {
                const UnitColorSet &set = table->at(i);
                QCOMPARE(set[0], QColor("#12598f"));
                QCOMPARE(set[1], QColor("#094364"));
                QCOMPARE(set[2], QColor("#ffffff"));
                QCOMPARE(set[3], QColor("#aebbc6"));
                QCOMPARE(set[4], QColor(unitColors.at(i)));
            }
            QCOMPARE(Unit::multiUnitColors().at(i)[5], QColor(unitColors.at(i)));
            QCOMPARE(Unit::singleUnitColors().at(i)[5], QColor("#1a1c1e"));
        }
    }

    void colourFollowsEnabledUnits()
    {
        UnitsFixture units;
        units.unit(1)->setColorIndex(3);
        QCOMPARE(units.list.numOfUnitsEnabled(), 1);
        QCOMPARE(units.unit(1)->color()[5], QColor("#1a1c1e"));
        units.unit(2)->setEnabled(true);
        QCOMPARE(units.unit(1)->color()[5], QColor("#ffe002"));

        // An index set past the table by other code must not read outside it.
        units.unit(1)->setColorIndex(42);
        QCOMPARE(units.unit(1)->color()[4], QColor("#0012ff"));
    }

    void deviceIds()
    {
        QCOMPARE(Unit::unitNumberForDevice(0), 1);
        QCOMPARE(Unit::unitNumberForDevice(191), 1);
        QCOMPARE(Unit::unitNumberForDevice(192), 2);
        QCOMPARE(Unit::unitNumberForDevice(1919), 10);
        Unit unit;
        unit.setNumber(3);
        QCOMPARE(unit.numPriorDevices(), 384);
    }

    void settingsRoundTrip()
    {
        QTemporaryDir dir;
        QSettings s(dir.filePath("units.ini"), QSettings::IniFormat);
        Unit written;
        written.setNumber(4);
        written.setNumIO(64);
        written.setColorIndex(7);
        written.setSendPassIndex(16);
        written.setReturnPassIndex(5);
        written.setFrontIOEnable(false);
        written.writeSettings(s);
        s.sync();

        QSettings file(dir.filePath("units.ini"), QSettings::IniFormat);
        QCOMPARE(file.value("Units/versionINT").toInt(), 317);
        QCOMPARE(file.value("Units/4/numIO").toInt(), 64);

        Unit read;
        read.setNumber(4);
        read.readSettings(file);
        QCOMPARE(read.getNumIO(), 64);
        QCOMPARE(read.colorIndex(), 7);
        QCOMPARE(read.sendPassIndex(), 16);
        QCOMPARE(read.returnPassIndex(), 5);
        QCOMPARE(read.getFrontIOEnable(), false);
    }

    void readDefaults()
    {
        QTemporaryDir dir;
        QSettings s(dir.filePath("empty.ini"), QSettings::IniFormat);
        Unit first, second;
        first.setNumber(1);
        second.setNumber(2);
        second.setColorIndex(6);
        first.readSettings(s);
        second.readSettings(s);
        QCOMPARE(first.getNumIO(), 32);
        QCOMPARE(second.getNumIO(), 0);
        QCOMPARE(second.colorIndex(), 6);
        QVERIFY(first.getFrontIOEnable());
    }

    void migration_data()
    {
        QTest::addColumn<QVariant>("version"); // invalid: key missing
        QTest::addColumn<QVariant>("send");    // invalid: key missing
        QTest::addColumn<QVariant>("ret");
        QTest::addColumn<int>("expectedSend");
        QTest::addColumn<int>("expectedReturn");
        QTest::newRow("250") << QVariant(250) << QVariant(2) << QVariant(1) << 5 << 1;
        QTest::newRow("299 both raised") << QVariant(299) << QVariant(4) << QVariant(3) << 7 << 6;
        QTest::newRow("300 unchanged") << QVariant(300) << QVariant(2) << QVariant(1) << 2 << 1;
        QTest::newRow("317 unchanged") << QVariant(317) << QVariant(5) << QVariant(5) << 5 << 5;
        QTest::newRow("no version is old") << QVariant() << QVariant(2) << QVariant(0) << 5 << 0;
        // The current values (5 and 1) stand in for missing keys and are
        // migrated too.
        QTest::newRow("defaults migrated") << QVariant(250) << QVariant() << QVariant() << 8 << 1;
        QTest::newRow("largest indexes name no pass")
            << QVariant(250) << QVariant(std::numeric_limits<int>::max())
            << QVariant(std::numeric_limits<int>::max()) << 0 << 0;
    }
    void migration()
    {
        QFETCH(QVariant, version);
        QFETCH(QVariant, send);
        QFETCH(QVariant, ret);
        QFETCH(int, expectedSend);
        QFETCH(int, expectedReturn);
        QTemporaryDir dir;
        QSettings s(dir.filePath("old.ini"), QSettings::IniFormat);
        if (version.isValid())
            s.setValue("Units/versionINT", version);
        if (send.isValid())
            s.setValue("Units/2/sendPassIndex", send);
        if (ret.isValid())
            s.setValue("Units/2/returnPassIndex", ret);
        s.setValue("Units/2/numIO", 32);
        Unit unit;
        unit.setNumber(2);
        unit.setSendPassIndex(5);
        unit.setReturnPassIndex(1);
        unit.readSettings(s);
        QCOMPARE(unit.sendPassIndex(), expectedSend);
        QCOMPARE(unit.returnPassIndex(), expectedReturn);
    }

    void clampingOfImportedValues_data()
    {
        QTest::addColumn<QVariant>("colorIndex");
        QTest::addColumn<QVariant>("numIO");
        QTest::addColumn<int>("expectedColor");
        QTest::addColumn<int>("expectedNumIO");
        QTest::newRow("in range") << QVariant(9) << QVariant(96) << 9 << 96;
        QTest::newRow("negative colour") << QVariant(-3) << QVariant(16) << 0 << 16;
        QTest::newRow("colour past table") << QVariant(12) << QVariant(64) << 9 << 64;
        // A count no unit has tells nothing: the slot keeps its default.
        QTest::newRow("unknown model") << QVariant(0) << QVariant(48) << 0 << 32;
        QTest::newRow("negative count") << QVariant(1) << QVariant(-32) << 1 << 32;
        QTest::newRow("not a number") << QVariant("red") << QVariant("many") << 0 << 32;
        QTest::newRow("no slot") << QVariant(2) << QVariant(0) << 2 << 0;
    }
    void clampingOfImportedValues()
    {
        QFETCH(QVariant, colorIndex);
        QFETCH(QVariant, numIO);
        QFETCH(int, expectedColor);
        QFETCH(int, expectedNumIO);
        QTemporaryDir dir;
        QSettings s(dir.filePath("imported.ini"), QSettings::IniFormat);
        s.setValue("Units/versionINT", 317);
        s.setValue("Units/1/colorIndex", colorIndex);
        s.setValue("Units/1/numIO", numIO);
        Unit unit;
        unit.setNumber(1);
        unit.readSettings(s);
        QCOMPARE(unit.colorIndex(), expectedColor);
        QCOMPARE(unit.getNumIO(), expectedNumIO);
    }

    // What a file read (a routing, a hardware list, the store) does to the
    // slot's model: a connected unit's and an away unit's (its cable pulled,
    // or remembered by the unit order and not come yet) stay whatever the
    // file says; an empty slot takes a model the file stores, and where the
    // file stores none (or a count no unit has) keeps the one it has, or
    // gets the slot's default while nothing is known of it. A slot
    // remembered for a unit whose model nothing told yet takes the first
    // model a file stores, but not what the program's own store holds of
    // it (only the default it wrote). `next`: the model once a file storing
    // 64 I/O is read after.
    void readKeepsTheModelOfAUnit_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QVariant>("stored"); // invalid: no "numIO" line
        QTest::addColumn<bool>("ownStore");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("next");
        const QVector<QPair<QString, QVariant>> files{{"stores its model", 96},
                                                      {"stores another", 16},
                                                      {"stores none", QVariant()},
                                                      {"stores no model there is", 48}};
        // Per state, what each file gives and then what a file of 64 gives.
        const QMap<QString, QVector<QPair<int, int>>> expected{
            {"connected", {{96, 96}, {96, 96}, {96, 96}, {96, 96}}},
            {"unplugged", {{96, 96}, {96, 96}, {96, 96}, {96, 96}}},
            {"remembered, model chosen", {{96, 96}, {96, 96}, {96, 96}, {96, 96}}},
            {"remembered, reported 32", {{32, 32}, {32, 32}, {32, 32}, {32, 32}}},
            // Nothing told its model yet: the first a file stores is all
            // there is to know of it. The program's own store read as it
            // starts, before the unit order is known, told nothing either.
            {"remembered, nothing known", {{96, 96}, {16, 16}, {0, 64}, {0, 64}}},
            {"remembered, reported none, own store gave 96", {{96, 96}, {16, 16}, {0, 64}, {0, 64}}},
            {"empty, model known", {{96, 64}, {16, 64}, {96, 64}, {96, 64}}},
            {"empty, forgotten after it left", {{96, 64}, {16, 64}, {96, 64}, {96, 64}}},
            {"empty, nothing known", {{96, 64}, {16, 64}, {0, 64}, {0, 64}}}};
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            for (int i = 0; i < files.size(); ++i) {
                QTest::addRow("%s, file %s", qPrintable(it.key()), qPrintable(files.at(i).first))
                    << 2 << it.key() << files.at(i).second << false << it.value().at(i).first
                    << it.value().at(i).second;
            }
        }
        QTest::newRow("slot 1, nothing known, file stores none")
            << 1 << "empty, nothing known" << QVariant() << false << 32 << 64;
        QTest::newRow("slot 1, model known, file stores none")
            << 1 << "empty, model known" << QVariant() << false << 96 << 64;
        // The program's own store read again holds only what the program
        // wrote of an away slot: the default it gave a slot nothing told.
        QTest::newRow("slot 1, remembered, nothing known, own store stores the default")
            << 1 << "remembered, nothing known" << QVariant(32) << true << 32 << 64;
        QTest::newRow("remembered, nothing known, own store stores another")
            << 2 << "remembered, nothing known" << QVariant(16) << true << 0 << 64;
        QTest::newRow("unplugged, own store stores another")
            << 2 << "unplugged" << QVariant(16) << true << 96 << 96;
        QTest::newRow("empty, nothing known, own store stores 16")
            << 2 << "empty, nothing known" << QVariant(16) << true << 16 << 64;
    }
    void readKeepsTheModelOfAUnit()
    {
        QFETCH(int, slot);
        QFETCH(QString, state);
        QFETCH(QVariant, stored);
        QFETCH(bool, ownStore);
        QFETCH(int, expected);
        QFETCH(int, next);
        QTemporaryDir dir;
        QSettings s(dir.filePath("routing.ini"), QSettings::IniFormat);
        s.setValue("Units/versionINT", 317);
        s.setValue(QStringLiteral("Units/%1/colorIndex").arg(slot), 4);
        if (stored.isValid())
            s.setValue(QStringLiteral("Units/%1/numIO").arg(slot), stored);
        Unit unit;
        unit.setNumber(slot);
        const bool known = !state.endsWith("nothing known") && !state.startsWith("remembered");
        if (known) {
            QVERIFY(unit.setNumIO(96));
        } else {
            // As the program starts: its own store, before the unit order.
            QSettings start(dir.filePath("start.ini"), QSettings::IniFormat);
            if (state.endsWith("own store gave 96"))
                start.setValue(QStringLiteral("Units/%1/numIO").arg(slot), 96);
            unit.readSettings(start, true);
        }
        if (state == "connected" || state == "unplugged"
            || state == "empty, forgotten after it left")
            unit.setSerialNumber("SN-1");
        if (state == "unplugged" || state == "empty, forgotten after it left")
            unit.setSerialNumber(QString());
        const bool away = state == "unplugged" || state.startsWith("remembered");
        if (state.startsWith("remembered"))
            unit.setRememberedUnit(state == "remembered, reported 32" ? 32 : 0);
        if (state == "remembered, model chosen") // in the multi-unit setup
            QVERIFY(unit.setNumIO(96));
        if (state == "empty, forgotten after it left")
            unit.forgetRememberedUnit();
        QCOMPARE(unit.isAway(), away);

        unit.readSettings(s, ownStore);
        QCOMPARE(unit.getNumIO(), expected);
        QCOMPARE(unit.colorIndex(), 4); // the rest of the slot is read all the same
        // A second read changes nothing more: the away slot stays away.
        unit.readSettings(s, ownStore);
        QCOMPARE(unit.getNumIO(), expected);
        QCOMPARE(unit.isAway(), away);

        QSettings later(dir.filePath("later.ini"), QSettings::IniFormat);
        later.setValue(QStringLiteral("Units/%1/numIO").arg(slot), 64);
        unit.readSettings(later);
        QCOMPARE(unit.getNumIO(), next);
    }

    // The unit order's model for a slot whose unit is not connected: taken
    // where it names a model, ignored while a unit is connected.
    void rememberedUnitTakesItsReportedModel_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<int>("reported");
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("away");
        QTest::newRow("reported 64") << false << 64 << 64 << true;
        // What the slot had came from the program's own store: the default
        // it wrote, or a model a file once gave the slot, never the unit's.
        QTest::newRow("reported none") << false << 0 << 0 << true;
        QTest::newRow("reported no model there is") << false << 48 << 0 << true;
        QTest::newRow("a unit connected") << true << 64 << 96 << false;
    }
    void rememberedUnitTakesItsReportedModel()
    {
        QFETCH(bool, connected);
        QFETCH(int, reported);
        QFETCH(int, expected);
        QFETCH(bool, away);
        Unit unit;
        unit.setNumber(2);
        QVERIFY(unit.setNumIO(96));
        if (connected)
            unit.setConnectedUnit("SN-1", 96);
        unit.setRememberedUnit(reported);
        QCOMPARE(unit.getNumIO(), expected);
        QCOMPARE(unit.isAway(), away);
    }

    // The full re-send, in order: clear, 48 V off for every channel of the
    // model no input has, rear and front (the unit may hold 48 V from
    // before: another session, another computer, a time unplugged), before
    // any route can join such an input to gear; the routes, master 48 V,
    // 48 V on for each input that has it, then the front switches.
    void fullResendOrder_data()
    {
        QTest::addColumn<int>("ioCount");
        QTest::addColumn<QVector<int>>("frontChannels");
        QTest::newRow("16") << 16 << QVector<int>{17};
        QTest::newRow("32") << 32 << QVector<int>{33, 34};
        QTest::newRow("64") << 64 << QVector<int>{97, 98};
        QTest::newRow("96") << 96 << QVector<int>{97, 98};
    }
    void fullResendOrder()
    {
        QFETCH(int, ioCount);
        QFETCH(QVector<int>, frontChannels);
        Unit unit;
        unit.setNumber(1);
        QVERIFY(unit.setNumIO(ioCount));
        IS_MASTER_48V_ON = true;
        unit.device48vChangeHandler(12, true);
        unit.device48vChangeHandler(5, true);
        unit.device48vChangeHandler(6, true);
        unit.device48vChangeHandler(6, false);
        unit.frontInputsChangeHandler(2);
        unit.frontOutputsChangeHandler(2);

        QStringList log;
        recordSignals(&unit, &log);
        // The routing engine answers allRoutingsRequested at once.
        connect(&unit, &Unit::allRoutingsRequested, &unit, [&unit] {
            unit.sendRouteCommand(3, 7, true);
            unit.sendRouteCommand(4, 8, true);
        });
        unit.clearAndSendAllCommands();
        QStringList expected{"clear"};
        for (int channel = 1; channel <= ioCount; ++channel) {
            if (channel != 5 && channel != 12)
                expected << QString("48v %1 0").arg(channel);
        }
        for (int channel : frontChannels)
            expected << QString("48v %1 0").arg(channel);
        expected << "allRoutings"
                 << "route 3 7 1"
                 << "route 4 8 1"
                 << "master48v 1"
                 << "48v 5 1"
                 << "48v 12 1"
                 << "frontIn 0"
                 << "frontOut 0";
        QCOMPARE(log, expected);

        // Front I/O enabled later: the re-send applies the requested states.
        unit.setFrontIOEnable(true);
        log.clear();
        unit.clearAndSendAllCommands();
        QCOMPARE(log.mid(log.size() - 2), QStringList({"frontIn 2", "frontOut 2"}));
    }

    // A path whose first device is the output side of a front jack (a
    // hand-edited file puts it there with 48 V): the re-send powers the
    // front jack's channel while the front switch of that side, FRONT
    // OUTPUTS, is on, else the rear channel, whatever FRONT INPUTS says.
    void fullResendPowersAnOutputSideByItsSwitch_data()
    {
        QTest::addColumn<bool>("frontInputs");
        QTest::addColumn<bool>("frontOutputs");
        QTest::addColumn<int>("channel");
        QTest::newRow("FRONT OUTPUTS on") << false << true << 33;
        QTest::newRow("FRONT INPUTS on") << true << false << 31;
    }
    void fullResendPowersAnOutputSideByItsSwitch()
    {
        QFETCH(bool, frontInputs);
        QFETCH(bool, frontOutputs);
        QFETCH(int, channel);
        Unit unit;
        unit.setNumber(1);
        QVERIFY(unit.setNumIO(32));
        unit.setFrontIOEnable(true);
        IS_MASTER_48V_ON = true;
        unit.frontInputsChangeHandler(frontInputs ? 2 : 0);
        unit.frontOutputsChangeHandler(frontOutputs ? 2 : 0);
        unit.device48vChangeHandler(31, true, true);

        QStringList log;
        recordSignals(&unit, &log);
        unit.clearAndSendAllCommands();
        QCOMPARE(log.filter(QRegularExpression("^48v \\d+ 1$")),
                 QStringList{QString("48v %1 1").arg(channel)});
    }

    // A slot's 48 V is kept as its inputs: handed to a unit of another model
    // (units swapped), it goes out in that unit's numbering, on the front
    // jack's channel where the input is an engaged front jack of that model;
    // the channel the other unit had for it goes off.
    void inputsGoToAnotherModelInItsNumbering_data()
    {
        QTest::addColumn<int>("fromIO");
        QTest::addColumn<int>("toIO");
        QTest::addColumn<int>("input");
        QTest::addColumn<bool>("frontInputs");
        QTest::addColumn<int>("fromChannel");
        QTest::addColumn<int>("toChannel");
        QTest::newRow("32 front jack 31 to 96 rear 31") << 32 << 96 << 31 << true << 33 << 31;
        QTest::newRow("32 rear 2 to 96 front jack 2") << 32 << 96 << 2 << true << 2 << 98;
        QTest::newRow("96 front jack 1 to 16 rear 1") << 96 << 16 << 1 << true << 97 << 1;
        QTest::newRow("16 front jack 16 to 64 rear 16") << 16 << 64 << 16 << true << 17 << 16;
        QTest::newRow("front inputs off") << 32 << 96 << 31 << false << 31 << 31;
    }
    void inputsGoToAnotherModelInItsNumbering()
    {
        QFETCH(int, fromIO);
        QFETCH(int, toIO);
        QFETCH(int, input);
        QFETCH(bool, frontInputs);
        QFETCH(int, fromChannel);
        QFETCH(int, toChannel);
        Unit from;
        Unit to;
        for (Unit *unit : {&from, &to}) {
            unit->setNumber(1);
            unit->setFrontIOEnable(true);
            unit->frontInputsChangeHandler(frontInputs ? 2 : 0);
        }
        QVERIFY(from.setNumIO(fromIO));
        QVERIFY(to.setNumIO(toIO));
        QSignalSpy fromSent(&from, &Unit::device48vChanged);
        QSignalSpy toSent(&to, &Unit::device48vChanged);
        from.device48vChangeHandler(input, true);
        QCOMPARE(fromSent.takeFirst(), QVariantList({fromChannel, true}));

        to.set48vInputs(from.get48vInputs());
        from.set48vInputs({});
        QCOMPARE(toSent.size(), 1);
        QCOMPARE(toSent.takeFirst(), QVariantList({toChannel, true}));
        QCOMPARE(fromSent.size(), 1);
        QCOMPARE(fromSent.takeFirst(), QVariantList({fromChannel, false}));

        // Off on the new unit goes to the channel it was given.
        to.device48vChangeHandler(input, false);
        QVERIFY(toSent.contains(QVariantList({toChannel, false})));
        QVERIFY(to.get48vInputs().isEmpty());
    }

    // Held (as by a recall, which empties the table and fills it again),
    // 48 V changes and routes wait; the last of nested holds sends only what differs
    // from what the unit was told before. Input 12 and front jack input 31
    // of a 32-I/O unit are powered as the hold begins.
    void heldChangesSendOnlyTheDifference_data()
    {
        QTest::addColumn<QString>("held"); // what happens while held
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("off and on again") << "off, on" << QStringList();
        QTest::newRow("off") << "off" << QStringList{"48v 12 0"};
        QTest::newRow("another input on") << "other" << QStringList{"48v 20 1"};
        QTest::newRow("off and on again, a re-send asked")
            << "off, on, resend" << QStringList{"48v 12 1", "48v 31 1"};
        // Its off goes before the switch, its on at the end.
        QTest::newRow("FRONT INPUTS engaging the front jack")
            << "front" << QStringList{"48v 31 0", "48v 33 0", "frontIn 2", "48v 33 1"};
        // Routes wait too: after the offs, before the ons.
        QTest::newRow("off, routed elsewhere")
            << "off, route" << QStringList{"48v 12 0", "route 7 12 1", "route 5 12 0"};
        QTest::newRow("another input on and routed")
            << "other, route" << QStringList{"route 7 12 1", "route 5 12 0", "48v 20 1"};
    }
    void heldChangesSendOnlyTheDifference()
    {
        QFETCH(QString, held);
        QFETCH(QStringList, sent);
        Unit unit;
        unit.setNumber(1);
        QVERIFY(unit.setNumIO(32));
        unit.setFrontIOEnable(true);
        unit.device48vChangeHandler(12, true);
        unit.device48vChangeHandler(31, true);
        QStringList log;
        recordSignals(&unit, &log);

        unit.hold48v();
        unit.hold48v();
        for (const QString &step : held.split(", ")) {
            if (step == "off" || step == "on")
                unit.device48vChangeHandler(12, step == "on");
            else if (step == "other")
                unit.device48vChangeHandler(20, true);
            else if (step == "resend")
                unit.sendAllPhantomPowerCommands();
            else if (step == "front")
                unit.frontInputsChangeHandler(2);
            else if (step == "route") {
                unit.sendRouteCommand(7, 12, true);
                unit.sendRouteCommand(5, 12, false);
            }
        }
        unit.release48v();
        QCOMPARE(log, held == "front" ? sent.mid(0, 3) : QStringList());
        unit.release48v();
        QCOMPARE(log, sent);
    }

    void frontIOHandlers()
    {
        Unit unit;
        QSignalSpy in(&unit, &Unit::frontInputsChanged);
        QSignalSpy out(&unit, &Unit::frontOutputsChanged);
        unit.frontInputsChangeHandler(2);
        unit.frontOutputsChangeHandler(2);
        unit.setFrontIOEnable(true);
        unit.frontInputsChangeHandler(2);
        unit.frontOutputsChangeHandler(0);
        QCOMPARE(in.size(), 2);
        QCOMPARE(in.at(0).at(0).toInt(), 0);
        QCOMPARE(in.at(1).at(0).toInt(), 2);
        QCOMPARE(out.at(0).at(0).toInt(), 0);
        QCOMPARE(out.at(1).at(0).toInt(), 0);
    }

    void signalDetectionRoutes()
    {
        Unit unit;
        QStringList log;
        recordSignals(&unit, &log);
        unit.setRoutingsForSignalDetection(9);
        QCOMPARE(log, QStringList({"clear", "route 1 9 1", "route 2 10 1", "route 17 11 1",
                                   "route 18 12 1", "route 33 13 1", "route 34 14 1",
                                   "route 49 15 1", "route 50 16 1"}));
    }

    void phantomPowerRouting_data()
    {
        QTest::addColumn<int>("unitNumber");
        QTest::addColumn<int>("input");
        QTest::addColumn<int>("channel");  // the unit's own channel for it
        QTest::addColumn<int>("expander"); // 0: connected, 1: stored only, -1: none
        QTest::addColumn<int>("expanderChannel");
        // Expanders: the connected one feeds unit 2 positions 4 (channel 3)
        // and 0 (channel 1); the stored one feeds unit 1 position 9 on its
        // channel 2, and its channel 4 still names unit 2 position 4, which
        // the connected channel the menu shows outweighs.
        QTest::newRow("connected expander") << 2 << 5 << 5 << 0 << 3;
        QTest::newRow("next unit's first input") << 2 << 1 << 1 << 0 << 1;
        QTest::newRow("stored, unplugged expander") << 1 << 10 << 10 << 1 << 2;
        QTest::newRow("not fed") << 1 << 5 << 5 << -1 << -1;
        // Engaged front jacks (97/98) of unit 1 are not unit 2's first inputs.
        QTest::newRow("front jack 97") << 1 << 1 << 97 << -1 << -1;
        QTest::newRow("front jack 98") << 1 << 2 << 98 << -1 << -1;
    }
    void phantomPowerRouting()
    {
        QFETCH(int, unitNumber);
        QFETCH(int, input);
        QFETCH(int, channel);
        QFETCH(int, expander);
        QFETCH(int, expanderChannel);
        VnMenuFixture::clearStore();
        VnMenuFixture f;
        UnitVN *connected = f.connect("VN-1", {192, -1, 200});
        VnMenuFixture::store("VN-STORED", {-1, 18, -1, 200});
        Unit::setExpanderMenu(&f.menu);
        Unit unit;
        unit.setNumber(unitNumber);
        if (channel != input) {
            QVERIFY(unit.setNumIO(96));
            unit.setFrontIOEnable(true);
            unit.frontInputsChangeHandler(2);
        }
        QSignalSpy toUnit(&unit, &Unit::device48vChanged);
        QSignalSpy toExpander(&f.menu, &VNSetupMenu::phantomPowerChanged);

        unit.device48vChangeHandler(input, true);
        unit.device48vChangeHandler(input, false);
        Unit::setExpanderMenu(nullptr);
        VnMenuFixture::clearStore();
        if (expander < 0) {
            QCOMPARE(toExpander.size(), 0);
            QCOMPARE(toUnit.first(), QVariantList({channel, true}));
            // Off on the rear input and, for a front jack, its front channel.
            QVERIFY(toUnit.contains(QVariantList({channel, false})));
            QVERIFY(toUnit.contains(QVariantList({input, false})));
            return;
        }
        // "On" goes to the expander alone; "off" to the unit as well, which
        // may have powered the input before the expander fed it.
        QCOMPARE(toUnit.size(), 1);
        QCOMPARE(toUnit.first(), QVariantList({channel, false}));
        QCOMPARE(toExpander.size(), 2);
        UnitVN *expected = expander == 0 ? connected : nullptr;
        QCOMPARE(toExpander.at(0).at(0).value<UnitVN *>(), expected);
        QCOMPARE(toExpander.at(0).at(1).toInt(), expanderChannel);
        QCOMPARE(toExpander.at(0).at(2).toBool(), true);
        QCOMPARE(toExpander.at(1).at(2).toBool(), false);
    }

    void phantomPowerTwoExpandersRememberingOneInput()
    {
        // Two units remembering the same input (as the devices report it):
        // the one connected first keeps it, and so its 48 V.
        VnMenuFixture f;
        UnitVN *first = f.connect("VN-1", {-1, 4});
        f.connect("VN-2", {-1, -1, -1, 4});
        QCOMPARE(f.menu.getUsedHardware(false).at(1).second.at(3), qint64(-1));
        Unit::setExpanderMenu(&f.menu);
        Unit unit;
        unit.setNumber(1);
        QSignalSpy toExpander(&f.menu, &VNSetupMenu::phantomPowerChanged);
        unit.device48vChangeHandler(3, true);
        Unit::setExpanderMenu(nullptr);
        QCOMPARE(toExpander.size(), 1);
        QCOMPARE(toExpander.at(0).at(0).value<UnitVN *>(), first);
        QCOMPARE(toExpander.at(0).at(1).toInt(), 2);
    }

    void resendSplitsPhantomPowerBetweenUnitAndExpander()
    {
        VnMenuFixture f;
        f.connect("VN-1", {-1, -1, 200});
        Unit::setExpanderMenu(&f.menu);
        Unit unit;
        unit.setNumber(2);
        unit.device48vChangeHandler(5, true);  // id 200: expander channel 3
        unit.device48vChangeHandler(20, true); // the unit's own
        QSignalSpy toUnit(&unit, &Unit::device48vChanged);
        QSignalSpy toExpander(&f.menu, &VNSetupMenu::phantomPowerChanged);
        unit.clearAndSendAllCommands();
        // The unit powers input 20 and is told off on every other channel,
        // input 5 too: the expander feeds it.
        QCOMPARE(toUnit.last(), QVariantList({20, true}));
        QCOMPARE(toUnit.size(), 34);
        QVERIFY(toUnit.contains(QVariantList({5, false})));
        QCOMPARE(toExpander.size(), 1);
        QCOMPARE(toExpander.at(0).at(1).toInt(), 3);

        // Without any expander menu everything goes to the unit.
        Unit::setExpanderMenu(nullptr);
        toUnit.clear();
        unit.sendAllPhantomPowerCommands();
        QCOMPARE(toUnit.size(), 2);
    }

    // The dispatcher thread sets a connected unit's serial number and I/O
    // count while communicator threads read them: a reader must never see a
    // count of another unit beside a serial number.
    void serialAndCountAcrossThreads()
    {
        Unit unit;
        std::atomic<bool> started{false};
        std::atomic<bool> stop{false};
        std::atomic<int> bad{0};
        std::atomic<int> checked{0};
        QThread *reader = QThread::create([&] {
            started = true;
            while (!stop) {
                const QString before = unit.getSerialNumber();
                const int n = unit.getNumIO();
                const QString after = unit.getSerialNumber();
                if (n != 32 && n != 96)
                    ++bad;
                // The same serial on both sides: no write came between, so
                // the count must be the one set with that serial.
                if (before.isEmpty() || before != after)
                    continue;
                const int i = before.mid(7).toInt();
                if (n != (i % 2 ? 96 : 32))
                    ++bad;
                ++checked;
            }
        });
        reader->start();
        QVERIFY(QTest::qWaitFor([&] { return started.load(); }, waitMs(5000)));
        for (int i = 0; i < 4000 || checked < 100; ++i) {
            const QString serial = QStringLiteral("SERIAL-%1").arg(i);
            const int count = i % 2 ? 96 : 32;
            unit.setSerialNumber(QString());
            if (i % 4 < 2) {
                unit.setConnectedUnit(serial, count);
            } else {
                unit.setNumIO(count);
                unit.setSerialNumber(serial);
            }
        }
        stop = true;
        reader->wait();
        delete reader;
        QCOMPARE(bad.load(), 0);
    }
};

QTEST_MAIN(TestUnit)
#include "tst_unit.moc"
