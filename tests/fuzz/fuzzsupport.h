#pragma once

#include "simdevice.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>

#include <cstddef>
#include <cstdint>

class QApplication;

namespace fuzz {

// The process's one QApplication (offscreen unless a platform is set), made
// at the first call with the names the main window gives the program, so
// every settings store and data folder is the program's own. Run targets
// with a throw-away HOME (tests/run-isolated.sh): they write there.
QApplication *application();

// Splits an input into reply lines: every piece up to an LF byte, or up to
// the end, is one line; a CR before the LF is dropped and every line is
// given the CR LF a device ends its replies with. An empty input has none.
QList<QByteArray> replyLines(const uint8_t *data, size_t size);

// Writes an input to a file, replacing it; false when it cannot.
bool writeFile(const QString &path, const uint8_t *data, size_t size);

// Runs what is posted, deferred deletes included, so nothing one input left
// behind reaches the next.
void drainEvents();

} // namespace fuzz

// A device on a pseudo-terminal that answers the frames it receives, in
// order, with scripted lines, and with `fallback` once they run out, so
// that the program's exchanges never wait for a time-out.
class ScriptedDevice : public SimDevice
{
public:
    ScriptedDevice(const QString &serialNumber, quint16 productId, const QList<QByteArray> &lines,
                   const QByteArray &fallback);
    ~ScriptedDevice() override;

    quint16 productId() const override;
    // Lines not sent yet.
    int linesLeft() const;

protected:
    QByteArray reply(const QByteArray &frame) override;

private:
    const quint16 m_productId;
    const QByteArray m_fallback;
    mutable QMutex m_linesLock;
    QList<QByteArray> m_lines;
};
