/*
 * Carries out one shift of path columns as a chain of swaps between neighbouring path columns,
 * made through the current TableOperations. Before doing anything it checks that both columns are
 * still path columns of the table.
 */
#include "model/shiftcolumnscommand.h"

#include <QTableWidget>

#include "model/tableoperations.h"

ShiftColumnsCommand::ShiftColumnsCommand(int from, int to, bool direction)
    : from(from), to(to), direction(direction)
{
    setText(QStringLiteral("Move%1 %2").arg(from).arg(to));
}

bool ShiftColumnsCommand::columnsExist() const
{
    TableOperations *operations = TableOperations::current();
    const QTableWidget *table = operations ? operations->table() : nullptr;
    if (!table)
        return false;
    const auto isPath = [table](int col) {
        // Path columns are the even ones and the odd columns between them are gaps, so each swap
        // moves a path by two columns.
        return col >= 0 && col % 2 == 0 && col < table->columnCount();
    };
    return isPath(from) && isPath(to);
}

void ShiftColumnsCommand::swapTowards(int start, int end, int step)
{
    TableOperations *operations = TableOperations::current();
    for (int c = start; step > 0 ? c < end : c > end; c += step)
        operations->swapColumns(c, c + step);
}

void ShiftColumnsCommand::apply(bool undo)
{
    if (!columnsExist())
        return;
    if (!undo) {
        // Right shift with from 2 and to 6: the swaps are 6↔4 and then 4↔2, which carries the
        // empty path at column 6 to column 2.
        if (!direction && to > from)
            swapTowards(to, from, -2);
        else if (direction && to < from)
            swapTowards(to, from, 2);
    } else {
        // Undo makes the same swaps in reverse order. A left shift with from 6 and to 2 redoes as
        // 2↔4, 4↔6 and undoes as 6↔4, 4↔2.
        if (direction && from > to)
            swapTowards(from, to, -2);
        else if (!direction && from < to)
            swapTowards(from, to, 2);
    }
}
