#include "app/mainwindow.h"

#include <QGuiApplication>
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

// device-record services

bool MainWindow::isShiftPressed()
{
    return QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
}

bool MainWindow::isShiftPressedStack() const
{
    return false;
}

bool MainWindow::shouldHideUnassigned()
{
    return false;
}

bool MainWindow::isAllMuted()
{
    return false;
}
