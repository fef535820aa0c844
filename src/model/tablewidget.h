#pragma once

#include <QTableWidget>

// The routing table: rack spaces down, signal paths across. Its drag and
// drop and the modified clicks (bypass, removal) are added with the device
// model's drag and drop.
class TableWidget : public QTableWidget
{
    Q_OBJECT
public:
    explicit TableWidget(QWidget *parent = nullptr);
};
