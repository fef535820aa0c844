/*
 * Redo empties the header editor's text and undo restores the stored name, both through show().
 */
#include "app/clearpathnamecommand.h"

#include "kit/globals.h"

#include <QLineEdit>

MainWindow::clearPathNameCommand::clearPathNameCommand(QString name, QLineEdit *editor,
                                                       QWidget *cell)
    : name(std::move(name)), editor(editor), cell(cell)
{
}

void MainWindow::clearPathNameCommand::undo()
{
    show(name);
}

void MainWindow::clearPathNameCommand::redo()
{
    show(QString());
}

void MainWindow::clearPathNameCommand::show(const QString &text)
{
    // QPointer turns null once its widget is destroyed, so a removed header is skipped.
    if (!editor || !cell)
        return;
    editor->setText(text);
    if (pMainWindow)
        pMainWindow->setPathNameModeHandler(false, cell, QPoint());
}
