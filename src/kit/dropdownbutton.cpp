#include "kit/dropdownbutton.h"

#include <QDebug>
#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QListWidget>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

#include "kit/focusmark.h"
#include "kit/fontcontainer.h"
#include "kit/scaledsize.h"

namespace {
const QColor kDefaultColour(0xf9, 0xf9, 0xf9);
constexpr int kMaxVisibleRows = 14;

const char kScrollBarStyle[] =
    "QScrollBar:vertical{border: none;width: 6px; background-color:  rgba(72,72,72,218);"
    "border-radius: 3px;}"
    "QScrollBar::handle:vertical{border:none; background: rgba(52,52,52,255); "
    "border-radius: 3px;min-height: 6;}"
    "QScrollBar::add-line:vertical{border:none;background:none;height: 0px;"
    "subcontrol-position:bottom;subcontrol-origin:margin;}"
    "QScrollBar::sub-line:vertical{border:none;background:none;height: 0px;"
    "subcontrol-position:top;subcontrol-origin:margin;}";
// Stems on whole pixels: at the list's 10 px the narrow DIN letters that
// start most names (U, H, I) otherwise blur into grey blocks as wide as
// the letter wherever they start on a whole pixel, as left-aligned text does.
QFont snappedToPixels(QFont font)
{
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}
} // namespace

dropDownButton::dropDownButton(QWidget *parent)
    : QPushButton(parent),
      selectedColour(kDefaultColour),
      arrowButton(new QPushButton(this)),
      popup(new QDialog(parent)),
      listWidget(new QListWidget(popup)),
      selection(QString(), 0)
{
    // Lets the choice travel through queued connections and signal spies.
    qRegisterMetaType<Item>("QPair<QString,qint64>");

    arrowButton->setStyleSheet(QStringLiteral(
        "border-image: url(:/images/drop-down-arrow-dark.png); background: rgba(0,0,0,0); "
        "border-radius: 0px;"));
    // The arrow opens the list like a click on the button itself.
    connect(arrowButton, &QPushButton::clicked, this, &QPushButton::clicked);

    popup->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    popup->hide();

    connect(this, &QPushButton::clicked, this, &dropDownButton::openList);
    // A click chooses a row like an activation does; where the style already
    // activates on a single click, forwarding it would choose the row twice.
    connect(listWidget, &QListWidget::clicked, this, [this](const QModelIndex &index) {
        if (!listWidget->style()->styleHint(QStyle::SH_ItemView_ActivateItemOnSingleClick,
                                            nullptr, listWidget))
            emit listWidget->activated(index);
    });
    connect(listWidget, &QListWidget::activated, this,
            [this](const QModelIndex &index) { chooseRow(index.row()); });
}

dropDownButton::~dropDownButton()
{
    delete popup;
}

void dropDownButton::resizeEvent(QResizeEvent *event)
{
    QPushButton::resizeEvent(event);
    // No focus frame of the style's: it fills it inside the padding, its edge
    // right at the first letter, which then looked cut off; paintEvent draws
    // one around the whole button.
    setStyleSheet(QStringLiteral("border-radius: %1px; background: rgba(25,26,28,237); color: "
                                 "%2;Text-align:left; padding-left: 5px; outline: none")
                      .arg(scaledSize(5))
                      .arg(selectedColour.name()));

    const int side = scaledSize(25);
    arrowButton->setGeometry(width() - static_cast<int>(37.5 * scaleFactor),
                             height() / 2 - side / 2, side, side);

    FontContainer *fonts = FontContainer::Instance();
    popup->setFont(fonts->fonts[18]);
    listWidget->setFont(fonts->fonts[17]);
    const int fh = QFontMetrics(fonts->fonts[17]).height();

    popup->setStyleSheet(
        QStringLiteral("QDialog{border-radius: %1px; background-color: rgba(25,26,28,237);}")
            .arg(height() / 2));
    popup->setGeometry(0, 0, width(), (qMin(listWidget->count(), kMaxVisibleRows) + 1) * fh);
    listWidget->setGeometry(fh / 2, fh / 2, popup->width() - fh, popup->height() - fh);
    listWidget->setStyleSheet(QStringLiteral(
        "background-color: rgba(0,255,0,0);QListWidget::item::selected{background: rgba(0,0,0,0);}"));
    listWidget->verticalScrollBar()->setStyleSheet(QString::fromLatin1(kScrollBarStyle));
}

void dropDownButton::changeEvent(QEvent *event)
{
    QPushButton::changeEvent(event);
    // The button's own text, left-aligned as the rows are, draws as they do.
    if (event->type() == QEvent::FontChange
        && font().hintingPreference() != QFont::PreferFullHinting)
        setFont(snappedToPixels(font()));
}

void dropDownButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    paintFocusMark(this);
}

void dropDownButton::fillList(QList<Item> newItems)
{
    QList<QColor> plain;
    for (int i = 0; i < newItems.size(); ++i)
        plain.append(kDefaultColour);
    fillList(newItems, plain);
}

void dropDownButton::fillList(QList<Item> newItems, QList<QColor> newColours)
{
    listWidget->clear();
    items.clear();
    colours.clear();

    const QFont font = snappedToPixels(FontContainer::Instance()->fonts[18]);
    const auto addRow = [&](const QString &text, const QColor &colour) {
        auto *row = new QListWidgetItem(text, listWidget);
        row->setForeground(colour);
        row->setFont(font);
    };

    items.append(Item(defaultText, -1));
    colours.append(kDefaultColour);
    addRow(defaultText, kDefaultColour);

    // One colour per row, whatever length the caller's colour list has.
    while (newColours.size() < newItems.size())
        newColours.append(kDefaultColour);
    for (int i = 0; i < newItems.size(); ++i) {
        items.append(newItems.at(i));
        colours.append(newColours.at(i));
        addRow(newItems.at(i).first, newColours.at(i));
    }
}

void dropDownButton::setDefaultText(const QString &text)
{
    defaultText = text;
}

void dropDownButton::selectItem(qint64 value)
{
    setText(defaultText);
    for (const Item &item : qAsConst(items)) {
        if (item.second == value) {
            qDebug() << "dropDownButton: select" << item.first << item.second << "for" << value;
            setText(item.first);
            selection = item;
        }
    }
}

void dropDownButton::openList()
{
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    const int bottom = mapToGlobal(QPoint(0, height())).y();
    int y = bottom;
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        if (bottom + popup->height() > available.y() + available.height())
            y = topLeft.y() - popup->height();
    }
    popup->move(topLeft.x(), y);
    popup->show();
    popup->raise();
}

void dropDownButton::chooseRow(int row)
{
    if (row < 0 || row >= items.size())
        return;
    popup->hide();
    setText(listWidget->item(row)->text());
    selection = items.at(row);
    selectedColour = colours.at(row);
    emit selectedItem(items.at(row));
    listWidget->setCurrentRow(row, QItemSelectionModel::NoUpdate);
}
