#include <QtTest>

#include "expanderwait.h"
#include "frontjackunits.h"
#include "promptanswerer.h"
#include "routingfixture.h"
#include "simexpander.h"
#include "simlink.h"
#include "simunit.h"
#include "testwait.h"
#include "unitstateoracle.h"

#include "app/mainwindow.h"
#include "app/mainwindowform.h"
#include "app/widgetwithenterhit.h"
#include "expander/vnsetupmenu.h"
#include "kit/button48v.h"
#include "kit/filefunctions.h"
#include "kit/globals.h"
#include "kit/mylistwidget.h"
#include "link/unit.h"
#include "model/devicelist.h"
#include "model/movedevicecommand.h"
#include "model/qdevice.h"

#include <QCheckBox>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QUndoStack>
#include <functional>
#include <memory>

namespace {
// Devices by position (1 to 32): the input's id; inputs are I/O locked, so
// each one below another in a path is fed by it.
int input(int position)
{
    return 2 * (position - 1);
}

// Places inputs of the given positions down each path, from the first rack
// space.
void placeDown(GridWindow &grid, const QVector<QVector<int>> &paths)
{
    for (int p = 0; p < paths.size(); ++p) {
        for (int r = 0; r < paths.at(p).size(); ++r)
            place(grid, input(paths.at(p).at(r)), 2 * r + 1, 2 * p);
    }
}

// The expander's 48 V frames that change a channel, from the channels' state
// `held` before them (by channel number): what a user would notice. The
// window may tell a powered channel "on" again (it re-sends the 48 V as an
// expander's keep-alive first finds it powered), which changes nothing.
QStringList phantomChanges(const QStringList &frames, QVector<bool> held)
{
    static const QRegularExpression sm(QStringLiteral("^SM,(\\d+),([01])$"));
    QStringList changes;
    for (const QString &frame : frames) {
        const QRegularExpressionMatch m = sm.match(frame);
        const int channel = m.hasMatch() ? m.captured(1).toInt() : 0;
        if (channel < 1 || channel >= held.size())
            continue;
        const bool on = m.captured(2) == QLatin1String("1");
        if (held.at(channel) != on)
            changes << frame;
        held[channel] = on;
    }
    return changes;
}

QStringList routeFrames(const QStringList &frames)
{
    return frames.filter(QRegularExpression("^SR,"));
}

// The frames matching `kinds` (routes by default) the unit received since
// its frames were last cleared, in order: a last command sent now marks
// their end, as the link keeps the order.
QStringList framesSoFar(SimUnit &unit, Unit *slot, const QString &kinds = QStringLiteral("^SR,"))
{
    const int last = unit.ioCount();
    const QString mark = QStringLiteral("SR,%1,%1,0").arg(last);
    slot->sendRouteCommand(last, last, false);
    if (!QTest::qWaitFor([&] { return unit.frameTexts().contains(mark); }, waitMs(10000)))
        return QStringList{"no end mark"};
    QStringList frames = unit.frameTexts().filter(QRegularExpression(kinds));
    frames.removeAll(mark);
    return frames;
}

const QString kRoutesAnd48v = QStringLiteral("^S[RP],");

// Empty when every frame of `before` comes ahead of every frame of `after`
// in `frames`, and both are there; else the frames.
QString comesFirst(const QStringList &frames, const QStringList &before, const QStringList &after)
{
    int lastBefore = -1;
    for (const QString &frame : before)
        lastBefore = qMax(lastBefore, int(frames.indexOf(frame)));
    int firstAfter = frames.size();
    for (const QString &frame : after) {
        const int at = frames.indexOf(frame);
        firstAfter = qMin(firstAfter, at < 0 ? -1 : at);
    }
    bool all = firstAfter >= 0;
    for (const QString &frame : before)
        all = all && frames.contains(frame);
    if (all && lastBefore < firstAfter)
        return {};
    return QStringLiteral("%1 must come before %2: %3")
        .arg(before.join(' '), after.join(' '), frames.join(' '));
}

// A window started as the program starts with `unit` plugged in, once its
// start-up is over: the unit has been cleared and sent everything twice (as
// its port opened and as it reported having been rebooted) and woken once,
// that is three master 48 V frames and two front outputs ones. Null when
// that does not happen.
std::unique_ptr<MainWindow> startedWith(SimUnit &unit)
{
    if (!unit.plug())
        return nullptr;
    qputenv("ORBIK_EXTRA_PORTS", SimDevice::extraPortsValue({&unit}).toLocal8Bit());
    auto window = std::make_unique<MainWindow>();
    window->show();
    const bool started = QTest::qWaitForWindowExposed(window.get())
                         && QTest::qWaitFor(
                             [&] {
                                 const QStringList frames = unit.frameTexts();
                                 return frames.filter(QRegularExpression("^EP,")).size() >= 3
                                        && frames.count("SO,0") >= 2;
                             },
                             waitMs(15000));
    qunsetenv("ORBIK_EXTRA_PORTS");
    if (!started)
        window.reset();
    return window;
}

// Opens the routings popup and clicks the row of `name`.
bool clickRoutingInList(Ui_MainWindow *ui, const QString &name)
{
    QTest::mouseClick(ui->dropDownListBtn, Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return ui->_topMenuPopup->isVisible(); }, waitMs(5000)))
        return false;
    const QList<QListWidgetItem *> items = ui->topMenuList->findItems(name, Qt::MatchExactly);
    if (items.size() != 1)
        return false;
    QTest::mouseClick(ui->topMenuList->viewport(), Qt::LeftButton, {},
                      ui->topMenuList->visualItemRect(items.first()).center());
    return true;
}
} // namespace

// A routing saved against a simulated unit over its serial link comes back
// onto the unit exactly: recalled from the routings list, by a quick strip,
// and by the built program at start-up as the default routing. A recall
// tells the unit only what changes.
class TestRoutingEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { nameTheProgram(); }

    void savedRoutingReachesTheUnitAgain()
    {
        SimUnit unit(32, "OR0001");
        QVERIFY(unit.plug());
        qputenv("ORBIK_EXTRA_PORTS", SimDevice::extraPortsValue({&unit}).toLocal8Bit());
        QMap<int, int> saved;
        {
            auto window = std::make_unique<MainWindow>();
            QVERIFY(
                QTest::qWaitFor([&] { return unit.frameTexts().contains("SO,0"); }, waitMs(15000)));
            DeviceList &devices = *window->getDeviceList();
            // Inputs of positions 1, 2 and 3 down path 1; 5 and 6 down path 2.
            const QVector<QVector<int>> paths{{0, 2, 4}, {8, 10}};
            for (int p = 0; p < paths.size(); ++p) {
                for (int r = 0; r < paths.at(p).size(); ++r)
                    window->undoStack()->push(
                        new MoveDeviceCommand(devices.at(paths.at(p).at(r)), 2 * r + 1, 2 * p));
            }
            saved = {{2, 1}, {3, 2}, {6, 5}};
            QTRY_COMPARE_WITH_TIMEOUT(unit.routes(), saved, waitMs(10000));
            QVERIFY(window->writeRoutingsToFile("Session", false));

            window->resetRoutingsTableAndUndoStack();
            QTRY_VERIFY_WITH_TIMEOUT(unit.routes().isEmpty(), waitMs(10000));
            window->loadRouting(window->getUI()->topMenuList->item(0));
            QTRY_COMPARE_WITH_TIMEOUT(unit.routes(), saved, waitMs(10000));

            window->resetRoutingsTableAndUndoStack();
            QTRY_VERIFY_WITH_TIMEOUT(unit.routes().isEmpty(), waitMs(10000));
            window->getSettings()->setValue("quick strip/3", "Session");
            window->loadQuickStrip();
            QTest::mouseClick(window->getUI()->quickStripButton3, Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(unit.routes(), saved, waitMs(10000));

            // The program clears the unit on connect; the default routing
            // must bring the routes back by itself.
            window->resetRoutingsTableAndUndoStack();
            window->getSettings()->setValue("Globals/DefaultRouting", "Session");
            QTRY_VERIFY_WITH_TIMEOUT(unit.routes().isEmpty(), waitMs(10000));
        }
        qunsetenv("ORBIK_EXTRA_PORTS");
        QVERIFY(unit.routes().isEmpty());

        QProcess app;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ORBIK_EXTRA_PORTS", SimDevice::extraPortsValue({&unit}));
        app.setProcessEnvironment(env);
        app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        app.setStandardOutputFile(QProcess::nullDevice());
        app.start(QString::fromLocal8Bit(qgetenv("ORBIK_APP")), QStringList());
        QVERIFY(app.waitForStarted(5000));
        QTRY_COMPARE_WITH_TIMEOUT(unit.routes(), saved, waitMs(20000));
        app.terminate();
        QVERIFY(app.waitForFinished(5000));
        QCOMPARE(app.exitCode(), 0);
    }

    void recallSendsOnlyTheDifference_data()
    {
        QTest::addColumn<bool>("byQuickStrip");
        QTest::newRow("routings list") << false;
        QTest::newRow("quick strip") << true;
    }

    // Routes the two routings share stay connected through a recall, with
    // no frame for them: recalling the routing loaded sends nothing, and
    // going to another sends the connects it adds or changes and the
    // disconnects of what it drops. Undo and redo afterwards keep the unit
    // as the table.
    void recallSendsOnlyTheDifference()
    {
        QFETCH(bool, byQuickStrip);
        clearRoutingsAndStore();
        const QMap<int, int> routesA{{2, 1}, {3, 2}, {6, 5}, {10, 9}};
        const QMap<int, int> routesB{{2, 1}, {3, 2}, {6, 7}, {12, 11}};
        {
            GridWindow grid({32});
            // Path 1 is the same in both; B feeds 6 from 7 instead of 5,
            // drops path 3 and adds path 4.
            placeDown(grid, {{1, 2, 3}, {5, 6}, {9, 10}});
            QCOMPARE(grid.window.getRouting()->routeMaps().at(0), routesA);
            QVERIFY(grid.window.writeRoutingsToFile("A", false));
            grid.window.resetRoutingsTableAndUndoStack();
            placeDown(grid, {{1, 2, 3}, {7, 6}, {}, {11, 12}});
            QCOMPARE(grid.window.getRouting()->routeMaps().at(0), routesB);
            QVERIFY(grid.window.writeRoutingsToFile("B", false));
            grid.window.getSettings()->setValue("quick strip/1", "A");
            grid.window.getSettings()->setValue("quick strip/2", "B");
            grid.window.getSettings()->setValue("Units/1/numIO", 32);
        }

        SimUnit unit(32, "OR0001");
        const std::unique_ptr<MainWindow> started = startedWith(unit);
        QVERIFY(started);
        MainWindow &window = *started;
        Ui_MainWindow *ui = window.getUI();
        Unit *slot = window.getUnitList()->list().at(0);

        const auto recall = [&](const QString &name) {
            if (byQuickStrip) {
                QTest::mouseClick(name == "A" ? ui->quickStripButton1 : ui->quickStripButton2,
                                  Qt::LeftButton);
                return;
            }
            QVERIFY(clickRoutingInList(ui, name));
        };
        // The route frames the unit receives for `act`.
        const auto framesOf = [&](const std::function<void()> &act) {
            unit.clearFrames();
            act();
            return framesSoFar(unit, slot);
        };

        QCOMPARE(framesOf([&] { recall("A"); }),
                 (QStringList{"SR,2,1,1", "SR,3,2,1", "SR,6,5,1", "SR,10,9,1"}));
        QCOMPARE(ui->dropDownListBtn->text(), QString("A"));
        QCOMPARE(unit.routes(), routesA);

        QCOMPARE(framesOf([&] { recall("A"); }), QStringList());
        QCOMPARE(ui->dropDownListBtn->text(), QString("A"));
        QCOMPARE(unit.routes(), routesA);

        // 6 is fed anew (the unit replaces the route), 12 is added, 10 goes.
        QCOMPARE(framesOf([&] { recall("B"); }),
                 (QStringList{"SR,6,7,1", "SR,12,11,1", "SR,10,9,0"}));
        QCOMPARE(ui->dropDownListBtn->text(), QString("B"));
        QCOMPARE(window.getDeviceList()->at(input(11))->row(), 1);
        QCOMPARE(window.getDeviceList()->at(input(9))->row(), -1);
        QCOMPARE(unit.routes(), routesB);
        QCOMPARE(window.getRouting()->routeMaps().at(0), routesB);

        // A recall is no undo step; the edits after it undo onto the unit.
        {
            PromptAnswerer answerer({PromptAnswerer::ClickYes});
            ui->clearPathsBtn->click();
            QCOMPARE(answerer.titles(), QStringList{"CLEAR ALL PATHS WARNING"});
        }
        QTRY_VERIFY_WITH_TIMEOUT(unit.routes().isEmpty(), waitMs(10000));
        window.undoStack()->undo();
        QCOMPARE(window.getDeviceList()->at(input(11))->row(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(unit.routes(), routesB, waitMs(10000));
        window.undoStack()->redo();
        QTRY_VERIFY_WITH_TIMEOUT(unit.routes().isEmpty(), waitMs(10000));
        QVERIFY(window.getRouting()->routeMaps().at(0).isEmpty());
    }

    // Every answer to the two recall prompts: what is recalled, what the
    // current routing's file holds afterwards and what the unit receives.
    void recallPromptAnswers_data()
    {
        QTest::addColumn<bool>("modified");
        QTest::addColumn<bool>("otherLabels");
        QTest::addColumn<QVector<int>>("answers"); // PromptAnswerer::Answer
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("recalled");
        const QString changed = "ROUTING CHANGED WARNING";
        const QString stored = "STORED ROUTING WARNING";
        using A = PromptAnswerer;
        QTest::newRow("changed: SAVE")
            << true << false << QVector<int>{A::ClickYes} << QStringList{changed} << true << true;
        QTest::newRow("changed: Return") << true << false << QVector<int>{A::PressReturn}
                                         << QStringList{changed} << true << true;
        QTest::newRow("changed: DISCARD")
            << true << false << QVector<int>{A::ClickNo} << QStringList{changed} << false << true;
        QTest::newRow("changed: Escape") << true << false << QVector<int>{A::PressEscape}
                                         << QStringList{changed} << false << false;
        QTest::newRow("changed: close button") << true << false << QVector<int>{A::ClickClose}
                                               << QStringList{changed} << false << false;
        QTest::newRow("stored: PROCEED")
            << false << true << QVector<int>{A::ClickYes} << QStringList{stored} << false << true;
        QTest::newRow("stored: CANCEL")
            << false << true << QVector<int>{A::ClickNo} << QStringList{stored} << false << false;
        QTest::newRow("stored: Escape") << false << true << QVector<int>{A::PressEscape}
                                        << QStringList{stored} << false << false;
        QTest::newRow("stored: close button") << false << true << QVector<int>{A::ClickClose}
                                              << QStringList{stored} << false << false;
        QTest::newRow("both: SAVE, CANCEL") << true << true << QVector<int>{A::ClickYes, A::ClickNo}
                                            << QStringList{changed, stored} << true << false;
        QTest::newRow("both: DISCARD, PROCEED")
            << true << true << QVector<int>{A::ClickNo, A::ClickYes} << QStringList{changed, stored}
            << false << true;
    }

    void recallPromptAnswers()
    {
        QFETCH(bool, modified);
        QFETCH(bool, otherLabels);
        QFETCH(QVector<int>, answers);
        QFETCH(QStringList, titles);
        QFETCH(bool, saved);
        QFETCH(bool, recalled);
        clearRoutingsAndStore();
        const QMap<int, int> routesA{{2, 1}, {3, 2}};
        const QMap<int, int> routesB{{2, 1}, {10, 9}};
        const QString fileA = folder() + "/A.tarsel";
        const QString fileB = folder() + "/B.tarsel";
        {
            GridWindow grid({32});
            placeDown(grid, {{1, 2, 3}});
            QVERIFY(grid.window.writeRoutingsToFile("A", false));
            grid.window.resetRoutingsTableAndUndoStack();
            placeDown(grid, {{1, 2}, {}, {9, 10}});
            QCOMPARE(grid.window.getRouting()->routeMaps().at(0), routesB);
            QVERIFY(grid.window.writeRoutingsToFile("B", false));
            grid.window.getSettings()->setValue("Units/1/numIO", 32);
        }
        if (otherLabels)
            QSettings(fileB, QSettings::IniFormat).setValue("Devices/1/name", "Old Comp");
        const QByteArray bytesA = fileBytes(fileA);
        const QByteArray bytesB = fileBytes(fileB);

        SimUnit unit(32, "OR0001");
        const std::unique_ptr<MainWindow> started = startedWith(unit);
        QVERIFY(started);
        MainWindow &window = *started;
        Ui_MainWindow *ui = window.getUI();
        window.loadRoutingFromName("A");
        QCOMPARE(ui->dropDownListBtn->text(), QString("A"));
        QTRY_COMPARE_WITH_TIMEOUT(unit.routes(), routesA, waitMs(10000));

        QMap<int, int> before = routesA;
        if (modified) {
            // Inputs 5 and 6 down path 2.
            window.undoStack()->push(
                new MoveDeviceCommand(window.getDeviceList()->at(input(5)), 1, 2));
            window.undoStack()->push(
                new MoveDeviceCommand(window.getDeviceList()->at(input(6)), 3, 2));
            before.insert(6, 5);
            QTRY_COMPARE_WITH_TIMEOUT(unit.routes(), before, waitMs(10000));
        }
        QCOMPARE(window.routingModified, modified);
        // What a save of the table now writes.
        const QString expectedFile = QDir::tempPath() + "/orbik-recall-prompt-expected.tarsel";
        QVERIFY(window.writeRoutingsToFile(expectedFile, true));
        const QByteArray savedBytes = fileBytes(expectedFile);
        QFile::remove(expectedFile);

        PromptAnswerer answerer({});
        for (int answer : answers)
            answerer.enqueue(PromptAnswerer::Answer(answer));
        unit.clearFrames();
        QVERIFY(clickRoutingInList(ui, "B"));
        QCOMPARE(answerer.titles(), titles);
        QCOMPARE(answerer.unexpected(), 0);

        QCOMPARE(fileBytes(fileA), saved ? savedBytes : bytesA);
        QCOMPARE(fileBytes(fileB), bytesB);
        QCOMPARE(ui->dropDownListBtn->text(), QString(recalled ? "B" : "A"));
        QCOMPARE(window.routingModified, modified && !saved && !recalled);
        QCOMPARE(window.getDeviceList()->at(input(9))->row(), recalled ? 1 : -1);

        QStringList frames = framesSoFar(unit, window.getUnitList()->list().at(0));
        frames.sort();
        QStringList expected;
        if (recalled) {
            expected = QStringList{"SR,10,9,1", "SR,3,2,0"};
            if (modified)
                expected << "SR,6,5,0";
        }
        QCOMPARE(frames, expected);
        QCOMPARE(unit.routes(), recalled ? routesB : before);
    }

    // The FRONT switches and the paths' 48 V of a recalled routing reach
    // the units, each on its own: the switches the unit whose front I/O is
    // on, a path's 48 V the channel of the path's first device alone, and
    // only with the 48 V recall preference on.
    void frontSwitchesAnd48vReachTheUnits_data()
    {
        QTest::addColumn<bool>("inputs");
        QTest::addColumn<bool>("outputs");
        QTest::addColumn<int>("path"); // 1-based path of unit 2's input 31, 48 V on
        QTest::addColumn<bool>("recall48v");
        QTest::addColumn<QStringList>("unit1");
        QTest::addColumn<QStringList>("unit2");
        // Unit 1's input 3, allowed 48 V too, sits in the next path with its
        // 48 V off. A switch the recall changes goes to both units, as off
        // to the one whose front I/O is off.
        QTest::newRow("front inputs, 48 V path 1")
            << true << false << 1 << true << QStringList{"SI,1"} << QStringList{"SI,0", "SP,31,1"};
        QTest::newRow("front outputs, 48 V path 3")
            << false << true << 3 << true << QStringList{"SO,1"} << QStringList{"SO,0", "SP,31,1"};
        QTest::newRow("48 V of a path out of view")
            << false << false << 40 << true << QStringList() << QStringList{"SP,31,1"};
        QTest::newRow("48 V recall off")
            << false << false << 1 << false << QStringList() << QStringList();
    }

    void frontSwitchesAnd48vReachTheUnits()
    {
        QFETCH(bool, inputs);
        QFETCH(bool, outputs);
        QFETCH(int, path);
        QFETCH(bool, recall48v);
        QFETCH(QStringList, unit1);
        QFETCH(QStringList, unit2);
        clearRoutingsAndStore();
        FrontJackUnits units;
        QVERIFY(units.start(true, false));
        MainWindow &w = *units.window;
        w.getSettings()->setValue("prefrences/recall48v", recall48v);
        w.loadHiddenItems();
        Ui_MainWindow *ui = w.getUI();
        units.place48v(252, path);
        QDevice *neighbour = w.getDeviceList()->at(4);
        neighbour->changeAllow48v(Qt::Checked);
        w.undoStack()->push(new MoveDeviceCommand(neighbour, 1, 2 * path));
        ui->frontInputsCheckBox->setChecked(inputs);
        ui->frontOutputsCheckBox->setChecked(outputs);
        QVERIFY(w.writeRoutingsToFile("Stage", false));
        ui->frontInputsCheckBox->setChecked(false);
        ui->frontOutputsCheckBox->setChecked(false);
        w.resetRoutingsTableAndUndoStack();
        QVERIFY(!w.chain48vOn.at(path - 1));
        units.takeCommands(1);
        units.takeCommands(2);
        QVERIFY(units.sim(2).phantomChannels().isEmpty());

        {
            PromptAnswerer answerer({});
            w.loadRoutingFromName("Stage");
            QCOMPARE(answerer.titles(), QStringList());
        }
        QCOMPARE(ui->dropDownListBtn->text(), QString("Stage"));
        QStringList got = units.takeCommands(1);
        got.sort();

        QCOMPARE(got, unit1);
        got = units.takeCommands(2);
        got.sort();
        QCOMPARE(got, unit2);
        QVERIFY(units.sim(1).phantomChannels().isEmpty());
        QCOMPARE(units.sim(2).phantomChannels(), recall48v ? QSet<int>{31} : QSet<int>());
        QCOMPARE(units.sim(1).frontInputs(), inputs);
        QCOMPARE(units.sim(1).frontOutputs(), outputs);
    }

    // A routing file whose path 2 has its 48 V on, with nothing in the
    // path's first rack space or a first device that refuses 48 V. Recalled
    // with the 48 V recall preference on, and then with an input that
    // allows 48 V dragged into that rack space, the path's button and the
    // unit agree: 48 V is off on both, as nobody switched it on for the
    // input dragged there.
    void recalled48vNeedsAFirstDeviceThatTakesIt_data()
    {
        QTest::addColumn<int>("first"); // unit 2's input in rack space 1 of path 2, -1 none
        QTest::addColumn<int>("below"); // the same for rack space 2
        QTest::newRow("empty path") << -1 << -1;
        QTest::newRow("empty first rack space") << -1 << 196;
        QTest::newRow("first device refuses 48 V") << 194 << 196;
    }

    void recalled48vNeedsAFirstDeviceThatTakesIt()
    {
        QFETCH(int, first);
        QFETCH(int, below);
        clearRoutingsAndStore();
        FrontJackUnits units;
        QVERIFY(units.start(true, false));
        MainWindow &w = *units.window;
        w.getSettings()->setValue("prefrences/recall48v", true);
        w.loadHiddenItems();
        const int column = 2;
        if (first >= 0)
            w.undoStack()->push(new MoveDeviceCommand(w.getDeviceList()->at(first), 1, column));
        if (below >= 0)
            w.undoStack()->push(new MoveDeviceCommand(w.getDeviceList()->at(below), 3, column));
        QVERIFY(!w.getDeviceList()->at(194)->is48vAllowed());
        QVERIFY(w.writeRoutingsToFile("Stage", false));
        {
            QSettings file(folder() + "/Stage.tarsel", QSettings::IniFormat);
            file.setValue("48v states/1", true);
        }
        w.resetRoutingsTableAndUndoStack();
        units.takeCommands(2);

        {
            PromptAnswerer answerer({});
            w.loadRoutingFromName("Stage");
            QCOMPARE(answerer.titles(), QStringList());
        }
        QCOMPARE(w.getDeviceList()->at(194)->row(), first >= 0 ? 1 : -1);
        units.takeCommands(2);
        QCOMPARE(expectedState(w, 2).text(), heldState(units.sim(2)).text());

        // Unit 2's input 31 allows 48 V.
        dropFromList(w, 252, 1, column);
        const QStringList sent = units.takeCommands(2);
        QCOMPARE(expectedState(w, 2).text(), heldState(units.sim(2)).text());
        QCOMPARE(expectedState(w, 1).text(), heldState(units.sim(1)).text());
        QVERIFY(!sent.contains("SP,31,1"));
        w.ensurePathControls(column);
        QVERIFY(w.chain48vButtons.at(1));
        QVERIFY(!w.chain48vButtons.at(1)->isOn());
    }

    // With the master 48 V off (the preferences' switch), a recalled path's
    // 48 V stays off: every path's 48 V is off while the master is, and the
    // unit keeps none.
    void recalled48vWaitsForTheMaster()
    {
        clearRoutingsAndStore();
        FrontJackUnits units;
        QVERIFY(units.start(true, false));
        MainWindow &w = *units.window;
        w.getSettings()->setValue("prefrences/recall48v", true);
        w.loadHiddenItems();
        units.place48v(252, 2); // unit 2's input 31 allows 48 V
        QCOMPARE(units.takeCommands(2), QStringList{"SP,31,1"});
        QVERIFY(w.writeRoutingsToFile("Stage", false));
        w.getSettings()->setValue("prefrences/master48v", false);
        w.loadHiddenItems();
        QCOMPARE(units.takeCommands(2), QStringList{"SP,31,0"});

        {
            PromptAnswerer answerer({});
            w.loadRoutingFromName("Stage");
            QCOMPARE(answerer.titles(), QStringList());
        }
        units.takeCommands(2);
        QVERIFY(!w.chain48vButtons.at(1)->isOn());
        QVERIFY(units.sim(2).phantomChannels().isEmpty());
        QVERIFY2(masterShownProblem(w).isEmpty(), qPrintable(masterShownProblem(w)));
        QCOMPARE(expectedState(w, 2).text(), heldState(units.sim(2)).text());
    }

    // Input 1 of unit 1 has 48 V atop path 1, from the unit or from the
    // expander channel that feeds it, with the 48 V recall preference on.
    // A recall sends 48 V only where its end differs from before it: nothing
    // for the routing in use recalled again or for one that powers the
    // input atop another path; the off of today for one that leaves it
    // unpowered, or with the preference off. A routing that engages the
    // input's front jack takes the rear channel's 48 V away before the
    // switch reaches the unit.
    void recallSends48vOnlyWhereItChanges_data()
    {
        QTest::addColumn<bool>("expander");
        QTest::addColumn<QString>("recalled"); // "in use", "another path", "below", "front"
        QTest::addColumn<bool>("recall48v");
        QTest::addColumn<QStringList>("unit");      // its SI, SO and SP, in order
        QTest::addColumn<QStringList>("channels");  // the expander's SM, in order
        const QStringList off{"SP,2,0", "SP,97,0"}; // input 1's rear wire and front jack
        QTest::newRow("the routing in use")
            << false << "in use" << true << QStringList() << QStringList();
        QTest::newRow("the input atop another path")
            << false << "another path" << true << QStringList() << QStringList();
        QTest::newRow("the input below the top")
            << false << "below" << true << off << QStringList();
        QTest::newRow("the routing in use, 48 V recall off")
            << false << "in use" << false << off << QStringList();
        QTest::newRow("its front jack engaged")
            << false << "front" << true << (off + QStringList{"SI,1", "SP,97,1"}) << QStringList();
        QTest::newRow("expander: the routing in use")
            << true << "in use" << true << QStringList() << QStringList();
        QTest::newRow("expander: the input atop another path")
            << true << "another path" << true << QStringList() << QStringList();
        QTest::newRow("expander: the input below the top")
            << true << "below" << true << off << QStringList{"SM,3,0"};
    }

    void recallSends48vOnlyWhereItChanges()
    {
        QFETCH(bool, expander);
        QFETCH(QString, recalled);
        QFETCH(bool, recall48v);
        QFETCH(QStringList, unit);
        QFETCH(QStringList, channels);
        clearRoutingsAndStore();
        FrontJackUnits units;
        QVERIFY(units.start(true, false));
        MainWindow &w = *units.window;
        w.getSettings()->setValue("prefrences/recall48v", recall48v);
        w.getSettings()->setValue("prefrences/master48v", true); // an earlier test's may linger
        w.loadHiddenItems();
        Ui_MainWindow *ui = w.getUI();
        QDevice *kick = w.getDeviceList()->at(0); // input 1, allowed 48 V
        if (recalled == "another path") {
            units.place48v(0, 3);
        } else if (recalled == "below") {
            w.undoStack()->push(new MoveDeviceCommand(kick, 3, 0));
        } else if (recalled == "front") {
            ui->frontInputsCheckBox->setChecked(true);
            units.place48v(0, 1);
        }
        QVERIFY(w.writeRoutingsToFile("Recalled", false));
        ui->frontInputsCheckBox->setChecked(false);
        w.resetRoutingsTableAndUndoStack();
        units.place48v(0, 1);
        QVERIFY(w.writeRoutingsToFile("In use", false));
        SimExpander vn(QStringLiteral("VN-A"));
        QVector<bool> held(SimExpander::ChannelCount + 1, false); // by channel, from 1
        if (expander) {
            QVERIFY(units.plugExpander(vn, 3));
            QVERIFY(expanderCaughtUp(w.getVnSetupMenu(), vn));
            QVERIFY(vn.channel(3).phantom);
            for (int c = 1; c <= SimExpander::ChannelCount; ++c)
                held[c] = vn.channel(c).phantom;
            vn.clearFrames();
        }
        units.takeCommands(1);

        const QString name = recalled == "in use" ? "In use" : "Recalled";
        {
            PromptAnswerer answerer({});
            // A routing saved with a front jack engaged stores other labels.
            if (!w.compareRoutingsFromFile(folder() + "/" + name + ".tarsel"))
                answerer.enqueue(PromptAnswerer::ClickYes);
            w.loadRoutingFromName(name);
            QCOMPARE(answerer.unexpected(), 0);
        }
        QCOMPARE(ui->dropDownListBtn->text(), name);
        QCOMPARE(units.takeCommands(1).join(' '), unit.join(' '));
        if (!expander) {
            QVERIFY2(units.differs(1).isEmpty(), qPrintable(units.differs(1)));
        } else {
            QVERIFY(units.zo.phantomChannels().isEmpty());
            QVERIFY(expanderCaughtUp(w.getVnSetupMenu(), vn));
            QCOMPARE(phantomChanges(vn.frameTexts(), held).join(' '), channels.join(' '));
            QCOMPARE(vn.channel(3).phantom, channels.isEmpty());
        }
    }

    // Input 3 of unit 1 (48 V allowed) atop path 1 over input 5, with 48 V
    // on from the unit or from expander channel 1 feeding it; the routing
    // recalled puts it over input 7 without 48 V (or with, where the 48 V
    // recall preference ignores that). Its 48 V goes off before any route
    // changes: gear on output 7 never meets phantom power, also when the
    // expander link is busy as the recall starts.
    void recallSwitches48vOffBeforeItRoutes_data()
    {
        QTest::addColumn<bool>("expander");
        QTest::addColumn<bool>("recall48v");
        QTest::newRow("the unit's 48 V") << false << true;
        QTest::newRow("an expander channel's 48 V") << true << true;
        QTest::newRow("48 V recall off, the path's button") << false << false;
    }

    void recallSwitches48vOffBeforeItRoutes()
    {
        QFETCH(bool, expander);
        QFETCH(bool, recall48v);
        clearRoutingsAndStore();
        FrontJackUnits units;
        units.allowed48v << input(3);
        QVERIFY(units.start(true, false));
        MainWindow &w = *units.window;
        w.getSettings()->setValue("prefrences/recall48v", recall48v);
        w.getSettings()->setValue("prefrences/master48v", true); // an earlier test's may linger
        w.loadHiddenItems();
        DeviceList &devices = *w.getDeviceList();
        if (recall48v)
            w.undoStack()->push(new MoveDeviceCommand(devices.at(input(3)), 1, 0));
        else
            units.place48v(input(3), 1);
        w.undoStack()->push(new MoveDeviceCommand(devices.at(input(7)), 3, 0));
        QVERIFY(w.writeRoutingsToFile("Moved", false));
        w.resetRoutingsTableAndUndoStack();
        units.place48v(input(3), 1);
        w.undoStack()->push(new MoveDeviceCommand(devices.at(input(5)), 3, 0));
        QVERIFY(w.writeRoutingsToFile("In use", false));
        SimExpander vn(QStringLiteral("VN-A"));
        if (expander) {
            SimExpander::Channel channel;
            channel.name = QStringLiteral("%1,KICK").arg(input(3));
            vn.setChannel(1, channel);
            QVERIFY(units.plugExpander(vn, 0));
            QVERIFY(expanderCaughtUp(w.getVnSetupMenu(), vn));
            QVERIFY(vn.channel(1).phantom);
            vn.clearFrames();
        }
        units.takeCommands(1);
        QVERIFY(units.zo.phantomChannels().contains(3) != expander);

        {
            // The expander link busy as the recall starts: the channel's off
            // reaches the expander late.
            constexpr int slowSwitchMs = 300;
            if (expander)
                keepExpanderBusy(w.getVnSetupMenu(), vn, slowSwitchMs);
            PromptAnswerer answerer({});
            w.loadRoutingFromName("Moved");
            QCOMPARE(answerer.unexpected(), 0);
        }
        const QStringList frames =
            framesSoFar(units.zo, w.getUnitList()->list().at(0), kRoutesAnd48v);
        QCOMPARE(frames.join(' '), QString("SP,3,0 SR,7,3,1 SR,5,3,0"));
        if (expander) {
            QVERIFY(expanderCaughtUp(w.getVnSetupMenu(), vn));
            QVERIFY(!vn.channel(1).phantom);
            // The two links run apart: the channel's off must have reached
            // the expander before the unit took the new route, on the
            // order both simulated devices received their frames in.
            quint64 off = 0;
            quint64 routed = 0;
            for (const SimFrame &frame : vn.frames()) {
                if (frame.text == "SM,1,0")
                    off = frame.sequence;
            }
            for (const SimFrame &frame : units.zo.frames()) {
                if (frame.text == "SR,7,3,1")
                    routed = frame.sequence;
            }
            QVERIFY(off > 0 && routed > 0);
            QVERIFY2(off < routed, qPrintable(QStringLiteral("SM,1,0 received as frame %1, "
                                                             "SR,7,3,1 as frame %2")
                                                  .arg(off)
                                                  .arg(routed)));
        }
        QVERIFY2(units.differs(1).isEmpty(), qPrintable(units.differs(1)));
    }

    // Unit 1's cable pulled while input 3 holds 48 V atop path 1; meanwhile
    // input 3 goes atop path 2 over input 7, whose 48 V is off. Coming
    // back, the unit is told the 48 V off before the route joins input 3 to
    // output 7.
    void reconnectedUnitLoses48vBeforeItsRoutes()
    {
        clearRoutingsAndStore();
        FrontJackUnits units;
        units.allowed48v << input(3);
        QVERIFY(units.start(true, false));
        MainWindow &w = *units.window;
        w.getSettings()->setValue("prefrences/master48v", true);
        w.loadHiddenItems();
        units.place48v(input(3), 1);
        QCOMPARE(units.takeCommands(1), QStringList{"SP,3,1"});
        QVERIFY(units.unplug(units.zo));
        QVERIFY(units.zo.phantomChannels().contains(3));

        DeviceList &devices = *w.getDeviceList();
        w.undoStack()->push(new MoveDeviceCommand(devices.at(input(3)), 1, 2));
        w.undoStack()->push(new MoveDeviceCommand(devices.at(input(7)), 3, 2));
        w.ensurePathControls(2);
        QVERIFY(!w.chain48vButtons.at(1)->isOn());
        QVERIFY(units.plugIn(units.zo));
        const QStringList frames =
            framesSoFar(units.zo, w.getUnitList()->list().at(0), kRoutesAnd48v);
        const QString order = comesFirst(frames, {"SP,3,0"}, routeFrames(frames));
        QVERIFY2(order.isEmpty(), qPrintable(order));
        QVERIFY(frames.contains("SR,7,3,1"));
        QVERIFY2(units.differs(1).isEmpty(), qPrintable(units.differs(1)));
    }

    // The program started while the unit still powers input 3 from before:
    // the default routing puts input 3 over input 5 without 48 V, and the
    // unit is told that 48 V off before the route.
    void startSwitchesTheUnits48vOffBeforeItsRoutes()
    {
        clearRoutingsAndStore();
        {
            GridWindow grid({32});
            placeDown(grid, {{3, 5}});
            QCOMPARE(grid.window.getRouting()->routeMaps().at(0), (QMap<int, int>{{5, 3}}));
            QVERIFY(grid.window.writeRoutingsToFile("Session", false));
            grid.window.getSettings()->setValue("Globals/DefaultRouting", "Session");
            grid.window.getSettings()->setValue("Units/1/numIO", 32);
        }
        SimUnit unit(32, "OR0001");
        QVERIFY(unit.plug());
        {
            QSerialPort port(unit.devicePath());
            QVERIFY(port.open(QIODevice::ReadWrite));
            exchangeFrame(port, "SP,3,1");
        }
        QVERIFY(unit.phantomChannels().contains(3));
        unit.clearFrames();
        const std::unique_ptr<MainWindow> started = startedWith(unit);
        QVERIFY(started);
        const QStringList frames =
            framesSoFar(unit, started->getUnitList()->list().at(0), kRoutesAnd48v);
        const QString order = comesFirst(frames, {"SP,3,0"}, {"SR,5,3,1"});
        QVERIFY2(order.isEmpty(), qPrintable(order));
        QVERIFY(!unit.phantomChannels().contains(3));
        QCOMPARE(unit.routes(), (QMap<int, int>{{5, 3}}));
    }
};

QTEST_MAIN(TestRoutingEndToEnd)
#include "tst_routingendtoend.moc"
