#pragma once

#include <QPointer>
#include <QString>
#include <QUndoCommand>

#include "app/mainwindow.h"

class QLineEdit;

// Empties a path header's name; undo puts the name back. The header may be
// gone by then (its path was removed with the units): the command then does
// nothing.
class MainWindow::clearPathNameCommand : public QUndoCommand
{
public:
    clearPathNameCommand(QString name, QLineEdit *editor, QWidget *cell);
    void undo() override;
    void redo() override;

private:
    void show(const QString &text);

    QString name;
    QPointer<QLineEdit> editor;
    QPointer<QWidget> cell;
};
