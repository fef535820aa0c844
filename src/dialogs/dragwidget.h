#pragma once

#include <QWidget>

class MultiunitDialog;
class QLabel;
class Unit;
class UnitList;

// A unit row of the multi-unit setup as a drag handle and a drop target:
// dropping one row on another exchanges their units (serial number and
// model move, each row keeps its number, colour and, where the other model
// has it, its send pass). Only the dialog's working list changes; the dialog
// commits it when saved.
class DragWidget : public QWidget
{
    Q_OBJECT
public:
    explicit DragWidget(QWidget *parent = nullptr);
    ~DragWidget() override;

    // Binds the widget to its row: the row's serial label, the dialog, the
    // unit shown in the row and the dialog's working list.
    void setLabel(QLabel *label, MultiunitDialog *dialog, Unit *unit, UnitList *unitList);
    // The widget whose picture a drag carries; a widget with another master
    // is a handle and starts drags.
    void setMaster(DragWidget *master);
    // The label restyled while the pointer is over the widget.
    void hoverItem(QLabel *label);
    void startDrag();

    Unit *boundUnit() const { return unit; }
    // Points the widget at the unit now shown in its row.
    void rebind(Unit *newUnit) { unit = newUnit; }

    // The drop of source onto this widget: exchanges the two rows' units.
    // False, with nothing changed, when either widget is not bound to a row.
    bool exchangeWith(DragWidget *source);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool isHandle() const { return master != this; }
    bool isBound() const { return label && dialog && unit && unitList; }

    QLabel *label = nullptr;
    MultiunitDialog *dialog = nullptr;
    Unit *unit = nullptr;
    UnitList *unitList = nullptr;
    DragWidget *master;
    QLabel *hoverLabel = nullptr;
};
