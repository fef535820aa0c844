#include "expander/vnsetupmenu.h"

#include "expander/unitvn.h"

VNSetupMenu::VNSetupMenu(QWidget *parent) : QWidget(parent)
{
    // The menu's signals reach the expander link's thread queued.
    qRegisterMetaType<UnitVN *>("UnitVN*");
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
