#pragma once

#include <QString>
#include <QUndoCommand>

#include "app/mainwindow.h"

// Shows a name on the routing-name button for a table that belongs to no
// stored routing ("DEFAULT" after clearing every path); undo shows the name
// before and makes its routing the current one again. The current routing
// goes with the name: saving a table the button shows unnamed must ask for a
// name, not write over the routing it was cleared from.
class MainWindow::LoadFileCommand : public QUndoCommand
{
public:
    // oldName is the button's text now; the window's current routing is
    // taken as the one to bring back.
    LoadFileCommand(QString newName, QString oldName, MainWindow *window);
    void undo() override;
    void redo() override;

private:
    QString newName;
    QString oldName;
    QString oldRoutingName;
    QString oldRoutingPath;
    MainWindow *window;
};
