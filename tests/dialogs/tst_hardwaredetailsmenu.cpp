/*
 * Tests HardwareDetailsMenu, which lists connected units, remembered units and stored expanders.
 * Each test starts from a store that init seeds with three remembered serials and one VN7 expander
 * group. The menu reads units through the static sources init installs: the fixture's unit list
 * and a SerialNumbersRegistry over a fresh QSettings. The tests check the listing order and
 * fields, how stored model entries are read, and what removing an offline item does to the store.
 */
#include <QtTest>

#include "dialogs/hardwaredetailsmenu.h"
#include "kit/globals.h"
#include "link/metatypes.h"
#include "link/serialnumbersregistry.h"
#include "unitsfixture.h"

#include <QSettings>

#include <memory>

namespace {

// Appends filler until the list holds UNITS_NUMBER entries, matching the per-slot lists the store
// keeps; a list already that long is returned as given.
template<typename T> QList<T> padded(QList<T> list, const T &filler)
{
    while (list.size() < UNITS_NUMBER)
        list.append(filler);
    return list;
}

// Collects the serial of each shown item in shown order, so a whole listing compares in one
// QCOMPARE.
QStringList serialsShown(const HardwareDetailsMenu &menu)
{
    QStringList serials;
    for (const HardwareDetailsItem &item : menu.shownItems())
        serials << item.serial;
    return serials;
}

} // namespace

class TestHardwareDetailsMenu : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Fixes the organization and application names so every default-constructed QSettings here
        // opens the same store.
        QCoreApplication::setOrganizationName("Tarsel Audio");
        QCoreApplication::setApplicationName("TarselOrbik");
        // Called once, before any test stores or reads the QList<int> unitTypes entries.
        registerIntListType();
    }

    void init()
    {
        QSettings store;
        // Drops anything an earlier test left before seeding.
        store.clear();
        // Three units remembered in the user order, the second slot's unit
        // with a firmware text as the unit reports it.
        store.beginGroup("Serials");
        store.setValue("serials", QStringList(padded<QString>({"SA", "SB", "SC"}, QString())));
        store.setValue("firmwares", QStringList(padded<QString>({"1.0\r\n", "1.1", "1.2"}, QString())));
        store.setValue("unitTypes", QVariant::fromValue(padded<int>({32, 16, 96}, 0)));
        store.endGroup();
        // An expander stored outside the Serials group; the menu lists it under its group name,
        // VN7.
        store.setValue("VNSetup/VN7/type", 8);
        store.setValue("VNSetup/VN7/firmware", "2.0");
        // Written out before the registry's own QSettings is created below, so it reads the seeded
        // values.
        store.sync();

        settings.reset(new QSettings);
        registry.reset(new SerialNumbersRegistry(settings.get()));
        units.reset(new UnitsFixture);
        // The menu takes its units from these static sources, so they must be set before any
        // HardwareDetailsMenu is built.
        HardwareDetailsMenu::setUnitSources(&units->list, registry.get());
    }

    void cleanup()
    {
        // Cleared before the objects are destroyed, so the static sources never point at freed
        // objects.
        HardwareDetailsMenu::setUnitSources(nullptr, nullptr);
        units.reset();
        registry.reset();
        settings.reset();
    }

    void listsConnectedOnceAndStoredOffline()
    {
        // Unit 1 reports serial SB, which is also stored in slot two, and is registered online;
        // the menu lists it once, first and online, ahead of the VN7 expander and the remaining
        // stored units SA and SC.
        units->unit(1)->setNumIO(16);
        units->unit(1)->setSerialNumber("SB");
        registry->registerSerialNumber("SB", 0, "1.1", 16);

        HardwareDetailsMenu menu;
        const QList<HardwareDetailsItem> items = menu.shownItems();
        QCOMPARE(serialsShown(menu), (QStringList{"SB", "VN7", "SA", "SC"}));
        QVERIFY(items.at(0).online);
        QCOMPARE(items.at(0).model, QString("ORBIK KE"));
        QCOMPARE(items.at(1).model, QString("VN"));
        QVERIFY(items.at(1).isVN && !items.at(1).online);
        // The stored firmware text "1.0\r\n" is shown trimmed.
        QCOMPARE(items.at(2).firmware, QString("1.0"));
        QCOMPARE(items.at(3).model, QString("ORBIK ZO"));
        QVERIFY(!items.at(3).online);
    }

    // A stored model entry no unit has (a hand-edited store) names no model,
    // as none stored does; the entries that do name one are read.
    void storedModelEntries_data()
    {
        QTest::addColumn<QVariant>("types");
        QTest::addColumn<QStringList>("models");
        QTest::newRow("counts")
            << QVariant::fromValue(QList<int>{0, 48, -1})
            << QStringList{"UNKNOWN", "UNKNOWN", "UNKNOWN"};
        QTest::newRow("texts") << QVariant(QStringList{"96", "abc", "48"})
                               << QStringList{"ORBIK ZO", "UNKNOWN", "UNKNOWN"};
        QTest::newRow("fewer than the units")
            << QVariant::fromValue(QList<int>{16}) << QStringList{"ORBIK KE", "UNKNOWN", "UNKNOWN"};
    }
    void storedModelEntries()
    {
        QFETCH(QVariant, types);
        QFETCH(QStringList, models);
        // Replaces the seeded unitTypes with the row's value; in the texts row "96" gives ORBIK ZO
        // while "abc" and "48" give UNKNOWN, and the one-entry row leaves the later slots UNKNOWN.
        settings->setValue("Serials/unitTypes", types);
        settings->sync();
        HardwareDetailsMenu menu;
        QStringList shown;
        for (const HardwareDetailsItem &item : menu.shownItems()) {
            // Expander items are skipped, leaving only the three stored units in slot order.
            if (!item.isVN)
                shown << item.model;
        }
        QCOMPARE(shown, models);
    }

    void removingAStoredUnitKeepsTheOrder()
    {
        HardwareDetailsMenu menu;
        QCOMPARE(serialsShown(menu), (QStringList{"VN7", "SA", "SB", "SC"}));

        // Index 2 is SB, the second stored slot, because VN7 is listed first.
        menu.removeOfflineItem(menu.shownItems().at(2));

        // The place is blanked, not removed: ten entries of each remain and
        // the units after it keep their places.
        QSettings store;
        store.beginGroup("Serials");
        QCOMPARE(store.value("serials").toStringList(), padded<QString>({"SA", "", "SC"}, QString()));
        QCOMPARE(store.value("firmwares").toStringList().size(), UNITS_NUMBER);
        QCOMPARE(store.value("firmwares").toStringList().at(2), QString("1.2"));
        QCOMPARE(store.value("unitTypes").value<QList<int>>(), padded<int>({32, 0, 96}, 0));
        store.endGroup();
        QCOMPARE(registry->sortedSerials(), padded<QString>({"SA", "", "SC"}, QString()));

        // The list is rebuilt without the blank place.
        QCOMPARE(serialsShown(menu), (QStringList{"VN7", "SA", "SC"}));
    }

    void removingAStoredExpanderDropsItsGroup()
    {
        HardwareDetailsMenu menu;
        // Index 0 is the VN7 expander; removing it deletes its VNSetup group from the store.
        menu.removeOfflineItem(menu.shownItems().at(0));
        QVERIFY(!QSettings().contains("VNSetup/VN7/type"));
        QCOMPARE(serialsShown(menu), (QStringList{"SA", "SB", "SC"}));
    }

private:
    // Owned here and handed as raw pointers to the registry and the menu's static sources; cleanup
    // resets them in the reverse of their creation order.
    std::unique_ptr<QSettings> settings;
    std::unique_ptr<SerialNumbersRegistry> registry;
    std::unique_ptr<UnitsFixture> units;
};

QTEST_MAIN(TestHardwareDetailsMenu)
#include "tst_hardwaredetailsmenu.moc"
