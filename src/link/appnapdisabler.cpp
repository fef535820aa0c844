#include "link/appnapdisabler.h"

#include <QMutex>
#include <QMutexLocker>

namespace {
// Created in the GUI thread, destroyed in the dispatcher thread.
QBasicMutex counterLock;
} // namespace

int AppNapDisabler::m_counter = 0;

AppNapDisabler::AppNapDisabler()
{
    QMutexLocker locker(&counterLock);
    ++m_counter;
}

AppNapDisabler::~AppNapDisabler()
{
    QMutexLocker locker(&counterLock);
    --m_counter;
}

int AppNapDisabler::instanceCount()
{
    QMutexLocker locker(&counterLock);
    return m_counter;
}
