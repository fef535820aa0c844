// orbik-barewindow: the smallest Qt Widgets program that shows a window, the
// yardstick for the application's start-up time (bench_startup). It reports
// its first paint the same way the application does.
#include "app/firstpaintreporter.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QApplication app(argc, argv);
    FirstPaintReporter reporter;
    QMainWindow window;
    window.resize(903, 627);
    window.installEventFilter(&reporter);
    window.show();
    return app.exec();
}
