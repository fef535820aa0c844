#pragma once

#include <QList>
#include <QPair>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class CustomDial;
class DeviceList;
class QCheckBox;
class QDoubleSpinBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QResizeEvent;
class QSettings;
class UnitList;
class dropDownButton;
class subWindowBase;
struct UnitVN;

// The six widgets of one expander channel; all are children of the menu's
// content widget.
struct ChannelStrip
{
    CustomDial *dial = nullptr;             // 1/30 dB per step, 0..1800
    QDoubleSpinBox *gainSpin = nullptr;     // dB, 0..60, one decimal
    QLabel *channelLabel = nullptr;         // "1".."8", also the settings group
    QCheckBox *terminator = nullptr;        // 600 ohm
    dropDownButton *hardwareInput = nullptr; // value: device id of the unit input fed, -1 none
    dropDownButton *signalType = nullptr;   // value: 1..4, -1 line level
};

// One expander unit as the hardware-use queries report it.
struct UsedHardwareEntry
{
    bool connected = false; // has a bank (else only stored in "VNSetup")
    QString serialNumber;
    QList<qint64> hardwareIndexes; // per channel, -1 for none
};

// The expander setup overlay: one bank of eight channel strips per connected
// VN expander unit, chosen with a row of bank buttons. Gain, 600 ohm and bank
// name changes leave at once through the signals (the main window connects
// them queued to the expander link); signal type and hardware input only
// reach the settings group "VNSetup", written by SAVE SETUP and read back
// when a unit connects. A hardware input chosen is announced
// (hardwareInputsChosen) so that 48 V follows the channel that now feeds
// the input.
//
// One unit input is fed by at most one expander channel: a choice in the
// menu takes the input from every other channel, connected or only stored
// (those wait in pendingUnassigned, also while their unit comes and goes),
// and outweighs the store until SAVE SETUP. Closing without saving stores
// nothing and sends nothing: the strips keep the choices.
//
// The menu is a child of the main window over its dimmed backdrop, not a
// window of its own; while it is open it keeps the keyboard: Tab and
// Shift+Tab go round its own controls, and no key press (no shortcut
// either) reaches the window behind it; the key releases do. Return clicks
// the push button that has the focus.
//
// Split by area: vnsetupmenu.cpp (banks, texts, open/close),
// vnsetuplayout.cpp (rescale and placement), vnstriprules.cpp (what a strip
// or bank name edit does), vnsetupstore.cpp (save, load and the
// hardware-use queries).
//
// Lifetime: the UnitVN records belong to the expander link and stay valid
// until the link goes; still, every handler first checks that its bank
// still exists, so nothing of a removed bank is used after removeUnit().
// GUI thread only.
class VNSetupMenu : public QWidget
{
    Q_OBJECT
public:
    explicit VNSetupMenu(QWidget *parent = nullptr);
    ~VNSetupMenu() override;

    // Per expander: its record (null for one known only from the settings)
    // and, in channel order, the device id of the unit input each channel
    // feeds (-1 for none). withStored adds the stored, unplugged expanders.
    QList<QPair<UnitVN *, QList<qint64>>> getUsedHardware(bool withStored);
    // The same keyed by serial number; stored-only expanders always follow.
    QList<UsedHardwareEntry> getUsedHardwarePerSN();

    // Refills the drop-downs and re-sets every text in the current language.
    void translate();
    // Lays the menu out for the current scaleFactor and bank count.
    void rescale();
    // Shows the strips of one bank; -1 hides all.
    void selectBank(int index);
    // Builds the bank of a newly connected unit; called by newUnit().
    void addBank(UnitVN *unit);
    // The group "VNSetup" of the given settings: every bank written / stored
    // values applied to the bank of serialNumber (every bank when empty).
    void save(QSettings *settings);
    void load(QSettings *settings, QString serialNumber);

    // Where the hardware-input lists come from; by default the main window's
    // unit and device lists (code without a main window sets its own).
    void setHardwareSources(const UnitList *units, const DeviceList *devices);

    // Read access for the main window and tests.
    int bankCount() const { return units.size(); }
    UnitVN *bankUnit(int bank) const { return units.value(bank); }
    QString bankName(int bank) const;
    QRadioButton *bankButton(int bank) const { return bankButtons.value(bank); }
    QLineEdit *bankNameEditor(int bank) const { return nameEditors.value(bank); }
    ChannelStrip strip(int bank, int channelIndex) const;
    QPushButton *saveSetupButton() const { return saveButton; }
    subWindowBase *frameWindow() const { return frame; }
    QList<QPair<QString, qint64>> pendingUnassignedChannels() const { return pendingUnassigned; }

public slots:
    void newUnit(UnitVN *unit);
    void removeUnit(UnitVN *unit);
    // Re-colours every bank's state indicator.
    void updatedUnitState();

signals:
    void textChangedChannel(UnitVN *unit, int channelNumber, QString newText);
    void textChangedDevice(UnitVN *unit, QString newText);
    // Emitted by the unit slots for an input an expander channel feeds.
    void phantomPowerChanged(UnitVN *unit, int channelNumber, bool newState);
    // The user chose the input of a channel (one or, with Shift, a bank's
    // eight): which channel feeds which input changed, and with it where
    // each input's 48 V goes.
    void hardwareInputsChosen();
    void terminatorChanged(UnitVN *unit, int channelNumber, bool newState);
    void gainChanged(UnitVN *unit, int channelNumber, int newGain);
    void signalTypeChanged(UnitVN *unit, int channelNumber, int newType);
    void updateUnitStateIndicators();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    using BankId = std::shared_ptr<QPair<QString, QString>>; // serial, bank name

    // vnsetupmenu.cpp
    QList<QPair<QString, qint64>> hardwareInputItems() const;
    void fillHardwareInput(dropDownButton *button, const QList<QPair<QString, qint64>> &items);
    static void selectValue(dropDownButton *button, qint64 value);
    ChannelStrip buildStrip(UnitVN *unit, int channel, const QList<QPair<QString, qint64>> &items);
    int bankOf(const BankId &id) const { return bankIds.indexOf(id); }
    int bankOfSerial(const QString &serial) const;
    void returnKeysToWindow();
    void onWindowClosed();
    void onSaveSetupClicked();
    void onBankButtonToggled(QRadioButton *button, UnitVN *unit, QWidget *dot, bool checked);
    void onBankContextMenu(QRadioButton *button, const BankId &id);
    void startBankRename(const BankId &id);

    // vnsetupstore.cpp
    QList<UsedHardwareEntry> usedHardware(bool withStored) const;
    static qint64 storedChannelInput(const QSettings &settings, const UnitVN *unit,
                                     int channelIndex);
    bool isInputShown(qint64 input) const;
    void unassignStoredInputsHeldElsewhere(const QString &serial);

    // vnsetuplayout.cpp
    void placeSaveButton();
    void layoutStrips(int titleHeight, int margin);
    void layoutBankButtons();
    void placeStateDot(QRadioButton *button, QWidget *dot, const QString &text, UnitVN *unit) const;

    // vnstriprules.cpp
    void connectStrip(UnitVN *unit, int channel, const ChannelStrip &strip);
    void connectBankName(UnitVN *unit, const BankId &id, QRadioButton *button, QLineEdit *editor,
                         QWidget *dot);
    void onGainDialValueChanged(UnitVN *unit, int channel, const ChannelStrip &strip, int value);
    void onGainSpinEditingFinished(const ChannelStrip &strip);
    void onSignalTypeSelected(const ChannelStrip &strip, qint64 value);
    void onHardwareInputSelected(UnitVN *unit, int channel, const QPair<QString, qint64> &item);
    void applyOneInputRule(qint64 value, const QString &keepSerial, int keepChannel);
    void shiftFill(UnitVN *unit, int channel, const QPair<QString, qint64> &item);
    void applyBankName(UnitVN *unit, const BankId &id, QRadioButton *button, QLineEdit *editor,
                       QWidget *dot);
    bool hasBank(const UnitVN *unit) const { return units.contains(const_cast<UnitVN *>(unit)); }

    subWindowBase *frame;
    QWidget *content;
    QPushButton *saveButton;
    QListWidget *bankList;
    QList<QRadioButton *> bankButtons;
    QList<QLineEdit *> nameEditors;
    QList<QList<ChannelStrip>> strips;
    QList<BankId> bankIds;
    QLabel *hardwareInputHeader;
    QLabel *signalTypeHeader;
    QLabel *terminatorHeader;
    QLabel *adjustHeader;
    QLabel *levelHeader;
    QLabel *noDevicesLabel;
    QLabel *connectHintLabel;
    QList<UnitVN *> units;
    const int minGainDb = 0;
    const int maxGainDb = 60;
    const int dialStepsPerDb = 30;
    const int channelsPerBank = 8;
    QList<QPair<QString, qint64>> pendingUnassigned;
    const QList<QPair<QString, qint64>> signalTypes;
    const QList<qint64> presetGains;

    QPixmap dialPicture; // shared by every dial, which does not own it
    QPointer<QWidget> renamePopup;
    BankId renamePopupBank;
    const UnitList *unitSource = nullptr;
    const DeviceList *deviceSource = nullptr;
    bool ownSources = false;
};
