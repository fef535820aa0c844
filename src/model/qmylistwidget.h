#pragma once

#include <QListWidget>

// The hardware list: one row per device, in device id order. Dragging a
// device from here into the routing table, and back, is added with the
// device model's drag and drop.
class QMyListWidget : public QListWidget
{
    Q_OBJECT
public:
    explicit QMyListWidget(QWidget *parent = nullptr);
};
