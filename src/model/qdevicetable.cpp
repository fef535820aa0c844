// QDevice: table cells, arrows and 48 V buttons.

#include "model/qdevice.h"

#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QSignalBlocker>
#include <QTableWidget>

#include "app/mainwindow.h"
#include "kit/button48v.h"
#include "kit/elidedlabel.h"
#include "kit/fittedfont.h"
#include "kit/fontcontainer.h"
#include "kit/globals.h"
#include "kit/promptdialog.h"
#include "kit/scaledsize.h"
#include "link/unit.h"
#include "model/devicelist.h"
#include "model/routing.h"
#include "model/qdevice_p.h"
#include "model/tablewidget.h"

using namespace qdevicedetail;

// ---------------------------------------------------------------------------
// Table cells

namespace {

constexpr char kCellStyle[] =
    "border-image: none; padding: 0; margin: 0; background: "
    "qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 %1, stop:1 %2); border: 1px solid %3; "
    "border-radius: 3px;";
constexpr char kBypassedCellStyle[] =
    "border-image: none; padding: 0; margin: 0; background: %1; border: 1px solid %2; "
    "border-radius: 3px;";
constexpr char kLabelStyle[] = "color: %1; background: none; border: none;";
constexpr char kEmptyCellStyle[] =
    "border-image: none; padding: 0; margin: 0; background: rgba(45,45,45,255); border-radius: 3px;";
constexpr char kArrowCellStyle[] = "border-image: none; padding: 0; margin: 0; background: none;";
constexpr char kArrowOnStyle[] =
    "border-image: url(:/images/table_bottom_arrow_on.png) 0 0 0 0 stretch stretch; padding: 0; "
    "background: none;";
constexpr char kArrowOffStyle[] =
    "border-image: url(:/images/table_bottom_arrow.png) 0 0 0 0 stretch stretch; padding: 0; "
    "background: none;";

// Dynamic property of a cell widget: what it shows, to leave it alone when
// a redraw would show the same.
constexpr char kDrawingKey[] = "orbikDrawing";

int S(int design)
{
    return scaledSize(design);
}

void focusMainWindow()
{
    if (pMainWindow)
        pMainWindow->setFocus();
}

} // namespace

bool QDevice::isTableCell(int row, int col) const
{
    return table && row >= 0 && col >= 0 && row < table->rowCount() && col < table->columnCount();
}

int QDevice::cellStoredId(int row, int col) const
{
    if (!isTableCell(row, col))
        return -1;
    const QTableWidgetItem *item = table->item(row, col);
    if (!item)
        return -1;
    // An item without a stored id (header or arrow rows) holds no device.
    const QVariant stored = item->data(Qt::UserRole);
    return stored.isValid() ? stored.toInt() : -1;
}

QDevice *QDevice::cellStoredDevice(int row, int col) const
{
    // deviceAt range-checks: a cell item can hold any number (files, other code).
    const int stored = cellStoredId(row, col);
    return stored < 0 ? nullptr : deviceAt(stored);
}

// The table keeps one plain widget per device and arrow cell. Redrawing a
// cell reuses the widget found there (the grid's or an earlier drawing),
// rebuilding only its contents, and leaves a cell alone whose drawing would
// not change: every new index widget makes the view lay out all cell widgets
// again and repaint the whole table, which a move cannot afford on a full
// system. What the cell shows is the same as with a fresh widget.
QWidget *QDevice::reusableCellWidget(int row, int col) const
{
    QWidget *widget = table->indexWidget(table->model()->index(row, col));
    return widget && widget->metaObject() == &QWidget::staticMetaObject ? widget : nullptr;
}

// Starts a fresh drawing in the cell: the reused widget emptied, or a new one.
QWidget *QDevice::beginCellDrawing(int row, int col, const QRect &geometry, const QString &sheet)
{
    QWidget *widget = reusableCellWidget(row, col);
    if (widget) {
        // Hidden at once, deleted by the event loop: a child may be the
        // sender of the signal being handled (a 48 V button). Until then it
        // waits in the viewport, in the same window: taking a widget out of
        // its window walks the window's whole focus chain, every cell widget
        // of the table.
        for (QObject *child : widget->children()) {
            if (auto *childWidget = qobject_cast<QWidget *>(child)) {
                childWidget->hide();
                childWidget->setParent(table->viewport());
                childWidget->deleteLater();
            }
        }
    } else {
        widget = new QWidget;
        widget->setGeometry(geometry);
    }
    if (widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
    return widget;
}

void QDevice::endCellDrawing(int row, int col, QWidget *widget, const QString &key)
{
    widget->setProperty(kDrawingKey, key);
    for (QWidget *child : widget->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!child->testAttribute(Qt::WA_WState_ExplicitShowHide))
            child->show();
    }
    const QModelIndex index = table->model()->index(row, col);
    if (table->indexWidget(index) != widget)
        table->setIndexWidget(index, widget);
}

void QDevice::setCellItem(int row, int col, const QVariant &storedId)
{
    const QTableWidgetItem *current = table->item(row, col);
    if (current && current->data(Qt::UserRole) == storedId
        && current->data(Qt::WhatsThisRole).toString() == QLatin1String("cell"))
        return;
    auto *item = new QTableWidgetItem;
    item->setData(Qt::UserRole, storedId);
    item->setData(Qt::WhatsThisRole, QStringLiteral("cell"));
    table->setItem(row, col, item);
}

namespace {
// While set, cell drawings wait and each waiting cell is drawn once when it
// is cleared (see the header). The cell's item is always set at once: the
// placement logic reads it.
int g_deferCells = 0;
struct PendingCell
{
    QPointer<QDevice> requester;
    int row;
    int col;
};
QVector<PendingCell> g_pendingCells;
QSet<QPair<int, int>> g_pendingCellKeys;
// Path columns off screen whose cells were not drawn (see the header), with
// a device of their table to draw them when they come into view.
QHash<int, QPointer<QDevice>> g_waitingColumns;
} // namespace

void QDevice::deferTableCells(bool defer)
{
    // Nested deferrals draw when the outermost ends.
    g_deferCells = qMax(0, g_deferCells + (defer ? 1 : -1));
    if (g_deferCells > 0)
        return;
    const QVector<PendingCell> pending = std::move(g_pendingCells);
    g_pendingCells.clear();
    g_pendingCellKeys.clear();
    for (const PendingCell &cell : pending) {
        if (cell.requester && !cell.requester->keepWaiting(cell.col))
            cell.requester->drawPendingCell(cell.row, cell.col);
    }
}

bool QDevice::columnInView(int col) const
{
    // Nothing scrolls into view in a table that is not shown.
    if (!table->isVisible())
        return true;
    const int first = table->columnAt(0);
    if (first < 0)
        return true;
    int last = table->columnAt(table->viewport()->width() - 1);
    if (last < 0)
        last = table->columnCount() - 1;
    return col >= first - 1 && col <= last + 1;
}

bool QDevice::keepWaiting(int col) const
{
    if (columnInView(col))
        return false;
    QPointer<QDevice> &painter = g_waitingColumns[col];
    if (!painter)
        painter = const_cast<QDevice *>(this);
    return true;
}

void QDevice::drawWaitingColumn(const QTableWidget *table, int col)
{
    // Not while the cells are being changed: the deferral's end or the
    // recall's signs draw what is in view then.
    if (g_waitingColumns.isEmpty() || g_deferCells > 0 || (pMainWindow && pMainWindow->loading()))
        return;
    const auto waiting = g_waitingColumns.find(col);
    if (waiting == g_waitingColumns.end())
        return;
    const QPointer<QDevice> painter = waiting.value();
    g_waitingColumns.erase(waiting);
    if (!painter || painter->table != table || col >= table->columnCount())
        return;
    const int rows = table->rowCount();
    for (int r = 1; r < rows - 4; r += 2)
        painter->drawPendingCell(r, col);
    painter->updatePand48vSigns(0, col);
}

bool QDevice::holdCellDrawing(int row, int col)
{
    // A waiting column stays so: it is drawn as a whole once in view.
    if (g_waitingColumns.contains(col) && keepWaiting(col))
        return true;
    if (g_deferCells == 0)
        return false;
    if (!g_pendingCellKeys.contains(qMakePair(row, col))) {
        g_pendingCellKeys.insert(qMakePair(row, col));
        g_pendingCells.append({this, row, col});
    }
    return true;
}

// A held cell is drawn from what its item holds now: rows and columns may
// have come and gone meanwhile, and a cell that is no device cell any more
// (or got a fresh one from the grid) is left as it is.
void QDevice::drawPendingCell(int row, int col)
{
    if (!isTableCell(row, col))
        return;
    const QTableWidgetItem *item = table->item(row, col);
    if (!item || item->data(Qt::WhatsThisRole).toString() != QLatin1String("cell"))
        return;
    const QVariant stored = item->data(Qt::UserRole);
    if (!stored.isValid())
        return;
    const int storedId = stored.toInt();
    if (storedId < 0)
        drawEmptyCell(row, col);
    else if (QDevice *occupant = deviceAt(storedId))
        occupant->drawDeviceCell(row, col);
}

void QDevice::setToCell(int row, int column)
{
    if (!isTableCell(row, column))
        return;
    setCellItem(row, column, id);
    if (!holdCellDrawing(row, column))
        drawDeviceCell(row, column);
}

void QDevice::drawDeviceCell(int row, int column)
{
    const Unit *unit = parentUnit();
    const UnitColorSet colours = unit ? unit->color() : UnitColorSet();
    QString sheet;
    if (isBypass()) {
        sheet = QString::fromLatin1(kBypassedCellStyle)
                    .arg(withValueDividedBy(colours[0], 2.2).name(),
                         withValueDividedBy(colours[5], 1.5).name());
    } else {
        sheet = QString::fromLatin1(kCellStyle)
                    .arg(colours[0].name(), colours[1].name(), colours[5].name());
    }
    const QString rackText = displayIdString();
    const QString shown = displayName();
    const QString key = QStringLiteral("device|%1|%2|%3|%4|%5|%6")
                            .arg(id)
                            .arg(sheet, rackText, shown, colours[2].name(), colours[3].name());
    const QWidget *drawn = reusableCellWidget(row, column);
    if (drawn && drawn->property(kDrawingKey).toString() == key)
        return;

    QWidget *cell = beginCellDrawing(row, column, QRect(0, 0, S(77), S(22)), sheet);
    FontContainer *fonts = FontContainer::Instance();
    auto *rack = new QLabel(cell);
    rack->setTextFormat(Qt::PlainText);
    rack->setText(rackText);
    rack->setFont(fonts->fonts[13]);
    rack->setStyleSheet(QString::fromLatin1(kLabelStyle).arg(colours[3].name()));
    rack->setGeometry(S(3), 0, S(14), S(18));
    rack->setAlignment(Qt::AlignCenter);

    // Gear names come from users and files: ElidedLabel shows plain text.
    auto *nameLabel = new ElidedLabel(shown, cell);
    nameLabel->setCenterEnabled(true);
    nameLabel->setFont(fonts->fonts[14]);
    nameLabel->setStyleSheet(QString::fromLatin1(kLabelStyle).arg(colours[2].name()));
    if (rackText.isEmpty())
        nameLabel->setGeometry(S(10), 0, S(64), S(18));
    else
        nameLabel->setGeometry(S(20), 0, S(54), S(18));
    nameLabel->setAlignment(Qt::AlignCenter);
    nameLabel->raise();
    // In a family wider than the DIN face the name follows the rule for
    // names before it elides.
    setOwnerFittedFont(nameLabel, fonts->fonts[14],
                       fontForName(fonts->fonts[14], shown, nameLabel->width()));
    // A name about as wide as its label reads better from the left edge.
    const int nameWidth = QFontMetrics(nameLabel->font()).horizontalAdvance(shown);
    if (qAbs(nameWidth - nameLabel->width()) < 20)
        nameLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    endCellDrawing(row, column, cell, key);
}

void QDevice::clearCell(int row, int column)
{
    if (!isTableCell(row, column))
        return;
    setCellItem(row, column, -1);
    if (!holdCellDrawing(row, column))
        drawEmptyCell(row, column);
}

void QDevice::drawEmptyCell(int row, int column)
{
    const QString key = QStringLiteral("empty");
    const QModelIndex index = table->model()->index(row, column);
    // A cell without a widget already shows the empty look: the table paints it.
    if (!table->indexWidget(index))
        return;
    const QWidget *drawn = reusableCellWidget(row, column);
    if (drawn && drawn->property(kDrawingKey).toString() == key)
        return;
    QWidget *empty =
        beginCellDrawing(row, column, QRect(0, 0, S(77), S(18)), QString::fromLatin1(kEmptyCellStyle));
    endCellDrawing(row, column, empty, key);
}

QWidget *QDevice::makeBlankCell(bool arrowCell)
{
    auto *cell = new QWidget;
    if (!arrowCell) {
        cell->setObjectName(QStringLiteral("deviceCell"));
        cell->setGeometry(0, 0, S(77), S(18));
        cell->setStyleSheet(QString::fromLatin1(kEmptyCellStyle));
        cell->setProperty(kDrawingKey, QStringLiteral("empty"));
        return cell;
    }
    // As setPsign draws an unlit arrow below a rack space other than the first.
    cell->setObjectName(QStringLiteral("arrowCell"));
    cell->setGeometry(0, 0, S(77), S(30));
    cell->setStyleSheet(QString::fromLatin1(kArrowCellStyle));
    auto *arrow = new QWidget(cell);
    arrow->setStyleSheet(QString::fromLatin1(kArrowOffStyle));
    arrow->setGeometry(S(28), 0, S(22), S(16));
    cell->setProperty(kDrawingKey, QStringLiteral("arrow|0"));
    return cell;
}

namespace {
// The key of an arrow cell under the first rack space: the arrow and the
// 48 V button as set48vSign makes it for the path's first device.
QString firstArrowCellKey(bool on, int firstId, bool allowed, bool chainOn)
{
    const bool autoHide = pMainWindow && pMainWindow->shouldAutoHide48v();
    return QStringLiteral("arrow|%1|48v|%2|%3|%4|%5|%6")
        .arg(on ? 1 : 0)
        .arg(firstId)
        .arg(allowed ? 1 : 0)
        .arg(chainOn ? 1 : 0)
        .arg(IS_MASTER_48V_ON ? 1 : 0)
        .arg(autoHide ? 1 : 0);
}
} // namespace

void QDevice::markEmptyPathArrowCell(QWidget *cell, bool chainOn)
{
    cell->setProperty(kDrawingKey, firstArrowCellKey(false, -1, false, chainOn));
}

// What an arrow cell shows: the arrow, and under the first rack space the
// path's 48 V button as set48vSign makes it.
QString QDevice::arrowCellKey(int row, int col, bool on) const
{
    if (row != 1)
        return QStringLiteral("arrow|%1").arg(on ? 1 : 0);
    const QDevice *first = cellStoredDevice(1, col);
    const int path = col / 2;
    const bool chainOn = chain48vOn && path < chain48vOn->size() && chain48vOn->at(path);
    return firstArrowCellKey(on, first ? first->id : -1, first && first->allow48v, chainOn);
}

// The one rule of a path's 48 V: it may be on only while the path's first
// rack space holds a device that takes 48 V and the master 48 V is on. The
// button is drawn by it, and the hardware setup's SAVE and a recall keep it.
bool QDevice::path48vAllowed(int path) const
{
    const QDevice *first = path >= 0 ? cellStoredDevice(1, 2 * path) : nullptr;
    return first && first->allow48v && IS_MASTER_48V_ON;
}

// On as the path's chain, enabled when a device is placed and the 48 V master
// is on, and hidden, unless the buttons show automatically, while the path's
// 48 V may not be on.
void QDevice::set48vButtonState(Button48v *button, bool occupied, bool allowed, bool chainOn)
{
    const bool autoHide = pMainWindow && pMainWindow->shouldAutoHide48v();
    button->setOn(chainOn);
    button->setEnabled(occupied && IS_MASTER_48V_ON);
    button->setHidden(!autoHide && !allowed);
}

void QDevice::apply48vButtonState(Button48v *button, int col) const
{
    const int path = col / 2;
    const bool chainOn = chain48vOn && path < chain48vOn->size() && chain48vOn->at(path);
    set48vButtonState(button, cellStoredDevice(1, col) != nullptr, path48vAllowed(path), chainOn);
}

// Brings the 48 V button of a drawn arrow cell back to what set48vSign would
// make now (other code switches, enables and shows these buttons, as the 48 V
// master does for every path), in place: the cell's key says its button is
// connected for the path's present first device. False when the cell has no
// such button; it is then drawn again.
bool QDevice::restore48vButton(QWidget *cell, int col) const
{
    auto *button = cell->findChild<Button48v *>(QString(), Qt::FindDirectChildrenOnly);
    const int path = col / 2;
    if (!button || !chain48vButtons || path >= chain48vButtons->size()
        || chain48vButtons->at(path) != button)
        return false;
    // As a new button, which is connected only after its state is set.
    const QSignalBlocker quiet(button);
    apply48vButtonState(button, col);
    return true;
}

void QDevice::setPsign(int row, int col, bool on)
{
    if (pMainWindow && pMainWindow->loading())
        return;
    if (row < 0 || !isTableCell(row + 1, col))
        return;
    // The first rack space's arrow cell holds the path's 48 V button, whose
    // state reaches the unit: it never waits.
    if (row != 1 && g_waitingColumns.contains(col) && keepWaiting(col))
        return;
    const QString key = arrowCellKey(row, col, on);
    QWidget *drawn = reusableCellWidget(row + 1, col);
    if (drawn && drawn->property(kDrawingKey).toString() == key
        && (row != 1 || restore48vButton(drawn, col)))
        return;

    const QTableWidgetItem *current = table->item(row + 1, col);
    if (!current || current->flags() != Qt::NoItemFlags || !current->text().isEmpty()
        || current->data(Qt::UserRole).isValid()) {
        auto *item = new QTableWidgetItem(QString());
        item->setFlags(Qt::NoItemFlags);
        table->setItem(row + 1, col, item);
    }
    // An unlit arrow in a cell without a widget is what the table paints; the
    // cell of a path without a device in its first rack space is made, from
    // the path's state, by the table's cell maker with the path's other cells.
    const auto *grid = qobject_cast<const TableWidget *>(table);
    if (!table->indexWidget(table->model()->index(row + 1, col))
        && (key == QLatin1String("arrow|0")
            || (row == 1 && grid && grid->hasCellMaker() && !cellStoredDevice(1, col))))
        return;
    QWidget *cell = beginCellDrawing(row + 1, col, QRect(0, 0, S(77), S(30)),
                                     QString::fromLatin1(kArrowCellStyle));
    auto *arrow = new QWidget(cell);
    arrow->setStyleSheet(QString::fromLatin1(on ? kArrowOnStyle : kArrowOffStyle));
    arrow->setGeometry(S(28), 0, S(22), S(16));
    set48vSign(row, col, cell);
    endCellDrawing(row + 1, col, cell, key);
}

void QDevice::updatePand48vSigns(int row, int col)
{
    if (!table || row == -1 || col < 0 || col >= table->columnCount())
        return;
    const int rows = table->rowCount();
    if (rows < 6)
        return;
    int first = 0;
    int last = 0;
    for (int r = 1; r < rows - 4; r += 2) {
        if (cellStoredId(r, col) != -1) {
            if (first == 0)
                first = r;
            last = r;
        }
    }
    // Lit from the path's first device down to the one above its last,
    // empty rack spaces in between included. Each arrow is drawn once, in
    // its final state.
    for (int r = 1; r < rows - 4; r += 2)
        setPsign(r, col, first != 0 && r >= first && r < last);
}

void QDevice::updateAllPand48vSigns()
{
    if (!table)
        return;
    // A column off screen waits, all but its 48 V cell (see setPsign).
    for (int c = 0; c < table->columnCount(); c += 2) {
        keepWaiting(c);
        updatePand48vSigns(0, c);
    }
}

void QDevice::set48vSign(int row, int col, QWidget *parent)
{
    if (row != 1 || col < 0)
        return;
    QDevice *first = cellStoredDevice(1, col);
    const bool allowed = first && first->allow48v;
    const int path = col / 2;

    auto *button = new Button48v(parent);
    button->setFont(FontContainer::Instance()->fonts[12]);
    apply48vButtonState(button, col);
    button->setGeometry(S(54), static_cast<int>(-1 * scaleFactor), S(25), S(13));
    if (chain48vButtons && path < chain48vButtons->size())
        (*chain48vButtons)[path] = button;

    if (first) {
        connect(button, &QPushButton::clicked, first,
                [first, button, allowed, col] { first->on48vButtonClicked(button, allowed, col); });
        connect(button, &Button48v::stateChanged, first, [first, allowed, col](bool on) {
            first->on48vButtonStateChanged(on, allowed, col);
        });
    }
}

void QDevice::on48vButtonClicked(Button48v *button, bool allowed, int col)
{
    // The prompts run their own event loop, in which the arrow cell can be
    // drawn anew: the button is then replaced (and deleted later), and the
    // answer goes nowhere. A replaced button may stand for another device.
    QPointer<Button48v> guard(button);
    const auto stillShown = [this, &guard, col] {
        return guard && col >= 0 && chain48vButtons && col / 2 < chain48vButtons->size()
               && chain48vButtons->at(col / 2) == guard;
    };
    if (!guard)
        return;
    QWidget *window = pMainWindow;
    if (!allowed && !guard->isOn()) {
        const QDevice *in = inputDevice();
        if (isOutput() && in && !in->ioLocked) {
            PromptDialog prompt(tr("48V ERROR"), tr("YOU CANNOT ENABLE 48V PHANTOM POWER ON AN OUTPUT."),
                                tr("CLOSE"), QStringLiteral(""), window);
            prompt.exec();
            focusMainWindow();
            if (stillShown())
                guard->setOn(false);
        } else {
            PromptDialog prompt(
                tr("48V PHANTOM POWER DISABLED FOR THIS PATH"),
                tr("YOU ARE TRYING TO ENABLE 48V PHANTOM POWER ON A PATH THAT HAS\nBEEN DENIED ACCESS "
                   "BY THE USER. IF YOU BELIEVE THIS IS INCORRECT\nPLEASE OPEN THE HARDWARE SETUP MENU "
                   "TO CHANGE PERMISSIONS."),
                tr("SETUP"), tr("CANCEL"), window);
            const int result = prompt.exec();
            focusMainWindow();
            if (result == 1) {
                if (stillShown())
                    guard->setOn(false);
                emit setupRequired();
            }
        }
        return;
    }
    if (!allowed) {
        guard->setOn(false);
        return;
    }
    const bool on = !guard->isOn();
    if (on && guard->isEnabled()) {
        PromptDialog prompt(tr("48V PHANTOM POWER WARNING"),
                            tr("YOU ARE ABOUT TO ENABLE 48V PHANTOM POWER\nARE YOU SURE YOU WANT TO PROCEED?"),
                            tr("PROCEED"), tr("CANCEL"), window);
        const int result = prompt.exec();
        focusMainWindow();
        if (result != 1 || !stillShown())
            return;
    }
    guard->setOn(on);
}

// The unit works out the channel (the rear input or its front jack) from
// the input and the side whose front switch engages it.
void QDevice::switch48vOffOnUnit()
{
    if (Unit *unit = parentUnit())
        unit->device48vChangeHandler(displayId(), false, isOutput());
}

void QDevice::on48vButtonStateChanged(bool on, bool allowed, int col)
{
    if (on && !allowed)
        return;
    if (on) {
        if (Unit *unit = parentUnit())
            unit->device48vChangeHandler(displayId(), true, isOutput());
    } else {
        switch48vOffOnUnit();
    }
    if (chain48vOn && col >= 0 && col / 2 < chain48vOn->size())
        (*chain48vOn)[col / 2] = on;
}

QPixmap QDevice::preRender()
{
    QWidget *source = nullptr;
    QSize size;
    if (used && isTableCell(m_row, m_col)) {
        source = table->indexWidget(table->model()->index(m_row, m_col));
        if (source)
            size = source->size();
    } else if (hardwareList && id < hardwareList->count()) {
        redrawHardwareList(true);
        source = ensureHardwareListEntryWidget();
        // The size of a cell widget at (1, 0), which that cell may not have.
        const QWidget *reference =
            isTableCell(1, 0) ? table->indexWidget(table->model()->index(1, 0)) : nullptr;
        const auto *grid = qobject_cast<const TableWidget *>(table);
        if (reference)
            size = reference->size();
        else if (grid && isTableCell(1, 0))
            size = grid->cellWidgetGeometry(1, 0).size();
        if (size.isEmpty())
            size = QSize(S(77), S(22));
    }
    if (!source || size.isEmpty())
        return QPixmap();

    QPixmap picture(size);
    picture.fill(Qt::transparent);
    source->render(&picture, QPoint(), QRegion(QRect(QPoint(), size)),
                   QWidget::DrawWindowBackground | QWidget::DrawChildren);

    // Rounded corners of radius 3 around the whole picture.
    QPixmap result(size);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), 3, 3);
    painter.fillPath(outline, QBrush(picture));
    return result;
}

// The pass partner a drag picture shows below a pass device: the other side
// of the position on the next unit (send) or the previous one (return).
QDevice *QDevice::drawnPassPartner() const
{
    QDevice *partner = nullptr;
    if (isDeviceSendPass())
        partner = deviceAt((id ^ 1) + devicesPerUnit());
    else if (isDeviceReturnPass())
        partner = deviceAt((id ^ 1) - devicesPerUnit());
    return partner && partner->positionExists() ? partner : nullptr;
}

QPixmap QDevice::renderForDragDrop(int &hotX, int &hotY)
{
    const QVector<QDevice *> members =
        moveTogether && !shiftHeldNow() ? groupMembers() : QVector<QDevice *>{this};
    QDevice *top = members.first();
    const int k = members.size() - 1;
    int rows = 1;
    for (const QDevice *member : members) {
        if (member->drawnPassPartner())
            rows = 2;
    }

    const QPixmap first = top->preRender();
    const int W = first.width();
    const int H = first.height();
    const int gap = static_cast<int>(16 * scaleFactor);
    QPixmap result(W * (k + 1) + static_cast<int>(scaleFactor * 14 * k), H * rows + gap * (rows - 1));
    result.fill(Qt::transparent);
    {
        QPainter painter(&result);
        for (int i = 0; i < members.size(); ++i) {
            const QPixmap picture = i == 0 ? first : members.at(i)->preRender();
            const int x = static_cast<int>(scaleFactor * 14 * i) + i * picture.width();
            painter.drawPixmap(x, 0, picture);
            if (QDevice *partner = members.at(i)->drawnPassPartner()) {
                const QPixmap below = partner->preRender();
                painter.drawPixmap(x, gap * (rows - 1) + below.height(), below);
            }
        }
    }
    const int j = (id - top->id) / 2;
    hotX = static_cast<int>(j * 14 * scaleFactor + W / 3 + j * W);
    hotY = H / 2;
    return result;
}

bool QDevice::frontEngagedPosition() const
{
    // A switch that is on engages only the front jacks; every other
    // position's lock follows the unit setup as ever.
    const auto engaged = [](const QDevice *side) {
        return side && side->isFrontDeviceCandidate() && side->isFrontIOactivated();
    };
    return engaged(inputDevice()) || engaged(outputDevice());
}

bool QDevice::fixedPassPosition() const
{
    Unit *unit = parentUnit();
    const auto fixedPassSide = [unit](const QDevice *side) {
        return side && side->isPassDevice() && unit
               && unit->sendDeviceFirst(side->isInput()) != -2;
    };
    // A pass of one side fixes the whole position. A pass input is a cable
    // from the neighbouring unit, also beside an engaged front jack.
    return fixedPassSide(inputDevice()) || fixedPassSide(outputDevice());
}

bool QDevice::settleLock()
{
    QDevice *in = inputDevice();
    QDevice *out = outputDevice();
    if (!in || !out || (isOutput() && !isDeviceSendPass()))
        return false;
    if (fixedPassPosition()) {
        // At a pass position the output stands for the position: redrawn
        // from its other side, the input must not take the lock back. The
        // lock moves only while the input still holds it, so that a second
        // redraw does not copy the cleared flag back.
        if (in->ioLocked) {
            out->holdLock(true);
            in->holdLock(false);
        }
    } else if (!frontEngagedPosition()) {
        in->holdLock(out->ioLocked);
    }
    return true;
}

void QDevice::takeLockAsPlaced()
{
    QDevice *in = inputDevice();
    QDevice *out = outputDevice();
    if (!in || !out || m_row < 0)
        return;
    if (isOutput()) {
        // An output in the file's table was gear of its own when it was
        // saved: its input, which the file leaves out, did not hold the
        // lock then.
        if (in->m_row < 0)
            in->holdLock(false);
        return;
    }
    // Where the output is placed, its own stored lock holds; at a pass or
    // an engaged front jack the input's flag is not the position's lock.
    if (out->m_row >= 0 || fixedPassPosition() || frontEngagedPosition())
        return;
    out->holdLock(ioLocked);
}

void QDevice::redraw(bool withList)
{
    if (settleLock()) {
        QDevice *in = inputDevice();
        QDevice *out = outputDevice();
        // Locked, the input stands for both sides: an output placed on its
        // own leaves the table, alone (its linked group stays), whatever
        // gave the input the lock (a front switch, units swapped, another
        // model, an import). Kept, it would be a second destination for the
        // unit output beside the input.
        if (in->ioLocked)
            out->takeOutIfBarred();
        // A placed input stops or starts receiving signal with the lock; the
        // next routing computation sends the difference.
        in->updateRoutingDestination();
    }
    if (withList)
        redrawHardwareList(false);
    setToCell(m_row, m_col);
}

void QDevice::redrawInTable()
{
    setToCell(m_row, m_col);
}

void QDevice::redrawPairedInTable()
{
    if (!linkedUp && !linkedDown)
        return;
    for (QDevice *member : groupMembers()) {
        if (member != this)
            member->setToCell(member->m_row, member->m_col);
    }
}
