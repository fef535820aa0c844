/*
 * Checks UnitList's saved state, its chain rule and its multi-unit prompt decision against
 * QSettings INI files kept in a temporary directory owned by the test object. The chain rule
 * copies one unit's send pass into the next unit's return pass and enables or disables that next
 * unit; updateAllReturnPasses also spreads the unit colours apart. read() applies that rule and
 * decides whether to ask about several known units. It records a pending decision under
 * "oncePerVersion/versionINTmulti". That decision blocks further checks until
 * handleMultiUnitPromptResult is called. Each test builds its own UnitsFixture.
 */
#include <QtTest>

#include <QSettings>
#include <QTemporaryDir>

#include "kit/globals.h"
#include "link/unit.h"
#include "link/unitlist.h"
#include "unitsfixture.h"

namespace {

// Builds a list of exactly UNITS_NUMBER entries, with an empty string wherever the map has no key;
// for example {{2, "A"}} gives "A" at index 2 and empty strings at every other index.
QStringList serialsWith(const QMap<int, QString> &known)
{
    QStringList serials;
    for (int i = 0; i < UNITS_NUMBER; ++i)
        serials << known.value(i);
    return serials;
}

} // namespace

class TestUnitList : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every test, so a directory that could not be created fails each test here rather
    // than at a later file write.
    void init() { QVERIFY(m_dir.isValid()); }

    void roundTrip()
    {
        UnitsFixture source;
        source.list.setIsFirstUnitFrontIO(false);
        source.unit(1)->setSendPassIndex(5);
        source.unit(1)->setColorIndex(4);
        source.unit(2)->setNumIO(96);
        source.unit(2)->setSendPassIndex(1);
        source.unit(3)->setNumIO(16);
        source.unit(3)->setFrontIOEnable(true);
        // Derives return passes and enabled flags before writing, so the stored state is the one
        // the chain rule produces.
        source.list.updateAllReturnPasses();

        QSettings out(file("roundtrip.ini"), QSettings::IniFormat);
        source.list.write(out);
        out.sync();

        QSettings in(file("roundtrip.ini"), QSettings::IniFormat);
        // write() stores a version number and the front-I/O flag beside the per-unit values.
        QCOMPARE(in.value("Units/versionINT").toInt(), 317);
        QCOMPARE(in.value("Units/onlyFirstUnitFrontIO").toBool(), false);
        UnitsFixture target;
        target.list.read(in);
        QCOMPARE(target.list.isFirstUnitFrontIO(), false);
        for (int n = 1; n <= UNITS_NUMBER; ++n) {
            Unit *a = source.unit(n);
            Unit *b = target.unit(n);
            QCOMPARE(b->getNumIO(), a->getNumIO());
            QCOMPARE(b->sendPassIndex(), a->sendPassIndex());
            QCOMPARE(b->returnPassIndex(), a->returnPassIndex());
            QCOMPARE(b->colorIndex(), a->colorIndex());
            QCOMPARE(b->getFrontIOEnable(), a->getFrontIOEnable());
            QCOMPARE(b->isEnabled(), a->isEnabled());
        }
        // Unit 1 is enabled from the start, unit 1's send pass 5 enables unit 2, unit 2's send
        // pass 1 enables unit 3, and unit 3's send pass 0 leaves unit 4 off, giving 3.
        QCOMPARE(target.list.numOfUnitsEnabled(), 3);
    }

    // A store written by version 250 has its send-pass values translated on read, and the chain
    // rule then runs on the translated values.
    void readRunsTheChainRule()
    {
        QSettings s(file("chain.ini"), QSettings::IniFormat);
        s.setValue("Units/versionINT", 250);
        s.setValue("Units/1/sendPassIndex", 2); // old row 2: now row 5
        UnitsFixture units;
        units.list.read(s);
        QCOMPARE(units.unit(1)->sendPassIndex(), 5);
        QCOMPARE(units.unit(2)->returnPassIndex(), 5);
        QVERIFY(units.unit(2)->isEnabled());
        // Unit 2 has no send pass, so the unit after it stays off.
        QVERIFY(!units.unit(3)->isEnabled());
    }

    void chainRule_data()
    {
        QTest::addColumn<int>("sendPass");
        QTest::addColumn<bool>("nextEnabled");
        QTest::newRow("unassigned") << 0 << false;
        QTest::newRow("independent") << 1 << true;
        QTest::newRow("custom") << 2 << true;
        QTest::newRow("send/return 1-4") << 5 << true;
    }
    // Index 0 is unit 1. Its send pass becomes unit 2's return pass, and unit 2 is enabled for any
    // send pass other than 0.
    void chainRule()
    {
        QFETCH(int, sendPass);
        QFETCH(bool, nextEnabled);
        UnitsFixture units;
        // Unit 2 starts in the opposite state, so each row proves that the call sets the flag
        // instead of leaving it as it was.
        units.unit(2)->setEnabled(!nextEnabled);
        units.unit(1)->setSendPassIndex(sendPass);
        units.list.updateReturnPassForTheNextUnit(0);
        QCOMPARE(units.unit(2)->returnPassIndex(), sendPass);
        QCOMPARE(units.unit(2)->isEnabled(), nextEnabled);
    }

    // The next unit's state comes from the previous unit's send pass, even when that previous unit
    // is itself disabled.
    void chainRuleDependsOnlyOnThePreviousUnit()
    {
        UnitsFixture units;
        units.unit(2)->setSendPassIndex(1); // unit 2 itself stays disabled
        units.list.updateAllReturnPasses();
        QVERIFY(!units.unit(2)->isEnabled());
        QVERIFY(units.unit(3)->isEnabled());
        // Unit 1 and unit 3 are enabled, giving 2.
        QCOMPARE(units.list.numOfUnitsEnabled(), 2);
    }

    void colours_data()
    {
        QTest::addColumn<QList<int>>("stored");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("three alike") << QList<int>{0, 0, 0} << QList<int>{0, 1, 2};
        QTest::newRow("wrap after 9") << QList<int>{9, 9} << QList<int>{9, 0};
        QTest::newRow("skip taken ones") << QList<int>{1, 2, 1} << QList<int>{1, 2, 3};
        QTest::newRow("all ten alike") << QList<int>{5, 5, 5, 5, 5, 5, 5, 5, 5, 5}
                                       << QList<int>{5, 6, 7, 8, 9, 0, 1, 2, 3, 4};
    }
    // Each unit keeps its stored colour unless an earlier unit holds it; otherwise it takes the
    // next free one, counting up and wrapping after 9. For {1, 2, 1}, the third unit finds 1 and 2
    // taken and gets 3.
    void colours()
    {
        QFETCH(QList<int>, stored);
        QFETCH(QList<int>, expected);
        UnitsFixture units;
        for (int i = 0; i < stored.size(); ++i)
            units.unit(i + 1)->setColorIndex(stored.at(i));
        units.list.updateAllReturnPasses();
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(units.unit(i + 1)->colorIndex(), expected.at(i));
    }

    // Index 9 is the last unit and has no next unit, while -1 and 10 are outside the list; none of
    // these calls may touch any unit.
    void outOfRangeSlotsChangeNothing()
    {
        UnitsFixture units;
        units.unit(10)->setSendPassIndex(5);
        units.unit(10)->setColorIndex(3);
        units.list.updateReturnPassForTheNextUnit(9);
        units.list.updateReturnPassForTheNextUnit(-1);
        units.list.updateReturnPassForTheNextUnit(10);
        units.list.setUnitEnabled(10, true);
        // Unit 1's return pass staying 0 shows that index -1 did not wrap round to the last unit.
        QCOMPARE(units.unit(1)->returnPassIndex(), 0);
        QCOMPARE(units.list.numOfUnitsEnabled(), 1);
        QCOMPARE(units.unit(10)->colorIndex(), 3);
    }

    // A prompt is due when the only known serial sits outside the first slot, or when two or more
    // are known. An empty list, a missing key, or a single serial in slot 1 (with or without empty
    // entries) gives no prompt.
    void promptDecision_data()
    {
        QTest::addColumn<QStringList>("serials");
        QTest::addColumn<bool>("prompt");
        QTest::newRow("no unit known") << serialsWith({}) << false;
        QTest::newRow("missing") << QStringList() << false;
        QTest::newRow("one in slot 1") << serialsWith({{0, "A"}}) << false;
        QTest::newRow("one in slot 3") << serialsWith({{2, "A"}}) << true;
        QTest::newRow("two anywhere") << serialsWith({{4, "A"}, {7, "B"}}) << true;
        QTest::newRow("two in front") << serialsWith({{0, "A"}, {1, "B"}}) << true;
        QTest::newRow("one, no empty entry") << QStringList{"A"} << false;
    }
    // The static test and read() must agree. read() marks a prompt by storing the current version
    // under the "oncePerVersion" key.
    void promptDecision()
    {
        QFETCH(QStringList, serials);
        QFETCH(bool, prompt);
        QCOMPARE(UnitList::multiUnitPromptNeeded(serials), prompt);

        // The same decision taken by read() on a stored order.
        QSettings s(file(QString("decision-%1.ini").arg(QTest::currentDataTag())),
                    QSettings::IniFormat);
        // The "missing" row leaves no Serials key at all.
        if (!serials.isEmpty())
            s.setValue("Serials/serials", serials);
        UnitsFixture units;
        units.list.read(s);
        QCOMPARE(s.contains("oncePerVersion/versionINTmulti"), prompt);
        if (prompt)
            QCOMPARE(s.value("oncePerVersion/versionINTmulti").toInt(), 317);
    }

    void promptOncePerVersion()
    {
        QSettings seen(file("seen.ini"), QSettings::IniFormat);
        seen.setValue("oncePerVersion/versionINTmulti", 317);
        seen.setValue("Serials/serials", serialsWith({{0, "A"}, {1, "B"}}));
        UnitsFixture units;
        // The current version is already recorded here, so this read must leave nothing pending,
        // or the next read would be skipped.
        units.list.read(seen);

        // Checked and not shown yet for this version: prompt.
        QSettings fresh(file("fresh.ini"), QSettings::IniFormat);
        fresh.setValue("oncePerVersion/versionINTmulti", 316);
        fresh.setValue("Serials/serials", serialsWith({{0, "A"}, {1, "B"}}));
        units.list.read(fresh);
        QCOMPARE(fresh.value("oncePerVersion/versionINTmulti").toInt(), 317);
    }

    // While an answer is pending, a second read() does not check again; answering clears the
    // pending state.
    void noSecondCheckWhilePending()
    {
        UnitsFixture units;
        QSettings first(file("first.ini"), QSettings::IniFormat);
        first.setValue("Serials/serials", serialsWith({{0, "A"}, {1, "B"}}));
        units.list.read(first);
        QVERIFY(first.contains("oncePerVersion/versionINTmulti"));

        QSettings second(file("second.ini"), QSettings::IniFormat);
        second.setValue("Serials/serials", serialsWith({{0, "A"}, {1, "B"}}));
        units.list.read(second);
        QVERIFY(!second.contains("oncePerVersion/versionINTmulti"));

        // Once the prompt is answered, a store that has not seen it is
        // checked again.
        units.list.handleMultiUnitPromptResult(0);
        units.list.read(second);
        QVERIFY(second.contains("oncePerVersion/versionINTmulti"));
    }

    // A read that finds no serials ends the check for this list, so even a later store with two
    // serials gets no mark.
    void noSecondCheckAfterNothingFound()
    {
        UnitsFixture units;
        QSettings routingFile(file("routing.ini"), QSettings::IniFormat);
        units.list.read(routingFile); // no "Serials" in a routing file
        QVERIFY(!routingFile.contains("oncePerVersion/versionINTmulti"));

        QSettings app(file("app.ini"), QSettings::IniFormat);
        app.setValue("Serials/serials", serialsWith({{0, "A"}, {1, "B"}}));
        units.list.read(app);
        QVERIFY(!app.contains("oncePerVersion/versionINTmulti"));
    }

    void storedSerialsReadBack()
    {
        // The registry stores ten entries, empty ones included; they must
        // come back as ten entries for the slot test to hold.
        const QStringList stored = serialsWith({{2, "A"}});
        {
            QSettings s(file("serials.ini"), QSettings::IniFormat);
            s.setValue("Serials/serials", stored);
        }
        QSettings s(file("serials.ini"), QSettings::IniFormat);
        // The INI round trip keeps the empty entries, so "A" stays at index 2 and read() still
        // counts it as outside the first slot.
        QCOMPARE(s.value("Serials/serials").toStringList(), stored);
        UnitsFixture units;
        units.list.read(s);
        QVERIFY(s.contains("oncePerVersion/versionINTmulti"));
    }

private:
    // Names within the shared temporary directory; the promptDecision rows add their data tag, so
    // each row gets its own file.
    QString file(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

QTEST_MAIN(TestUnitList)
#include "tst_unitlist.moc"
