#pragma once

#include <QList>
#include <QVariant>

// Registers QList<int> under the name "QList<int>" together with its stream
// operators. Without the stream operators the settings store cannot write a
// list of integers held in a variant, and the value is lost on the next start.
// Reading trusts no stored count for memory (see metatypes.cpp). The program
// calls this once at start-up; calling it again is harmless.
void registerIntListType();

// A stored list of integers as the store gives it back: the registered list
// as saved, or a list of texts (a hand-edited store), where an entry that is
// no number reads as 0. Anything else reads as an empty list.
QList<int> storedIntList(const QVariant &value);
