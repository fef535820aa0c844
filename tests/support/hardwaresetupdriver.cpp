/*
 * Drives the hardware setup dialog through its own buttons, holding it by a QPointer that goes
 * null when the dialog is destroyed. open() must come first: every other step returns false or
 * null while no dialog is held. IMPORT runs with its file dialog and prompts answered by helper
 * objects that live only for the click, and finish() waits for the dialog to be destroyed.
 */
#include "hardwaresetupdriver.h"

#include "filedialoganswerer.h"
#include "promptanswerer.h"
#include "routingfixture.h"

#include "app/mainwindow.h"
#include "app/mainwindowform.h"
#include "dialogs/hardwaresetupdialog.h"
#include "dialogs/hardwaresetupdialogform.h"
#include "testwait.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

HardwareSetupDriver::HardwareSetupDriver(MainWindow &w) : window(w) {}

bool HardwareSetupDriver::open()
{
    window.getUI()->hardwareSetupBtn->click();
    // The dialog is looked up right after the click, so the button must have created it by then.
    m_dialog = window.findChild<HardwareSetupDialog *>();
    return m_dialog
           && QTest::qWaitFor([this] { return m_dialog && m_dialog->isVisible(); }, waitMs(5000));
}

QWidget *HardwareSetupDriver::row(int inputId)
{
    if (!m_dialog)
        return nullptr;
    QListWidget *rows = m_dialog->form()->_hardwareListSetup;
    for (int r = 0; r < rows->count(); ++r) {
        QListWidgetItem *item = rows->item(r);
        // Rows are matched by the input id stored in each item's UserRole.
        if (item->data(Qt::UserRole).toInt() != inputId)
            continue;
        rows->scrollToItem(item);
        // Rows are built as they come into view.
        if (!QTest::qWaitFor([&] { return rows->itemWidget(item) != nullptr; }, waitMs(2000)))
            return nullptr;
        return rows->itemWidget(item);
    }
    return nullptr;
}

QCheckBox *HardwareSetupDriver::rowSwitch(int inputId, const char *name)
{
    QWidget *widget = row(inputId);
    return widget ? widget->findChild<QCheckBox *>(QLatin1String(name)) : nullptr;
}

bool HardwareSetupDriver::importFile(const QString &path)
{
    if (!m_dialog)
        return false;
    // The empty prompt queue cancels any question the import asks; the result is true only if the
    // list was read exactly once during the click, with no second file dialog and no prompt.
    FileDialogAnswerer files({path});
    PromptAnswerer refusals({});
    QSignalSpy imported(m_dialog.data(), &HardwareSetupDialog::hardwareListImported);
    m_dialog->form()->importBtnHardwarePopup->click();
    return imported.count() == 1 && files.unexpected() == 0 && refusals.answered() == 0;
}

bool HardwareSetupDriver::importEdited(const QVariantMap &changes)
{
    // The file goes in the driver's temporary directory; an invalid directory or a failed export
    // returns false before any edit.
    const QString path = files.filePath(QStringLiteral("edited.tarselhw"));
    if (!m_dialog || !files.isValid() || !m_dialog->exportHardwareListTo(path))
        return false;
    editStoredFile(path, changes);
    return importFile(path);
}

bool HardwareSetupDriver::finish(bool save)
{
    if (!m_dialog)
        return false;
    Ui_HardwareSetupDialog *form = m_dialog->form();
    (save ? form->saveBtnHardwarePopup : form->closeBtnHardwarePopup)->click();
    // The wait is for the dialog's destruction, not only its hiding.
    return QTest::qWaitFor([this] { return m_dialog.isNull(); }, waitMs(5000));
}

bool HardwareSetupDriver::save()
{
    return finish(true);
}

bool HardwareSetupDriver::close()
{
    return finish(false);
}
