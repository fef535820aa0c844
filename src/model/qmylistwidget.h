#pragma once

#include <QListWidget>

// The hardware list: one row per device, in device id order, so a row
// number is a device id. Devices are dragged from here into the routing
// table; a device dragged from the table onto the list leaves the table (one
// undo step). Its delegate places the entry widgets (EntryDelegate in the
// source). An entry's widget is made only once its row comes into view
// (after each layout and scroll, through QDevice::ensureHardwareListEntryWidget);
// the items themselves, which size, hide and drag the rows, exist for every
// device. GUI thread only.
class QMyListWidget : public QListWidget
{
    Q_OBJECT
public:
    explicit QMyListWidget(QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void dropEvent(QDropEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    // Makes the widgets of the entries in view that have none yet.
    void makeEntriesInView();
    bool m_makingEntries = false;
};
