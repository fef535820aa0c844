#include "link/metatypes.h"

#include <QDataStream>
#include <QList>
#include <QMetaType>

namespace {

// A stored list carries its own count, which a damaged store may put at two
// billion while it holds two entries. The count is not trusted for memory:
// only the entries present are read, a negative count reads as none.
void loadIntList(QDataStream &stream, void *data)
{
    QList<int> &list = *static_cast<QList<int> *>(data);
    list.clear();
    qint32 count = 0;
    stream >> count;
    for (qint32 i = 0; i < count; ++i) {
        qint32 value = 0;
        stream >> value;
        if (stream.status() != QDataStream::Ok)
            break;
        list.append(value);
    }
}

void saveIntList(QDataStream &stream, const void *data)
{
    stream << *static_cast<const QList<int> *>(data);
}

} // namespace

void registerIntListType()
{
    QMetaType::registerStreamOperators(qRegisterMetaType<QList<int>>("QList<int>"), saveIntList,
                                       loadIntList);
}

QList<int> storedIntList(const QVariant &value)
{
    if (value.userType() == qMetaTypeId<QList<int>>())
        return value.value<QList<int>>();
    QList<int> list;
    if (value.userType() != QMetaType::QStringList && value.userType() != QMetaType::QVariantList)
        return list;
    for (const QVariant &entry : value.toList()) {
        bool isNumber = false;
        const int number = entry.toInt(&isNumber);
        list.append(isNumber ? number : 0);
    }
    return list;
}
