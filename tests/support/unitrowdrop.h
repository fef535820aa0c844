#pragma once

class MultiunitDialog;
class QMimeData;

// Drops the row whose number-badge handle is `from` onto the row block
// `onto` (both 1-based) of the multi-unit setup, as a finished drag would,
// with the drag data of that handle or with `data`. Returns whether the
// drop was accepted; false when either row does not exist.
bool dropUnitRow(MultiunitDialog &dialog, int from, int onto, QMimeData *data = nullptr);
