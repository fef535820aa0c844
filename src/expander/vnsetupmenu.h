#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

struct UnitVN;

// The expander setup overlay: one bank of channel strips per connected VN
// expander unit.
//
// First version: the signals the unit slots and the main window use, the
// banks kept as a list of unit records (no strips are built), and the
// hardware-use query answered from the banks, every channel feeding nothing,
// or from a list given through setConnectedHardware(); the stored
// ("VNSetup") expanders are not listed yet.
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

    // Re-sets the texts and the hardware-input lists in the current language.
    void translate();
    // Lays the menu out for the current scaleFactor.
    void rescale();
    // Builds the bank of a newly connected unit; called by newUnit().
    void addBank(UnitVN *unit);

    static constexpr int channelsPerBank = 8;

public slots:
    void newUnit(UnitVN *unit);
    void removeUnit(UnitVN *unit);
    // Re-colours every bank's state indicator.
    void updatedUnitState();

signals:
    void phantomPowerChanged(UnitVN *unit, int channelNumber, bool newState);
    void terminatorChanged(UnitVN *unit, int channelNumber, bool newState);
    void gainChanged(UnitVN *unit, int channelNumber, int newGain);
    void textChangedDevice(UnitVN *unit, QString newText);
    void updateUnitStateIndicators();

private:
    QList<QPair<UnitVN *, QList<qint64>>> m_connected;
};
