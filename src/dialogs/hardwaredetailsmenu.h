#pragma once

#include <QDialog>
#include <QList>

#include "dialogs/hardwaredetailsitem.h"

class SerialNumbersRegistry;
class UnitList;
class QWidget;

// Lists every ORBIK unit and VN expander unit the system knows, connected
// now or remembered from earlier runs, with model, serial number, firmware
// and status; a unit that is not online can be removed from the records.
// Built and run modally by its opener; GUI thread only.
class HardwareDetailsMenu : public QDialog
{
    Q_OBJECT
public:
    explicit HardwareDetailsMenu(QWidget *parent = nullptr);
    ~HardwareDetailsMenu() override;

    // Where every menu finds the unit slots and the serial-number registry;
    // the main window gives its own at construction. Null for none: no
    // connected ORBIK unit is listed, and stored ones cannot be removed.
    static void setUnitSources(const UnitList *units, SerialNumbersRegistry *registry);

    // Rebuilds the list area from the units and the settings store.
    void loadListOfItems();
    // Sizes the menu to its rows and centres it over the main window.
    void setBodySize();

    // The rows shown, in order.
    QList<HardwareDetailsItem> shownItems() const { return rows; }

    static QString modelForIoCount(int ioCount);
    static QString modelForChannelCount(int channelCount);

public slots:
    // Forgets a unit that is not online: an expander's "VNSetup" group, or
    // an ORBIK unit's place in the stored unit order (through the registry,
    // which blanks the place so the order keeps its ten entries). Then
    // emits refresh().
    void removeOfflineItem(const HardwareDetailsItem &item);
    void reject() override;

signals:
    void refresh();

protected:
    void focusInEvent(QFocusEvent *event) override;

private slots:
    void rebuildList();

private:
    QList<HardwareDetailsItem> collectItems() const;

    QWidget *header;
    QWidget *body = nullptr;
    int margin;
    int spacing;
    int rowHeight;
    int rowCount = 0;
    QList<HardwareDetailsItem> rows;
};
