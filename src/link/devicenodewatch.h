#pragma once

#include <QByteArray>
#include <QStringList>

// Tells cheaply whether the system's serial devices may have changed, so
// that the ports are enumerated only then: enumerating them walks the whole
// device tree, far too costly twice a second on an idle program.
//
// It watches folders whose entries change when a serial device comes or
// goes: the device nodes, the kernel's tty class and the device manager's
// database (written once a new device's properties, vendor and product id
// among them, are known). A snapshot is the name and inode of every entry of
// every folder; a node re-created under the same name gets a new inode.
// A folder that does not exist counts as a state of its own, so its
// appearing is a change.
class DeviceNodeWatch
{
public:
    explicit DeviceNodeWatch(const QStringList &folders = defaultFolders());

    // The folders watched on this system; empty where there are none (the
    // ports are then enumerated every time).
    static QStringList defaultFolders();

    // True when the folders differ from the previous call, on the first
    // call, and always when none of them can be read.
    bool changed();

private:
    // Empty when no folder could be read.
    QByteArray snapshot() const;

    QStringList folders;
    QByteArray last;
    bool taken = false;
};
