#include "app/loadfilecommand.h"

#include "app/mainwindowform.h"

#include <QPushButton>

MainWindow::LoadFileCommand::LoadFileCommand(QString newName, QString oldName, Ui_MainWindow *ui)
    : newName(std::move(newName)), oldName(std::move(oldName)), ui(ui)
{
    setText(QStringLiteral("LOADFILE"));
}

void MainWindow::LoadFileCommand::undo()
{
    if (ui && ui->dropDownListBtn)
        ui->dropDownListBtn->setText(oldName);
}

void MainWindow::LoadFileCommand::redo()
{
    if (ui && ui->dropDownListBtn)
        ui->dropDownListBtn->setText(newName);
}
