#pragma once

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>

#include "gridwindow.h"

class QListWidget;
class QSettings;

// Routing files end to end inside one window: the routings folder, the
// table a routing stores, what the units were told, and a window started
// the way the program starts with a default routing.

// As the window names the program: the routings folder is the program's
// from the first test on.
void nameTheProgram();
// No routing files and an empty settings store, but for the front I/O
// notice, which routing tests do not look at.
void clearRoutingsAndStore();

// The program's routings folder.
QString folder();
// A stored file's keys (as "Units/2/numIO") changed as an older file or
// another studio's would differ: a key given no value is removed.
void editStoredFile(const QString &path, const QVariantMap &changes);
void editStoredFile(QSettings &file, const QVariantMap &changes);
// Every slot's "numIO" given no value, for editStoredFile: an older
// program's file.
QVariantMap noModelLines();
// Where a stored routing places device `id`: its row, -1 when not placed.
int storedRow(const QString &path, int id);
// The window's table saved AS a routing of that name in the routings
// folder, the file dialog answered: its path, empty when no such dialog
// asked.
QString savedAs(MainWindow &window, const QString &name);
// SAVE of the routing in use, its OVERWRITE prompt answered: true when
// that was the one prompt.
bool savedOver(MainWindow &window);
// The window closed as a user closes it: true when it closed asking nothing.
bool closedPlainly(MainWindow &window);
QByteArray fileBytes(const QString &path);
void writeFile(const QString &path, const QByteArray &bytes);
QStringList listTexts(const QListWidget *list);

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

Snapshot snapshot(GridWindow &grid);
// Where each of the devices is: (row, col), (-1, -1) in the list.
using Cells = QMap<int, QPair<int, int>>;
Cells cellsOf(MainWindow &window, const QVector<int> &ids);
// Places device `id` in a cell through the undo stack, as a drop does.
void place(GridWindow &grid, int id, int row, int col);

// What the units were told, replayed: unit index → output → input.
class UnitRoutes
{
public:
    explicit UnitRoutes(MainWindow &window);
    QVector<QMap<int, int>> maps;

private:
    QObject context;
};

// Every placed device shows in its cell and exists on its unit, and every
// route the units hold names positions they have.
QString tableProblems(GridWindow &grid, const UnitRoutes &sent);

// Every device cell's widget shows what the cell holds: the device's rack
// number and name, or nothing.
QString drawingProblems(GridWindow &grid);

// A window built the way the program starts: "Gig" (devices 0 and 2 down
// path 1) and "Other" are stored, "Gig" is the default routing and is
// recalled by the constructor. gigBytes is the file as stored.
struct StartedWithGig
{
    QByteArray gigBytes;
    std::unique_ptr<MainWindow> window;

    void start();

    // Started, then CLEAR ALL PATHS, answered PROCEED.
    void startAndClearAll();

    // Drags device `id` from the hardware list into a cell of the table.
    void drop(int id, int row, int col);
};

// Drags device `id` from the window's hardware list into a cell of its
// table, as the events of a real drag deliver it; the device must land there.
void dropFromList(MainWindow &window, int id, int row, int col);
// A drag from `source` (the window's hardware list or table, with the
// dragged device current there) dropped on a cell of the table, as the
// events of a real drag deliver it; the table may refuse it. True when the
// table took the drop event.
bool dropOnCell(MainWindow &window, QWidget *source, int row, int col);
// The hardware list with device `id` current, the table with the device in
// (row, col) current: where a drag starts.
QWidget *listShowing(MainWindow &window, int id);
QWidget *tableShowing(MainWindow &window, int row, int col);
