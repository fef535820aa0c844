#pragma once

#include <QObject>
#include <QString>

struct UnitVN;

// The expander link: finds the VN expander units on the serial ports, keeps
// their records and sends them the channel changes made in the expander
// setup menu. It lives in a worker thread of its own (the main window moves
// it there); the menu and the main window reach it only through queued
// signals and hear from it only through its signals.
//
// First version: the slots log what they were asked and send nothing; no
// port is scanned, so no unit is ever announced.
class ComunicatorVN : public QObject
{
    Q_OBJECT
public:
    explicit ComunicatorVN(QObject *parent = nullptr);
    ~ComunicatorVN() override;

public slots:
    // false stops scanning and disconnects every unit; true starts scanning.
    void bypassVN(bool state);
    // Channel numbers are 1 to 8. A null unit record gets nothing.
    void terminatorChanged(UnitVN *unit, int channelNumber, bool newState);
    void gainChanged(UnitVN *unit, int channelNumber, int newGain);
    void textChangedDevice(UnitVN *unit, QString newText);
    void phantomPowerChanged(UnitVN *unit, int channelNumber, bool newState);

signals:
    void newUnit(UnitVN *unit);
    void removeUnit(UnitVN *unit);
    void updatedUnitState();
};
