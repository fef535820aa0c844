#pragma once

#include <QSize>
#include <QWidgetAction>

class DeviceList;
class QDevice;
class QPushButton;

// Content of the routing table's cell menu: BYPASS or UNBYPASS and REMOVE
// for an occupied cell, and always HARDWARE, which opens a scrollable picker
// of every visible device. One instance serves one opening of the cell menu:
// it records the action the user took and emits activated(), on which the
// cell menu closes; the grid then reads the outcome. GUI thread only.
class MenuWidget : public QWidgetAction
{
    Q_OBJECT
public:
    // parent is the cell menu (a QMenu); devices is not owned.
    MenuWidget(bool bypassed, bool occupied, DeviceList *devices, QWidget *parent);

    bool removed() const { return removedFlag; }
    bool bypassToggled() const { return bypassFlag; }
    bool hardware() const { return hardwareFlag; }
    // The device chosen in the picker, null if none.
    QDevice *getDevice() const { return device; }
    QSize size() const;

signals:
    void activated();

private slots:
    void Remove();
    void Bypass();
    void Hardware();

private:
    QPushButton *removeButton;
    QPushButton *bypassButton;
    QPushButton *hardwareButton;
    bool removedFlag = false;
    bool bypassFlag = false;
    bool hardwareFlag = false;
    QDevice *device = nullptr;
    DeviceList *devices;
    QSize widgetSize;
};
