#pragma once

#include <QPointer>
#include <QTableWidget>

#include <functional>

class BlankCellDelegate;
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
//
// Cells that show only the grid's blank look (an empty rack space, an unlit
// arrow, a diversion switch that is off) have no widget of their own: the
// table paints that look (BlankCellDelegate), so a grid of 256 paths does not
// carry thousands of idle widgets. A cell gets its widget when something is
// drawn into it or when code asks for it through ensureCellWidget(); a press
// on a painted switch gives the switch its widget and passes the press on,
// so it is clicked as if it had always been there.
class TableWidget : public QTableWidget
{
    Q_OBJECT
public:
    explicit TableWidget(QWidget *parent = nullptr);

    // Keeps the horizontal scroll bar's single and page step at `step`: in
    // per-pixel scrolling every layout of the view sets the page step to the
    // viewport's width.
    void setHorizontalScrollSteps(int step);

    // What a cell shows while it has no widget: rack rows only (device row:
    // path column a device cell, gap column a switch when a switch maker is
    // set; arrow row: path column an arrow cell).
    enum class BlankCell { None, Device, Arrow, Switch };
    BlankCell blankCellKind(int row, int col) const;
    // The cell's widget, made now with the blank look when the cell has none
    // yet. Null out of range and for cells that have no widget to make.
    QWidget *ensureCellWidget(int row, int col);
    // Puts a widget made later than the grid into its cell, as the grid's
    // own: without keyboard focus, at its place at once.
    void placeCellWidget(int row, int col, QWidget *widget);
    // The same, keeping the focus policies the widget was made with.
    void showCellWidget(int row, int col, QWidget *widget);
    // A new widget with the blank look of the cell's kind, not in the table.
    QWidget *makeBlankCellWidget(int row, int col) const;
    // Makes the widget of a diversion switch cell (device row, gap column).
    void setSwitchMaker(std::function<QWidget *(int row, int col)> maker);
    // Called by ensureCellWidget() for a cell that has no widget and no blank
    // look: its owner may put the widget in place there (controls made only
    // once they come into view or are asked for).
    void setCellMaker(std::function<void(int row, int col)> maker);
    bool hasCellMaker() const { return bool(cellMaker); }
    // Where the view puts the cell's widget, in viewport coordinates, whether
    // or not the cell has one.
    QRect cellWidgetGeometry(int row, int col) const;

signals:
    void toggleBypass(QDevice *device);
    // These two take the place of the view's own drag handlers: a drag moving
    // over the table or leaving it emits them (the main window scrolls the
    // table near its edges) instead of running the base handlers.
    void dragMoveEvent(QDragMoveEvent *event);
    void dragLeaveEvent(QDragLeaveEvent *event);
    // The view changed size: other columns may have come into view.
    void resized();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void updateGeometries() override;

private:
    // The device placed in the cell, null when none is.
    static QDevice *deviceInCell(int row, int col);
    // A pass input is dragged through its partner output, which it follows,
    // unless the table may not hold that output.
    static QDevice *draggedDevice(QDevice *device);
    // The device a drop brings, null when there is none: from the routing
    // table the device of its selected cell, from the hardware list the
    // device of its current row.
    static QDevice *droppedDevice(QWidget *source);

    // A press on a painted switch: its widget is made and gets the press.
    bool pressPaintedSwitch(QMouseEvent *event);
    // Passes a mouse event on to the switch that took the press; false when
    // no switch holds it.
    bool forwardToSwitch(QMouseEvent *event);

    int horizontalSteps = 0;
    BlankCellDelegate *blankCells = nullptr;
    std::function<QWidget *(int row, int col)> switchMaker;
    std::function<void(int row, int col)> cellMaker;
    QPointer<QWidget> pressedSwitch;
};
