#pragma once

#include <QDialog>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <QVector>

class QCheckBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTimer;
class Unit;
class UnitList;

// AUDIO DETECTION MENU: the user picks a 96-I/O unit and a block of eight
// inputs; the block is routed to the eight outputs whose level meters the
// unit reports, the meters are polled every 500 ms and an indicator lights
// per input that carries a signal. The main window connects the
// dispatcher's meter values to vuMeterValues() while it runs.
//
// While a unit is under test its routing is replaced by the test routes;
// whichever way the menu closes (close button, Escape, the window closing,
// destruction) the unit gets its full state back from the table, once.
class SignalDetectionMenu : public QDialog
{
    Q_OBJECT
public:
    explicit SignalDetectionMenu(QWidget *parent = nullptr);
    ~SignalDetectionMenu() override;

    // The meter channel each indicator shows, in indicator order.
    static const int meterChannels[8];

    // The slots the unit list offers; the main window's by default (tools
    // and tests without one give their own).
    void setUnitList(UnitList *units) { unitList = units; }
    Unit *unitUnderTest() const { return selectedUnit; }

public slots:
    // Lights the indicator of a known meter channel when vu reaches 0.01,
    // darkens it otherwise (also for a value that is not a number); other
    // channels are ignored.
    void vuMeterValues(double vu, int channel);
    void done(int result) override;

protected:
    void focusInEvent(QFocusEvent *event) override;

private slots:
    void showChannelList();
    void onChannelRangeChosen(QListWidgetItem *item);
    void showDeviceList();
    void onDeviceChosen(QListWidgetItem *item);
    void pollVuMeters();
    void closeWithFade();

private:
    QListWidget *makePopupList(QPushButton *under);
    void showPopupList(QListWidget *list, QPushButton *under);
    int firstInput() const;
    void restoreUnit();

    QStringList deviceNames;
    QVector<Unit *> devices;
    QVector<QLabel *> channelLabels;
    QVector<QCheckBox *> indicators;
    QVector<QPair<int, int>> channelRanges;
    QPointer<Unit> selectedUnit;
    QTimer *pollTimer;
    UnitList *unitList = nullptr;
    QPushButton *deviceButton = nullptr;
    QPushButton *channelButton = nullptr;
    QListWidget *deviceList = nullptr;
    QListWidget *channelList = nullptr;
};
