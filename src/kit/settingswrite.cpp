#include "kit/settingswrite.h"

#include <QSettings>

namespace {
bool failureReported = false;
} // namespace

bool settingsFailureReported()
{
    return failureReported;
}

void setSettingsFailureReported(bool reported)
{
    failureReported = reported;
}

bool syncSettingsStore(QSettings &store)
{
    const bool clean = store.status() == QSettings::NoError;
    store.sync();
    if (clean)
        return store.status() == QSettings::NoError;
    // The object keeps its first error for good. A new object on the same
    // store shares what the first holds unwritten (objects of one process
    // share each file's contents), writes it and reports this write alone.
    QSettings fresh(store.fileName(), store.format());
    fresh.sync();
    return fresh.status() == QSettings::NoError;
}

void setChangedValue(QSettings &store, const QString &key, const QVariant &value)
{
    const QVariant held = store.value(key);
    const bool same =
        held.isValid()
        && (held.userType() == value.userType()
                ? held == value
                : held.userType() == QMetaType::QString && held.toString() == value.toString());
    if (!same)
        store.setValue(key, value);
}

SettingsGroupsSnapshot::SettingsGroupsSnapshot(QSettings &store, const QStringList &groups)
    : groups(groups)
{
    for (const QString &group : groups) {
        store.beginGroup(group);
        for (const QString &key : store.allKeys())
            values.insert(group + QLatin1Char('/') + key, store.value(key));
        store.endGroup();
    }
}

void SettingsGroupsSnapshot::restore(QSettings &store) const
{
    for (const QString &group : groups) {
        store.beginGroup(group);
        for (const QString &key : store.allKeys()) {
            if (!values.contains(group + QLatin1Char('/') + key))
                store.remove(key);
        }
        store.endGroup();
    }
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (store.value(it.key()) != it.value())
            store.setValue(it.key(), it.value());
    }
}
