/*
 * Provides linked-group descriptions, the EditableTable setup that unlocks and names unit 1's
 * devices before building the grid, and read-outs of cells and placement.
 */
#include "editabletable.h"

#include <QStringList>

void linkGroup(QMap<int, QVariantMap> &description, int top, int count)
{
    for (int i = 0; i < count; ++i) {
        // For top 20 and count 3: device 20 links down only, 22 links both ways, and 24 links up
        // only. Ids step by 2 so the group stays on one side.
        description[top + 2 * i]["linkedUp"] = i > 0;
        description[top + 2 * i]["linkedDown"] = i < count - 1;
    }
}

EditableTable::EditableTable(const QVector<int> &allow48v)
{
    QMap<int, QVariantMap> description;
    for (int id = 0; id < 192; ++id)
        description[id]["ioLocked"] = false;
    description[8]["name"] = "KICK MIC";
    linkGroup(description, 20, 3);
    linkGroup(description, 40, 2);
    for (int id : allow48v)
        description[id]["allow48v"] = true;
    f.loadDescription(description);
    f.buildGrid();
}

QString cellsOfRow(DevicesFixture &f, int row, int lastCol)
{
    QStringList ids;
    // device(0) is used only to reach the shared table's cells.
    for (int col = 0; col <= lastCol; col += 2)
        ids << QString::number(f.device(0)->cellStoredId(row, col));
    return ids.join(' ');
}

bool placedAt(QDevice *device, int row, int col)
{
    return device->row() == row && device->col() == col && device->isUsed()
           && device->cellStoredId(row, col) == device->getId();
}

bool unplaced(QDevice *device)
{
    return device->row() == -1 && device->col() == -1 && !device->isUsed();
}
