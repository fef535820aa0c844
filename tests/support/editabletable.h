#pragma once

#include <QString>

#include "devicesfixture.h"
#include "routeoracle.h"
#include "tableopsfixture.h"

// The ids shown in a device row, path by path up to lastCol.
QString cellsOfRow(DevicesFixture &f, int row, int lastCol);
// Placed in (row, col), and the cell shows it.
bool placedAt(QDevice *device, int row, int col);
bool unplaced(QDevice *device);
// Links `count` devices of one side from `top` (ids top, top + 2, ...) into
// one group in a description for DevicesFixture::loadDescription.
void linkGroup(QMap<int, QVariantMap> &description, int top, int count);

// A routing table ready for edits: the devices fixture with its grid (10
// rack spaces, 32 paths), the table operations installed and a route oracle.
// Ids on unit 1: input of rack number r is 2(r - 1), its output 2(r - 1) + 1.
// Every position of unit 1 is unlocked; input 8 is "KICK MIC"; inputs 20, 22,
// 24 (racks 11-13) form one linked group and inputs 40, 42 (racks 21-22)
// another; the devices named in `allow48v` allow 48 V.
struct EditableTable
{
    explicit EditableTable(const QVector<int> &allow48v = {});

    QDevice *device(int id) { return f.device(id); }
    QString row(int row, int lastCol = 8) { return cellsOfRow(f, row, lastCol); }

    DevicesFixture f;
    FixtureTableOperations ops{f};
    RouteOracle routes{f};
};

