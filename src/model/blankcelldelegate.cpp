/*
 * Paints, over each blank cell's ordinary item, a cached picture of the widget the table would
 * place there. picture() renders a sample widget once per kind and size, and widgetGeometry()
 * gives the rect a cell widget would occupy.
 */
#include "model/blankcelldelegate.h"

#include <QApplication>
#include <QPainter>

#include "model/tablewidget.h"

BlankCellDelegate::BlankCellDelegate(TableWidget *table) : QStyledItemDelegate(table), table(table)
{}

void BlankCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const
{
    // The item as always (a cell widget would lie over it), then the widget's look.
    QStyledItemDelegate::paint(painter, option, index);
    const TableWidget::BlankCell kind = table->blankCellKind(index.row(), index.column());
    // A cell that already has a real widget needs no picture, and None marks cells without a blank
    // look.
    if (kind == TableWidget::BlankCell::None || table->indexWidget(index))
        return;
    const QRect place = table->cellWidgetGeometry(index.row(), index.column());
    if (place.isEmpty())
        return;
    const QPixmap look = picture(int(kind), index, place.size());
    if (!look.isNull())
        painter->drawPixmap(place.topLeft(), look);
}

QRect BlankCellDelegate::widgetGeometry(const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    QStyleOptionViewItem place = option;
    initStyleOption(&place, index);
    place.showDecorationSelected = true;
    const QWidget *view = option.widget;
    const QStyle *style = view ? view->style() : QApplication::style();
    return style->subElementRect(QStyle::SE_ItemViewItemText, &place, view);
}

QPixmap BlankCellDelegate::picture(int kind, const QModelIndex &index, const QSize &size) const
{
    // The key is kind plus width and height, so a resized column renders anew; clearPictures()
    // empties the cache.
    const auto key = qMakePair(kind, qMakePair(size.width(), size.height()));
    const auto found = pictures.constFind(key);
    if (found != pictures.constEnd())
        return found.value();
    QWidget *sample = table->makeBlankCellWidget(index.row(), index.column());
    // With no widget from the table, nothing is cached and the cell keeps only its item painting.
    if (!sample)
        return QPixmap();
    // Hidden in the viewport, where the grid's style sheets reach it.
    sample->setParent(table->viewport());
    sample->setGeometry(QRect(QPoint(), size));
    // Sized in device pixels: a 40×20 cell at ratio 2 gives an 80×40 pixmap, which stays sharp on
    // dense screens.
    const qreal ratio = table->viewport()->devicePixelRatioF();
    QPixmap look(size * ratio);
    look.setDevicePixelRatio(ratio);
    look.fill(Qt::transparent);
    sample->render(&look, QPoint(), QRegion(), QWidget::DrawChildren);
    delete sample;
    pictures.insert(key, look);
    return look;
}
