#include "model/qmylistwidget.h"

#include <QDrag>
#include <QDropEvent>
#include <QHash>
#include <QMargins>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include "model/devicedragdata.h"
#include "model/qdevice.h"
#include "model/tableoperations.h"

namespace {

// Places the entry widgets. Every relayout places all of them (1,920 with ten
// units, on every Shift press and release), and the stock delegate works each
// place out from a full style option. An entry's item has no text, icon or
// check box, so the gap between the item's rectangle and its widget depends
// on the rectangle's size and the view's state alone: it is worked out once
// for each and kept until the list's style or font changes.
class EntryDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override
    {
        const QRect rect = option.rect;
        const bool plain = index.data(Qt::DisplayRole).isNull()
                           && index.data(Qt::DecorationRole).isNull()
                           && index.data(Qt::CheckStateRole).isNull();
        if (!plain || rect.width() > 0x7fff || rect.height() > 0x7fff || rect.width() < 0
            || rect.height() < 0) {
            QStyledItemDelegate::updateEditorGeometry(editor, option, index);
            return;
        }
        const quint64 key = quint64(quint32(option.state)) << 32
                            | quint64(option.direction == Qt::RightToLeft) << 31
                            | quint64(rect.width()) << 15 | quint64(rect.height());
        const auto known = m_gaps.constFind(key);
        if (known != m_gaps.constEnd()) {
            editor->setGeometry(rect.marginsRemoved(*known));
            return;
        }
        QStyledItemDelegate::updateEditorGeometry(editor, option, index);
        const QRect placed = editor->geometry();
        m_gaps.insert(key, QMargins(placed.left() - rect.left(), placed.top() - rect.top(),
                                    rect.right() - placed.right(), rect.bottom() - placed.bottom()));
    }

    void forget() { m_gaps.clear(); }

private:
    mutable QHash<quint64, QMargins> m_gaps;
};

} // namespace

QMyListWidget::QMyListWidget(QWidget *parent) : QListWidget(parent)
{
    setItemDelegate(new EntryDelegate(this));
    // Devices dragged back out of the routing table land here.
    setAcceptDrops(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void QMyListWidget::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::LayoutDirectionChange:
        if (auto *delegate = dynamic_cast<EntryDelegate *>(itemDelegate()))
            delegate->forget();
        break;
    default:
        break;
    }
    QListWidget::changeEvent(event);
}

void QMyListWidget::updateGeometries()
{
    QListWidget::updateGeometries();
    makeEntriesInView();
}

void QMyListWidget::scrollContentsBy(int dx, int dy)
{
    QListWidget::scrollContentsBy(dx, dy);
    makeEntriesInView();
}

void QMyListWidget::makeEntriesInView()
{
    TableOperations *operations = TableOperations::current();
    if (!operations || m_makingEntries || count() == 0)
        return;
    const QRect area = viewport()->rect();
    if (area.isEmpty())
        return;
    // Found first and made afterwards: every new item widget asks for a new
    // layout, which the next position query would run at once.
    QVector<int> rows;
    const QModelIndex first = indexAt(QPoint(area.center().x(), area.top()));
    for (int row = first.isValid() ? first.row() : 0; row < count(); ++row) {
        if (isRowHidden(row))
            continue;
        QListWidgetItem *entry = item(row);
        const QRect rect = visualItemRect(entry);
        if (rect.bottom() < area.top())
            continue;
        if (rect.top() > area.bottom())
            break;
        if (!itemWidget(entry))
            rows.append(row);
    }
    if (rows.isEmpty())
        return;
    m_makingEntries = true;
    for (int row : qAsConst(rows)) {
        if (QDevice *device = operations->device(row))
            device->ensureHardwareListEntryWidget();
    }
    m_makingEntries = false;
    // Placed before the next paint: a row scrolled into view shows its entry
    // at once.
    updateEditorGeometries();
}

void QMyListWidget::dropEvent(QDropEvent *event)
{
    TableOperations *operations = TableOperations::current();
    if (!operations)
        return;
    operations->focusWindow();
    // Only a device of the routing table is taken back.
    QWidget *source = DeviceDragData::sourceView(event);
    auto *table = source && source->objectName() == QStringLiteral("tableWidget")
                      ? qobject_cast<QTableWidget *>(source)
                      : nullptr;
    if (!table)
        return;
    const QList<QTableWidgetItem *> selected = table->selectedItems();
    if (selected.isEmpty())
        return;
    QDevice *device =
        operations->device(operations->findDeviceID(selected.first()->row(), selected.first()->column()));
    if (!device)
        return;
    operations->removeDevice(device);
    device->updateMoveTogether();
}

void QMyListWidget::startDrag(Qt::DropActions supportedActions)
{
    Q_UNUSED(supportedActions)
    TableOperations *operations = TableOperations::current();
    QDevice *device = operations ? operations->device(currentRow()) : nullptr;
    if (!device)
        return;
    DeviceDragData::build(this, mimeTypes().value(0), currentItem() != nullptr, device)
        ->exec(Qt::MoveAction);
    operations->focusWindow();
}
