/*
 * Builds the cell menu's content as a widget action: a container with a rounded background, an
 * arrow at its left and a column of buttons, each of whose clicks sets one flag and emits
 * activated(). HARDWARE instead opens a second, modal menu listing the visible devices, and the
 * selected row maps back through its stored id to the device that becomes the outcome. Sizes are
 * laid out once in the constructor and reported by size().
 */
#include "kit/menuwidget.h"

#include <QDebug>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "kit/fontcontainer.h"
#include "kit/popupshape.h"
#include "kit/scaledsize.h"
#include "model/devicelist.h"
#include "model/qdevice.h"

namespace {
// %1 is the scroll bar's width and %2 its corner radius; the add-line and sub-line rules have zero
// height, so the bar has no arrow buttons.
const char kPickerStyle[] =
    "QMenu#menuWidget { padding: 0px; background: transparent; } "
    "QScrollBar:vertical{border: none;width: %1px; background: rgba(68,68,68,255);"
    "border-radius: %2px; }"
    "QScrollBar::handle:vertical{border: none;background: rgba(157,157,157,255);"
    "border-radius: %2px;}"
    "QScrollBar::add-line:vertical{border:none;background:none;height: 0px;"
    "subcontrol-position:bottom;subcontrol-origin:margin;}"
    "QScrollBar::sub-line:vertical{border:none;background:none;height: 0px;"
    "subcontrol-position:top;subcontrol-origin:margin;}";

QString buttonStyle()
{
    // Font size and corner radius follow scaleFactor, read each time this is called: at scale 1.5
    // the text is 13.5 pt and the radius 6 px.
    return QStringLiteral("font-size:") + QString::number(9 * scaleFactor)
           + QStringLiteral("pt;color: rgb(220,220,220,255);border-radius:")
           + QString::number(4 * scaleFactor)
           + QStringLiteral("px;background-color: rgba(33,33,34,225);padding: 4; "
                            "padding-left: 15; padding-right: 15;min-height: 15;margin: 0px;");
}

QPushButton *makeButton(const QString &text)
{
    auto *button = new QPushButton(text);
    // Instance() refills the table first, so the font matches the scale current when the menu is
    // built.
    button->setFont(FontContainer::Instance()->fonts[7]);
    return button;
}
} // namespace

MenuWidget::MenuWidget(bool bypassed, bool occupied, DeviceList *devices, QWidget *parent)
    : QWidgetAction(parent), devices(devices)
{
    // Built without a parent; setDefaultWidget below hands it to this action.
    auto *container = new QWidget;
    container->setMaximumHeight(500);
    container->setStyleSheet(QStringLiteral("padding:0px;"));
    auto *background = new QWidget(container);
    background->setStyleSheet(QStringLiteral(
        "padding: 0px; background-color: rgba(65,65,66,229); border-radius: 6px;"));
    auto *arrow = new QWidget(container);
    arrow->setStyleSheet(
        QStringLiteral("border-image: url(:/images/Arrow.png) 0 0 0 0 stretch stretch;"));

    removeButton = makeButton(tr("REMOVE"));
    bypassButton = makeButton(bypassed ? tr("UNBYPASS") : tr("BYPASS"));
    hardwareButton = makeButton(tr("HARDWARE"));
    // The picture sits over the button's right end; the button's style must
    // not pad or fill it.
    auto *picture = new QLabel(hardwareButton);
    picture->setStyleSheet(QStringLiteral(
        "background: transparent; border: none; padding: 0px; margin: 0px; min-height: 0px;"));
    picture->setAlignment(Qt::AlignCenter);
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto *layout = new QVBoxLayout;
    // Counts the rows the background must cover: 1 for an empty cell, 3 for an occupied one.
    int buttonCount = 1;
    if (occupied) {
        layout->addWidget(bypassButton);
        layout->addWidget(removeButton);
        buttonCount = 3;
    } else {
        // Never shown; the container frees them.
        for (QPushButton *unused : {bypassButton, removeButton}) {
            // Reparented so they are freed with the container even though no layout holds them;
            // their connections stay, but hidden they cannot be clicked.
            unused->setParent(container);
            unused->hide();
        }
    }
    layout->addWidget(hardwareButton);
    layout->setContentsMargins(25, 5, 10, 5);
    layout->setSpacing(10);
    container->setLayout(layout);
    setDefaultWidget(container);
    container->setAutoFillBackground(false);

    const QString style = buttonStyle();
    // Styled before anything is measured, since the sheet's padding and minimum height change the
    // size hints read below.
    for (QPushButton *button : {removeButton, bypassButton, hardwareButton})
        button->setStyleSheet(style);

    connect(removeButton, &QPushButton::clicked, this, &MenuWidget::Remove);
    connect(bypassButton, &QPushButton::clicked, this, &MenuWidget::Bypass);
    connect(hardwareButton, &QPushButton::clicked, this, &MenuWidget::Hardware);

    const int bh = hardwareButton->sizeHint().height();
    widgetSize = layout->totalSizeHint();
    // The background starts where the 19 px arrow ends and is sized from the row count: with a 25
    // px button and three rows it is 105 px high, and the arrow's top is at 105 / 2 - 10 = 42.
    background->setGeometry(19, 0, widgetSize.width() - 10, buttonCount * (bh + 10));
    widgetSize.setHeight(background->height());
    arrow->setGeometry(0, widgetSize.height() / 2 - 10, 19, 19);

    const int pictureWidth = scaledSize(9);
    picture->setPixmap(QPixmap(QStringLiteral(":/images/HARDWARE Arrow.png"))
                           .scaledToWidth(pictureWidth, Qt::SmoothTransformation));
    // In the HARDWARE button's own coordinates, but measured from the content's preferred width:
    // at width 150 with a 9 px picture, x is 116.
    picture->setGeometry(widgetSize.width() - pictureWidth - 25, 0, pictureWidth, bh);
    picture->raise();
    // At its preferred width the content would cut off the background's right
    // end and leave the picture past the HARDWARE button's end; 10 more pixels
    // let the cell menu show both.
    container->setMinimumWidth(widgetSize.width() + 10);
}

// Returns the size fixed in the constructor and logs the button height on each call.
QSize MenuWidget::size() const
{
    qDebug() << "MenuWidget: HARDWARE button height" << hardwareButton->sizeHint().height();
    return widgetSize;
}

// Each slot sets only its own flag. None is ever cleared, so an instance holds the outcome of one
// opening only.
void MenuWidget::Remove()
{
    removedFlag = true;
    emit activated();
}

void MenuWidget::Bypass()
{
    bypassFlag = true;
    emit activated();
}

// Runs the picker modally: exec() below returns only once the picker has closed.
void MenuWidget::Hardware()
{
    // The picker opens beside the cell menu's bottom-right corner.
    QPoint corner;
    // The cell menu, when it is the parent; otherwise the content widget gives the corner.
    if (auto *menu = qobject_cast<QWidget *>(parent()))
        corner = menu->mapToGlobal(menu->rect().bottomRight());
    else if (QWidget *content = defaultWidget())
        corner = content->mapToGlobal(content->rect().bottomRight());
    const QPoint position(corner.x() - scaledSize(2), corner.y() - 9 - scaledSize(15));

    // Has no parent, so it is freed by the deleteLater below.
    auto *picker = new QMenu;
    picker->setObjectName(QStringLiteral("menuWidget"));
    picker->setWindowFlags(picker->windowFlags() | Qt::FramelessWindowHint);
    picker->setAttribute(Qt::WA_TranslucentBackground);
    picker->setFixedSize(scaledSize(125), scaledSize(260));
    picker->setStyleSheet(
        QString::fromLatin1(kPickerStyle).arg(scaledSize(6)).arg(scaledSize(3)));

    // Fills the whole translucent picker with the rounded backdrop; shapePopupToContent later cuts
    // the window to it.
    auto *background = new QWidget(picker);
    background->setGeometry(0, 0, picker->width(), picker->height());
    background->setStyleSheet(
        QStringLiteral("background-color: rgba(65,65,66,229); border-radius: 6px;"));
    auto *list = new QListWidget(picker);
    // In scaledSize units, the 10-unit inset on each side gives 10 + 105 + 10 = 125 and 10 + 240 +
    // 10 = 260, the picker's own size.
    list->setFixedSize(scaledSize(105), scaledSize(240));
    list->move(scaledSize(10), scaledSize(10));
    list->setStyleSheet(QStringLiteral("background: transparent;"));
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->raise();
    picker->addAction(new QWidgetAction(this));

    // The upper bound for ids read back from rows; with no list, every id is rejected.
    const int deviceCount = devices ? devices->size() : 0;
    if (devices) {
        const QFont font = FontContainer::Instance()->fonts[7];
        // Hidden devices get no row, so a row's position need not match its device's; only the id
        // stored below maps a row back.
        for (const QDevice *candidate : qAsConst(*devices)) {
            if (candidate->isHidden())
                continue;
            // A list row shows its text as it is: gear names never become
            // markup or shortcuts.
            auto *row = new QListWidgetItem(candidate->displayName(), list);
            row->setForeground(candidate->textColour());
            row->setFont(font);
            row->setData(Qt::UserRole, candidate->getId());
        }
    }

    // The choice is the row the user selects, taken when it is selected:
    // leaving the picker by Escape or a click outside chooses nothing, even
    // where the list already has a current row.
    QDevice *chosen = nullptr;
    // The lambda keeps a reference to the local chosen. That is sound only because exec() blocks
    // and the connection is cut before this function returns.
    const QMetaObject::Connection choice =
        connect(list, &QListWidget::itemSelectionChanged, picker, [&chosen, list, picker, this,
                                                                    deviceCount]() {
            const QList<QListWidgetItem *> selected = list->selectedItems();
            // Only the first selection is taken; an id outside 0 to deviceCount - 1 chooses
            // nothing, but the picker still closes.
            if (!chosen && !selected.isEmpty()) {
                bool ok = false;
                const int id = selected.first()->data(Qt::UserRole).toInt(&ok);
                if (ok && id >= 0 && id < deviceCount)
                    chosen = devices->at(id);
            }
            picker->close();
        });

    shapePopupToContent(picker);
    picker->exec(position);
    disconnect(choice);
    // Freed once control is back in the event loop, after exec() has fully returned.
    picker->deleteLater();

    // With no choice the flags stay unset and no signal is sent.
    if (chosen) {
        device = chosen;
        hardwareFlag = true;
        emit activated();
    }
}
