#pragma once

#include <QString>
#include <QVector>
#include <QWidget>

class DeviceList;
class QDevice;
class QListWidgetItem;
class Ui_HardwareSetupDialog;
class UnitList;

// The HARDWARE SETUP MENU laid over the main window: one row per position of
// every enabled unit, where the user names the gear wired to its input and
// output, allows 48 V, locks input and output into one item and pairs the
// position with the next (the rows are QDevice::buildHardwareSetupRow); a
// search by name; import and export of hardware-list files (INI files with
// the "Devices" and "Units" groups, in the hardwares folder).
//
// Rows edit each device's pending copy; SAVE (accepted()) lets the main
// window commit and store them, closing (rejected()) drops them. IMPORT
// replaces the committed description at once; EXPORT commits the pending
// edits before writing. One dialog per opening: it deletes itself on close.
//
// A child of the main window over its dimmed backdrop, not a window of its
// own; while it is open it keeps the keyboard: Tab and Shift+Tab go round its
// own controls, and no key press (no shortcut either) reaches the window
// behind it; the key releases do. Return clicks the push button that has the
// focus, elsewhere SAVE.
//
// Ten 96-I/O units make 960 rows of eleven styled widgets each, too many to
// build at once: the list holds an empty, sized item per row and a row's
// widgets are built when it first comes into view (scrolling, resizing,
// filtering). rowWidgetsBuilt() tells how many exist.
class HardwareSetupDialog : public QWidget
{
    Q_OBJECT
public:
    HardwareSetupDialog(DeviceList *deviceList, QWidget *parent = nullptr);
    ~HardwareSetupDialog() override;

    // Clears the rows and lets every device, in id order, add its own.
    void initializeHardwareSetupList();
    // Ask for a file in the hardwares folder, then import or export it. An
    // export asks before it replaces an existing file that only the added
    // extension names (the file dialog asked about the name as typed).
    void importHardwareList();
    void exportHardwareList();
    // The same without the file dialog. A relative export name lands in the
    // hardwares folder and gets the hardware-list extension; the file is
    // written afresh, keeping nothing of a file it replaces. Both tell the
    // user when the file cannot be read or written; an import refuses a file
    // that holds only part of a list, and a refused import changes nothing
    // and never writes to the file.
    bool importHardwareListFrom(const QString &path);
    bool exportHardwareListTo(const QString &fileName);

    // The form, for the main window and tests.
    Ui_HardwareSetupDialog *form() const { return ui; }
    // The input device shown on a row of the list, null for none.
    QDevice *rowDevice(int row) const;
    int rowWidgetsBuilt() const;

signals:
    void master48vChanged(bool is48vOn);
    void accepted();
    void rejected();
    // An import replaced the description and the unit setup; the units'
    // front I/O flags as they were before it, in slot order.
    void hardwareListImported(const QVector<bool> &frontIOFlagsBefore);

public slots:
    void reject();
    void accept();
    void keyPressEvent(QKeyEvent *event) override;

protected:
    bool event(QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void onCloseClicked();
    void onSaveClicked();
    void filterHardwareList(const QString &text);
    void openUserPreferences();
    void onRackNumbersToggled(int state);
    void onMaster48vToggled(int state);
    // Builds the widgets of the rows now in view that have none yet.
    void buildVisibleRows();

private:
    // The unit slots the devices belong to: the main window's list.
    UnitList *unitList() const;
    void fadeOutAndClose();
    void tellFileError(const QString &title, const QString &text);

    Ui_HardwareSetupDialog *ui;
    DeviceList *deviceList;
    // The input device of each row, in row order.
    QVector<QDevice *> rowDevices;
};
