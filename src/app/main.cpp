#include "app/firstpaintreporter.h"
#include "app/mainwindow.h"
#include "kit/applicationfonts.h"
#include "link/metatypes.h"

#include <QApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// SIGTERM (a session ending, a service manager, `kill`) closes the window as
// the close button would, so the settings are written and the worker
// threads stop cleanly. The handler only writes a byte to a socket; the
// event loop does the rest.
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
    return ::sigaction(SIGTERM, &action, nullptr) == 0;
}

void closeOnTerminateSignal(MainWindow *window)
{
    auto *notifier = new QSocketNotifier(terminateSocket[1], QSocketNotifier::Read, window);
    QObject::connect(notifier, &QSocketNotifier::activated, window, [window, notifier] {
        char byte;
        const ssize_t got = ::read(terminateSocket[1], &byte, 1);
        (void)got;
        notifier->setEnabled(false);
        // A close the window refuses (the user keeps it open) ends nothing.
        if (window->close())
            QCoreApplication::quit();
        else
            notifier->setEnabled(true);
    });
}

} // namespace

int main(int argc, char *argv[])
{
    // Read when the application object is built.
    usePointsAsPixels();
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QApplication app(argc, argv);
    const bool terminateCaught = catchTerminateSignal();
    // For measuring the start-up time (bench/bench_startup).
    FirstPaintReporter *reporter =
        qEnvironmentVariableIsSet("ORBIK_REPORT_SHOWN") ? new FirstPaintReporter(&app) : nullptr;

    loadApplicationFonts();
    // The serial-number registry stores a list of integers in the settings.
    registerIntListType();

    MainWindow window;
    if (terminateCaught)
        closeOnTerminateSignal(&window);
    if (reporter)
        window.installEventFilter(reporter);
    window.show();
    window.onStartUp();
    return app.exec();
}
