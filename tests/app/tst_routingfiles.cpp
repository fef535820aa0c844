#include <QtTest>

#include "filedialoganswerer.h"
#include "gridwindow.h"
#include "promptanswerer.h"

#include "app/mainwindowform.h"
#include "kit/button48v.h"
#include "kit/elidedlabel.h"
#include "kit/filefunctions.h"
#include "kit/globals.h"
#include "kit/lineedit.h"
#include "kit/mylistwidget.h"
#include "link/unit.h"
#include "model/devicedragdata.h"
#include "model/devicelist.h"
#include "model/movedevicecommand.h"
#include "model/qdevice.h"
#include "model/qmylistwidget.h"
#include "model/tablewidget.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QUndoStack>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

// Routing files end to end inside one window: what a save writes, what a
// recall puts back (table, flags, routes sent to the units), damaged files,
// names that would leave the routings folder, the routings list and its
// commands, and the quick strips.
namespace {

QString folder()
{
    return getStandardDirName(ROUTINGS.dir);
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QStringList listTexts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Ends the run when the guarded scope does not finish in time: a read that
// walks two billion stored entries fails the test within the guard's time,
// not at the CTest limit minutes later.
class HangGuard
{
public:
    HangGuard(const char *what, int seconds)
        : watcher([this, what, seconds] {
              std::unique_lock<std::mutex> lock(mutex);
              if (!finished.wait_for(lock, std::chrono::seconds(seconds), [this] { return done; }))
                  qFatal("%s did not finish within %d s", what, seconds);
          })
    {}
    ~HangGuard()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            done = true;
        }
        finished.notify_one();
        watcher.join();
    }
    HangGuard(const HangGuard &) = delete;
    HangGuard &operator=(const HangGuard &) = delete;

private:
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::thread watcher; // last: starts once the rest exists
};

// Everything of the table a routing stores, and the routes.
struct Snapshot
{
    QMap<QPair<int, int>, int> cells; // device cells holding a device
    QVector<QVector<bool>> diversions;
    QStringList names;
    QVector<int> muted;
    QVector<int> soloed;
    bool frontIn = false;
    bool frontOut = false;
    QVector<bool> chain48v;
    QVector<QMap<int, int>> routes;
    int rows = 0;
    int columns = 0;

    bool operator==(const Snapshot &o) const
    {
        return cells == o.cells && diversions == o.diversions && names == o.names
               && muted == o.muted && soloed == o.soloed && frontIn == o.frontIn
               && frontOut == o.frontOut && chain48v == o.chain48v && routes == o.routes
               && rows == o.rows && columns == o.columns;
    }
};

Snapshot snapshot(GridWindow &grid)
{
    Snapshot s;
    MainWindow &w = grid.window;
    s.rows = grid.table->rowCount();
    s.columns = grid.table->columnCount();
    for (QDevice *device : *w.getDeviceList()) {
        if (device->row() >= 0)
            s.cells.insert({device->row(), device->col()}, device->getId());
    }
    s.diversions = w.diversions;
    for (int c = 0; c < s.columns; c += 2) {
        QWidget *header = grid.cell(0, c);
        auto *editor = header ? header->findChild<QLineEdit *>("textEntry") : nullptr;
        s.names << (editor ? editor->text() : QString());
    }
    s.muted = w.mutedColumns;
    s.soloed = w.soloedColumns;
    s.frontIn = grid.ui->frontInputsCheckBox->isChecked();
    s.frontOut = grid.ui->frontOutputsCheckBox->isChecked();
    s.chain48v = w.chain48vOn;
    s.routes = w.getRouting()->routeMaps();
    return s;
}

void place(GridWindow &grid, int id, int row, int col)
{
    grid.window.undoStack()->push(new MoveDeviceCommand(grid.device(id), row, col));
}

// What the units were told, replayed: unit index → output → input.
class UnitRoutes
{
public:
    explicit UnitRoutes(MainWindow &window) : maps(UNITS_NUMBER)
    {
        const QVector<Unit *> &units = window.getUnitList()->list();
        for (int u = 0; u < units.size(); ++u) {
            QObject::connect(units.at(u), &Unit::routeCommandSent, &context,
                             [this, u](int out, int in, bool on) {
                                 if (on)
                                     maps[u].insert(out, in);
                                 else if (maps[u].value(out) == in)
                                     maps[u].remove(out);
                             });
        }
    }
    QVector<QMap<int, int>> maps;

private:
    QObject context;
};

// Every placed device shows in its cell and exists on its unit, and every
// route the units hold names positions they have.
QString tableProblems(GridWindow &grid, const UnitRoutes &sent)
{
    QStringList problems;
    for (QDevice *device : *grid.window.getDeviceList()) {
        if (device->row() < 0)
            continue;
        if (device->cellStoredId(device->row(), device->col()) != device->getId())
            problems << QString("device %1 placed but hidden").arg(device->getId());
        if (!DeviceList::positionOnUnit(device))
            problems << QString("device %1 beyond its unit").arg(device->getId());
    }
    for (int u = 0; u < sent.maps.size(); ++u) {
        const int io = grid.unit(u + 1)->getNumIO();
        for (auto it = sent.maps[u].cbegin(); it != sent.maps[u].cend(); ++it) {
            if (it.key() < 1 || it.key() > io || it.value() < 1 || it.value() > io)
                problems << QString("route %1 <- %2 outside unit %3").arg(it.key()).arg(it.value()).arg(u + 1);
        }
    }
    if (sent.maps != grid.window.getRouting()->routeMaps())
        problems << "units hold other routes than the engine";
    return problems.join('\n');
}

// Every device cell's widget shows what the cell holds: the device's rack
// number and name, or nothing.
QString drawingProblems(GridWindow &grid)
{
    QStringList problems;
    const QDevice *any = grid.device(0);
    for (int r = 1; r < grid.table->rowCount() - 4; r += 2) {
        for (int c = 0; c < grid.table->columnCount(); c += 2) {
            const QWidget *cell = grid.cell(r, c);
            if (!cell) {
                problems << QString("no widget at %1,%2").arg(r).arg(c);
                continue;
            }
            const auto *name = cell->findChild<ElidedLabel *>(QString(), Qt::FindDirectChildrenOnly);
            const QDevice *held = any->cellStoredDevice(r, c);
            if (!held) {
                if (name)
                    problems << QString("empty cell %1,%2 shows %3").arg(r).arg(c).arg(name->fullText());
                continue;
            }
            const auto *rack = cell->findChild<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
            if (!name || name->fullText() != held->displayName() || !rack
                || rack->text() != held->displayIdString()
                || cell->styleSheet().contains("qlineargradient") == held->isBypass())
                problems << QString("cell %1,%2 does not show device %3").arg(r).arg(c).arg(held->getId());
        }
    }
    return problems.join('\n');
}

// A window built the way the program starts: "Gig" (devices 0 and 2 down
// path 1) and "Other" are stored, "Gig" is the default routing and is
// recalled by the constructor. gigBytes is the file as stored.
struct StartedWithGig
{
    QByteArray gigBytes;
    std::unique_ptr<MainWindow> window;

    void start()
    {
        {
            GridWindow grid({32});
            QVERIFY(grid.window.writeRoutingsToFile("Other", false));
            place(grid, 0, 1, 0);
            place(grid, 2, 3, 0);
            QVERIFY(grid.window.writeRoutingsToFile("Gig", false));
            grid.window.getSettings()->setValue("Globals/DefaultRouting", "Gig");
            grid.window.getSettings()->setValue("Units/1/numIO", 32);
        }
        gigBytes = fileBytes(folder() + "/Gig.tarsel");
        window = std::make_unique<MainWindow>();
        window->resize(905, 610);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCOMPARE(window->getUI()->dropDownListBtn->text(), QString("Gig"));
        QCOMPARE(window->getDeviceList()->at(2)->row(), 3);
    }

    // Started, then CLEAR ALL PATHS, answered PROCEED.
    void startAndClearAll()
    {
        start();
        if (QTest::currentTestFailed())
            return;
        PromptAnswerer answerer({PromptAnswerer::ClickYes});
        window->getUI()->clearPathsBtn->click();
        QCOMPARE(answerer.titles(), QStringList{"CLEAR ALL PATHS WARNING"});
        QCOMPARE(window->getDeviceList()->at(0)->row(), -1);
    }

    // Drags device `id` from the hardware list into a cell of the table.
    void drop(int id, int row, int col)
    {
        TableWidget *table = window->getUI()->tableWidget;
        QMyListWidget *list = window->getUI()->_hardwareList;
        list->setCurrentRow(id);
        table->scrollToTop();
        DeviceDragData data(list, QStringLiteral("application/x-qabstractitemmodeldatalist"), true);
        const QPoint at = table->visualRect(table->model()->index(row, col)).center();
        QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(table->viewport(), &enter);
        QDropEvent dropped(QPointF(at), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        dropped.setAccepted(false);
        QApplication::sendEvent(table->viewport(), &dropped);
        QVERIFY(dropped.isAccepted());
        QCOMPARE(window->getDeviceList()->at(id)->row(), row);
        QCOMPARE(window->getDeviceList()->at(id)->col(), col);
    }
};

} // namespace

class TestRoutingFiles : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        QDir(folder()).removeRecursively();
        QSettings store(QSettings::NativeFormat, QSettings::UserScope, "Tarsel Audio", "TarselOrbik");
        store.clear();
        // The front I/O notice is not what these tests look at.
        store.setValue("Globals/FrontNoShow", 2);
    }
    // As the window names the program: the routings folder is the program's
    // from the first test on.
    void initTestCase()
    {
        QCoreApplication::setOrganizationName("Tarsel Audio");
        QCoreApplication::setApplicationName("TarselOrbik");
    }

    // Two units, devices in several paths, a diversion, names, mute and
    // solo, front I/O and 48 V: saved, cleared, recalled, all equal.
    void roundTrip()
    {
        GridWindow grid({32, 32});
        MainWindow &w = grid.window;
        grid.unit(1)->setSendPassIndex(1); // independent: the second unit stays on
        w.getUnitList()->updateAllReturnPasses();
        w.getSettings()->setValue("prefrences/recall48v", true);
        w.loadHiddenItems();
        UnitRoutes sent(w);

        place(grid, 0, 1, 0);
        place(grid, 2, 3, 0);
        place(grid, 4, 5, 0);
        place(grid, 10, 3, 2);
        place(grid, 192, 1, 66);
        place(grid, 198, 3, 66);
        place(grid, 200, 19, 70); // the last rack space: the table grows by one
        w.setDiversion(true, 1, 0);
        w.setDiversionCheckBox(true, 1, 0);
        grid.cell(0, 2)->findChild<QLineEdit *>("textEntry")->setText("Vox Chain");
        w.setPathName(2, "Vox Chain");
        w.muteColumn(4);
        w.soloColumn(66);
        w.soloColumn(0);
        grid.ui->frontInputsCheckBox->setChecked(true);
        w.chain48vOn[33] = true;
        QVERIFY(w.routingModified);
        const Snapshot saved = snapshot(grid);
        QVERIFY(!saved.routes.at(0).isEmpty());
        QVERIFY(!saved.routes.at(1).isEmpty());
        QVERIFY(saved.rows > 25);

        QVERIFY(w.writeRoutingsToFile("Mix v1.2", false));
        const QString path = folder() + "/Mix v1.2.tarsel";
        QVERIFY(QFileInfo::exists(path));
        QVERIFY(!w.routingModified);
        QCOMPARE(grid.ui->dropDownListBtn->text(), QString("Mix v1.2"));
        QCOMPARE(w.currentRoutingPath, path);
        QSettings file(path, QSettings::IniFormat);
        QCOMPARE(file.value("versionINT").toInt(), 317);
        QCOMPARE(file.value("numRows").toInt(), (saved.rows - 5) / 2);
        QCOMPARE(file.value("PathNames/Path:2name").toString(), QString("Vox Chain"));
        QCOMPARE(file.value("solos/size").toInt(), 2);

        w.resetRoutingsTableAndUndoStack();
        grid.ui->frontInputsCheckBox->setChecked(false);
        w.chain48vOn[33] = false;
        QVERIFY(snapshot(grid).cells.isEmpty());
        QVERIFY(sent.maps.at(0).isEmpty());

        w.loadRoutingFromName("Mix v1.2");
        const Snapshot recalled = snapshot(grid);
        QCOMPARE(recalled.cells, saved.cells);
        QCOMPARE(recalled.names, saved.names);
        QCOMPARE(recalled.muted, saved.muted);
        QCOMPARE(recalled.soloed, saved.soloed);
        QVERIFY(recalled == saved);
        QCOMPARE(sent.maps, saved.routes);
        QVERIFY(!w.undoStack()->canUndo());
        QVERIFY(!w.routingModified);
        QVERIFY(!w.loading());
        QCOMPARE(grid.ui->dropDownListBtn->text(), QString("Mix v1.2"));
        QCOMPARE(grid.ui->topMenuList->currentItem()->text(), QString("Mix v1.2"));

        // A second save writes the file afresh: nothing of the first stays.
        w.resetRoutingsTableAndUndoStack();
        QVERIFY(w.writeRoutingsToFile("Mix v1.2", false));
        QSettings again(path, QSettings::IniFormat);
        QCOMPARE(again.value("solos/size", 0).toInt(), 0);
        QCOMPARE(again.value("numRows").toInt(), 10);
        QVERIFY(!again.contains("Diversions/10-0"));
    }

    // Clearing every path at once is one undo step that puts every device
    // back, with the same routes.
    void clearAllPathsUndoes()
    {
        GridWindow grid({32});
        MainWindow &w = grid.window;
        UnitRoutes sent(w);
        for (int p = 0; p < 16; ++p) {
            place(grid, 4 * p, 1, 2 * p);
            place(grid, 4 * p + 2, 3, 2 * p);
        }
        const Snapshot before = snapshot(grid);
        QCOMPARE(before.routes.at(0).size(), 16);
        const int steps = w.undoStack()->count();
        w.clearAllPaths();
        QCOMPARE(w.undoStack()->count(), steps + 1);
        QVERIFY(snapshot(grid).cells.isEmpty());
        QVERIFY(sent.maps.at(0).isEmpty());
        w.undoStack()->undo();
        QCOMPARE(snapshot(grid).cells, before.cells);
        QCOMPARE(sent.maps, before.routes);
        w.undoStack()->redo();
        QVERIFY(snapshot(grid).cells.isEmpty());
    }

    // A recall over another routing and clearing every path (with its undo)
    // leave each cell widget showing what the cell holds.
    void recalledCellsShowTheirDevices()
    {
        GridWindow grid({32, 32});
        MainWindow &w = grid.window;
        grid.unit(1)->setSendPassIndex(1);
        w.getUnitList()->updateAllReturnPasses();
        place(grid, 0, 1, 0);
        place(grid, 2, 3, 0);
        place(grid, 8, 5, 0);
        place(grid, 10, 1, 4);
        place(grid, 192, 3, 66);
        grid.device(10)->toggleBypass();
        grid.device(10)->redraw(true);
        QVERIFY(w.writeRoutingsToFile("Cells", false));

        // Another routing: cells the file fills, empties or gives to another
        // device.
        w.resetRoutingsTableAndUndoStack();
        place(grid, 4, 1, 0);
        place(grid, 6, 7, 0);
        place(grid, 12, 1, 4);
        place(grid, 200, 1, 66);
        QString problems = drawingProblems(grid);
        QVERIFY2(problems.isEmpty(), qPrintable(problems));

        QVERIFY(w.readRoutingsFromFile(folder() + "/Cells.tarsel", true));
        QCOMPARE(grid.device(0)->cellStoredId(1, 0), 0);
        QCOMPARE(grid.device(0)->cellStoredId(7, 0), -1);
        QVERIFY(grid.device(10)->isBypass());
        problems = drawingProblems(grid);
        QVERIFY2(problems.isEmpty(), qPrintable(problems));

        w.clearAllPaths();
        problems = drawingProblems(grid);
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
        w.undoStack()->undo();
        QCOMPARE(grid.device(0)->cellStoredId(3, 66), 192);
        problems = drawingProblems(grid);
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
    }

    void damagedFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<int>("placed");
        QTest::addColumn<QVector<int>>("muted");

        QByteArray binary;
        for (int i = 0; i < 4096; ++i)
            binary.append(char(i * 37 % 256));
        QTest::newRow("empty") << QByteArray() << true << 0 << QVector<int>();
        QTest::newRow("binary") << binary << true << 0 << QVector<int>();
        QTest::newRow("huge numRows") << QByteArray("numRows=2147483647\n") << false << 0 << QVector<int>();
        QTest::newRow("wrong types")
            << QByteArray("numRows=abc\n[Devices]\n1\\row=x\n1\\col=0\n[solos]\nsize=zz\n")
            << false << 0 << QVector<int>();
        // Positions beyond the single 32-I/O unit, and a unit the table lacks.
        QTest::newRow("beyond the units")
            << QByteArray("numRows=10\n[Devices]\nRelease=CLASSIC\nversion=317\n"
                          "1\\row=1\n1\\col=0\n101\\row=3\n101\\col=0\n"
                          "385\\row=5\n385\\col=0\n1901\\row=1\n1901\\col=2\n")
            << false << 1 << QVector<int>();
        QTest::newRow("unknown version")
            << QByteArray("versionINT=99999\nnumRows=10\n[Devices]\nRelease=FUTURE\nversion=99999\n"
                          "1\\row=1\n1\\col=0\n[Units]\nversionINT=99999\n")
            << false << 1 << QVector<int>();
        QTest::newRow("cells out of range")
            << QByteArray("[Devices]\nRelease=CLASSIC\nversion=317\n1\\row=-7\n1\\col=0\n"
                          "3\\row=1\n3\\col=99999\n5\\row=99999999\n5\\col=0\n7\\row=2\n7\\col=0\n")
            << false << 0 << QVector<int>();
        QTest::newRow("mutes and solos")
            << QByteArray("numRows=10\n[mutes]\nsize=1000000000\n1\\muted=3\n2\\muted=-2\n"
                          "3\\muted=99999\n4\\muted=4\n5\\muted=4\n[solos]\nsize=-5\n")
            << false << 0 << QVector<int>{4};
    }

    void damagedFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, refused);
        QFETCH(int, placed);
        QFETCH(QVector<int>, muted);
        GridWindow grid({32});
        MainWindow &w = grid.window;
        UnitRoutes sent(w);
        place(grid, 0, 1, 0);
        place(grid, 2, 3, 0);
        const Snapshot before = snapshot(grid);
        const QString path = folder() + "/Damaged.tarsel";
        writeFile(path, content);
        w.getSettings()->setValue("Globals/keep", 1);
        w.getSettings()->sync();
        const QByteArray storeBefore = fileBytes(w.getSettings()->fileName());

        PromptAnswerer answerer({PromptAnswerer::ClickYes});
        w.readRoutingsFromFile(path, true);
        QCOMPARE(fileBytes(path), content);
        if (refused) {
            QCOMPARE(answerer.titles(), QStringList{"RECALL ROUTING ERROR"});
            QVERIFY(snapshot(grid) == before);
            w.getSettings()->sync();
            QCOMPARE(fileBytes(w.getSettings()->fileName()), storeBefore);
            return;
        }
        QCOMPARE(answerer.titles(), QStringList());
        const QString problems = tableProblems(grid, sent);
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
        QCOMPARE(w.getDeviceList()->getAllUsedDevices().size(), placed);
        QVERIFY(grid.rackSpaces() >= 10 && grid.rackSpaces() <= 128);
        for (int column : w.mutedColumns + w.soloedColumns)
            QVERIFY(column >= 0 && column % 2 == 0 && column < grid.table->columnCount());
        QCOMPARE(w.mutedColumns, muted);
    }

    // Three devices stored in one cell: the highest id stays, the others
    // are out of the table, and nothing can be undone.
    void sharedCell()
    {
        GridWindow grid({32});
        MainWindow &w = grid.window;
        UnitRoutes sent(w);
        const QString path = folder() + "/Shared.tarsel";
        writeFile(path, "numRows=10\n[Devices]\nRelease=CLASSIC\nversion=317\n"
                        "5\\row=1\n5\\col=0\n9\\row=1\n9\\col=0\n13\\row=1\n13\\col=0\n"
                        "1\\row=3\n1\\col=0\n");
        QVERIFY(w.readRoutingsFromFile(path, true));
        QCOMPARE(grid.device(12)->row(), 1);
        QCOMPARE(grid.device(4)->row(), -1);
        QCOMPARE(grid.device(8)->row(), -1);
        QCOMPARE(grid.device(0)->row(), 3);
        QCOMPARE(grid.table->item(1, 0)->data(Qt::UserRole).toInt(), 12);
        QVERIFY(!w.undoStack()->canUndo());
        QVERIFY(!w.routingModified);
        const QString problems = tableProblems(grid, sent);
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
        QCOMPARE(sent.maps.at(0), (QMap<int, int>{{1, 7}}));
    }

    void names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("listed");
        QTest::newRow("dots") << "Mix v1.2" << "Mix v1.2.tarsel" << "Mix v1.2";
        QTest::newRow("separator") << "a/b" << "a_b.tarsel" << "a_b";
        QTest::newRow("parent") << "../../evil" << ".._.._evil.tarsel" << ".._.._evil";
        QTest::newRow("backslash") << "..\\up" << ".._up.tarsel" << ".._up";
        QTest::newRow("extension typed") << "Live.tarsel" << "Live.tarsel" << "Live";
    }

    void names()
    {
        QFETCH(QString, name);
        QFETCH(QString, file);
        QFETCH(QString, listed);
        GridWindow grid({32});
        QVERIFY(grid.window.writeRoutingsToFile(name, false));
        QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::Hidden), QStringList{file});
        QCOMPARE(QDir(folder() + "/..").entryList(QDir::Files), QStringList());
        QCOMPARE(listTexts(grid.ui->topMenuList), QStringList{listed});
        QCOMPARE(grid.ui->dropDownListBtn->text(), listed);
    }

    // A file whose base name ends in the extension is recalled, saved and
    // deleted as itself, not as the file its name would resolve to.
    void commandsActOnTheFileLoaded()
    {
        GridWindow grid({32});
        MainWindow &w = grid.window;
        const QString odd = folder() + "/Mix.tarsel.tarsel";
        place(grid, 0, 1, 0);
        QVERIFY(w.writeRoutingsToFile(odd, false));
        QCOMPARE(listTexts(grid.ui->topMenuList), QStringList{"Mix.tarsel"});
        w.resetRoutingsTableAndUndoStack();
        w.loadRoutingFromName("Mix.tarsel");
        QCOMPARE(grid.device(0)->row(), 1);
        place(grid, 2, 3, 0);
        {
            PromptAnswerer answerer({PromptAnswerer::ClickYes});
            w.saveRoutingSlot();
            QCOMPARE(answerer.titles(), QStringList{"OVERWRITE EXISTING ROUTINGS"});
        }
        QCOMPARE(QDir(folder()).entryList(QDir::Files), QStringList{"Mix.tarsel.tarsel"});
        QCOMPARE(QSettings(odd, QSettings::IniFormat).value("Devices/3/row").toInt(), 3);
        {
            PromptAnswerer answerer({PromptAnswerer::ClickYes});
            w.deleteRoutingSlot();
        }
        QVERIFY(!QFileInfo::exists(odd));
        QCOMPARE(listTexts(grid.ui->topMenuList), QStringList{"EMPTY"});
        QCOMPARE(grid.ui->dropDownListBtn->text(), QString("DEFAULT"));
        QCOMPARE(grid.device(0)->row(), -1);
        QVERIFY(!w.undoStack()->canUndo());
        QVERIFY(!w.routingModified);
    }

    // A routing file that cannot be removed (a folder with something in it
    // stands where the file was, which root cannot remove either): DELETE
    // says so and changes nothing.
    void refusedDeleteSaysSo()
    {
        GridWindow grid({32});
        MainWindow &w = grid.window;
        place(grid, 0, 1, 0);
        QVERIFY(w.writeRoutingsToFile("Kept", false));
        const QString file = folder() + "/Kept.tarsel";
        QVERIFY(QFile::remove(file));
        QVERIFY(QDir().mkpath(file + "/inside"));
        const QStringList listed = listTexts(grid.ui->topMenuList);
        const Snapshot table = snapshot(grid);
        {
            PromptAnswerer answerer({PromptAnswerer::ClickYes, PromptAnswerer::ClickYes});
            w.deleteRoutingSlot();
            QCOMPARE(answerer.titles(),
                     (QStringList{"DELETE EXISTING SAVED ROUTINGS", "DELETE ROUTING ERROR"}));
            QVERIFY2(answerer.texts().at(1).contains(QDir::toNativeSeparators(file)),
                     qPrintable(answerer.texts().at(1)));
            QCOMPARE(answerer.unexpected(), 0);
        }
        QVERIFY(QFileInfo(file).isDir());
        QCOMPARE(listTexts(grid.ui->topMenuList), listed);
        QVERIFY(snapshot(grid) == table);
        QCOMPARE(w.currentRoutingName, QString("Kept"));
        QCOMPARE(grid.ui->dropDownListBtn->text(), QString("Kept"));
        QVERIFY(w.undoStack()->canUndo());
    }

    void saveCommands()
    {
        GridWindow grid({32});
        MainWindow &w = grid.window;
        place(grid, 0, 1, 0);
        {
            // No routing yet: Save is Save as.
            FileDialogAnswerer files({folder() + "/First"});
            w.saveRoutingSlot();
            QCOMPARE(files.titles(), QStringList{"Save as"});
        }
        QVERIFY(QFileInfo::exists(folder() + "/First.tarsel"));
        QVERIFY(!w.routingModified);
        place(grid, 2, 3, 0);
        const QByteArray stored = fileBytes(folder() + "/First.tarsel");
        {
            PromptAnswerer answerer({PromptAnswerer::ClickNo});
            w.saveRoutingSlot();
        }
        QCOMPARE(fileBytes(folder() + "/First.tarsel"), stored);
        QVERIFY(w.routingModified);

        // A save that fails says so, keeps the flag and the file.
        {
            PromptAnswerer answerer({PromptAnswerer::ClickYes});
            QVERIFY(!w.writeRoutingsToFile("/nonexistent-folder/x/Mix", false));
            QCOMPARE(answerer.titles(), QStringList{"SAVE ROUTING ERROR"});
        }
        QVERIFY(w.routingModified);
        QCOMPARE(w.currentRoutingName, QString("First"));
        {
            PromptAnswerer answerer({PromptAnswerer::ClickYes});
            FileDialogAnswerer files({QString()});
            QVERIFY(!w.newRoutingSlot());
            QCOMPARE(files.titles(), QStringList{"Save as"});
        }

        // Export writes the table as it stands and changes nothing else.
        const QString exported = QDir::tempPath() + "/orbik-export-test";
        {
            FileDialogAnswerer files({exported});
            w.exportRoutings();
            QCOMPARE(files.titles(), QStringList{"Export routing as"});
        }
        QCOMPARE(QSettings(exported + ".tarsel", QSettings::IniFormat).value("Devices/3/row").toInt(), 3);
        QFile::remove(exported + ".tarsel");
        QVERIFY(w.routingModified);
        QCOMPARE(w.currentRoutingName, QString("First"));

        // Rename keeps the file's content under the new name.
        {
            FileDialogAnswerer files({folder() + "/Second"});
            w.editRoutingSlot();
        }
        QCOMPARE(QDir(folder()).entryList(QDir::Files), QStringList{"Second.tarsel"});
        QCOMPARE(fileBytes(folder() + "/Second.tarsel"), stored);
        QCOMPARE(grid.ui->dropDownListBtn->text(), QString("Second"));
    }

    void recallWhileModified()
    {
        GridWindow grid({32});
        MainWindow &w = grid.window;
        QVERIFY(w.writeRoutingsToFile("Empty one", false));
        place(grid, 0, 1, 0);
        w.currentRoutingName.clear();
        w.currentRoutingPath.clear();
        {
            // SAVE without a routing, Save as cancelled: nothing is loaded.
            PromptAnswerer answerer({PromptAnswerer::ClickYes});
            FileDialogAnswerer files({QString()});
            w.loadRoutingFromName("Empty one");
            QCOMPARE(answerer.titles(), QStringList{"ROUTING CHANGED WARNING"});
        }
        QCOMPARE(grid.device(0)->row(), 1);
        QVERIFY(w.routingModified);
        {
            PromptAnswerer answerer({PromptAnswerer::PressEscape});
            w.loadRoutingFromName("Empty one");
        }
        QCOMPARE(grid.device(0)->row(), 1);
        {
            PromptAnswerer answerer({PromptAnswerer::ClickNo});
            w.loadRoutingFromName("Empty one");
        }
        QCOMPARE(grid.device(0)->row(), -1);
        QCOMPARE(grid.ui->dropDownListBtn->text(), QString("Empty one"));
    }

    // Other hardware labelling warns; silenced, it loads at once.
    void storedRoutingWarning()
    {
        GridWindow grid({32});
        MainWindow &w = grid.window;
        place(grid, 0, 1, 0);
        QVERIFY(w.writeRoutingsToFile("Labels", false));
        QSettings(folder() + "/Labels.tarsel", QSettings::IniFormat).setValue("Devices/1/name", "Old Comp");
        QVERIFY(!w.compareRoutingsFromFile("Labels"));
        w.resetRoutingsTableAndUndoStack();
        {
            PromptAnswerer answerer({PromptAnswerer::ClickNo});
            w.loadRoutingFromName("Labels");
            QCOMPARE(answerer.titles(), QStringList{"STORED ROUTING WARNING"});
        }
        QCOMPARE(grid.device(0)->row(), -1);
        w.getSettings()->setValue("Globals/storedWarning", int(Qt::Checked));
        {
            PromptAnswerer answerer({});
            w.loadRoutingFromName("Labels");
            QCOMPARE(answerer.titles().size() + answerer.unexpected(), 0);
        }
        QCOMPARE(grid.device(0)->row(), 1);
    }

    void routingsList()
    {
        GridWindow grid({32});
        MainWindow &w = grid.window;
        MyListWidget *list = grid.ui->topMenuList;
        w.updateRoutingsList();
        QCOMPARE(listTexts(list), QStringList{"EMPTY"});
        w.loadRouting(list->item(0)); // nothing to recall
        QCOMPARE(grid.ui->dropDownListBtn->text(), QString("DEFAULT"));

        for (const char *name : {"Abba", "Cab", "Zed"})
            writeFile(folder() + "/" + name + ".tarsel", "numRows=10\n");
        writeFile(folder() + "/upper.TARSEL", "numRows=10\n");
        QSettings *store = w.getSettings();
        store->beginWriteArray("SaveFiles");
        const QStringList stored{"Zed", "Gone", "Abba"};
        for (int i = 0; i < stored.size(); ++i) {
            store->setArrayIndex(i);
            store->setValue("FileName", stored.at(i));
        }
        store->endArray();
        store->setValue("Globals/DefaultRouting", "Zed");
        w.updateRoutingsList();
        QCOMPARE(listTexts(list), (QStringList{"Zed", "Abba", "Cab"}));
        QVERIFY(!list->item(0)->icon().isNull());
        QVERIFY(list->item(1)->icon().isNull());

        grid.ui->topMenuSearchField->setText("ab");
        QCOMPARE(list->item(0)->isHidden(), true);
        QCOMPARE(list->item(1)->isHidden(), false);
        QCOMPARE(list->item(2)->isHidden(), false);
        w.updateRoutingsList();
        QVERIFY(grid.ui->topMenuSearchField->text().isEmpty());
        QCOMPARE(list->item(0)->isHidden(), false);

        // Edit mode: a click on the default's radio clears it, one on
        // another routing makes that the default; nothing piles up.
        for (int pass = 0; pass < 3; ++pass) {
            w.toggleRoutingsEditMode();
            QCOMPARE(grid.ui->topMenuEditButton->text(), QString("DONE"));
            QVERIFY(list->itemWidget(list->item(0)));
            w.onRoutingsPopupEnterHit(); // popup hidden: stays
            w.toggleRoutingsEditMode();
            QCOMPARE(grid.ui->topMenuEditButton->text(), QString("EDIT"));
        }
        QCOMPARE(w.findChildren<QButtonGroup *>().size(), 0);
        w.toggleRoutingsEditMode();
        auto radio = [&](int row) { return list->itemWidget(list->item(row))->findChild<QRadioButton *>(); };
        QVERIFY(radio(0)->isChecked());
        QTest::mouseClick(radio(0), Qt::LeftButton);
        QVERIFY(!radio(0)->isChecked());
        QCOMPARE(store->value("Globals/DefaultRouting").toString(), QString());
        QTest::mouseClick(radio(2), Qt::LeftButton);
        QCOMPARE(store->value("Globals/DefaultRouting").toString(), QString("Cab"));
        QTest::qWait(20);
        QTest::mouseClick(radio(1), Qt::LeftButton);
        QCOMPARE(store->value("Globals/DefaultRouting").toString(), QString("Abba"));
        QVERIFY(!radio(2)->isChecked());
        // Reordered, then stored by DONE.
        list->insertItem(0, list->takeItem(2));
        w.toggleRoutingsEditMode();
        QCOMPARE(listTexts(list), (QStringList{"Cab", "Zed", "Abba"}));
        QVERIFY(!list->item(2)->icon().isNull());
        QVERIFY(list->item(1)->icon().isNull());
        w.updateRoutingsList();
        QCOMPARE(listTexts(list), (QStringList{"Cab", "Zed", "Abba"}));
        w.populateRoutingsTopMenuList();
        QCOMPARE(listTexts(list), (QStringList{"Abba", "Cab", "Zed"}));
    }

    // The stored order as the window reads it at start and after every
    // save: the size claimed costs no more than the routings a folder can
    // hold, and the entries present keep their places.
    void storedOrderSize_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<QStringList>("entries"); // "index:name", indexes from 1
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("as saved") << "2" << QStringList{"1:Zed", "2:Cab"}
                                  << QStringList{"Zed", "Cab", "Abba", "Dub"};
        QTest::newRow("negative") << "-1" << QStringList{"1:Zed"}
                                  << QStringList{"Abba", "Cab", "Dub", "Zed"};
        QTest::newRow("largest int, two entries") << "2147483647" << QStringList{"1:Zed", "2:Cab"}
                                                  << QStringList{"Zed", "Cab", "Abba", "Dub"};
        // Far past any routings folder (and seconds of reading without a
        // limit): such an entry is damage, not order.
        QTest::newRow("entry five million") << "5000000" << QStringList{"1:Zed", "5000000:Cab"}
                                            << QStringList{"Zed", "Abba", "Cab", "Dub"};
    }
    void storedOrderSize()
    {
        QFETCH(QString, size);
        QFETCH(QStringList, entries);
        QFETCH(QStringList, shown);
        for (const char *name : {"Abba", "Cab", "Dub", "Zed"})
            writeFile(folder() + "/" + name + ".tarsel", "numRows=10\n");
        {
            QSettings store(QSettings::NativeFormat, QSettings::UserScope, "Tarsel Audio",
                            "TarselOrbik");
            store.setValue("SaveFiles/size", size);
            for (const QString &entry : entries)
                store.setValue("SaveFiles/" + entry.section(':', 0, 0) + "/FileName",
                               entry.section(':', 1));
        }

        HangGuard guard("reading the stored order", 30);
        GridWindow grid({32});
        QCOMPARE(listTexts(grid.ui->topMenuList), shown);
        QVERIFY(grid.window.writeRoutingsToFile("Dub", false));
        QCOMPARE(listTexts(grid.ui->topMenuList), shown);
        QCOMPARE(grid.ui->topMenuList->currentItem()->text(), QString("Dub"));
    }

    void import()
    {
        GridWindow grid({32});
        MainWindow &w = grid.window;
        QVERIFY(w.writeRoutingsToFile("Stored", false));
        const QByteArray stored = fileBytes(folder() + "/Stored.tarsel");
        const QString outside = QDir::tempPath() + "/Stored.tarsel";
        writeFile(outside, "numRows=12\n");
        {
            PromptAnswerer answerer({PromptAnswerer::ClickNo});
            FileDialogAnswerer files({outside});
            w.importRoutings();
            QCOMPARE(answerer.titles(), QStringList{"OVERWRITE EXISTING ROUTING"});
            QCOMPARE(files.titles(), QStringList{"Import routing"});
        }
        QCOMPARE(fileBytes(folder() + "/Stored.tarsel"), stored);
        {
            // Onto itself: the routing stays.
            PromptAnswerer answerer({PromptAnswerer::ClickYes});
            FileDialogAnswerer files({folder() + "/Stored.tarsel"});
            w.importRoutings();
        }
        QCOMPARE(fileBytes(folder() + "/Stored.tarsel"), stored);
        {
            PromptAnswerer answerer({PromptAnswerer::ClickYes});
            FileDialogAnswerer files({outside});
            w.importRoutings();
        }
        QCOMPARE(fileBytes(folder() + "/Stored.tarsel"), QByteArray("numRows=12\n"));
        {
            // Too big for a routing: refused before the overwrite is offered.
            QFile big(outside);
            QVERIFY(big.resize(64 * 1024 * 1024 + 1));
            PromptAnswerer answerer({PromptAnswerer::PressEscape});
            FileDialogAnswerer files({outside});
            w.importRoutings();
            QCOMPARE(answerer.titles(), QStringList{"IMPORT ROUTING ERROR"});
        }
        QCOMPARE(fileBytes(folder() + "/Stored.tarsel"), QByteArray("numRows=12\n"));
        QFile::remove(outside);

        w.updateRoutingsList();
        {
            PromptAnswerer answerer({PromptAnswerer::ClickYes});
            w.exportRoutings();
            QCOMPARE(answerer.titles(), QStringList{"EXPORT ROUTING ERROR"});
        }
    }

    void quickStrips()
    {
        GridWindow grid({32});
        MainWindow &w = grid.window;
        place(grid, 0, 1, 0);
        QVERIFY(w.writeRoutingsToFile("Strip", false));
        w.resetRoutingsTableAndUndoStack();
        w.updateRoutingsList();
        w.loadQuickStrip();
        QCOMPARE(grid.ui->quickStripButton1->text(), QString("UNASSIGNED"));
        QTest::mouseClick(grid.ui->quickStripButton1, Qt::LeftButton);
        QCOMPARE(grid.device(0)->row(), -1);
        w.getSettings()->setValue("quick strip/2", "Strip");
        w.loadQuickStrip();
        QVERIFY(grid.ui->quickStripButton2->styleSheet().contains("#b4b4b4"));
        QTest::mouseClick(grid.ui->quickStripButton2, Qt::LeftButton);
        QCOMPARE(grid.device(0)->row(), 1);
        QCOMPARE(grid.ui->dropDownListBtn->text(), QString("Strip"));
    }

    // The default routing is recalled by the window's constructor.
    void defaultRoutingAtStartUp()
    {
        {
            GridWindow grid({32});
            place(grid, 0, 1, 0);
            place(grid, 2, 3, 0);
            QVERIFY(grid.window.writeRoutingsToFile("Start", false));
            grid.window.getSettings()->setValue("Globals/DefaultRouting", "Start");
            grid.window.getSettings()->setValue("Units/1/numIO", 32);
        }
        MainWindow window;
        QCOMPARE(window.getUI()->dropDownListBtn->text(), QString("Start"));
        QCOMPARE(window.getDeviceList()->at(2)->row(), 3);
        QCOMPARE(window.getRouting()->routeMaps().at(0), (QMap<int, int>{{2, 1}}));
        QVERIFY(!window.routingModified);
    }

    // After CLEAR ALL PATHS the table is the unnamed one the name button
    // shows: every command that saves asks for a name, and none of them
    // writes over, renames, exports or deletes the routing it came from.
    void clearedRoutingIsNotSavedOver_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("prompts");
        QTest::addColumn<QStringList>("dialogs");
        QTest::addColumn<bool>("savedAs");
        QTest::newRow("close, SAVE")
            << "close" << QStringList{"SAVE ACTIVATE ROUTING"} << QStringList{"Save as"} << true;
        QTest::newRow("recall, SAVE") << "recall" << QStringList{"ROUTING CHANGED WARNING"}
                                      << QStringList{"Save as"} << false;
        QTest::newRow("SAVE button") << "save" << QStringList() << QStringList{"Save as"} << true;
        QTest::newRow("EXPORT") << "export" << QStringList{"EXPORT ROUTING ERROR"} << QStringList()
                                << false;
        QTest::newRow("EDIT") << "rename" << QStringList() << QStringList() << false;
        QTest::newRow("DELETE") << "delete" << QStringList() << QStringList() << false;
    }

    void clearedRoutingIsNotSavedOver()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, prompts);
        QFETCH(QStringList, dialogs);
        QFETCH(bool, savedAs);
        StartedWithGig started;
        started.startAndClearAll();
        if (!QTest::currentTestFailed())
            started.drop(4, 1, 2);
        if (QTest::currentTestFailed())
            return;
        MainWindow &w = *started.window;
        Ui_MainWindow *ui = w.getUI();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(w.routingModified);

        QList<PromptAnswerer::Answer> answers;
        for (int i = 0; i < prompts.size(); ++i)
            answers << PromptAnswerer::ClickYes;
        PromptAnswerer answerer(answers);
        const QString fresh = folder() + "/Fresh";
        // Save as cancelled inside a recall: the recall stops there.
        FileDialogAnswerer files(dialogs.isEmpty() ? QStringList()
                                                   : QStringList{savedAs ? fresh : QString()});
        if (command == "close")
            QVERIFY(w.close());
        else if (command == "recall")
            w.loadRoutingFromName("Other");
        else if (command == "save")
            ui->saveBtn->click();
        else if (command == "export")
            ui->exportButton->click();
        else if (command == "rename")
            ui->editBtn->click();
        else
            ui->deleteBtn->click();
        QVERIFY2(fileBytes(folder() + "/Gig.tarsel") == started.gigBytes, "Gig was written over");
        QCOMPARE(answerer.titles(), prompts);
        QCOMPARE(answerer.unexpected(), 0);
        QCOMPARE(files.titles(), dialogs);
        QCOMPARE(files.unexpected(), 0);
        QCOMPARE(w.getDeviceList()->at(4)->row(), 1);
        if (!savedAs) {
            QVERIFY(!QFileInfo::exists(fresh + ".tarsel"));
            QCOMPARE(ui->dropDownListBtn->text(), QString("DEFAULT"));
            QVERIFY(w.routingModified);
            return;
        }
        // The new file holds the one-device table and is the current routing.
        QSettings saved(fresh + ".tarsel", QSettings::IniFormat);
        QCOMPARE(saved.value("Devices/5/row").toInt(), 1);
        QCOMPARE(saved.value("Devices/5/col").toInt(), 2);
        QCOMPARE(saved.value("Devices/1/row").toInt(), -1);
        QCOMPARE(saved.value("Devices/3/row").toInt(), -1);
        QCOMPARE(w.currentRoutingName, QString("Fresh"));
        QVERIFY(!w.routingModified);
    }

    // Undoing CLEAR ALL PATHS brings the table and its routing back
    // together, redoing takes both away again; saved after the undo, the
    // table goes to that routing's file.
    void undoneClearAllBelongsToItsRouting()
    {
        StartedWithGig started;
        started.startAndClearAll();
        if (QTest::currentTestFailed())
            return;
        MainWindow &w = *started.window;
        Ui_MainWindow *ui = w.getUI();
        const QString gig = folder() + "/Gig.tarsel";
        QCOMPARE(ui->dropDownListBtn->text(), QString("DEFAULT"));
        QCOMPARE(w.currentRoutingName, QString());

        w.undoStack()->undo();
        QCOMPARE(ui->dropDownListBtn->text(), QString("Gig"));
        QCOMPARE(w.currentRoutingName, QString("Gig"));
        QCOMPARE(QFileInfo(w.currentRoutingPath), QFileInfo(gig));
        QCOMPARE(w.getDeviceList()->at(2)->row(), 3);
        w.undoStack()->redo();
        QCOMPARE(ui->dropDownListBtn->text(), QString("DEFAULT"));
        QCOMPARE(w.currentRoutingName, QString());
        QCOMPARE(w.getDeviceList()->at(2)->row(), -1);
        {
            FileDialogAnswerer files({QString()});
            ui->saveBtn->click();
            QCOMPARE(files.titles(), QStringList{"Save as"});
        }
        QCOMPARE(fileBytes(gig), started.gigBytes);

        w.undoStack()->undo();
        QCOMPARE(w.currentRoutingName, QString("Gig"));
        started.drop(4, 1, 2);
        if (QTest::currentTestFailed())
            return;
        {
            PromptAnswerer answerer({PromptAnswerer::ClickYes});
            FileDialogAnswerer files({});
            ui->saveBtn->click();
            QCOMPARE(answerer.titles(), QStringList{"OVERWRITE EXISTING ROUTINGS"});
            QCOMPARE(files.titles(), QStringList());
        }
        QSettings saved(gig, QSettings::IniFormat);
        QCOMPARE(saved.value("Devices/1/row").toInt(), 1);
        QCOMPARE(saved.value("Devices/3/row").toInt(), 3);
        QCOMPARE(saved.value("Devices/5/row").toInt(), 1);
        QCOMPARE(saved.value("Devices/5/col").toInt(), 2);
        QVERIFY(!w.routingModified);
    }

    // A file over the size limit is refused from its size alone, before
    // anything parses it: the stored-routing warning that its text would
    // bring never shows, and nothing changes.
    void oversizedRoutingIsRefusedUnread_data()
    {
        QTest::addColumn<bool>("atStartUp");
        QTest::newRow("from the list") << false;
        QTest::newRow("default routing at start-up") << true;
    }

    void oversizedRoutingIsRefusedUnread()
    {
        QFETCH(bool, atStartUp);
        const QString huge = folder() + "/Huge.tarsel";
        {
            GridWindow grid({32});
            place(grid, 0, 1, 0);
            QVERIFY(grid.window.writeRoutingsToFile("Huge", false));
            QVERIFY(grid.window.writeRoutingsToFile("Before", false));
            grid.window.getSettings()->setValue("Units/1/numIO", 32);
            if (atStartUp)
                grid.window.getSettings()->setValue("Globals/DefaultRouting", "Huge");
        }
        // Other labelling than the hardware list's, then padding past the
        // limit (a sparse file: nothing is written).
        QSettings(huge, QSettings::IniFormat).setValue("Devices/1/name", "Old Comp");
        QFile file(huge);
        QVERIFY(file.resize(64 * 1024 * 1024 + 1));

        PromptAnswerer answerer({PromptAnswerer::ClickYes, PromptAnswerer::ClickYes});
        MainWindow window;
        if (!atStartUp) {
            window.loadRoutingFromName("Before");
            QCOMPARE(answerer.titles(), QStringList());
            window.loadRoutingFromName("Huge");
        }
        QCOMPARE(answerer.titles(), QStringList{"RECALL ROUTING ERROR"});
        QCOMPARE(answerer.unexpected(), 0);
        QCOMPARE(window.getUI()->dropDownListBtn->text(),
                 QString(atStartUp ? "DEFAULT" : "Before"));
        QCOMPARE(window.getDeviceList()->at(0)->row(), atStartUp ? -1 : 1);
        QVERIFY(!window.routingModified);
        // Read as no file: nothing stored in it to differ.
        QVERIFY(window.compareRoutingsFromFile("Huge"));
        QCOMPARE(QFileInfo(huge).size(), 64 * 1024 * 1024 + 1);
    }

    // Starting to edit an empty path name offers the stored one.
    void pathNameLookup()
    {
        GridWindow grid({32});
        MainWindow &w = grid.window;
        auto *editor = grid.cell(0, 4)->findChild<QLineEdit *>("textEntry");
        editor->setText("Drums");
        QVERIFY(w.writeRoutingsToFile("Names", false));
        editor->clear();
        w.setPathNameModeHandler(true, grid.cell(0, 4), QPoint(1, 1));
        QPushButton *edit = nullptr;
        for (QPushButton *button : w.findChildren<QPushButton *>())
            if (button->text() == "EDIT" && button->window() != &w)
                edit = button;
        QVERIFY(edit);
        QTest::mouseClick(edit, Qt::LeftButton);
        QCOMPARE(editor->text(), QString("Drums"));
        QVERIFY(!editor->isHidden());

        // A file grown past the size limit is not read for the lookup.
        editor->clear();
        QFile file(folder() + "/Names.tarsel");
        QVERIFY(file.resize(64 * 1024 * 1024 + 1));
        w.setPathNameModeHandler(true, grid.cell(0, 4), QPoint(1, 1));
        edit = nullptr;
        for (QPushButton *button : w.findChildren<QPushButton *>())
            if (button->text() == "EDIT" && button->window() != &w)
                edit = button;
        QVERIFY(edit);
        QTest::mouseClick(edit, Qt::LeftButton);
        QCOMPARE(editor->text(), QString());
        QVERIFY(!editor->isHidden());
    }

    // The names of paths whose headers are not made yet (out of view) are
    // saved, recalled, swapped and cleared as the others are.
    void namesOfPathsOutOfView()
    {
        GridWindow grid({32, 32});
        MainWindow &w = grid.window;
        grid.unit(1)->setSendPassIndex(1); // independent: the second unit stays on
        w.getUnitList()->updateAllReturnPasses();
        const auto made = [&](int c) {
            return grid.table->indexWidget(grid.table->model()->index(0, c)) != nullptr;
        };
        const auto label = [&](int c, const char *name) {
            return grid.cell(0, c)->findChild<QLabel *>(name);
        };
        QVERIFY(!made(40));
        w.showPathName(40, "Far");
        QVERIFY(w.writeRoutingsToFile("Far", false));
        QSettings file(folder() + "/Far.tarsel", QSettings::IniFormat);
        QCOMPARE(file.value("PathNames/Path:21name").toString(), QString("Far"));
        QCOMPARE(file.value("PathNames/Path:32name", "<none>").toString(), QString());

        w.showPathName(40, QString());
        w.loadRoutingFromName("Far");
        QVERIFY(!made(40));
        QCOMPARE(w.pathNames.at(20), QString("Far"));
        w.swapColumns(40, 42);
        QVERIFY(!made(40) && !made(42)); // shown when they come into view
        QCOMPARE(label(42, "path")->text(), QString("Far"));
        QVERIFY(label(42, "path_num")->isHidden());
        QCOMPARE(grid.cell(0, 42)->findChild<QLineEdit *>("textEntry")->text(), QString("Far"));
        QCOMPARE(label(40, "path")->text(), QString("PATH"));
        QVERIFY(!label(40, "path_num")->isHidden());

        QVERIFY(!made(30) && !made(60));
        w.showPathName(30, "Gone");
        w.clearAllPaths();
        QCOMPARE(w.pathNames, QVector<QString>(64));
        QVERIFY(!made(60));
        QCOMPARE(label(30, "path")->text(), QString("PATH"));
        w.undoStack()->undo();
        QCOMPARE(w.pathNames.at(15), QString("Gone"));
        QCOMPARE(w.pathNames.at(21), QString("Far"));
        QCOMPARE(label(30, "path")->text(), QString("Gone"));
    }
};

QTEST_MAIN(TestRoutingFiles)
#include "tst_routingfiles.moc"
