#pragma once

#include <QPair>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>

#include "simunit.h"

class MainWindow;
class PromptAnswerer;
class QDevice;
class QSignalSpy;
class QWidget;
class TableWidget;

// A seeded random walk through what a user does to the routing table and the
// units, on a real window with two simulated units plugged in: ZO0001 (96
// I/O) in slot 1 and OR0002 (32 I/O) in slot 2, unit 1's send pass
// INDEPENDENT so that unit 2 takes part. Each step is drawn from the kinds
// given, with their weights, and done through the window's own entry points
// (drops on the table and the hardware list, buttons, switches, the
// multi-unit setup, the routings list), prompts answered as a user would.
// After a step, settle() waits until the units have received all that was
// sent to them and mismatch() compares what each plugged unit holds with
// what the table shows (unitstateoracle.h).
//
//   RandomWalk walk(seed, {RandomWalk::Kind::Place, RandomWalk::Kind::Phantom});
//   QString problem = walk.start();
//   while (problem.isEmpty() && walk.steps().size() < 100) { problem = walk.step(); ... }
class RandomWalk
{
public:
    enum class Kind {
        Place,     // a device from the hardware list dropped on a cell
        Move,      // a placed device dragged to another cell
        Remove,    // a placed device dragged onto the hardware list
        ClearAll,  // CLEAR ALL PATHS
        ClearPath, // a path's C button
        Undo,
        Redo,
        Save,            // the table saved as one of three routings
        Recall,          // one of them recalled from the routings list
        Pass,            // unit 1's send pass changed in the multi-unit setup
        Front,           // FRONT INPUTS or FRONT OUTPUTS switched
        FrontPreference, // an entry of the FRONT I/O PREFERENCE saved
        Phantom,         // a path's 48 V button
        Replug,          // a unit unplugged and plugged in again
        Unplug,          // a unit unplugged until a later step plugs it in
        Mute,            // a path's M button
        Solo,            // a path's S button
        Bypass,          // a Ctrl-click on a placed device
        Divert,          // a diversion switch
        Shift,           // a path's < or > button
    };
    struct KindInfo
    {
        Kind kind;
        const char *name;
        int weight;
    };
    static const QVector<KindInfo> &kindInfos();

    RandomWalk(quint32 seed, QVector<Kind> kinds);
    ~RandomWalk();

    // The window started as the program starts with both units plugged in,
    // the gear described and unit 2 in the system. Empty when it worked.
    QString start();
    // One step drawn at random and done. Empty when it went as a user would
    // see it go; else what did not.
    QString step();
    // Waits until every plugged unit has received all that was sent to it
    // so far; empty when they all did in time.
    QString settle();
    // Empty when every plugged unit holds what the table shows.
    QString mismatch();
    // The steps done so far, numbered, as a user would repeat them.
    const QStringList &steps() const { return stepList; }

private:
    QDevice *device(int id) const;
    TableWidget *table() const;
    int randomInt(int bound) { return int(rng.bounded(quint32(bound))); }
    template <typename T> T pick(const QVector<T> &from) { return from.at(randomInt(from.size())); }
    // The gear the walk places, as far as `keep` takes it.
    QVector<QDevice *> pool(const std::function<bool(const QDevice *)> &keep) const;
    int randomRow();
    int randomColumn();
    // A cell for `d`: mostly just above or below gear of its own unit, where
    // a route forms, else anywhere in the walk's corner of the table.
    QPair<int, int> randomTarget(const QDevice *d);
    QString describe(const QDevice *d) const;

    void drop(QWidget *source, int row, int col);
    void dropOnList();
    void updatePorts();
    QString setPass(const QString &pass);
    QString answered(const PromptAnswerer &answerer, const QStringList &titles) const;
    QString unplugUnit(int slot);
    QString plugUnitIn(int slot);
    // Every report of a unit coming or going handled to its end (some since
    // `before`, the counts of connectionCounts()).
    QPair<int, int> connectionCounts() const;
    bool connectionsHandled(const QPair<int, int> &before = {-1, -1}) const;

    QString place();
    QString move();
    QString remove();
    QString clearAll();
    QString clearPath();
    QString undoOrRedo(bool undo);
    QString save();
    QString recall();
    QString pass();
    QString front();
    QString frontPreference();
    QString phantom();
    // A unit unplugged, and plugged in again at once unless it stays out;
    // an unplugged unit is plugged in.
    QString plug(bool stayOut);
    QString muteOrSolo(bool mute);
    QString bypass();
    QString divert();
    QString shift();

    QRandomGenerator rng;
    QVector<Kind> kinds;
    SimUnit zo{96, QStringLiteral("ZO0001")};
    SimUnit orbik{32, QStringLiteral("OR0002")};
    std::unique_ptr<MainWindow> window;
    // The window's handling of a unit coming or going: each report of the
    // dispatcher sets the units' sleep time-out at once and, 200 ms later,
    // re-reads the unit setup and emits deviceConnected().
    std::unique_ptr<QSignalSpy> timeouts;
    std::unique_ptr<QSignalSpy> connections;
    QStringList saved;
    QString currentPass = QStringLiteral("INDEPENDENT");
    int markers = 0;
    QStringList stepList;
    // The step being done, in the user's words.
    QString doing;
};
