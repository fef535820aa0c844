#include "link/unitlist.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QSettings>
#include <QTimer>

#include "app/mainwindow.h"
#include "kit/globals.h"
#include "kit/promptdialog.h"
#include "kit/settingswrite.h"
#include "link/unit.h"

UnitList::UnitList() = default;

UnitList::UnitList(const UnitList &other)
    : m_list(other.m_list),
      m_firstUnitFrontIO(other.m_firstUnitFrontIO),
      m_multiUnitCheck(other.m_multiUnitCheck)
{
    // The copy's own data: a shared list would detach on the next write in
    // the GUI thread, without the lock, while the dispatcher reads it.
    m_list.detach();
}

Unit *UnitList::unitAt(int i) const
{
    QMutexLocker locker(&m_lock);
    return i >= 0 && i < m_list.size() ? m_list.at(i) : nullptr;
}

void UnitList::assignUnits(const QVector<Unit *> &units)
{
    // Per-input 48 V belongs to the slot, like the table's devices that ask
    // for it: a unit moved to another slot takes that slot's 48 V inputs, in
    // its own model's numbering, and the channels it had on for its old
    // slot go off.
    QVector<Unit::Inputs48v> slot48v;
    for (const Unit *unit : qAsConst(m_list))
        slot48v.append(unit->get48vInputs());
    {
        QMutexLocker locker(&m_lock);
        // Element by element, so a shared copy detaches here, under the lock.
        m_list.resize(units.size());
        for (int i = 0; i < units.size(); ++i)
            m_list[i] = units.at(i);
    }
    for (int i = 0; i < m_list.size() && i < slot48v.size(); ++i)
        m_list.at(i)->set48vInputs(slot48v.at(i));
}

UnitList::Hold48v::Hold48v(const UnitList &list) : held(list.list())
{
    for (Unit *unit : qAsConst(held))
        unit->hold48v();
}

UnitList::Hold48v::~Hold48v()
{
    for (Unit *unit : qAsConst(held))
        unit->release48v();
}

void UnitList::write(QSettings &s) const
{
    s.beginGroup(QStringLiteral("Units"));
    setChangedValue(s, QStringLiteral("onlyFirstUnitFrontIO"), m_firstUnitFrontIO);
    s.endGroup();
    for (Unit *unit : qAsConst(m_list))
        unit->writeSettings(s);
}

void UnitList::read(QSettings &s, bool ownStore)
{
    s.beginGroup(QStringLiteral("Units"));
    m_firstUnitFrontIO =
        s.value(QStringLiteral("onlyFirstUnitFrontIO"), m_firstUnitFrontIO).toBool();
    s.endGroup();

    if (ownStore)
        checkMultiUnitSetup(s);

    for (Unit *unit : qAsConst(m_list))
        unit->readSettings(s, ownStore);
    updateAllReturnPasses();
}

bool UnitList::multiUnitPromptNeeded(const QStringList &serials)
{
    int firstEmpty = 89999;
    for (int i = 0; i < serials.size(); ++i) {
        if (serials.at(i).isEmpty()) {
            firstEmpty = i;
            break;
        }
    }
    int known = 0;
    for (const QString &serial : serials)
        known += serial.isEmpty() ? 0 : 1;
    return known >= 2 || firstEmpty < known;
}

// Once per program version: when the stored unit order shows several units
// (or a single one away from slot 1), remind the user to check the order.
void UnitList::checkMultiUnitSetup(QSettings &s)
{
    s.beginGroup(QStringLiteral("oncePerVersion"));
    const int seen = s.value(QStringLiteral("versionINTmulti"), 200).toInt();
    s.endGroup();
    if (seen >= APP_VERSION_INT || m_multiUnitCheck != MultiUnitCheck::Idle)
        return;

    s.beginGroup(QStringLiteral("Serials"));
    const QStringList serials = s.value(QStringLiteral("serials")).toStringList();
    s.endGroup();

    if (!multiUnitPromptNeeded(serials)) {
        m_multiUnitCheck = MultiUnitCheck::DoneForThisRun;
        return;
    }

    s.beginGroup(QStringLiteral("oncePerVersion"));
    s.setValue(QStringLiteral("versionINTmulti"), APP_VERSION_INT);
    s.endGroup();
    m_multiUnitCheck = MultiUnitCheck::PromptPending;
    // Without a main window there is nothing to show the prompt over; it
    // stays pending so that no later read asks again.
    if (pMainWindow)
        QTimer::singleShot(3100, pMainWindow, [this] { showMultiUnitPrompt(); });
}

void UnitList::showMultiUnitPrompt()
{
    PromptDialog prompt(
        QCoreApplication::translate("MainWindow", "MULTI-UNIT SETUP DETECTED"),
        QCoreApplication::translate(
            "MainWindow",
            "THE ORBIK APP HAS DETECTED THAT YOU HAVE MULTIPLE ORBIK\nSERIES MODELS CONNECTED TO "
            "THE ORBIK APP SOFTWARE.\nPLEASE NOTE IF YOU EXPERIENCE ROUTING OR RECALL "
            "ERRORS\nAFTER UPDATING TO 3.0, PLEASE CONFIRM THAT YOUR MULTI-UNIT\nSETUP IS IN THE "
            "CORRECT ORBIK UNIT ORDER\n\nIF YOU REQUIRE FURTHER ASSISTANCE\nPLEASE CONTACT TARSEL "
            "AUDIO SUPPORT"),
        QCoreApplication::translate("MainWindow", "MULTI-UNIT MENU"),
        QCoreApplication::translate("MainWindow", "CANCEL"), pMainWindow);
    handleMultiUnitPromptResult(prompt.exec());
}

void UnitList::handleMultiUnitPromptResult(int result)
{
    if (result == 1 && pMainWindow) {
        QTimer::singleShot(250, pMainWindow, [this] {
            pMainWindow->multipleUnitSetup();
            m_multiUnitCheck = MultiUnitCheck::Idle;
        });
        return;
    }
    m_multiUnitCheck = MultiUnitCheck::Idle;
}

void UnitList::updateAllReturnPasses()
{
    for (Unit *unit : qAsConst(m_list)) {
        const int index = unit->number() - 1;
        updateReturnPassForTheNextUnit(index);
        setUnitEnabled(index, unit->isEnabled());
    }
}

void UnitList::updateReturnPassForTheNextUnit(int i)
{
    if (i < 0 || i >= UNITS_NUMBER - 1 || i + 1 >= m_list.size())
        return;
    Unit *unit = m_list.at(i);
    Unit *next = m_list.at(i + 1);
    next->setReturnPassIndex(unit->sendPassIndex());
    next->setEnabled(unit->sendPassIndex() > 0);

    // Move the next unit's colour off every colour used before it.
    const int colorCount = Unit::multiUnitColors().size();
    int color = next->colorIndex();
    for (int j = 0; j <= i; ++j) {
        if (m_list.at(j)->colorIndex() == color) {
            color = color + 1 >= colorCount ? 0 : color + 1;
            j = -1;
        }
    }
    next->setColorIndex(color);
}

void UnitList::setUnitEnabled(int i, bool enabled)
{
    if (i >= 0 && i < m_list.size())
        m_list.at(i)->setEnabled(enabled);
}

int UnitList::numOfUnitsEnabled() const
{
    int count = 0;
    for (const Unit *unit : m_list)
        count += unit->isEnabled() ? 1 : 0;
    return count;
}
