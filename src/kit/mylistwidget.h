#pragma once

#include <QListWidget>

// The list of stored routings. It marks the default routing (the one loaded
// at start-up) with a check mark and a tooltip, kept unique across the list,
// and stores the default's name under "Globals"/"DefaultRouting".
//
// Its rows are names users typed: each follows the rule for names
// (fontForName) in the room its row gives its text, and a name too long
// for that elides, shown whole in the row's tooltip.
class MyListWidget : public QListWidget
{
    Q_OBJECT
public:
    explicit MyListWidget(QWidget *parent = nullptr);

    // Marks item and unmarks every other row named like the stored default.
    void addCheckToItem(QListWidgetItem *item);
    void removeCheckFromItem(QListWidgetItem *item);
    // Toggles item as the default routing, in the store and on the list.
    void setDefault(QListWidgetItem *item);

    // The room the row gives its text, and whether its name elides there.
    int textRoom(const QListWidgetItem *item) const;
    bool elides(const QListWidgetItem *item) const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    void fitNames();
    void fitName(QListWidgetItem *item);

    // Set while the rows' fonts are being changed: the changes they signal
    // are the fit's own.
    bool fitting = false;
};
