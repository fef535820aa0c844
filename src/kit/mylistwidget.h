#pragma once

#include <QListWidget>

// The list of stored routings. It marks the default routing (the one loaded
// at start-up) with a check mark and a tooltip, kept unique across the list,
// and stores the default's name under "Globals"/"DefaultRouting".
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

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
