#include "link/metatypes.h"

#include <QDataStream>
#include <QList>
#include <QMetaType>

void registerIntListType()
{
    qRegisterMetaType<QList<int>>("QList<int>");
    qRegisterMetaTypeStreamOperators<QList<int>>("QList<int>");
}
