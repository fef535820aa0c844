#include "app/mainwindow.h"

#include <QUndoStack>

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent) {}

MainWindow::~MainWindow() = default;

void MainWindow::setBackmask() {}

void MainWindow::removeBackmask() {}

QUndoStack *MainWindow::undoStack()
{
    return nullptr;
}

VNSetupMenu *MainWindow::getVnSetupMenu()
{
    return nullptr;
}

void MainWindow::multipleUnitSetup() {}
