#pragma once

#include <QMap>
#include <QStringList>
#include <QVariant>

class QSettings;

// Writes to the application settings store that the store may refuse (its
// file is a folder, its folder read-only). A QSettings object keeps in memory
// every value set on it, written or not, and keeps the first error it met:
// once refused, its status() reports the error after every later sync(),
// also one that wrote the file. Judge a write by syncSettingsStore().

// Whether the user was told during this run that the settings store cannot
// be written. The main window tells once per run; the preferences dialog
// tells at every refused SAVE, in its own words, and counts as having told.
bool settingsFailureReported();
void setSettingsFailureReported(bool reported);

// Writes to disk what `store` holds unwritten and tells whether this write
// succeeded, whatever an earlier write of the same object met: a store
// refused once and writable again is written, and counts as written.
bool syncSettingsStore(QSettings &store);

// Sets `key` unless the store holds that value already (a text store, as
// INI files are, holds it as its text). A store in which nothing was set has
// nothing to write at its next sync: written again unchanged, a store of the
// whole hardware list costs a rewrite of its file for nothing.
void setChangedValue(QSettings &store, const QString &key, const QVariant &value);

// The keys of some groups of a store as they stand, to be put back when a
// write into those groups is refused: readers of the same settings object
// would otherwise take the unwritten values for stored ones.
class SettingsGroupsSnapshot
{
public:
    SettingsGroupsSnapshot(QSettings &store, const QStringList &groups);
    // Every key of the groups gets its value back; keys added since go.
    void restore(QSettings &store) const;

private:
    QStringList groups;
    QMap<QString, QVariant> values; // "group/key" → value
};
