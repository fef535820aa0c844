#pragma once

#include <QMap>
#include <QPair>
#include <QRandomGenerator>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include <QTemporaryDir>

#include <functional>
#include <memory>

#include "simexpander.h"
#include "simunit.h"

class HardwareSetupDriver;
class MainWindow;
class PromptAnswerer;
class QDevice;
class QSettings;
class QSignalSpy;
class QWidget;
class TableWidget;

// A seeded random walk through what a user does to the routing table and the
// units, on a real window with two simulated units: ZO0001 (96 I/O) in slot
// 1 and OR0002 (32 I/O) in slot 2 at the start (a step may bring either back
// as another model), each holding a state of its own from before (routes,
// 48 V, front switches), unit 1's send pass INDEPENDENT so that unit 2 takes
// part. The store it starts from depends on the seed (StartStore): at even
// seeds the pass is saved in the multi-unit setup, which stores every
// slot's model; at odd seeds the store holds the pass and no model, as a
// user's who never saved the setup, and at seeds ending in 9 also the unit
// order with each unit's model, as a first run closed plainly leaves it,
// one unit switched off as the program starts; at seeds ending in 1 or 5 an
// older program's store and default routing come first (no model anywhere,
// the unit order without the units' models), at 5 with one unit switched
// off as the program starts. A slot whose unit is away as the program
// starts must read the model the unit order remembers for that unit; one
// the order holds no model of is not checked (the walk follows the units'
// models itself, never a stored model line) until its unit connects. The
// walk keeps its own record of the routing's gear (GearRecord) and, while
// every unit is connected with its own model, checks the table against it;
// where the expander's steps are walked, an expander, VN-W, plugged in
// beside them from the start. Each step is drawn from the
// kinds given, with their weights, and done through the window's own entry
// points (drops on the table and the hardware list, buttons, switches and
// keys, the hardware setup, the multi-unit setup, the preferences, the
// routings list and the quick strips), prompts and file dialogs answered as
// a user would. The units may change slots (the multi-unit setup reorders
// them, an unplugged one too, which comes back in its new place): a
// simulated unit is found by its serial number. After a step,
// settle() waits until the units and the expander have received all that was
// sent to them and mismatch() compares what each plugged unit and the
// expander hold with what the screen shows, and the cells and the hardware
// list with the places the devices record (unitstateoracle.h). While the
// preferences ignore the expanders, the expander, plugged in, is in no bank
// and holds no 48 V.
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
        Recall,          // one of them recalled from the routings list (now and then its
                         // model lines removed or changed first)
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
        HardwareLock,    // locks switched in the hardware setup, SAVE (or close)
        HardwareImport,  // a hardware list with other locks, front I/O and 48 V (now and then
                         // other models, or none) imported
        Pair,            // PAIR switched in the hardware setup, SAVE
        Deny48v,         // 48 V permission taken away (or given back), SAVE
        Preference,      // MASTER 48V, 48V RECALL or IGNORE VN CONNECTIONS switched in the
                         // preferences, SAVE
        UnitSetup,       // the multi-unit setup: units swapped (also with one unplugged), an
                         // absent unit's model, or nothing changed; SAVE
        QuickStrip,      // a quick strip button (its file now and then edited as a recall's)
        MuteAll,         // MUTE ALL by its key, Ctrl+M
        Sleep,           // the sleep button
        Reboot,          // a unit reports that it rebooted
        Restart,         // the window closed (SAVE or DON'T SAVE) and the program started
                         // again; with a unit unplugged, now and then the table saved as the
                         // default routing first and every unit plugged in while it is closed
        Elsewhere,       // a unit unplugged, used elsewhere (a state of its own), plugged in again
        SwitchUndo,      // a front switch or a hardware setup change, then undo and redo at once
        FrontSwap,       // front switches on, then the units swapped in the multi-unit setup
        OtherModel,      // a slot's unit comes back as another model (mostly smaller, or
                         // its own again), within the run or while the program is closed
        Expander,        // an expander plugged in (reporting inputs it feeds) or out, or an
                         // input chosen for one of its channels in the expander setup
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
    // the gear described and unit 2 in the system, then the expander plugged
    // in where its steps are walked. Empty when it worked.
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
    // What the units held before the program started (and the expander's
    // state as it was plugged in).
    const QString &unitsBefore() const { return ownStates; }
    // The name of the kind of the last step done.
    QString lastKind() const { return lastKindName; }

private:
    QDevice *device(int id) const;
    TableWidget *table() const;
    int randomInt(int bound) { return int(rng.bounded(quint32(bound))); }
    template <typename T> T pick(const QVector<T> &from) { return from.at(randomInt(from.size())); }
    // The slot the simulated unit is connected in now, 0 for none.
    int slotOf(const SimUnit &sim) const;
    // The plugged, connected simulated unit in `slot`, null for none.
    SimUnit *simIn(int slot);
    // The plugged, connected simulated units, in a fixed order.
    QVector<SimUnit *> simsInSlots();
    // Notes the slots the units are connected in now, and the first slot's
    // pass, after the units connected.
    void rememberSlots();
    // The positions (0-based) the walk works with on the unit in `slot`: a
    // few of each model, its front jacks and some a smaller model lacks
    // among them.
    QVector<int> poolPositions(int slot) const;
    // The gear the walk places, as far as `keep` takes it.
    QVector<QDevice *> pool(const std::function<bool(const QDevice *)> &keep) const;
    int randomRow();
    int randomColumn();
    // A cell for `d`: mostly just above or below gear of its own unit, where
    // a route forms, else anywhere in the walk's corner of the table.
    QPair<int, int> randomTarget(const QDevice *d);
    QString describe(const QDevice *d) const;
    // Whether the preferences show the master 48 V on.
    bool masterOn() const;
    // Whether the preferences show IGNORE VN CONNECTIONS on.
    bool expandersIgnored() const;

    // The store the walk starts from, by its seed: the multi-unit setup
    // saved (every slot's model stored), the pass only (no model lines, no
    // models in the unit order), that and the unit order with each unit's
    // model (a first run closed plainly), or an older program's store and
    // default routing (olderProgramsRun()).
    enum class StartStore { SetupSaved, PassOnly, FirstRun, Older };
    static StartStore startStoreFor(quint32 seed);
    // The gear's description (names, locks, 48 V permissions) of the pool,
    // loaded into the window and kept in the store, as a SAVE of the
    // hardware setup leaves it.
    QString describeGear(QSettings &store);
    // An older program's run before the walk's first start: both units
    // plugged in, the gear described, a few devices placed and saved as the
    // default routing; then the store and the routing lose every model line
    // and the unit order its models. Says what it did in ownStates.
    QString olderProgramsRun(QSettings &store);
    // A window started as the program starts, with the units plugged in now;
    // empty once each is in a slot with its whole state sent and every report
    // of a unit coming handled.
    QString openWindow();
    // A state of the unit's own, as it keeps it while away from the program
    // (before it starts, or on another computer); says what it holds.
    QString giveOwnState(SimUnit &sim);

    void drop(QWidget *source, int row, int col);
    void dropOnList();
    void updatePorts();
    QString setPass(const QString &pass);
    QString answered(const PromptAnswerer &answerer, const QStringList &titles) const;
    QString unplugUnit(SimUnit &sim);
    QString plugUnitIn(SimUnit &sim);
    // Back in a slot with its whole state sent since its frames were last
    // cleared, every connection report since `before` handled.
    bool connectedAgain(const SimUnit &sim, const QPair<int, int> &before) const;
    // Every report of a unit coming or going handled to its end (some since
    // `before`, the counts of connectionCounts()).
    QPair<int, int> connectionCounts() const;
    bool connectionsHandled(const QPair<int, int> &before = {-1, -1}) const;
    // After the multi-unit setup's SAVE: the dispatcher's first scan once
    // it scans again, and every report of a unit coming or going it made
    // (a unit order the setup made wrong or right again) handled. The
    // next step is drawn from what that leaves.
    bool scannedAfterSetup();
    // A preferences dialog opened with its button: `act` runs on it once it
    // is up (it clicks SAVE, or rejects); the prompts it brings are checked.
    QString withPreferences(const std::function<QString(QWidget *dialog)> &act);
    // The recall of `name` by `recallIt`, with the prompts it brings answered.
    QString recallAnswered(const QString &name, const std::function<void()> &recallIt);
    // settle(); with `clearFrames` false the units keep the frames they
    // received before it (its marker is found among them all the same).
    QString settle(bool clearFrames);

    // Table steps (randomwalktable.cpp).
    QString place();
    QString move();
    QString remove();
    QString clearAll();
    QString clearPath();
    QString undoOrRedo(bool undo);
    // UNDO or REDO clicked: the step is taken, or refused with a prompt
    // (answered CLOSE; `refused` set) that leaves the stack and what the
    // screen shows as they were. Empty when it went so.
    QString clickUndoOrRedo(bool undo, bool &refused);
    QString phantom();
    QString muteOrSolo(bool mute);
    QString muteAll();
    QString bypass();
    QString divert();
    QString shift();
    // Routings, units and setup steps (randomwalksetup.cpp).
    QString save();
    // The table saved as routing `name` as save() saves it, checked to
    // change nothing; savedTables then holds it with the conditions of
    // tableNow(unitsBack).
    QString saveRouting(const QString &name, bool unitsBack);
    QString recall();
    QString quickStrip();
    QString pass();
    QString unitSetup();
    QString front();
    QString frontPreference();
    QString preference();
    // A unit unplugged, and plugged in again at once unless it stays out;
    // an unplugged unit is plugged in. Nothing leaves the table as a unit
    // leaves, and a unit plugged in again at once into its slot finds the
    // table and everything held as before.
    QString plug(bool stayOut);
    QString sleep();
    QString reboot();
    // Steps across the window's life and under it (randomwalklife.cpp).
    // With `changed`, that unit becomes a unit of `model` I/O (its serial
    // number kept) while the program is closed.
    QString restart(SimUnit *changed = nullptr, int model = 0);
    QString elsewhere();
    QString switchUndo();
    QString frontSwap();
    QString otherModel();
    // The expander's steps (randomwalkexpander.cpp).
    QString expanderStep();
    QString plugExpander();
    QString unplugExpander();
    QString chooseExpanderInput();
    // Empty once the expander, plugged in, has its bank in the expander
    // setup and reads as powered (the 48 V sent to it again then).
    QString expanderConnected();
    // The pool's inputs on enabled units whose gear has a name of its own
    // (all, or those the screen gives 48 V).
    QVector<const QDevice *> expanderCandidates(bool poweredOnly) const;
    // The hardware setup opened; `edit` switches rows and says what it did;
    // then SAVE (mostly, or half the time) or the close button.
    QString inHardwareSetup(const std::function<QStringList(HardwareSetupDriver &)> &edit,
                            bool mostlySave);
    // A position of the pool on an enabled unit, as (slot, position), mostly
    // one with gear in the table; slot 0 when there is none.
    QPair<int, int> randomPosition();
    QString hardwareLock();
    QString hardwareImport();
    QString pair();
    QString deny48v();

    // What must change nothing and what must come back as it was saved
    // (randomwalkkeeps.cpp). A look at the table as drawn, what each
    // plugged unit and the expander hold, and the undo stack.
    struct Look
    {
        QStringList cells;
        // The cells by place and rack number only (drawnRacks).
        QStringList racks;
        QMap<QString, QString> units;
        QString expander;
        int undoCount = 0;
        int undoIndex = 0;
    };
    Look lookNow();
    // Once the units and the expander took all they were sent: empty when
    // all is as `before`, else what changed.
    QString changedSince(const Look &before);
    // A table as saved: as drawn, and what a recall draws it from besides
    // the file (the description of the positions it holds gear of, the
    // unit setup, the units plugged in and their models, the rack numbers
    // shown and the front switches). With `unitsBack`, the conditions as
    // they will be once every unplugged unit is back in its slot: its slot
    // with its serial number and the model the walk knows it keeps
    // (awayModel), the unit plugged in.
    struct SavedTable
    {
        QStringList cells;
        QVector<int> positions;
        QString conditions;
    };
    SavedTable tableNow(bool unitsBack = false) const;
    QString tableConditions(const QVector<int> &positions, bool unitsBack = false) const;
    // After `how` brought routing `name` back: empty when the table shows
    // what it held at its last SAVE, or when what it is drawn from besides
    // the file now differs from then; with `conditionsKept` (they must be
    // as then) such a difference fails too.
    QString shownAsSaved(const QString &name, const QString &how, bool conditionsKept = false);
    QMap<QString, SavedTable> savedTables;

    // Files read as an older program's or another studio's would be, and
    // the model each slot keeps through them (randomwalkfiles.cpp).
    // Per slot (1 to 10), the model a routing, a hardware list or the
    // settings store holds; a slot without a model line is missing.
    static QMap<int, int> modelsIn(QSettings &file);
    static QMap<int, int> modelsIn(const QString &path);
    // Now and then (fileRng) the file at `path` edited before it is read:
    // every model line removed, some removed, or other models stored, in
    // the slot of an unplugged unit where there is one. Says what it did,
    // empty for nothing.
    QString editModels(const QString &path);
    // After a file storing `models` was read (a recall, a quick strip, the
    // start's recall, an import): a slot whose unit is connected or away
    // keeps its model, known or not; a slot no unit is remembered for
    // (freeModels) takes the file's model where it stores one.
    void followFileModels(const QMap<int, int> &models);
    // As the program starts with a unit unplugged: its slot keeps the model
    // the unit order remembers for it (modelInOrder: the walk knows it
    // already); else the walk does not know what the slot reads.
    void followStartModels();
    // Before the multi-unit setup's SAVE: a row it shows out of the chain
    // that stands for no unit is cleared, and its slot saved with no model.
    void followSetupRows(const QWidget &dialog);
    // Empty when each slot without a connected unit has the model the walk
    // expects of it.
    QString slotModelsProblem() const;

    // The routing's gear as the walk follows it, whatever the program
    // believes of a slot's model (randomwalkgear.cpp): what the user placed,
    // moved and removed, and what each recall, quick strip and start
    // brought, by device id (unit slot, position, side) and cell. Gear whose
    // position the slot's model, as the program reads it, lacks is held:
    // not drawn, and kept until the user's own act gives it up.
    using Cell = QPair<int, int>;
    struct GearRecord
    {
        QMap<int, Cell> cells;
        // Set where a step's effect on the gear cannot be known (a device
        // taken out for another reason than its position, a shift over held
        // gear, a start without a default routing): the record is taken
        // from the table the next time every unit is connected with its
        // model, and not checked until then.
        bool unsure = false;
        // Per slot, the first position the table could not show when the
        // record was last taken from it (the slot's model then, 0 for a unit
        // out of the system): held gear there is unseen, and taken in where
        // a larger model draws it. A slot missing has none.
        QMap<int, int> unseenFrom;
        // Cells and path columns whose unseen gear the user gave up since.
        QSet<Cell> unseenGone;
        QSet<int> unseenGoneColumns;
    };
    // What a step did to the gear, as far as the record follows it.
    enum class GearAct {
        Edit,      // the user's act on the table: what it draws anew or no more is so
        ClearAll,  // every device given up
        ClearPath, // the devices of column gearColumn given up
        Shift,     // paths swapped
        Hardware,  // the hardware setup, the unit setup's passes, the front switches
        Units,     // units coming, going or changing: gear is only held or drawn again
        Undo,      // the record as it was at the undo stack's index
        Recall,    // the routing's record as it was saved
    };
    // The record brought up to date after `act` (for Recall, of `routing`),
    // and kept for the undo stack's index now.
    void followGear(GearAct act, const QString &routing = QString());
    // The act a step of `kind` is to the gear once it ended.
    static GearAct gearActOf(Kind kind);
    // The window is new: its undo stack and table start afresh.
    void gearWindowOpened();
    // Whether the record cannot see gear `id` may be held (unseenFrom).
    bool unseenGear(int id) const;
    // After `act`: unseen gear the act gave up, and what the table draws of
    // the rest taken into the record.
    void followUnseenGear(GearAct act, const QMap<int, Cell> &drawn, const QSet<Cell> &taken);
    // Empty unless every unit is connected with its own model (the table
    // then shows all the routing holds) and the table, as drawn when the
    // record was last brought up to date, does not draw the record: each
    // recorded device whose position the unit has at its cell, nothing
    // else.
    QString gearProblem();
    // Every simulated unit plugged in and connected, its slot reading its
    // model.
    bool unitsWithOwnModels() const;
    QString gearText(int id) const;
    GearRecord gear;
    // The record at each index of the undo stack (a missing one is unknown).
    QMap<int, GearRecord> gearAtUndo;
    int gearIndex = 0;
    int gearCount = 0;
    // The gear the table drew as the record was last brought up to date.
    QMap<int, Cell> gearDrawn;
    // The record as each routing was saved: its file holds it.
    QMap<QString, GearRecord> savedGear;
    // The path column the last C button cleared.
    int gearColumn = -1;
    // What the last step did to the gear, followed by the check after it.
    GearAct gearActPending = GearAct::Units;

    QRandomGenerator rng;
    // Choices of the checks' own (a recall right after a SAVE), apart from
    // the steps' choices: a seed walks the same steps with or without them.
    QRandomGenerator checkRng;
    // The edits of the files the steps read, apart from the steps' choices
    // too.
    QRandomGenerator fileRng;
    QVector<Kind> kinds;
    StartStore startStore;
    SimUnit zo{96, QStringLiteral("ZO0001")};
    SimUnit orbik{32, QStringLiteral("OR0002")};
    // No nickname of its own: its bank shows its serial number.
    SimExpander vn{QStringLiteral("VN-W")};
    // Per slot, the inputs the expander's channels fed as the expander setup
    // showed them at its last SAVE SETUP: what the store holds for it while
    // it is away.
    QMap<int, QSet<int>> savedFeeds;
    // The slot each simulated unit was last connected in, or the one the
    // multi-unit setup moved it to while it was away: it comes back there.
    QMap<const SimUnit *, int> lastSlot;
    // The model the slot of each unplugged simulated unit keeps, as the walk
    // knows it: the unit's own as it left, or the one the multi-unit setup
    // gave the slot since. None (unknown) for a unit the unit order holds
    // no model of: no model line read from the store or a file stands for
    // what the unit is.
    QMap<const SimUnit *, int> awayModel;
    // Units whose model the unit order holds: the one the unit reported as
    // it last connected, or the one the multi-unit setup gave its slot
    // while it was away. None until a unit connects where the walk starts
    // from an older store.
    QSet<const SimUnit *> modelInOrder;
    // The unit switched off as the program first starts, if any.
    SimUnit *offAtStart = nullptr;
    // Per slot no simulated unit is remembered for, the model the last file
    // read that stored one gave it (none at the start).
    QMap<int, int> freeModels;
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
    QString ownStates;
    QString lastKindName;
    // The step being done, in the user's words.
    QString doing;
    // Where exported and edited hardware lists go.
    QTemporaryDir files;
};
