#include "kit/applicationfonts.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    loadApplicationFonts();
    QMainWindow window;
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
