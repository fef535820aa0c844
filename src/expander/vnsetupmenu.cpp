#include "expander/vnsetupmenu.h"

#include "expander/unitvn.h"

#include <QDebug>

VNSetupMenu::VNSetupMenu(QWidget *parent) : QWidget(parent)
{
    // The menu's signals reach the expander link's thread queued.
    qRegisterMetaType<UnitVN *>("UnitVN*");
    hide();
    translate();
    rescale();
}

VNSetupMenu::~VNSetupMenu() = default;

QList<QPair<UnitVN *, QList<qint64>>> VNSetupMenu::getUsedHardware(bool withStored)
{
    Q_UNUSED(withStored)
    return m_connected;
}

void VNSetupMenu::setConnectedHardware(const QList<QPair<UnitVN *, QList<qint64>>> &used)
{
    m_connected = used;
}

void VNSetupMenu::translate() {}

void VNSetupMenu::rescale()
{
    // The overlay covers the whole main window.
    if (parentWidget())
        setGeometry(parentWidget()->rect());
}

void VNSetupMenu::addBank(UnitVN *unit)
{
    for (const auto &bank : qAsConst(m_connected)) {
        if (bank.first == unit)
            return;
    }
    m_connected.append({unit, QList<qint64>()});
    for (int channel = 0; channel < channelsPerBank; ++channel)
        m_connected.last().second.append(-1);
}

void VNSetupMenu::newUnit(UnitVN *unit)
{
    if (!unit)
        return;
    qDebug() << "VNSetupMenu: new bank" << unit->serialNumber;
    addBank(unit);
    translate();
    rescale();
}

void VNSetupMenu::removeUnit(UnitVN *unit)
{
    for (int i = m_connected.size() - 1; i >= 0; --i) {
        if (m_connected.at(i).first == unit)
            m_connected.removeAt(i);
    }
    translate();
    rescale();
}

void VNSetupMenu::updatedUnitState()
{
    emit updateUnitStateIndicators();
}
