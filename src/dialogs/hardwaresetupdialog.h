#pragma once

#include <QString>
#include <QVector>
#include <QWidget>

class DeviceList;
class LineEdit;
class QCheckBox;
class QDevice;
class QLabel;
class QListWidget;
class QPushButton;
class UnitList;

// The HARDWARE SETUP MENU laid over the main window: one row per position of
// every enabled unit, where the user names the gear wired to its input and
// output; search by name; import and export of hardware-list files. Rows
// edit each device's pending copy; SAVE (accepted()) lets the main window
// commit and store them, closing drops them. One dialog per opening.
//
// First version: a plain frame around the rows the devices build, with the
// search, import, export, USER PREFERENCES and the (hidden) rack-number and
// 48 V master switches working.
class HardwareSetupDialog : public QWidget
{
    Q_OBJECT
public:
    HardwareSetupDialog(DeviceList *deviceList, QWidget *parent = nullptr);
    ~HardwareSetupDialog() override;

    // Clears the rows and lets every device, in id order, add its own.
    void initializeHardwareSetupList();
    // Ask for a file in the hardwares folder, then import or export it.
    void importHardwareList();
    void exportHardwareList();
    // The same without the file dialog. A relative export name lands in the
    // hardwares folder and gets the hardware-list extension. Both tell the
    // user when the file cannot be read or written, and then change nothing.
    bool importHardwareListFrom(const QString &path);
    bool exportHardwareListTo(const QString &fileName);

signals:
    void master48vChanged(bool is48vOn);
    void accepted();
    void rejected();

public slots:
    void reject();
    void accept();
    void keyPressEvent(QKeyEvent *event) override;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

private slots:
    void onCloseClicked();
    void onSaveClicked();
    void filterHardwareList(const QString &text);
    void openUserPreferences();
    void onRackNumbersToggled(int state);
    void onMaster48vToggled(int state);

private:
    // The unit slots the devices belong to: the main window's list.
    UnitList *unitList() const;
    void fadeOutAndClose();
    void tellFileError(const QString &title, const QString &text);
    void retranslate();

    DeviceList *deviceList;
    // The input device of each row, in row order.
    QVector<QDevice *> rowDevices;
    QListWidget *hardwareListSetup;
    QLabel *titleLabel;
    QPushButton *closeButton;
    QPushButton *saveButton;
    QPushButton *importButton;
    QPushButton *exportButton;
    QPushButton *preferencesButton;
    LineEdit *searchField;
    QCheckBox *rackNumbersCheckBox;
    QCheckBox *master48vButton;
};
