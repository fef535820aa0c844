#pragma once

#include <QAtomicPointer>
#include <QDialog>

class Ui_DebugDialog;

// The process-wide log window the unit command layer hands its lines to.
// appendLog() deliberately keeps nothing: the lines that matter also go to the
// debug output, and the window is never shown by the application.
class DebugDialog : public QDialog
{
    Q_OBJECT
public:
    explicit DebugDialog(QWidget *parent = nullptr);
    ~DebugDialog() override;

    // Safe to call from any thread: it touches no widget.
    void appendLog(const QString &line);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    Ui_DebugDialog *ui;
};

// The one log window, set by the main window (GUI thread) and read by the
// communicator threads, hence atomic. Null until set; lines logged meanwhile
// are dropped.
extern QAtomicPointer<DebugDialog> dbgWnd;
