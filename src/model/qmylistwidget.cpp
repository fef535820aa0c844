#include "model/qmylistwidget.h"

QMyListWidget::QMyListWidget(QWidget *parent) : QListWidget(parent)
{
    // Devices dragged back out of the routing table land here.
    setAcceptDrops(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}
