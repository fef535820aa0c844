/*
 * Redo clears the window's current routing and shows the new name on the routing-name button; undo
 * restores the routing captured at construction and the previous button text.
 */
#include "app/loadfilecommand.h"

#include "app/mainwindowform.h"

#include <QPushButton>

MainWindow::LoadFileCommand::LoadFileCommand(QString newName, QString oldName, MainWindow *window)
    : newName(std::move(newName)),
      oldName(std::move(oldName)),
      oldRoutingName(window->currentRoutingName),
      oldRoutingPath(window->currentRoutingPath),
      window(window)
{
    setText(QStringLiteral("LOADFILE"));
}

void MainWindow::LoadFileCommand::undo()
{
    window->currentRoutingName = oldRoutingName;
    window->currentRoutingPath = oldRoutingPath;
    // The button is updated only when the form and its button exist; the routing fields change
    // regardless.
    if (window->ui && window->ui->dropDownListBtn)
        window->ui->dropDownListBtn->setText(oldName);
}

void MainWindow::LoadFileCommand::redo()
{
    window->currentRoutingName.clear();
    window->currentRoutingPath.clear();
    if (window->ui && window->ui->dropDownListBtn)
        window->ui->dropDownListBtn->setText(newName);
}
