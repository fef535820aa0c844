#pragma once

#include <QTableWidget>

class QDevice;
class QDragLeaveEvent;
class QDragMoveEvent;

// The routing table: rack spaces down, signal paths across. Devices are
// dragged into it from the hardware list, from cell to cell within it, and
// back out onto the list; every accepted drop is one move pushed on the
// undo stack, which recomputes the routes. A Ctrl-click (Command on macOS)
// on a device toggles its bypass, an Option-click removes it.
//
// The main window's services (undo stack, devices, focus, auto-scroll) are
// reached through TableOperations. GUI thread only.
class TableWidget : public QTableWidget
{
    Q_OBJECT
public:
    explicit TableWidget(QWidget *parent = nullptr);

    // Keeps the horizontal scroll bar's single and page step at `step`: in
    // per-pixel scrolling every layout of the view sets the page step to the
    // viewport's width.
    void setHorizontalScrollSteps(int step);

signals:
    void toggleBypass(QDevice *device);
    // These two take the place of the view's own drag handlers: a drag moving
    // over the table or leaving it emits them (the main window scrolls the
    // table near its edges) instead of running the base handlers.
    void dragMoveEvent(QDragMoveEvent *event);
    void dragLeaveEvent(QDragLeaveEvent *event);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void updateGeometries() override;

private:
    // The device placed in the cell, null when none is.
    static QDevice *deviceInCell(int row, int col);
    // A pass input is dragged through its partner output, which it follows.
    static QDevice *draggedDevice(QDevice *device);
    // The device a drop brings, null when there is none: from the routing
    // table the device of its selected cell, from the hardware list the
    // device of its current row.
    static QDevice *droppedDevice(QWidget *source);

    int horizontalSteps = 0;
};
