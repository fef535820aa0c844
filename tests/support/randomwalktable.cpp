// The random walk's steps on the routing table: drops, clears, undo, the
// per-path buttons, MUTE ALL, bypass, diversions and shifts (randomwalk.h).

#include "randomwalk.h"
#include "randomwalk_p.h"

#include <QtTest>

#include "promptanswerer.h"
#include "unitstateoracle.h"

#include "app/mainwindow.h"
#include "app/mainwindowform.h"
#include "kit/button48v.h"
#include "model/qdevice.h"
#include "model/qmylistwidget.h"
#include "model/tablewidget.h"

#include <QCheckBox>
#include <QPushButton>
#include <QUndoStack>

using namespace randomwalk;

// Picks a device that is neither placed (row below 0) nor hidden, chooses a target cell with
// randomTarget and drags it from the hardware list onto that cell. It returns "-" when no such
// device exists and an empty string otherwise; this step does not check whether the drop landed.
QString RandomWalk::place()
{
    const QVector<QDevice *> offered =
        pool([](const QDevice *d) { return d->row() < 0 && !d->isHidden(); });
    if (offered.isEmpty())
        return QStringLiteral("-");
    QDevice *d = pick(offered);
    const auto [row, col] = randomTarget(d);
    doing = QStringLiteral("place %1 at %2").arg(describe(d), describeCell(row, col));
    // The list's current row is what the drop carries, so it is set before drop(). The list row is
    // taken to equal the device id.
    window->getUI()->_hardwareList->setCurrentRow(d->getId());
    drop(window->getUI()->_hardwareList, row, col);
    return {};
}

// Picks any placed device and drags it from its own table cell onto a random target. It returns
// "-" when nothing is placed.
QString RandomWalk::move()
{
    const QVector<QDevice *> placed = pool([](const QDevice *d) { return d->row() >= 0; });
    if (placed.isEmpty())
        return QStringLiteral("-");
    QDevice *d = pick(placed);
    const auto [row, col] = randomTarget(d);
    doing = QStringLiteral("move %1 from %2 to %3")
                .arg(describe(d), describeCell(d->row(), d->col()), describeCell(row, col));
    // Selecting the device's cell makes the table the drag source for exactly this device.
    table()->setCurrentCell(d->row(), d->col());
    drop(table(), row, col);
    return {};
}

// Takes a placed device off the table by selecting its cell and dropping the table onto the
// hardware list. It returns "-" when nothing is placed.
QString RandomWalk::remove()
{
    const QVector<QDevice *> placed = pool([](const QDevice *d) { return d->row() >= 0; });
    if (placed.isEmpty())
        return QStringLiteral("-");
    QDevice *d = pick(placed);
    doing = QStringLiteral("remove %1 from %2 (dragged onto the list)")
                .arg(describe(d), describeCell(d->row(), d->col()));
    table()->setCurrentCell(d->row(), d->col());
    dropOnList();
    return {};
}

// Queues a Yes answer before clicking, because the click brings up a prompt. The step's result is
// what answered() makes of the answerer and the one expected title.
QString RandomWalk::clearAll()
{
    doing = QStringLiteral("CLEAR ALL PATHS, PROCEED");
    PromptAnswerer answerer({PromptAnswerer::ClickYes});
    window->getUI()->clearPathsBtn->click();
    return answered(answerer, {"CLEAR ALL PATHS WARNING"});
}

// A path spans two columns, so its number is col / 2 + 1; column 6, for example, is path 4. The C
// button is looked up by path index only after ensurePathControls has run for that column.
QString RandomWalk::clearPath()
{
    const int col = randomColumn();
    doing = QStringLiteral("C of path %1, PROCEED").arg(col / 2 + 1);
    gearColumn = col;
    window->ensurePathControls(col);
    QPushButton *clear = window->getUI()->clearButtons.value(col / 2);
    if (!clear)
        return QStringLiteral("path %1 has no C button").arg(col / 2 + 1);
    PromptAnswerer answerer({PromptAnswerer::ClickYes});
    clear->click();
    return answered(answerer, {"CLEAR THIS PATH WARNING"});
}

// Returns "-" when the stack has no step to undo (or redo). Otherwise it names the step by the
// stack's undo or redo text. When clickUndoOrRedo reports a refusal, ", refused, CLOSE" is added
// to the description.
QString RandomWalk::undoOrRedo(bool undo)
{
    QUndoStack *stack = window->undoStack();
    if (undo ? !stack->canUndo() : !stack->canRedo())
        return QStringLiteral("-");
    doing = QStringLiteral("%1 \"%2\"")
                .arg(undo ? QStringLiteral("UNDO") : QStringLiteral("REDO"),
                     undo ? stack->undoText() : stack->redoText());
    bool refused = false;
    const QString problem = clickUndoOrRedo(undo, refused);
    if (refused)
        doing += QStringLiteral(", refused, CLOSE");
    return problem;
}

// Records the stack index, each slotted unit's expected state and the path names, then clicks. Any
// answered prompt counts as a refusal. An accepted step must move the index. A refused one must
// show the expected NOT POSSIBLE title and leave the index, every unit's expected state and the
// names unchanged. The first difference found is returned as the problem text.
QString RandomWalk::clickUndoOrRedo(bool undo, bool &refused)
{
    QUndoStack *stack = window->undoStack();
    const int index = stack->index();
    // What the screen shows before, as the units must hold it.
    QMap<int, UnitState> shown;
    for (SimUnit *sim : simsInSlots())
        shown.insert(slotOf(*sim), expectedState(*window, slotOf(*sim)));
    // Copied before the click so the comparison afterwards sees the old names.
    const QVector<QString> names = window->pathNames;
    // What the step did before the click (a switch, a hardware change).
    followGear(GearAct::Hardware);

    PromptAnswerer answerer({PromptAnswerer::ClickYes});
    (undo ? window->getUI()->undoButton : window->getUI()->redoButton)->click();
    refused = answerer.answered() > 0;
    followGear(GearAct::Undo);
    if (!refused)
        return stack->index() == index ? QStringLiteral("the step was neither taken nor refused")
                                       : QString();
    const QString prompts = answered(answerer, {undo ? "UNDO NOT POSSIBLE" : "REDO NOT POSSIBLE"});
    if (!prompts.isEmpty())
        return prompts;
    if (stack->index() != index)
        return QStringLiteral("the refused step moved the undo stack from %1 to %2")
            .arg(index)
            .arg(stack->index());
    for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
        const UnitState now = expectedState(*window, it.key());
        if (now != it.value())
            return QStringLiteral("the refused step changed what the screen shows for unit %1: "
                                  "%2, before %3")
                .arg(it.key())
                .arg(now.text(), it.value().text());
    }
    if (window->pathNames != names)
        return QStringLiteral("the refused step changed the path names");
    return {};
}

QString RandomWalk::phantom()
{
    const QDevice *any = device(0);
    // Mostly a path whose first device may have 48 V.
    QVector<int> paths;
    QVector<int> allowed;
    for (int p = 0; p < kPaths; ++p) {
        // Path p's first device is the one stored at row 1, column 2p. Paths with such a device go
        // into paths, and those whose device allows 48 V also go into allowed.
        if (const QDevice *first = any->cellStoredDevice(1, 2 * p)) {
            paths << p;
            if (first->is48vAllowed())
                allowed << p;
        }
    }
    // With the master 48 V off every button is disabled.
    if (paths.isEmpty() || !masterOn())
        return QStringLiteral("-");
    // When some path allows 48 V, it is picked from allowed unless randomInt(4) returns 0;
    // otherwise any path with a first device is picked.
    const int path = !allowed.isEmpty() && randomInt(4) != 0 ? pick(allowed) : pick(paths);
    window->ensurePathControls(2 * path);
    Button48v *button = window->chain48vButtons.value(path);
    const QDevice *first = any->cellStoredDevice(1, 2 * path);
    if (!button || button->isHidden() || !button->isEnabled())
        return QStringLiteral("the 48 V button of path %1 is not there to click").arg(path + 1);
    // The prompts the click brings, and the answers.
    QStringList titles;
    QList<PromptAnswerer::Answer> answers;
    QString answer;
    // Turning the button off expects no prompt, so answers and titles stay empty. Turning it on
    // expects one of three cases. If 48 V is not allowed, an output whose input device exists but
    // is not an input-and-connected device gets "48V ERROR", closed with Yes. Any other disallowed
    // device gets the DISABLED prompt, answered No. An allowed device gets the WARNING, answered
    // Yes unless randomInt(5) returns 0.
    if (!button->isOn()) {
        const QDevice *in = first->inputDevice();
        if (!first->is48vAllowed()) {
            if (first->isOutput() && in && !in->isInputAndConnected()) {
                titles << "48V ERROR";
                answers << PromptAnswerer::ClickYes;
                answer = QStringLiteral(", CLOSE");
            } else {
                titles << "48V PHANTOM POWER DISABLED FOR THIS PATH";
                answers << PromptAnswerer::ClickNo;
                answer = QStringLiteral(", refused, CANCEL");
            }
        } else {
            const bool proceed = randomInt(5) != 0;
            titles << "48V PHANTOM POWER WARNING";
            answers << (proceed ? PromptAnswerer::ClickYes : PromptAnswerer::ClickNo);
            answer = proceed ? QStringLiteral(", PROCEED") : QStringLiteral(", CANCEL");
        }
    }
    doing = QStringLiteral("48V of path %1 (%2) %3%4")
                .arg(path + 1)
                .arg(describe(first), onOff(!button->isOn()), answer);
    PromptAnswerer answerer(answers);
    button->click();
    return answered(answerer, titles);
}

// Chooses the column in order of preference. Unless randomInt(4) returns 0, it takes a column that
// is already muted (or soloed). Failing that, again unless randomInt(4) returns 0, it takes a
// column holding a placed device. Otherwise it keeps a random column.
QString RandomWalk::muteOrSolo(bool mute)
{
    // Mostly a path back on: silenced paths would soon leave no routes.
    // Else mostly a path with gear in it, where the silence shows.
    const QVector<int> &silenced = mute ? window->mutedColumns : window->soloedColumns;
    QVector<int> used;
    for (const QDevice *d : pool([](const QDevice *d) { return d->row() >= 0; })) {
        if (!used.contains(d->col()))
            used << d->col();
    }
    int col = randomColumn();
    if (!silenced.isEmpty() && randomInt(4) != 0)
        col = pick(silenced);
    else if (!used.isEmpty() && randomInt(4) != 0)
        col = pick(used);
    window->ensurePathControls(col);
    QPushButton *button = (mute ? window->muteButtons : window->soloButtons).value(col);
    if (!button)
        return QStringLiteral("path %1 has no %2 button")
            .arg(col / 2 + 1)
            .arg(mute ? QStringLiteral("M") : QStringLiteral("S"));
    // The state is read before the click, so onOff(!on) describes what the click should turn the
    // path to.
    const bool on = (mute ? window->mutedColumns : window->soloedColumns).contains(col);
    doing = QStringLiteral("%1 of path %2 %3")
                .arg(mute ? QStringLiteral("M") : QStringLiteral("S"))
                .arg(col / 2 + 1)
                .arg(onOff(!on));
    button->click();
    return {};
}

// Emits toggleBypass on the table directly, in place of a real Ctrl-click on the cell. It returns
// "-" when nothing is placed.
QString RandomWalk::bypass()
{
    const QVector<QDevice *> placed = pool([](const QDevice *d) { return d->row() >= 0; });
    if (placed.isEmpty())
        return QStringLiteral("-");
    QDevice *d = pick(placed);
    doing = QStringLiteral("Ctrl-click %1 at %2 (bypass)")
                .arg(describe(d), describeCell(d->row(), d->col()));
    emit table()->toggleBypass(d);
    return {};
}

QString RandomWalk::divert()
{
    // Mostly a switch back off when some are on: set ones would pile up.
    QVector<QPair<int, int>> on;
    // Switches are recorded as (table row, gap) pairs with row = 2 * rack + 1. For example, rack
    // 2, gap 3 becomes row 5, which sits in column 7.
    for (int rack = 0; rack < kRackSpaces; ++rack) {
        for (int gap = 0; gap + 1 < kPaths; ++gap) {
            if (window->diversions.value(rack).value(gap))
                on << qMakePair(2 * rack + 1, gap);
        }
    }
    int row = 2 * randomInt(kRackSpaces) + 1;
    int gap = randomInt(kPaths - 1);
    // Half the time (randomInt(2) == 0), when any switch is set, the target is replaced by one of
    // the set switches.
    if (!on.isEmpty() && randomInt(2) == 0) {
        const QPair<int, int> set = pick(on);
        row = set.first;
        gap = set.second;
    }
    // The switch sits in the odd column 2 * gap + 1, between paths gap + 1 and gap + 2. A missing
    // widget or a missing check box is reported as a problem rather than skipped.
    QWidget *cell = table()->ensureCellWidget(row, 2 * gap + 1);
    QCheckBox *box = cell ? cell->findChild<QCheckBox *>() : nullptr;
    if (!box)
        return QStringLiteral("no diversion switch at rack %1 between paths %2 and %3")
            .arg(row / 2 + 1)
            .arg(gap + 1)
            .arg(gap + 2);
    doing = QStringLiteral("diversion at rack %1 between paths %2 and %3 %4")
                .arg(row / 2 + 1)
                .arg(gap + 1)
                .arg(gap + 2)
                .arg(onOff(!box->isChecked()));
    box->click();
    return {};
}

QString RandomWalk::shift()
{
    // Both the direction and the column are random. The window's shift slots are called directly
    // after ensurePathControls, not through a button click.
    const int col = randomColumn();
    const bool left = randomInt(2) == 0;
    doing = QStringLiteral("%1 of path %2")
                .arg(left ? QStringLiteral("<") : QStringLiteral(">"))
                .arg(col / 2 + 1);
    window->ensurePathControls(col);
    if (left)
        window->shiftColumnLeft(col);
    else
        window->shiftColumnRight(col);
    return {};
}

// The window is activated first so the Ctrl+M key click reaches its shortcut. The description uses
// the check box state before the key, so it names the state the key should set.
QString RandomWalk::muteAll()
{
    QCheckBox *box = window->getUI()->muteAllCheckBox;
    doing = QStringLiteral("Ctrl+M (MUTE ALL %1)").arg(onOff(!box->isChecked()));
    window->activateWindow();
    QTest::keyClick(window.get(), Qt::Key_M, Qt::ControlModifier);
    return {};
}
