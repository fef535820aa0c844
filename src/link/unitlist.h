#pragma once

#include <QMutex>
#include <QStringList>
#include <QVector>

class QSettings;
class Unit;

// The ten unit slots in order (index i is unit i + 1), stored as the "Units"
// group of any settings object, and the chain rule between neighbours: a
// unit's send pass is the next unit's return pass, enables it, and moves its
// colour off the colours of the units before it. GUI thread only, except
// unitAt(), which the dispatcher calls from its own thread.
class UnitList
{
public:
    UnitList();
    // A working copy (the multi-unit setup's); the lock is not copied.
    UnitList(const UnitList &other);
    UnitList &operator=(const UnitList &) = delete;

    // In the GUI thread. A change of the order goes through assignUnits().
    QVector<Unit *> &list() { return m_list; }
    const QVector<Unit *> &list() const { return m_list; }

    // Thread-safe: the unit in slot i, null outside the list.
    Unit *unitAt(int i) const;
    // Puts these units in the slots, in place, under the lock unitAt() takes:
    // the dispatcher thread may be reading a slot at that moment. Each slot
    // keeps its per-input 48 V (Unit::set48vInputs). GUI thread.
    void assignUnits(const QVector<Unit *> &units);

    // Holds back the 48 V commands of every slot while it lives
    // (Unit::hold48v); at its end each slot sends only what changed. GUI
    // thread.
    class Hold48v
    {
    public:
        explicit Hold48v(const UnitList &list);
        ~Hold48v();
        Hold48v(const Hold48v &) = delete;
        Hold48v &operator=(const Hold48v &) = delete;

    private:
        QVector<Unit *> held;
    };

    bool isFirstUnitFrontIO() const { return m_firstUnitFrontIO; }
    void setIsFirstUnitFrontIO(bool value) { m_firstUnitFrontIO = value; }

    // `ownStore`: the program's own settings store, not a file the user
    // reads. The once-per-version multi-unit check runs only on it (a file
    // is read, never written), and each slot is told which it is: the store
    // holds what the program wrote of the slots, so it tells nothing new of
    // a slot whose unit is away (Unit::readSettings).
    void read(QSettings &s, bool ownStore = true);
    void write(QSettings &s) const;

    void updateAllReturnPasses();
    void updateReturnPassForTheNextUnit(int i);
    void setUnitEnabled(int i, bool enabled);
    int numOfUnitsEnabled() const;

    // Whether the stored unit order ("Serials"/"serials") asks for the
    // multi-unit prompt: two or more units known, or the only one known is
    // not in the first slot.
    static bool multiUnitPromptNeeded(const QStringList &serials);

    // What the multi-unit prompt's answer leads to: 1 (MULTI-UNIT MENU) opens
    // the multi-unit setup 250 ms later, anything else just ends the prompt.
    void handleMultiUnitPromptResult(int result);

private:
    enum class MultiUnitCheck { Idle, PromptPending, DoneForThisRun };

    void checkMultiUnitSetup(QSettings &s);
    void showMultiUnitPrompt();

    QVector<Unit *> m_list;
    // Guards m_list against the dispatcher thread's reads while the GUI
    // thread changes it.
    mutable QMutex m_lock;
    bool m_firstUnitFrontIO = true;
    // Set and read in the GUI thread only: a prompt is pending, or the check
    // found nothing and is not repeated in this run.
    MultiUnitCheck m_multiUnitCheck = MultiUnitCheck::Idle;
};
