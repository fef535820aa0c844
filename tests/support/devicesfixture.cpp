#include "devicesfixture.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "kit/globals.h"

DevicesFixture::DevicesFixture() : table(25, 63), chain48vOn(32, false), chain48vButtons(32, nullptr)
{
    for (int position = 0; position < UNITS_NUMBER * DEVICES_PER_UNIT; ++position) {
        list.append(new QDevice("UNASSIGNED", &hardwareList, &searchEdit, &table, &list, nullptr,
                                &units.list, &chain48vOn, &chain48vButtons, &frontInputs, modified,
                                false, false, -1, -1));
        list.append(new QDevice("UNASSIGNED", &hardwareList, &searchEdit, &table, &list, nullptr,
                                &units.list, &chain48vOn, &chain48vButtons, &frontOutputs, modified,
                                false, false, -1, -1));
    }
}

DevicesFixture::~DevicesFixture()
{
    qDeleteAll(list);
}

void DevicesFixture::loadDescription(const QMap<int, QVariantMap> &devices)
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QSettings file(dir.filePath("description.tarselhw"), QSettings::IniFormat);
    file.beginGroup("Devices");
    file.setValue("Release", "CLASSIC");
    file.setValue("version", APP_VERSION_INT);
    for (auto it = devices.cbegin(); it != devices.cend(); ++it) {
        file.beginGroup(QString::number(it.key() + 1));
        for (auto key = it.value().cbegin(); key != it.value().cend(); ++key)
            file.setValue(key.key(), key.value());
        file.endGroup();
    }
    file.endGroup();
    list.readHardwareList(file);
}

void DevicesFixture::selectPass(Unit *unit, const QString &passText)
{
    const int index = unit->passNames().indexOf(passText);
    QVERIFY2(index >= 0, qPrintable(passText));
    unit->setSendPassIndex(index);
}
