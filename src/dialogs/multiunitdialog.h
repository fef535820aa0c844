#pragma once

#include <QList>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include <utility>
#include <vector>

#include "link/unit.h"

class Dispatcher;
class DragWidget;
class QCheckBox;
class QDialog;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class SerialNumbersRegistry;
class UnitList;

// The MULTI-UNIT SETUP popup: one row per unit slot with its number, model,
// serial number, send pass and colour; rows are reordered by dragging one
// onto another. The main window makes it once and keeps it. Edits to the
// units act on the shared Unit objects; only the order is held in a working
// copy of the list until SAVE. While the dialog is open the dispatcher's
// port scanning is paused, so that no unit registers and changes the serial
// numbers the rows show; every close resumes it. Every opening after the
// first pauses scanning again and refreshes the rows from the units present
// then, so SAVE never stores a stale order. Cancelling (the close button,
// Escape, or closing the widget) puts every unit back as it was when the
// dialog opened.
//
// The dialog is a child of the main window over its dimmed backdrop, not a
// window of its own; while it is open it keeps the keyboard: Tab and
// Shift+Tab go round its own controls, and no key press (no shortcut
// either) reaches the window behind it; the key releases do. Return clicks
// the push button that has the focus, elsewhere SAVE.
//
// Each row has three popups: the model (only for a slot without a connected
// unit), the send pass and the colour. A unit whose previous unit sends no
// pass is disabled; one without a serial number is then reset, and the rule
// runs on down the chain.
class MultiunitDialog : public QWidget
{
    Q_OBJECT
public:
    // A null dispatcher pauses nothing.
    MultiunitDialog(UnitList *unitList, SerialNumbersRegistry *registry, Dispatcher *dispatcher,
                    QWidget *parent = nullptr);
    ~MultiunitDialog() override;
    // Whether the user gave the unit's slot a model in this opening (until
    // the next opening).
    bool modelChosen(const Unit *unit) const { return modelsChosen.contains(unit); }

    // Refreshes every row from the unit at its position and points the
    // row's drag widgets at that unit.
    void updateRackWidgets();
    // The chain rule from unit to the unit after it: that unit's return
    // pass, enabled state and colour follow unit's send pass.
    void updateReturnPassForTheNextUnit(Unit *unit);

    // The serial-number labels, in row order.
    QStringList serialLabelTexts() const;
    // From an opening to its SAVE or cancel: the units' numbers and passes
    // are the dialog's edits meanwhile, not yet in the list's order.
    bool isEditing() const { return editing; }

    // Enables or disables the unit at index of the working list and its
    // row's controls; disabling a unit without a serial number resets it,
    // and the rule carries on to the next unit.
    void setUnitEnabled(int index, bool enabled);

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
    bool event(QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

private slots:
    void closeWithFade();
    void saveWithFade();
    void onFrontIOToggled(int state);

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
        QPushButton *modelArrow;
        QDialog *modelPopup;
        QListWidget *modelList;
        QDialog *passPopup;
        QListWidget *passList;
        QDialog *colorPopup;
        QList<QPushButton *> colorChoices;
        QLabel *snCaption;
        QLabel *passCaption;
        QLabel *colorCaption;
    };

    void pauseScanning();
    void beginEditing();
    void populateUnits();
    void buildFrontIOControls();
    QDialog *makePopup(const QSize &size);
    void buildRowPopups(Row &row, int index);
    void applyChainRule();
    void showUnitList();
    void refreshFromUnits();
    Unit *unitAt(int index) const;
    void showModelPopup(int index);
    void onModelSelected(int index, QListWidgetItem *item);
    void showPassPopup(int index);
    void onPassSelected(int index);
    void showColorPopup(int index);
    void onColorSelected(int index, int colour);
    void setInidcatorColor(QWidget *indicator, const Unit *unit);
    void showRegistrySerials();
    void placeAfterCaptions(const Row &row);
    void retranslate();

    UnitList *unitList;
    UnitList *workingList;
    SerialNumbersRegistry *registry;
    QList<Row> rows;
    QLabel *captionLabel;
    QPushButton *closeButton;
    QPushButton *saveButton;
    QPointer<Dispatcher> dispatcher;
    bool scanningPaused = false;
    // From an opening to its SAVE or cancel.
    bool editing = false;
    // Every unit of the list as the opening found it.
    std::vector<std::pair<Unit *, Unit::SetupState>> unitsAtOpening;
    // The slots given a model in this opening: where their unit is away,
    // SAVE has the unit order remember that model for it.
    QSet<const Unit *> modelsChosen;
    QLabel *frontIOCaption = nullptr;
    QLabel *firstUnitOnlyLabel = nullptr;
    QLabel *allUnitsLabel = nullptr;
    QCheckBox *frontIOCheckBox = nullptr;
};
