/*
 * Builds an expander setup menu over the ten slots of a UnitsFixture and gives it expanders,
 * either as records announced through newUnit() or as entries written to the default settings. The
 * fixture keeps every record it announces, so the pointers the menu holds stay valid as long as
 * the fixture does.
 */
#include "vnmenufixture.h"

#include <QSettings>

VnMenuFixture::VnMenuFixture(int enabledUnits)
{
    // With the default of 2, slots 1 and 2 are enabled with 96 I/O and slots 3 to 10 are disabled
    // with 0.
    for (int n = 1; n <= 10; ++n) {
        units.unit(n)->setEnabled(n <= enabledUnits);
        units.unit(n)->setNumIO(n <= enabledUnits ? 96 : 0);
    }
    menu.setHardwareSources(&units.list, nullptr);
}

VnMenuFixture::~VnMenuFixture() = default;

std::unique_ptr<UnitVN> VnMenuFixture::makeRecord(const QString &serial, const QList<qint64> &inputs)
{
    auto record = std::make_unique<UnitVN>();
    record->serialNumber = serial;
    record->nickName = serial;
    record->firmware = QStringLiteral("1.0");
    record->resetChannels();
    for (int k = 0; k < inputs.size() && k < record->channelCount; ++k)
        record->channelNames[k] = QString::number(inputs.at(k)) + QStringLiteral(",CH");
    return record;
}

UnitVN *VnMenuFixture::connect(const QString &serial, const QList<qint64> &inputs)
{
    records.push_back(makeRecord(serial, inputs));
    menu.newUnit(records.back().get());
    return records.back().get();
}

void VnMenuFixture::store(const QString &serial, const QList<qint64> &inputs)
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("VNSetup/") + serial);
    settings.setValue(QStringLiteral("nickName"), serial);
    settings.setValue(QStringLiteral("type"), 8);
    for (int k = 0; k < 8; ++k)
        settings.setValue(QString::number(k + 1) + QStringLiteral("/hardwareIndexItem"), inputs.value(k, -1));
    settings.endGroup();
}

void VnMenuFixture::clearStore()
{
    QSettings().remove(QStringLiteral("VNSetup"));
}
