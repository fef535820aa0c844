#include "fuzzsupport.h"

#include <QApplication>
#include <QFile>
#include <QMutexLocker>
#include <QTimer>
#include <QWidget>

namespace fuzz {

QApplication *application()
{
    static QApplication *app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // Thousands of inputs a minute: the program's debug output would
        // bury the fuzzer's own.
        if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES"))
            qputenv("QT_LOGGING_RULES", "*.debug=false;*.warning=false");
        static int argc = 1;
        static char name[] = "orbik-fuzz";
        static char *argv[] = {name, nullptr};
        auto *created = new QApplication(argc, argv);
        QCoreApplication::setOrganizationName(QStringLiteral("Tarsel Audio"));
        QCoreApplication::setOrganizationDomain(QStringLiteral("tarselaudio.com"));
        QCoreApplication::setApplicationName(QStringLiteral("TarselOrbik"));
        // Nobody answers a prompt here: a modal dialog an input brings up
        // (the multi-unit notice after a slow start, say) is rejected, as a
        // user pressing Escape would, instead of waiting for ever.
        auto *dismiss = new QTimer(created);
        QObject::connect(dismiss, &QTimer::timeout, [] {
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        });
        dismiss->start(200);
        return created;
    }();
    return app;
}

QList<QByteArray> replyLines(const uint8_t *data, size_t size)
{
    QList<QByteArray> lines;
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    int start = 0;
    while (start < input.size()) {
        int end = input.indexOf('\n', start);
        if (end < 0)
            end = input.size();
        QByteArray line = input.mid(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        lines << line + "\r\n";
        start = end + 1;
    }
    return lines;
}

bool writeFile(const QString &path, const uint8_t *data, size_t size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const qint64 length = qint64(size);
    const bool ok = file.write(reinterpret_cast<const char *>(data), length) == length;
    file.close();
    return ok;
}

void drainEvents()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace fuzz

ScriptedDevice::ScriptedDevice(const QString &serialNumber, quint16 productId,
                               const QList<QByteArray> &lines, const QByteArray &fallback)
    : SimDevice(serialNumber), m_productId(productId), m_fallback(fallback), m_lines(lines)
{
}

ScriptedDevice::~ScriptedDevice()
{
    // The serving thread calls reply(): stop it while this object is whole.
    unplug();
}

quint16 ScriptedDevice::productId() const
{
    return m_productId;
}

int ScriptedDevice::linesLeft() const
{
    QMutexLocker lock(&m_linesLock);
    return m_lines.size();
}

QByteArray ScriptedDevice::reply(const QByteArray &frame)
{
    Q_UNUSED(frame)
    QMutexLocker lock(&m_linesLock);
    return m_lines.isEmpty() ? m_fallback : m_lines.takeFirst();
}
