#pragma once

#include <QString>
#include <QUndoCommand>

#include "app/mainwindow.h"

class Ui_MainWindow;

// Shows a routing name on the routing-name button; undo shows the one before.
class MainWindow::LoadFileCommand : public QUndoCommand
{
public:
    LoadFileCommand(QString newName, QString oldName, Ui_MainWindow *ui);
    void undo() override;
    void redo() override;

private:
    QString newName;
    QString oldName;
    Ui_MainWindow *ui;
};
