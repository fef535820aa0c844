#include "expander/comunicatorvn.h"

#include "expander/unitvn.h"

#include <QDebug>

ComunicatorVN::ComunicatorVN(QObject *parent) : QObject(parent)
{
    // The records travel between the GUI and the link's thread queued.
    qRegisterMetaType<UnitVN *>("UnitVN*");
}

ComunicatorVN::~ComunicatorVN() = default;

void ComunicatorVN::bypassVN(bool state)
{
    qDebug() << "comunicatorVN: scanning" << (state ? "on" : "off") << "(not implemented yet)";
}

void ComunicatorVN::terminatorChanged(UnitVN *unit, int channelNumber, bool newState)
{
    if (!unit)
        return;
    qDebug() << "comunicatorVN: terminator" << unit->serialNumber << channelNumber << newState;
}

void ComunicatorVN::gainChanged(UnitVN *unit, int channelNumber, int newGain)
{
    if (!unit)
        return;
    qDebug() << "comunicatorVN: gain" << unit->serialNumber << channelNumber << newGain;
}

void ComunicatorVN::textChangedDevice(UnitVN *unit, QString newText)
{
    if (!unit)
        return;
    qDebug() << "comunicatorVN: nickname" << unit->serialNumber << newText;
}

void ComunicatorVN::phantomPowerChanged(UnitVN *unit, int channelNumber, bool newState)
{
    if (!unit)
        return;
    qDebug() << "comunicatorVN: phantom power" << unit->serialNumber << channelNumber << newState;
}
