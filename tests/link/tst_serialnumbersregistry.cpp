/*
 * Tests SerialNumbersRegistry, which keeps, per position, the user's sorted serial order with a
 * unit type and a firmware, and per slot the serial registered now, saving the order in the
 * "Serials" group of a QSettings INI file. Every test starts from an empty file: init() deletes it
 * and opens new settings, cleanup() releases them. The tests cover slot choice for a connecting
 * unit, the allocation check, registration and leaving, applying and saving a new order, reading
 * well-formed, short, over-long and hand-edited stores at start-up, removing an away unit, and use
 * from two threads. One test runs this executable again with "--dump-serials", so a separate
 * process reads the written file and shows what a fresh start would see.
 */
#include <QtTest>

#include "kit/globals.h"
#include "link/metatypes.h"
#include "link/serialnumbersregistry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <memory>

namespace {

// "A,B" -> A, B and eight empty entries: a user order or slot occupancy.
QStringList order(const QString &text)
{
    // An empty text gives an empty list here, where split would give one empty string, so "" pads
    // to UNITS_NUMBER empty entries.
    QStringList list = text.isEmpty() ? QStringList() : text.split(QLatin1Char(','));
    while (list.size() < UNITS_NUMBER)
        list.append(QString());
    return list;
}

// Pads with zeros up to size and never cuts; sizes 9 and 11 build stored lists of the wrong
// length.
QList<int> ints(std::initializer_list<int> values, int size = UNITS_NUMBER)
{
    QList<int> list(values);
    while (list.size() < size)
        list.append(0);
    return list;
}

// JSON forms let the parent compare the child's output field by field.
QJsonArray toJson(const QStringList &list)
{
    return QJsonArray::fromStringList(list);
}

QJsonArray toJson(const QList<int> &list)
{
    QJsonArray array;
    for (int value : list)
        array.append(value);
    return array;
}

// Second-process side of the stored-form round trip: reads the "Serials"
// group of the given file raw and through a new registry and prints both as
// JSON, so the first process sees what a fresh start would see.
int dumpSerials(const QString &path)
{
    // Done before any unitTypes value is read, as initTestCase does in the test process.
    registerIntListType();
    QJsonObject out;
    {
        QSettings settings(path, QSettings::IniFormat);
        settings.beginGroup("Serials");
        const QVariant types = settings.value("unitTypes");
        out["rawSerials"] = toJson(settings.value("serials").toStringList());
        out["rawFirmwares"] = toJson(settings.value("firmwares").toStringList());
        // The raw variant's type name shows the form the types were stored in; the parent expects
        // "QList<int>".
        out["rawTypeName"] = QString::fromLatin1(types.typeName());
        out["rawTypes"] = toJson(types.value<QList<int>>());
        settings.endGroup();

        // Built after endGroup, so the registry sees the settings at top level, as in the tests.
        SerialNumbersRegistry registry(&settings);
        out["sorted"] = toJson(registry.sortedSerials());
        out["types"] = toJson(registry.unitTypes());
        out["firmwares"] = toJson(registry.currentFirmwares());
    }
    // A single compact JSON line on stdout, which the parent trims and parses.
    QTextStream(stdout) << QJsonDocument(out).toJson(QJsonDocument::Compact) << '\n';
    return 0;
}

// Discards every message, so the thousands of rounds in concurrentUse print nothing.
void quietHandler(QtMsgType, const QMessageLogContext &, const QString &) {}

} // namespace

class TestSerialNumbersRegistry : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Recreated per test; resetting it in cleanup flushes it and closes the file.
    std::unique_ptr<QSettings> settings;

    QString settingsPath() const { return dir.filePath("settings.ini"); }

    // A registry on a fresh store with the given user order and units
    // registered in the given slots ("A,,B": A in slot 0, B in slot 2).
    std::unique_ptr<SerialNumbersRegistry> registryWith(const QString &sorted,
                                                        const QString &current)
    {
        // false keeps the order out of the store, so only the registry's memory holds it.
        auto registry = std::make_unique<SerialNumbersRegistry>(settings.get());
        registry->putNewOrderedSerialNumbers(order(sorted), false);
        const QStringList occupied = order(current);
        for (int i = 0; i < occupied.size(); ++i) {
            // Empty entries leave their slot free; each listed unit gets no firmware and type 32.
            if (!occupied.at(i).isEmpty())
                registry->registerSerialNumber(occupied.at(i), i, QString(), 32);
        }
        return registry;
    }

    void store(const QStringList &serials, const QList<int> &types, const QStringList &firmwares)
    {
        settings->beginGroup("Serials");
        settings->setValue("serials", serials);
        settings->setValue("unitTypes", QVariant::fromValue(types));
        settings->setValue("firmwares", firmwares);
        settings->endGroup();
    }

    QVariant stored(const QString &key)
    {
        return settings->value("Serials/" + key);
    }

private slots:
    void initTestCase() { registerIntListType(); }
    void init()
    {
        QVERIFY(dir.isValid());
        // The folder lives as long as the test object, so the file is deleted here to give each
        // test a fresh store.
        QFile::remove(settingsPath());
        settings = std::make_unique<QSettings>(settingsPath(), QSettings::IniFormat);
    }
    void cleanup() { settings.reset(); }

    void slotChoice_data()
    {
        QTest::addColumn<QString>("sorted");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<int>("expected");

        QTest::newRow("fresh store: first slot") << "" << "" << "A" << 0;
        QTest::newRow("remembered slot free") << "A,B" << "" << "B" << 1;
        // A's remembered slot 0 is held by X, so A goes to slot 2, the first past the two-entry
        // order.
        QTest::newRow("remembered slot taken: behind the order") << "A,B" << "X" << "A" << 2;
        QTest::newRow("new unit behind remembered, A absent") << "A" << "" << "C" << 1;
        QTest::newRow("new unit behind remembered, A present") << "A" << "A" << "C" << 1;
        // The order "A,,B" is three entries long, so a unit it does not name starts at slot 3,
        // even though position 1 is free.
        QTest::newRow("new unit skips a remembered gap") << "A,,B" << "" << "C" << 3;
        QTest::newRow("all remembered: last free slot")
            << "A,B,C,D,E,F,G,H,I,J" << "A,B,C,,E,F,G,H,I,J" << "K" << 3;
        QTest::newRow("all remembered, two free: the higher")
            << "A,B,C,D,E,F,G,H,I,J" << "A,B,C,,E,F,G,,I,J" << "K" << 7;
        // The order fills slots 0 to 4 and slots 5 to 9 are taken, leaving 1 and 3 free; the
        // higher one, 3, is chosen.
        QTest::newRow("no room behind the order: last free before it")
            << "A,B,C,D,E" << "A,,C,,E,V,W,X,Y,Z" << "K" << 3;
        QTest::newRow("all occupied") << "" << "A,B,C,D,E,F,G,H,I,J" << "K" << -1;
        QTest::newRow("twice in the order: first position") << "A,X,A" << "" << "A" << 0;
        QTest::newRow("twice in the order: a new unit behind the first")
            << "A,A" << "" << "C" << 1;
        // An empty serial takes the first empty position of the order (1); when that slot is
        // taken, it goes past the order to 3.
        QTest::newRow("empty serial: first unassigned position") << "A,,B" << "" << "" << 1;
        QTest::newRow("empty serial, that slot taken") << "A,,B" << ",X" << "" << 3;
    }
    void slotChoice()
    {
        QFETCH(QString, sorted);
        QFETCH(QString, current);
        QFETCH(QString, serial);
        QFETCH(int, expected);
        auto registry = registryWith(sorted, current);
        QCOMPARE(registry->getAppropriateUnitIndex(serial), expected);
        // Asked again with a null QString for the empty-serial rows, so null and empty serials
        // must choose the same slot.
        QCOMPARE(registry->getAppropriateUnitIndex(serial.isEmpty() ? QString() : serial),
                 expected);
    }

    void allocation_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("expected");
        // Expected true exactly when the occupied slots form one unbroken run from slot 0; no
        // units and all ten both count.
        QTest::newRow("all free") << "" << true;
        QTest::newRow("first slot") << "A" << true;
        QTest::newRow("unbroken run") << "A,B,C" << true;
        QTest::newRow("slot 0 free, slot 1 taken") << ",B" << false;
        QTest::newRow("gap inside") << "A,,C" << false;
        QTest::newRow("all taken") << "A,B,C,D,E,F,G,H,I,J" << true;
    }
    void allocation()
    {
        QFETCH(QString, current);
        QFETCH(bool, expected);
        QCOMPARE(registryWith("", current)->areUnitsAllocatedCorrectly(), expected);
    }

    void registrationAndDeparture()
    {
        SerialNumbersRegistry registry(settings.get());
        // Type and firmware go to the slot given, not to a position in the order.
        registry.registerSerialNumber("A", 3, "1.4", 64);
        registry.registerSerialNumber("B", 0, QString(), 16);
        QCOMPARE(registry.currentSerials(), order("B,,,A"));
        QCOMPARE(registry.unitTypes(), ints({16, 0, 0, 64}));
        QCOMPARE(registry.currentFirmwares().at(3), QString("1.4"));

        // Leaving frees the slot only; type and firmware stay at the position.
        QCOMPARE(registry.unregisterSerialNumber("A"), 3);
        QCOMPARE(registry.currentSerials(), order("B"));
        QCOMPARE(registry.unitTypes(), ints({16, 0, 0, 64}));
        QCOMPARE(registry.currentFirmwares().at(3), QString("1.4"));
        // A serial that is not registered gives -1 and changes nothing.
        QCOMPARE(registry.unregisterSerialNumber("A"), -1);
        QCOMPARE(registry.currentSerials(), order("B"));

        // A slot outside 0..9 is refused instead of writing past the lists.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("registerSerialNumber: no slot"));
        registry.registerSerialNumber("C", UNITS_NUMBER, QString(), 32);
        QCOMPARE(registry.currentSerials(), order("B"));
        // The type list keeps exactly UNITS_NUMBER entries after the refused call.
        QCOMPARE(registry.unitTypes().size(), UNITS_NUMBER);

        // Nothing of this reaches the store.
        QVERIFY(!settings->contains("Serials/serials"));
    }

    void newOrder_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QList<int>>("types");
        QTest::addColumn<QStringList>("firmwares");

        // Fixture: stored order A,B,C,D (32,16,96,64; fa..fd); B connected in
        // its slot 1 with firmware fb2; C connected in slot 4 with fc2.
        QTest::newRow("same order: connected units bring their slot's values")
            << "A,B,C,D" << "A,B,C,D" << ints({32, 16, 96, 64}) << order("fa,fb2,fc2,fd");
        // B moves from position 1 to 4 and takes its registered firmware fb2 and type 16 with it;
        // position 2 is empty, so it gets 0 and no firmware.
        QTest::newRow("connected unit moved to a new position")
            << "A,C,,D,B" << "A,C,,D,B" << ints({32, 96, 0, 64, 16}) << order("fa,fc2,,fd,fb2");
        QTest::newRow("absent units moved bring their remembered values")
            << "D,B,A" << "D,B,A" << ints({64, 16, 32}) << order("fd,fb2,fa");
        QTest::newRow("connected unit named twice: its first position")
            << "B,B" << "B" << ints({16}) << order("fb2");
        // The repeated D is dropped together with everything after it, so the list ends at A.
        QTest::newRow("absent unit named twice: its first position")
            << ",D,A,D" << ",D,A" << ints({0, 64, 32}) << order(",fd,fa");
        QTest::newRow("eleven entries: the first ten")
            << "A,,,,,,,,,B,C" << "A,,,,,,,,,B" << ints({32, 0, 0, 0, 0, 0, 0, 0, 0, 16})
            << order("fa,,,,,,,,,fb2");
        QTest::newRow("empty order") << "" << "" << ints({}) << order("");
    }
    void newOrder()
    {
        QFETCH(QString, list);
        QFETCH(QString, kept);
        QFETCH(QList<int>, types);
        QFETCH(QStringList, firmwares);

        // Stored before the registry is built, so its constructor reads this order.
        store(order("A,B,C,D"), ints({32, 16, 96, 64}), order("fa,fb,fc,fd"));
        SerialNumbersRegistry registry(settings.get());
        registry.registerSerialNumber("B", 1, "fb2", 16);
        registry.registerSerialNumber("C", 4, "fc2", 96);

        registry.putNewOrderedSerialNumbers(order(list), false);
        QCOMPARE(registry.sortedSerials(), order(kept));
        QCOMPARE(registry.unitTypes(), types);
        QCOMPARE(registry.currentFirmwares(), firmwares);
        // A new order never moves the registered slots.
        QCOMPARE(registry.currentSerials(), order(",B,,,C"));
    }

    void newOrderSavesAndAnnounces()
    {
        SerialNumbersRegistry registry(settings.get());
        QSignalSpy spy(&registry, &SerialNumbersRegistry::serialsOrderChanged);
        registry.registerSerialNumber("A", 0, "2.0", 96);

        registry.putNewOrderedSerialNumbers(order("A"), false);
        // The signal fires for every new order, saved or not.
        QCOMPARE(spy.count(), 1);
        QVERIFY(!settings->contains("Serials/serials"));

        registry.putNewOrderedSerialNumbers(order(",A"), true);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(stored("serials").toStringList(), order(",A"));
        QCOMPARE(stored("firmwares").toStringList(), order(",2.0"));
        // The stored type follows A from position 0 to 1.
        QCOMPARE(stored("unitTypes").value<QList<int>>(), ints({0, 96}));
    }

    void firmware_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<int>("position");
        // Order A,,X,,B; B registered in slot 2, Y (not remembered) in slot 3.
        QTest::newRow("registered in slot 2, remembered at 4") << "B" << 4;
        // Y is not in the order, so its firmware lands at its slot 3.
        QTest::newRow("registered only") << "Y" << 3;
        QTest::newRow("remembered only") << "A" << 0;
        QTest::newRow("unknown: nothing recorded") << "Z" << -1;
    }
    void firmware()
    {
        QFETCH(QString, serial);
        QFETCH(int, position);
        // B is registered in slot 2 and Y in slot 3; empty entries leave slots free.
        auto registry = registryWith("A,,X,,B", ",,B,Y");
        const QStringList before = registry->currentFirmwares();
        registry->setFWforSerialNumber(serial, "9.9");
        QStringList expected = before;
        if (position >= 0)
            expected[position] = "9.9";
        QCOMPARE(registry->currentFirmwares(), expected);
    }

    void startUp_data()
    {
        QTest::addColumn<bool>("hasStore");
        QTest::addColumn<QStringList>("storedSerials");
        QTest::addColumn<QList<int>>("storedTypes");
        QTest::addColumn<QStringList>("storedFirmwares");
        QTest::addColumn<QStringList>("sorted");
        QTest::addColumn<QList<int>>("types");
        QTest::addColumn<QStringList>("firmwares");

        // A missing store gives ten empty positions with zero types and no firmwares, and nothing
        // gets written.
        QTest::newRow("fresh store") << false << QStringList() << QList<int>() << QStringList()
                                     << order("") << ints({}) << order("");
        // The type and firmware at an unassigned position are dropped.
        QTest::newRow("ten stored") << true << order("A,,C") << ints({32, 5, 96})
                                    << order("fa,junk,fc") << order("A,,C")
                                    << ints({32, 0, 96}) << order("fa,,fc");
        // Short type and firmware lists are padded: types with zeros after 32, firmwares with
        // empty strings.
        QTest::newRow("ten serials, short type and firmware lists")
            << true << order("A,B") << QList<int>{32} << QStringList() << order("A,B")
            << ints({32}) << order("");
        // A hand-edited order tells what it can: its first ten entries, each
        // unit at its first position, the others where they stand.
        QTest::newRow("nine stored")
            << true << QStringList(order("A,B").mid(0, 9)) << ints({32, 16}, 9)
            << QStringList(order("fa,fb").mid(0, 9))
            << order("A,B") << ints({32, 16}) << order("fa,fb");
        QTest::newRow("two stored")
            << true << QStringList{"A", "B"} << QList<int>{32, 16} << QStringList{"fa", "fb"}
            << order("A,B") << ints({32, 16}) << order("fa,fb");
        // K and its type and firmware past the tenth position are dropped.
        QTest::newRow("eleven stored")
            << true << (order(",B,,,,,,,,J") << "K") << ints({0, 16, 0, 0, 0, 0, 0, 0, 0, 64, 96}, 11)
            << (order(",fb,,,,,,,,fj") << "fk") << order(",B,,,,,,,,J")
            << ints({0, 16, 0, 0, 0, 0, 0, 0, 0, 64}) << order(",fb,,,,,,,,fj");
        // The second A at position 1 loses its 64 and fa2, and the second C at position 4 is
        // dropped as well, so the order becomes A,,C,B.
        QTest::newRow("a serial twice") << true << order("A,A,C,B,C") << ints({32, 64, 96, 16, 32})
                                        << order("fa,fa2,fc,fb,fc2") << order("A,,C,B")
                                        << ints({32, 0, 96, 16}) << order("fa,,fc,fb");
        QTest::newRow("a serial twice, once past the tenth")
            << true << (order("A,,B") << "A") << ints({32, 0, 16, 0, 0, 0, 0, 0, 0, 0, 96}, 11)
            << (order("fa,,fb") << "fa2") << order("A,,B") << ints({32, 0, 16}) << order("fa,,fb");
    }
    void startUp()
    {
        QFETCH(bool, hasStore);
        QFETCH(QStringList, storedSerials);
        QFETCH(QList<int>, storedTypes);
        QFETCH(QStringList, storedFirmwares);
        QFETCH(QStringList, sorted);
        QFETCH(QList<int>, types);
        QFETCH(QStringList, firmwares);
        if (hasStore)
            store(storedSerials, storedTypes, storedFirmwares);

        SerialNumbersRegistry registry(settings.get());
        QCOMPARE(registry.sortedSerials(), sorted);
        QCOMPARE(registry.unitTypes(), types);
        QCOMPARE(registry.currentFirmwares(), firmwares);
        // Nothing is registered at start-up, whatever the store holds.
        QCOMPARE(registry.currentSerials(), order(""));

        // A stored order is written back in the form read; none stays none.
        if (hasStore) {
            QCOMPARE(stored("serials").toStringList(), sorted);
            QCOMPARE(stored("unitTypes").value<QList<int>>(), types);
            QCOMPARE(stored("firmwares").toStringList(), firmwares);
        } else {
            QVERIFY(!settings->contains("Serials/serials"));
        }

        // The next new order cuts over-long lists to its own length.
        registry.putNewOrderedSerialNumbers(order("A"), false);
        QCOMPARE(registry.unitTypes().size(), UNITS_NUMBER);
        QCOMPARE(registry.currentFirmwares().size(), UNITS_NUMBER);
    }

    // The stored unit types carry their own count (escaped as the store
    // writes it): a damaged one allocates nothing, and the entries present
    // are read.
    void storedTypesCount_data()
    {
        // The count as escaped in the INI text; the row names tell which value each one is.
        QTest::addColumn<QByteArray>("count");
        QTest::addColumn<QList<int>>("types");
        QTest::newRow("as saved") << QByteArray("\\0\\0\\0\\x2") << ints({16, 32});
        QTest::newRow("largest int, two entries")
            << QByteArray("\\x7f\\xff\\xff\\xff") << ints({16, 32});
        QTest::newRow("negative") << QByteArray("\\xff\\xff\\xff\\xfe") << ints({});
    }
    void storedTypesCount()
    {
        QFETCH(QByteArray, count);
        QFETCH(QList<int>, types);
        // Two types, so the saved text holds a known pattern to find and edit.
        store(order("A,B"), {16, 32}, order("fa,fb"));
        // Releasing the settings flushes them to the file before the raw text is edited.
        settings.reset();
        QFile file(settingsPath());
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray text = file.readAll();
        // The variant's text from the type name through its first entry; only the part after the
        // type name is replaced, so the entries stay as saved.
        const QByteArray saved("QList<int>\\0\\0\\0\\0\\x2\\0\\0\\0\\x10");
        QVERIFY2(text.contains(saved), text.constData());
        text.replace(saved, "QList<int>\\0" + count + "\\0\\0\\0\\x10");
        // Truncated before writing, so no tail of the old text remains.
        QVERIFY(file.resize(0));
        file.write(text);
        file.close();

        // New settings read the edited file instead of the released object's values.
        settings = std::make_unique<QSettings>(settingsPath(), QSettings::IniFormat);
        SerialNumbersRegistry registry(settings.get());
        QCOMPARE(registry.sortedSerials(), order("A,B"));
        // With the largest count the two entries present are still read; with the negative one no
        // entries are read, giving ten zeros.
        QCOMPARE(registry.unitTypes(), types);
        QCOMPARE(registry.currentFirmwares(), order("fa,fb"));
    }

    // A hand-edited store may hold the types as texts: each entry that is a
    // number is read, the others tell no model.
    void typesStoredAsTexts()
    {
        // Types stored as a plain string list rather than a QList<int> variant.
        settings->setValue("Serials/serials", order("A,B,C,D"));
        settings->setValue("Serials/unitTypes", QStringList{"96", "abc", "-1", "48"});
        SerialNumbersRegistry registry(settings.get());
        // "abc" is not a number and reads as 0; "-1" is read as the number it is.
        QCOMPARE(registry.unitTypes(), ints({96, 0, -1, 48}));
    }

    void storedFormSurvivesRestart()
    {
        {
            SerialNumbersRegistry registry(settings.get());
            registry.registerSerialNumber("A", 0, "1.2", 96);
            registry.registerSerialNumber("B", 1, QString(), 16);
            registry.registerSerialNumber("C", 2, "0.9", 32);
            // Saved with C at position 5, though it is registered in slot 2: its type 32 and
            // firmware 0.9 move there.
            registry.putNewOrderedSerialNumbers(order("A,B,,,,C"), true);
        }
        // Forces the write now, so the file can be read raw and status() reports a failed write.
        settings->sync();
        QCOMPARE(settings->status(), QSettings::NoError);

        QFile file(settingsPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        // The types must be stored as a serialized variant, not as a plain list.
        QVERIFY2(text.contains("unitTypes=@Variant(") && text.contains("QList<int>"),
                 text.constData());

        QProcess child;
        child.setProcessChannelMode(QProcess::SeparateChannels);
        // Runs this same binary; main() sees the flag and dumps instead of running tests.
        child.start(QCoreApplication::applicationFilePath(), {"--dump-serials", settingsPath()});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        const QByteArray output = child.readAllStandardOutput().trimmed();
        const QJsonObject got = QJsonDocument::fromJson(output).object();
        QVERIFY2(!got.isEmpty(), output.constData());

        // The expected values, whether read raw or through a new registry.
        const QJsonArray types = toJson(ints({96, 16, 0, 0, 0, 32}));
        const QJsonArray serials = toJson(order("A,B,,,,C"));
        const QJsonArray firmwares = toJson(order("1.2,,,,,0.9"));
        QCOMPARE(got["rawTypeName"].toString(), QString("QList<int>"));
        QCOMPARE(got["rawTypes"].toArray(), types);
        QCOMPARE(got["rawSerials"].toArray(), serials);
        QCOMPARE(got["rawFirmwares"].toArray(), firmwares);
        QCOMPARE(got["sorted"].toArray(), serials);
        QCOMPARE(got["types"].toArray(), types);
        QCOMPARE(got["firmwares"].toArray(), firmwares);
    }

    void offlineRemovalKeepsTheOrder()
    {
        {
            SerialNumbersRegistry registry(settings.get());
            registry.registerSerialNumber("A", 0, "fa", 32);
            registry.registerSerialNumber("B", 1, "fb", 16);
            registry.registerSerialNumber("C", 2, "fc", 96);
            registry.putNewOrderedSerialNumbers(order("A,B,C"), true);
            // B leaves but stays in the order; only A and C remain registered.
            registry.unregisterSerialNumber("B");

            // Refused for a connected unit, a serial never stored, and an empty serial, and the
            // store keeps its order.
            QVERIFY(!registry.removeOfflineSerialNumber("A")); // connected
            QVERIFY(!registry.removeOfflineSerialNumber("Z")); // never stored
            QVERIFY(!registry.removeOfflineSerialNumber(QString()));
            QCOMPARE(stored("serials").toStringList(), order("A,B,C"));

            QSignalSpy spy(&registry, &SerialNumbersRegistry::serialsOrderChanged);
            // Succeeds without the order signal, blanks B's position, type and firmware, and
            // writes the store at once, leaving a gap so C keeps position 2.
            QVERIFY(registry.removeOfflineSerialNumber("B"));
            QCOMPARE(spy.count(), 0);
            QCOMPARE(registry.sortedSerials(), order("A,,C"));
            QCOMPARE(registry.unitTypes(), ints({32, 0, 96}));
            QCOMPARE(registry.currentFirmwares(), order("fa,,fc"));
            QCOMPARE(stored("serials").toStringList(), order("A,,C"));
            QCOMPARE(stored("unitTypes").value<QList<int>>(), ints({32, 0, 96}));
            QCOMPARE(stored("firmwares").toStringList(), order("fa,,fc"));
        }

        // Next start: the others are still where the user put them.
        settings->sync();
        // New settings on the same file stand in for a restart.
        settings = std::make_unique<QSettings>(settingsPath(), QSettings::IniFormat);
        SerialNumbersRegistry registry(settings.get());
        QCOMPARE(registry.sortedSerials(), order("A,,C"));
        QCOMPARE(registry.unitTypes(), ints({32, 0, 96}));
        // C returns to its remembered position 2.
        QCOMPARE(registry.getAppropriateUnitIndex("C"), 2);
    }

    // A model the user gives an away unit's slot is what the order remembers
    // for that unit, stored at once, until the unit reports its own; a unit
    // connected now or one the order does not hold keeps what it has.
    void rememberedModelUntilTheUnitReports()
    {
        SerialNumbersRegistry registry(settings.get());
        registry.registerSerialNumber("A", 0, "fa", 32);
        registry.registerSerialNumber("B", 1, "fb", 16);
        registry.putNewOrderedSerialNumbers(order("A,B"), true);
        registry.unregisterSerialNumber("B");

        // Only B changes: it is away and in the order. A is connected, Z is not in the order and
        // the empty serial names nothing.
        registry.setRememberedModel("B", 64);
        registry.setRememberedModel("A", 96); // connected
        registry.setRememberedModel("Z", 96); // not in the order
        registry.setRememberedModel(QString(), 96);
        QCOMPARE(registry.unitTypes(), ints({32, 64}));
        QCOMPARE(stored("unitTypes").value<QList<int>>(), ints({32, 64}));

        registry.registerSerialNumber("B", 1, "fb", 16);
        // B's reported type 16 replaces the remembered 64 when it registers.
        QCOMPARE(registry.unitTypes(), ints({32, 16}));
    }

    // The dispatcher thread registers and leaves while the GUI thread sets new
    // orders and reads the lists: every copy handed out must be whole.
    void concurrentUse()
    {
        const QtMessageHandler previous = qInstallMessageHandler(quietHandler);
        SerialNumbersRegistry registry(settings.get());
        std::atomic<bool> broken{false};
        constexpr int rounds = 3000;

        std::unique_ptr<QThread> dispatcher(QThread::create([&registry, &broken] {
            for (int i = 0; i < rounds; ++i) {
                // Three serials in turn, so slots are taken and freed while the other thread
                // replaces orders.
                const QString serial = QStringLiteral("U%1").arg(i % 3);
                const int slot = registry.getAppropriateUnitIndex(serial);
                // No slot free right now; the round is skipped.
                if (slot < 0)
                    continue;
                registry.registerSerialNumber(serial, slot, QString::number(i), 32);
                registry.setFWforSerialNumber(serial, QStringLiteral("v%1").arg(i));
                // Every copy handed out must be complete, with exactly UNITS_NUMBER entries.
                if (registry.currentFirmwares().size() != UNITS_NUMBER)
                    broken = true;
                registry.areUnitsAllocatedCorrectly();
                // New orders never move slots, so leaving must return the same slot the unit
                // registered in.
                if (registry.unregisterSerialNumber(serial) != slot)
                    broken = true;
            }
        }));
        dispatcher->start();
        for (int i = 0; i < rounds; ++i) {
            // Two orders of different shapes in turn, none saved, so nothing is written to the
            // file.
            registry.putNewOrderedSerialNumbers(order(i % 2 ? "U1,U0" : "U0,,U2"), false);
            if (registry.sortedSerials().size() != UNITS_NUMBER
                || registry.currentSerials().size() != UNITS_NUMBER
                || registry.unitTypes().size() != UNITS_NUMBER)
                broken = true;
        }
        QVERIFY(dispatcher->wait(60000));
        qInstallMessageHandler(previous);
        QVERIFY(!broken);
        // Each registration was undone, so no slot stays taken.
        QCOMPARE(registry.currentSerials(), order(""));
    }
};

int main(int argc, char *argv[])
{
    // Dump mode only with exactly the flag and a path; the application object exists before
    // QSettings is used.
    if (argc == 3 && qstrcmp(argv[1], "--dump-serials") == 0) {
        QCoreApplication app(argc, argv);
        return dumpSerials(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    TestSerialNumbersRegistry test;
    // Records this source file's folder so that QFINDTESTDATA can find files beside it.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_serialnumbersregistry.moc"
