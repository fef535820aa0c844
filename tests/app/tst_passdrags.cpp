#include <QtTest>

#include "app/mainwindow.h"
#include "app/mainwindowform.h"
#include "dialogs/hardwaresetupdialog.h"
#include "frontjackunits.h"
#include "hardwaresetupdriver.h"
#include "kit/globals.h"
#include "link/unit.h"
#include "model/devicelist.h"
#include "model/qdevice.h"
#include "model/qmylistwidget.h"
#include "multiunitsetupdriver.h"
#include "routingfixture.h"
#include "testwait.h"
#include "unitstateoracle.h"

#include <QLineEdit>
#include <QUndoStack>

namespace {

// Types `text` into the name field of a side of the position whose input
// is `inputId`, in the open hardware setup.
void typeName(HardwareSetupDriver &setup, int inputId, bool output, const QString &text)
{
    QWidget *row = setup.row(inputId);
    QVERIFY(row);
    QList<QLineEdit *> fields = row->findChildren<QLineEdit *>();
    QCOMPARE(fields.size(), 2);
    std::sort(fields.begin(), fields.end(),
              [](const QLineEdit *a, const QLineEdit *b) { return a->x() < b->x(); });
    QLineEdit *field = fields.at(output ? 1 : 0);
    QVERIFY(field->isEnabled());
    field->selectAll();
    QTest::keyClicks(field, text);
}

bool placedAt(MainWindow &window, int id, int row, int col)
{
    const QDevice *device = window.getDeviceList()->at(id);
    return device->row() == row && device->col() == col;
}

} // namespace

// Drags in the window's table that bring a pass partner along, or keep out
// what the table may not hold, against two simulated units: ZO0001 (96 I/O)
// in slot 1 and OR0002 (32 I/O) in slot 2, unit 1's pass chosen in the
// multi-unit setup as a user does.
class TestPassDrags : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { nameTheProgram(); }
    void init()
    {
        SHOW_ANIMATIONS = true; // 1 ms fades
        clearRoutingsAndStore();
    }

    // A pass input in rack 2 of path 1 dragged to rack 2 of path 2. Where
    // the table may hold its partner output, the output lands there and the
    // input two rows below, in either direction of the pass. Where it may
    // not, the input moves alone: a CUSTOM USER I/O pass whose SEND is
    // locked gear (its input stands for both sides), or a pass over
    // positions the 32-I/O unit 2 lacks.
    void passInputDraggedInTheTable_data()
    {
        QTest::addColumn<QString>("pass");
        QTest::addColumn<int>("input");
        QTest::addColumn<int>("output");
        QTest::addColumn<bool>("follows");
        QTest::newRow("unit 2's input fed by unit 1's SEND")
            << "INPUTS/OUTPUTS 1-4" << 192 << 1 << true;
        QTest::newRow("unit 1's pass input fed back by unit 2")
            << "INPUTS/OUTPUTS 1-4" << 0 << 193 << true;
        QTest::newRow("CUSTOM USER I/O, the SEND's input holds the lock")
            << "CUSTOM USER I/O" << 196 << 5 << false;
        QTest::newRow("unit 1's pass input over positions unit 2 lacks")
            << "INPUTS 33-36" << 64 << 192 + 65 << false;
    }
    void passInputDraggedInTheTable()
    {
        QFETCH(QString, pass);
        QFETCH(int, input);
        QFETCH(int, output);
        QFETCH(bool, follows);
        FrontJackUnits units;
        QVERIFY(units.start(false, false));
        MainWindow &window = *units.window;
        QVERIFY(passSaved(window, pass));
        if (pass == "CUSTOM USER I/O") {
            // Unit 1's position 3, locked, named SEND (both sides); unit
            // 2's input 3 named RECEIVE.
            HardwareSetupDriver setup(window);
            QVERIFY(setup.open());
            typeName(setup, 4, false, "SEND");
            typeName(setup, input, false, "RECEIVE");
            QVERIFY(setup.save());
        }
        QDevice *in = window.getDeviceList()->at(input);
        QVERIFY(in->isDeviceSendPass() || in->isDeviceReturnPass());
        QCOMPARE(window.getDeviceList()->at(output)->mayBeInTable(), follows);
        if (follows) {
            dropFromList(window, output, 1, 0);
            QVERIFY(placedAt(window, input, 3, 0));
        } else {
            dropFromList(window, input, 3, 0);
        }
        const int steps = window.undoStack()->count();

        QVERIFY(dropOnCell(window, tableShowing(window, 3, 0), 3, 2));
        QCOMPARE(window.undoStack()->count(), steps + 1);
        if (follows) {
            QVERIFY(placedAt(window, output, 3, 2));
            QVERIFY(placedAt(window, input, 5, 2));
        } else {
            QVERIFY(placedAt(window, input, 3, 2));
            QVERIFY(placedAt(window, output, -1, -1));
        }
        for (const QString &problem : {placementsShownProblem(window), lockedOutputsInTable(window),
                                       units.differs(1), units.differs(2)})
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    // A drag from the hardware list under way as unit 2, away, comes back
    // as a 16-I/O unit: the input 20 it carries is no position of that
    // model any more, and the drop places nothing.
    void listDragOutlivedByItsPosition()
    {
        FrontJackUnits units;
        QVERIFY(units.start(false, false));
        MainWindow &window = *units.window;
        const int input20 = 192 + 38;
        QVERIFY(units.unplug(units.orbik));
        QWidget *list = listShowing(window, input20);
        QVERIFY(units.orbik.becomeModel(16));
        QVERIFY(units.plugIn(units.orbik));
        QCOMPARE(window.getUnitList()->list().at(1)->getNumIO(), 16);
        QCOMPARE(window.getUI()->_hardwareList->currentRow(), input20);

        dropOnCell(window, list, 1, 0);
        QCOMPARE(window.undoStack()->count(), 0);
        QVERIFY(placedAt(window, input20, -1, -1));
        QVERIFY(drawnTable(window).isEmpty());
        for (const QString &problem :
             {placementsShownProblem(window, {{1, 96}, {2, 16}}), units.differs(2)})
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
};

QTEST_MAIN(TestPassDrags)
#include "tst_passdrags.moc"
