#include "app/firstpaintreporter.h"
#include "app/mainwindow.h"
#include "kit/applicationfonts.h"
#include "kit/promptdialog.h"
#include "link/metatypes.h"

#include <QApplication>
#include <QPointer>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// SIGTERM (a session ending, a service manager, `kill`) and SIGINT (Ctrl+C
// in the terminal that started the program) close the window as the close
// button would, so the units get their close commands, the settings are
// written and the worker threads stop cleanly. The handler only writes a
// byte to a socket; the event loop does the rest.
int terminateSocket[2] = {-1, -1};

void onTerminateSignal(int)
{
    const char byte = 1;
    const ssize_t written = ::write(terminateSocket[0], &byte, 1);
    (void)written;
}

bool catchTerminateSignal()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, terminateSocket) != 0)
        return false;
    struct sigaction action = {};
    action.sa_handler = onTerminateSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return ::sigaction(SIGTERM, &action, nullptr) == 0
           && ::sigaction(SIGINT, &action, nullptr) == 0;
}

// Read by every event loop from the application's start on, the nested
// loops of prompts shown while the window is being built included.
class TerminateWatcher : public QObject
{
public:
    explicit TerminateWatcher(QObject *parent) : QObject(parent)
    {
        auto *notifier = new QSocketNotifier(terminateSocket[1], QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, &TerminateWatcher::onTerminate);
    }

    // From now on the window acts on a request; one that came while it was
    // being built is acted on from the event loop.
    void setWindow(MainWindow *mainWindow)
    {
        window = mainWindow;
        if (requested)
            QMetaObject::invokeMethod(mainWindow, &MainWindow::closeForTerminate,
                                      Qt::QueuedConnection);
    }

private:
    void onTerminate()
    {
        char byte;
        const ssize_t got = ::read(terminateSocket[1], &byte, 1);
        (void)got;
        if (window) {
            window->closeForTerminate();
            return;
        }
        // A notice shown while the window is being built (a damaged default
        // routing, the front I/O notices) would hold the construction, and
        // the request, forever: neither the one up nor any later one waits.
        PromptDialog::setAnsweringAsEscape(true);
        PromptDialog::cancelAllOpen();
        requested = true;
    }

    QPointer<MainWindow> window;
    bool requested = false;
};

} // namespace

int main(int argc, char *argv[])
{
    // First of all: a SIGTERM or SIGINT from now on waits in the socket for
    // the event loop instead of killing the program.
    const bool terminateCaught = catchTerminateSignal();
    // Read when the application object is built.
    usePointsAsPixels();
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QApplication app(argc, argv);
    TerminateWatcher *terminateWatcher = terminateCaught ? new TerminateWatcher(&app) : nullptr;
    // For measuring the start-up time (bench/bench_startup).
    FirstPaintReporter *reporter =
        qEnvironmentVariableIsSet("ORBIK_REPORT_SHOWN") ? new FirstPaintReporter(&app) : nullptr;

    loadApplicationFonts();
    // The serial-number registry stores a list of integers in the settings.
    registerIntListType();

    MainWindow window;
    if (terminateWatcher)
        terminateWatcher->setWindow(&window);
    if (reporter)
        window.installEventFilter(reporter);
    window.show();
    window.onStartUp();
    return app.exec();
}
