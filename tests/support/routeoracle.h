#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class DevicesFixture;
class QDevice;
class QTableWidget;
class QUndoStack;

// The routes a routing table gives, per unit (index unit number - 1), read
// from its cells independently of the routing engine. `any` is any device of
// the table (it reads the cells); `diversions` holds the switches by rack
// space and gap.
QVector<QMap<int, int>> tableRoutes(const QDevice *any, const QTableWidget &table,
                                    const QVector<QVector<bool>> &diversions);

// Checks that the route commands the units were sent agree with the table:
// it replays every routeCommandSent of the ten units onto per-unit maps and,
// in check(), compares them with Routing::routeMaps() and with the routes
// the table's cells give (read here independently of the routing engine).
class RouteOracle
{
public:
    explicit RouteOracle(DevicesFixture &fixture);

    // Empty when all three agree, otherwise what differs.
    QString check() const;
    // The routes the table gives, per unit (index unit number - 1).
    QVector<QMap<int, int>> tableRoutes() const;
    // Route commands received since the last clearCommands(): "unit:out,in,1|0".
    QStringList commands;
    void clearCommands() { commands.clear(); }

private:
    DevicesFixture &f;
    QVector<QMap<int, int>> sent;
    QObject context;
};

// In a test function: the units' routes agree with the table.
#define QVERIFY_ROUTES(oracle)                                                                     \
    do {                                                                                           \
        const QString routeProblems = (oracle).check();                                            \
        QVERIFY2(routeProblems.isEmpty(), qPrintable(routeProblems));                              \
    } while (false)

// Undoes and redoes the stack's last step, checking the table once undone
// (`before`) and once redone (`after`), and the routes each time.
void undoRedoChecked(QUndoStack &stack, const RouteOracle &oracle, const std::function<void()> &before,
                     const std::function<void()> &after);
