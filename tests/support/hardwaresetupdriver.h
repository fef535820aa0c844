#pragma once

#include <QPointer>
#include <QString>
#include <QTemporaryDir>
#include <QVariantMap>

class HardwareSetupDialog;
class MainWindow;
class QCheckBox;
class QWidget;

// The hardware setup as a user drives it: opened with the HARDWARE button,
// a position's row scrolled into view and its switches clicked, IMPORT
// answered with a file, then SAVE or the close button.
//
//   HardwareSetupDriver setup(window);
//   QVERIFY(setup.open());
//   setup.lockBox(2)->click();     // the row of rack 2 of unit 1
//   QVERIFY(setup.save());
class HardwareSetupDriver
{
public:
    explicit HardwareSetupDriver(MainWindow &window);

    bool open();
    HardwareSetupDialog *dialog() const { return m_dialog; }
    // The row of the position whose input device is `inputId`, scrolled
    // into view; null when the dialog shows no such row.
    QWidget *row(int inputId);
    // The row's switches: "allow48vSwitch", "lockBox", "inputPairBox",
    // "outputPairBox".
    QCheckBox *rowSwitch(int inputId, const char *name);
    // IMPORT, answered with `path`; true when the list was read.
    bool importFile(const QString &path);
    // The list EXPORTed, `changes` (keys of the file, as "Units/2/numIO")
    // written into it as another studio's list would differ (a key given
    // no value removed, as from an older list), then IMPORTed; true when the
    // list was read.
    bool importEdited(const QVariantMap &changes);
    // SAVE or the close button; true once the dialog is gone.
    bool save();
    bool close();

private:
    bool finish(bool save);

    MainWindow &window;
    QPointer<HardwareSetupDialog> m_dialog;
    QTemporaryDir files;
};
