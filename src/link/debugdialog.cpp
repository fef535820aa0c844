/*
 * Backs the log window: closing it only hides it, so the widget behind dbgWnd stays alive, and its
 * text is re-translated when the language changes.
 */
#include "link/debugdialog.h"

#include "ui_debugdialog.h"

#include <QCloseEvent>

QAtomicPointer<DebugDialog> dbgWnd;

DebugDialog::DebugDialog(QWidget *parent) : QDialog(parent), ui(new Ui_DebugDialog)
{
    ui->setupUi(this);
    // Once the log holds 1000 blocks, the oldest lines are dropped.
    ui->logTextEdit->document()->setMaximumBlockCount(1000);
}

DebugDialog::~DebugDialog()
{
    delete ui;
}

void DebugDialog::appendLog(const QString &line)
{
    Q_UNUSED(line)
}

void DebugDialog::closeEvent(QCloseEvent *event)
{
    hide();
    event->ignore();
}

void DebugDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}
