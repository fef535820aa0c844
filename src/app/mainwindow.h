#pragma once

#include <QMainWindow>
#include <QVector>

class QUndoStack;
class VNSetupMenu;

// First version: the services other subsystems call on the main window.
// The window's construction, form and the rest of its services fill this in.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    void setBackmask();
    void removeBackmask();
    QUndoStack *undoStack();
    VNSetupMenu *getVnSetupMenu();

public slots:
    void multipleUnitSetup();

public:
    // device-record services
    bool isShiftPressed();
    bool isShiftPressedStack() const;
    bool shouldHideUnassigned();
    bool isAllMuted();
    QVector<int> mutedColumns;
    QVector<int> soloedColumns;
};
