#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class Dispatcher;
class DragWidget;
class QLabel;
class QPushButton;
class SerialNumbersRegistry;
class Unit;
class UnitList;

// The MULTI-UNIT SETUP popup: one row per unit slot with its number, model,
// serial number, send pass and colour; rows are reordered by dragging one
// onto another. The main window makes it once and keeps it. Edits to the
// units act on the shared Unit objects; only the order is held in a working
// copy of the list until SAVE. While the dialog exists for the first time
// the dispatcher's port scanning is paused, so that no unit registers and
// changes the serial numbers the rows show; every close resumes it.
//
// First version: rows show model, serial number, pass and colour, and can be
// reordered; the model, pass and colour popups come later.
class MultiunitDialog : public QWidget
{
    Q_OBJECT
public:
    // A null dispatcher pauses nothing.
    MultiunitDialog(UnitList *unitList, SerialNumbersRegistry *registry, Dispatcher *dispatcher,
                    QWidget *parent = nullptr);
    ~MultiunitDialog() override;

    // Refreshes every row from the unit at its position and points the
    // row's drag widgets at that unit.
    void updateRackWidgets();
    // The chain rule from unit to the unit after it: that unit's return
    // pass, enabled state and colour follow unit's send pass.
    void updateReturnPassForTheNextUnit(Unit *unit);

    // The serial-number labels, in row order.
    QStringList serialLabelTexts() const;

public slots:
    // Commits the working order to the unit list, stores the rows' serial
    // numbers as the new unit order, then emits finished() and accepted().
    void accept();
    // Drops the dialog's edits, then emits finished() and rejected().
    void reject();

signals:
    void pauseDispatcher();
    void accepted();
    void rejected();
    void finished();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

private slots:
    void closeWithFade();
    void saveWithFade();

private:
    struct Row
    {
        DragWidget *block;
        DragWidget *handle;
        QLabel *numberBadge;
        QLabel *serialLabel;
        QPushButton *modelButton;
        QPushButton *passButton;
        QPushButton *colorButton;
        QWidget *colorIndicator;
    };

    void pauseScanning(Dispatcher *dispatcher);
    void populateUnits();
    void setInidcatorColor(QWidget *indicator, const Unit *unit);
    void showRegistrySerials();
    void retranslate();

    UnitList *unitList;
    UnitList *workingList;
    SerialNumbersRegistry *registry;
    QList<Row> rows;
    QLabel *captionLabel;
    QPushButton *closeButton;
    QPushButton *saveButton;
};
