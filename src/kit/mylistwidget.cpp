#include "kit/mylistwidget.h"

#include "kit/fittedfont.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QIcon>
#include <QSettings>
#include <QStyledItemDelegate>
#include <QToolTip>

namespace {
// The default routing's name; empty or missing means none.
const QString kDefaultKey = QStringLiteral("Globals/DefaultRouting");

QString storedDefault()
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                       QStringLiteral("Tarsel Audio"), QStringLiteral("TarselOrbik"));
    return settings.value(kDefaultKey, QString()).toString();
}

void storeDefault(const QString &name)
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                       QStringLiteral("Tarsel Audio"), QStringLiteral("TarselOrbik"));
    settings.setValue(kDefaultKey, name);
}

// The font a row was given, and the font the fit gave it in its place: a
// row's font that is still the fitted one is not a new design to fit from.
constexpr int kDesignFontRole = Qt::UserRole + 100;
constexpr int kFittedFontRole = Qt::UserRole + 101;

// Rows no wider than the list's view: a name too long for it elides
// instead of widening every row past the view (and centring out of sight).
class RowDelegate : public QStyledItemDelegate
{
public:
    explicit RowDelegate(QAbstractItemView *view) : QStyledItemDelegate(view), view(view) {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setWidth(qMin(size.width(), view->viewport()->width()));
        return size;
    }

private:
    QAbstractItemView *view;
};
} // namespace

MyListWidget::MyListWidget(QWidget *parent) : QListWidget(parent)
{
    setItemDelegate(new RowDelegate(this));
    connect(model(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int first, int last) {
                for (int row = first; row <= last; ++row)
                    fitName(item(row));
            });
    connect(model(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
                    fitName(item(row));
            });
}

void MyListWidget::addCheckToItem(QListWidgetItem *item)
{
    if (!item)
        return;
    item->setIcon(QIcon(QStringLiteral(":/images/check_mark.png")));
    item->setToolTip(QStringLiteral("Default routing"));
    // Half a text line high, whatever the item's font.
    const int h = QFontMetrics(item->font()).height();
    setIconSize(QSize(h / 2, h / 2));
    // The mark takes room from every marked row's text.
    fitNames();

    const QString name = storedDefault();
    for (int i = 0; i < count(); ++i) {
        QListWidgetItem *row = this->item(i);
        if (row != item && row->text() == name)
            removeCheckFromItem(row);
    }
}

void MyListWidget::removeCheckFromItem(QListWidgetItem *item)
{
    if (!item)
        return;
    item->setIcon(QIcon());
    item->setToolTip(QString());
}

void MyListWidget::setDefault(QListWidgetItem *item)
{
    if (!item)
        return;
    if (item->text() == storedDefault()) {
        removeCheckFromItem(item);
        storeDefault(QString());
    } else {
        addCheckToItem(item);
        storeDefault(item->text());
    }
}

void MyListWidget::mousePressEvent(QMouseEvent *event)
{
    QListWidget::mousePressEvent(event);
}

void MyListWidget::changeEvent(QEvent *event)
{
    QListWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitNames();
}

bool MyListWidget::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        const bool handled = QListWidget::viewportEvent(event);
        fitNames();
        return handled;
    }
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        QListWidgetItem *row = itemAt(help->pos());
        if (row && elides(row)) {
            // The whole name, above the mark's own tip where the row has it.
            QString tip = row->text();
            if (!row->toolTip().isEmpty())
                tip += QLatin1Char('\n') + row->toolTip();
            QToolTip::showText(help->globalPos(), tip, viewport(), visualItemRect(row));
            return true;
        }
    }
    return QListWidget::viewportEvent(event);
}

int MyListWidget::textRoom(const QListWidgetItem *item) const
{
    // As the style lays out a row as wide as the view: the mark with a
    // margin each side, then the text between margins of its own.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    int room = viewport()->width() - 2 * margin;
    if (!item->icon().isNull())
        room -= item->icon().actualSize(iconSize()).width() + 2 * margin;
    return room;
}

bool MyListWidget::elides(const QListWidgetItem *item) const
{
    return QFontMetrics(item->font().resolve(font())).horizontalAdvance(item->text())
           > textRoom(item);
}

void MyListWidget::fitNames()
{
    for (int row = 0; row < count(); ++row)
        fitName(item(row));
}

void MyListWidget::fitName(QListWidgetItem *item)
{
    if (!item || fitting || viewport()->width() <= 0)
        return;
    const QVariant own = item->data(Qt::FontRole);
    const QVariant fitted = item->data(kFittedFontRole);
    const QVariant design = fitted.isValid() && own == fitted ? item->data(kDesignFontRole) : own;
    const QFont given = design.isValid() ? design.value<QFont>().resolve(font()) : font();
    const QFont name = fontForName(given, item->text(), textRoom(item));
    fitting = true;
    if (name == given) {
        item->setData(Qt::FontRole, design);
        item->setData(kFittedFontRole, QVariant());
    } else {
        item->setData(kDesignFontRole, design);
        item->setData(Qt::FontRole, name);
        item->setData(kFittedFontRole, item->data(Qt::FontRole));
    }
    fitting = false;
}
