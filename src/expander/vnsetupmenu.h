#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

struct UnitVN;

// The expander setup overlay.
//
// First version: the signals the unit slots and the main window use, and the
// hardware-use query answered from a list given through
// setConnectedHardware(); the stored ("VNSetup") expanders are not listed yet.
class VNSetupMenu : public QWidget
{
    Q_OBJECT
public:
    explicit VNSetupMenu(QWidget *parent = nullptr);
    ~VNSetupMenu() override;

    // Per expander: its record (null for one known only from the settings)
    // and, in channel order, the device id of the unit input each channel
    // feeds (-1 for none). withStored adds the stored, unplugged expanders.
    QList<QPair<UnitVN *, QList<qint64>>> getUsedHardware(bool withStored);

    void setConnectedHardware(const QList<QPair<UnitVN *, QList<qint64>>> &used);

signals:
    void phantomPowerChanged(UnitVN *unit, int channelNumber, bool newState);
    void terminatorChanged(UnitVN *unit, int channelNumber, bool newState);
    void gainChanged(UnitVN *unit, int channelNumber, int newGain);
    void textChangedDevice(UnitVN *unit, QString newText);

private:
    QList<QPair<UnitVN *, QList<qint64>>> m_connected;
};
