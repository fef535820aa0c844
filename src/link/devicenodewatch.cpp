/*
 * Builds a byte snapshot of the watched folders' entry names and inode numbers and compares it
 * with the previous call's, so a serial device coming or going shows as a change without
 * enumerating the ports.
 */
#include "link/devicenodewatch.h"

#include <QByteArrayList>
#include <QFile>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <dirent.h>
#endif

DeviceNodeWatch::DeviceNodeWatch(const QStringList &folders) : folders(folders) {}

QStringList DeviceNodeWatch::defaultFolders()
{
#if defined(Q_OS_LINUX)
    // /dev/serial/by-id is made by the device manager after the node itself.
    return {QStringLiteral("/dev"), QStringLiteral("/dev/serial/by-id"),
            QStringLiteral("/sys/class/tty"), QStringLiteral("/run/udev/data")};
#elif defined(Q_OS_UNIX)
    return {QStringLiteral("/dev")};
#else
    return {};
#endif
}

bool DeviceNodeWatch::changed()
{
    QByteArray now = snapshot();
    // With no folder readable, a change is reported but nothing is stored, so the ports are
    // enumerated on every call.
    if (now.isEmpty())
        return true;
    const bool differs = !taken || now != last;
    last = std::move(now);
    taken = true;
    return differs;
}

QByteArray DeviceNodeWatch::snapshot() const
{
    QByteArray result;
#ifdef Q_OS_UNIX
    bool anyRead = false;
    for (const QString &folder : folders) {
        result += QFile::encodeName(folder);
        DIR *dir = ::opendir(QFile::encodeName(folder).constData());
        if (!dir) {
            // A missing folder is recorded as its name and a dash, so its later appearance changes
            // the snapshot.
            result += "\n-\n";
            continue;
        }
        anyRead = true;
        // Listing order is not promised to stay the same: sorted.
        QByteArrayList entries;
        while (const dirent *entry = ::readdir(dir)) {
            // Each line pairs an entry's name with its inode, for example "ttyACM0 812", so a node
            // re-created under the same name differs.
            entries << QByteArray(entry->d_name) + ' '
                    + QByteArray::number(static_cast<qulonglong>(entry->d_ino));
        }
        ::closedir(dir);
        std::sort(entries.begin(), entries.end());
        result += '\n';
        result += entries.join('\n');
        result += "\n\n";
    }
    if (!anyRead)
        result.clear();
#endif
    return result;
}
