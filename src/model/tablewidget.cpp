#include "model/tablewidget.h"

TableWidget::TableWidget(QWidget *parent) : QTableWidget(parent) {}
