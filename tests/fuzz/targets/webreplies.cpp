// The web service's replies, as the client reads them and the main window
// shows them: one chain of the three requests (software version, firmware
// version, general notice) answered by a local server, each with a status
// code and a body from the input; whatever the client reports reaches the
// window's notification slots (badges, prompts, the stored notice id). The
// prompts are answered.
//
// Input: three bytes pick the status codes of the three replies, then the
// three bodies follow, separated by LF bytes.

#include "fuzzsupport.h"

#include "app/mainwindow.h"
#include "kit/applicationfonts.h"
#include "link/metatypes.h"
#include "loopbackhttpserver.h"
#include "promptanswerer.h"
#include "webclient/apimanager.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QSettings>

namespace {

const QString SoftwarePath = QStringLiteral("/Api/orbikApp/getLastSoftwareVersion/mac");
const QString FirmwarePath = QStringLiteral("/Api/orbikApp/getLastFirmwareVersion");
const QString MessagePath = QStringLiteral("/Api/message/getNewGeneralMessages");

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::application();
    // One window and one server for the run: the window takes seconds to
    // build, and its notice slots are what the replies reach.
    static LoopbackHttpServer *server = new LoopbackHttpServer;
    static MainWindow *window = [] {
        loadApplicationFonts();
        registerIntListType();
        QSettings().setValue(QStringLiteral("prefrences/dissableVN"), true);
        return new MainWindow;
    }();
    static APIManager *client = [] {
        auto *found = window->findChild<APIManager *>();
        if (!found)
            qFatal("the main window has no web service client");
        found->setOperatingSystemName(QStringLiteral("osx"));
        found->setTimeout(5000);
        return found;
    }();
    if (size < 3)
        return 0;

    static const int statuses[] = {200, 200, 201, 204, 400, 404, 500, 503};
    const QList<QByteArray> bodies =
        QByteArray(reinterpret_cast<const char *>(data) + 3, int(size) - 3).split('\n');
    const QString paths[] = {SoftwarePath, FirmwarePath, MessagePath};
    for (int i = 0; i < 3; ++i)
        server->reply(paths[i], bodies.value(i), statuses[data[i] % 8]);

    // A notice id seen before is not shown again: start each input afresh.
    QSettings store;
    store.setValue(QStringLiteral("Globals/lastMsgToAllId"), 0);
    store.setValue(QStringLiteral("WebService/apiBaseAddress"), server->apiBase().toString());
    store.sync();

    PromptAnswerer answerer({});
    client->start();
    const QDeadlineTimer deadline(20000);
    while (client->isRunning() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (client->isRunning())
        qFatal("the web service chain did not end");
    fuzz::drainEvents();
    return 0;
}
