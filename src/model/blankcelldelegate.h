#pragma once

#include <QHash>
#include <QPixmap>
#include <QStyledItemDelegate>

class TableWidget;

// The routing table's item delegate. Cells that show only the grid's blank
// look (an empty rack space, an unlit arrow, a diversion switch that is off)
// have no widget of their own: over the item's usual painting this delegate
// draws the picture such a widget would show, at the place the view would
// give it. The picture is rendered once per kind and size from a widget the
// table makes for the purpose, so it follows the style sheets exactly.
// GUI thread only.
class BlankCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit BlankCellDelegate(TableWidget *table);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

    // Where the view puts a cell widget, for the given view options (as
    // QStyledItemDelegate::updateEditorGeometry places it).
    QRect widgetGeometry(const QStyleOptionViewItem &option, const QModelIndex &index) const;

    // Forgets the rendered pictures (after a change of look).
    void clearPictures() { pictures.clear(); }

private:
    QPixmap picture(int kind, const QModelIndex &index, const QSize &size) const;

    TableWidget *table;
    mutable QHash<QPair<int, QPair<int, int>>, QPixmap> pictures;
};
