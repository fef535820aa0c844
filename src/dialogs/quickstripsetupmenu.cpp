/*
 * Lets the user assign a routing to each of three quick strip slots and stores the choices under
 * the settings group "quick strip", keys "1" to "3". The constructor reads the stored names and
 * builds, for each slot, a numbered badge, a button showing the name and a popup list of
 * UNASSIGNED plus every routing file found. Picking a row sets slotNames and the button text. SAVE
 * writes all three names, then fades the menu out and accepts; the close button fades it out and
 * rejects. The closing flag lets only the first of these presses take effect, and the main
 * window's backmask is set on focus and lifted on close.
 */
#include "dialogs/quickstripsetupmenu.h"

#include "dialogs/dialoghelpers.h"
#include "kit/filefunctions.h"
#include "kit/fittedfont.h"
#include "kit/fontcontainer.h"
#include "kit/globals.h"
#include "kit/popupshape.h"
#include "kit/scaledsize.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSettings>
#include <QTranslator>

namespace {
const char GROUP[] = "quick strip";
} // namespace

quickStripSetupMenu::quickStripSetupMenu(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("quickStripSetupMenu"));
    // Frameless and translucent, so only the rounded header and body panels are drawn.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    const QFont font = FontContainer::Instance()->fonts[17];
    const QFont badgeFont = FontContainer::Instance()->fonts[19];
    setFont(font);
    const QFontMetrics metrics(font);

    const int width = scaledSize(220);
    const int h = scaledSize(30);
    const int firstGap = static_cast<int>(0.69 * h);
    const int rowHeight = static_cast<int>(0.66 * h);
    const int rowGap = static_cast<int>(0.53 * h);
    const int radius = scaledSize(5);
    // Worked with h = 30: after truncation firstGap is 20, rowHeight 19 and rowGap 15, so the menu
    // is 30 + 57 + 70 = 157 tall. The three rows use firstGap + 3 rowHeight + 2 rowGap = 107 of
    // the 127 body pixels, which leaves a bottom gap equal to firstGap.
    setFixedSize(width, h + 3 * rowHeight + 2 * (firstGap + rowGap));

    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("header"));
    header->setAttribute(Qt::WA_StyledBackground);
    header->setGeometry(0, 0, width, h);
    header->setStyleSheet(
        QStringLiteral("QWidget#header {background-color: rgba(38,40,42,191);"
                       " border-top-left-radius: %1px; border-top-right-radius: %1px;}")
            .arg(radius));
    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("body"));
    body->setAttribute(Qt::WA_StyledBackground);
    body->setGeometry(0, h, width, height() - h);
    body->setStyleSheet(
        QStringLiteral("QWidget#body {background-color: rgba(49,52,54,204);"
                       " border-bottom-left-radius: %1px; border-bottom-right-radius: %1px;}")
            .arg(radius));

    QPushButton *closeButton = makeCloseButton(header);
    // Centred in an h-wide square at the left end of the header.
    closeButton->move(h / 2 - closeButton->width() / 2, (h - closeButton->height()) / 2);
    auto *title = new QLabel(tr("QUICKSTRIP SELECTION"), header);
    title->setObjectName(QStringLiteral("title"));
    title->setFont(font);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("background: transparent; color: #c5c5c5;"));
    title->setGeometry(0, 0, width, h);
    auto *saveButton = new QPushButton(tr("SAVE"), header);
    saveButton->setObjectName(QStringLiteral("saveButton"));
    saveButton->setFont(font);
    saveButton->setFocusPolicy(Qt::NoFocus);
    saveButton->setStyleSheet(
        QStringLiteral("QPushButton {background: transparent; border: none; color: #c5c5c5;}"
                       "QPushButton:pressed {color: #ffffff;}"));
    const int saveWidth = metrics.horizontalAdvance(saveButton->text()) + scaledSize(10);
    saveButton->setGeometry(width - saveWidth - scaledSize(5), 0, saveWidth, h);
    // The title is centred on the header where it stays 4 px clear of the
    // caption of SAVE; else it takes the room between the close button and
    // SAVE. The header fits it itself.
    const int saveTextLeft = saveButton->x()
                             + (saveWidth - metrics.horizontalAdvance(saveButton->text())) / 2
                             - scaledSize(4);
    QFont titleFont = font;
    // A centred title of width W ends at (width + W) / 2, so it clears SAVE when W <= 2 *
    // saveTextLeft - width. For example, with width 220 and a 40 px SAVE button, x = 175, the text
    // starts at 180, saveTextLeft is 176, and any title wider than 132 px is moved.
    if (textWidthNeeded(font, title->text()) > 2 * saveTextLeft - width) {
        const int left = closeButton->geometry().right() + scaledSize(4);
        title->setGeometry(left, 0, saveTextLeft - left, h);
        titleFont = fontFittingPlace(font, title->text(), title->width());
    }
    setOwnerFittedFont(title, font, titleFont);
    // The title label is created after the close button and can span the whole header, covering
    // it; raising the close button keeps it clickable.
    closeButton->raise();

    const QString unassigned = tr("UNASSIGNED");
    // Row 0 of every list is UNASSIGNED, followed by the routing names in file-name order.
    const QStringList items = QStringList(unassigned) + routingNames();
    // Round the number however tall its font draws.
    const int badgeSize = qMax(rowHeight, QFontMetrics(badgeFont).height());
    const int margin = scaledSize(12);
    // Buttons start after the badge plus 8 scaled pixels and end one margin from the right edge.
    const int buttonX = margin + badgeSize + scaledSize(8);
    const int buttonWidth = width - buttonX - margin;
    // A right padding of 22 scaled pixels keeps names clear of the arrow, which takes 14 pixels
    // plus 6 from the edge.
    const QString slotStyle =
        QStringLiteral("QPushButton {background: rgba(19,19,21,230); color: #c5c5c5;"
                       " border-radius: %1px; text-align: left; padding-left: %2px;"
                       " padding-right: %3px;}")
            .arg(radius)
            .arg(scaledSize(6))
            .arg(scaledSize(22));

    QSettings settings;
    settings.beginGroup(QLatin1String(GROUP));
    for (int slot = 0; slot < 3; ++slot) {
        const int y = firstGap + slot * (rowHeight + rowGap);
        auto *badge = new QLabel(QString::number(slot + 1), body);
        badge->setObjectName(QStringLiteral("badge%1").arg(slot + 1));
        badge->setFont(badgeFont);
        badge->setAlignment(Qt::AlignCenter);
        badge->setGeometry(margin, y + (rowHeight - badgeSize) / 2, badgeSize, badgeSize);
        const int ring = qMax(1, scaledSize(1.5f));
        // The ring is at least 1 px wide, and a border radius of half the badge's side rounds the
        // square badge into a circle.
        badge->setStyleSheet(
            QStringLiteral("background: transparent; color: #c5c5c5; border: %1px solid #6c6c6c;"
                           " border-radius: %2px;")
                .arg(ring)
                .arg(badgeSize / 2));
        fitTextInRing(badge, ring);

        auto *button = new QPushButton(body);
        button->setObjectName(QStringLiteral("slotButton%1").arg(slot + 1));
        button->setFont(font);
        button->setFocusPolicy(Qt::NoFocus);
        button->setStyleSheet(slotStyle);
        button->setGeometry(buttonX, y, buttonWidth, rowHeight);
        QPushButton *arrow = addDropDownArrow(button);
        const int arrowW = scaledSize(14);
        // The arrow's height is 18/32 of its width and at least 1 px: a width of 14 gives 14 * 18
        // / 32 = 7.
        const int arrowH = qMax(1, arrowW * 18 / 32);
        arrow->setGeometry(buttonWidth - arrowW - scaledSize(6), (rowHeight - arrowH) / 2, arrowW,
                           arrowH);
        // slot is captured by value, so each button opens its own list.
        connect(button, &QPushButton::clicked, this, [this, slot] { showSlotList(slot); });
        slotButtons.append(button);
        // Appended before setSlotText(), which writes slotNames[slot].
        slotNames.append(QString());
        // A stored routing that no longer exists still shows, and is saved
        // again unless another one is picked.
        setSlotText(slot,
                    shownText(settings.value(QString::number(slot + 1), unassigned).toString()));

        // Qt::Popup makes the list close itself on a click outside it, which leaves the slot
        // unchanged.
        auto *popup = new QDialog(this, Qt::Popup | Qt::FramelessWindowHint);
        popup->setObjectName(QStringLiteral("slotList%1").arg(slot + 1));
        popup->setAttribute(Qt::WA_TranslucentBackground);
        popup->setStyleSheet(QLatin1String(DROP_DOWN_LIST_STYLE));
        // Every routing shows, each row whole.
        popup->setFixedSize(buttonWidth, dropDownListHeight(items.size()));
        auto *list = new QListWidget(popup);
        list->setFont(font);
        list->setGeometry(popup->rect());
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->addItems(items);
        shapePopupToContent(popup);
        popup->hide();
        slotPopups.append(popup);
        // Both signals lead to onRoutingChosen(). Where a single click also activates an item, the
        // popup is simply hidden and the same text set twice.
        connect(list, &QListWidget::itemClicked, this,
                [this, slot](QListWidgetItem *item) { onRoutingChosen(slot, item); });
        connect(list, &QListWidget::itemActivated, this,
                [this, slot](QListWidgetItem *item) { onRoutingChosen(slot, item); });
    }
    settings.endGroup();

    connect(closeButton, &QPushButton::clicked, this, &quickStripSetupMenu::closeWithFade);
    connect(saveButton, &QPushButton::clicked, this, &quickStripSetupMenu::saveSlots);
}

quickStripSetupMenu::~quickStripSetupMenu() = default;

QStringList quickStripSetupMenu::routingNames()
{
    QStringList names;
    // Names come from readable regular files with the routing extension in the routings folder,
    // sorted by name. completeBaseName() drops only the last suffix, so "a.b.ext" is listed as
    // "a.b". A missing or empty folder gives an empty list.
    const QDir folder(getStandardDirName(ROUTINGS.dir));
    const QFileInfoList files =
        folder.entryInfoList(QStringList{QStringLiteral("*.") + ROUTINGS.extension},
                             QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo &file : files)
        names << file.completeBaseName();
    return names;
}

bool quickStripSetupMenu::isUnassigned(const QString &text)
{
    // Every translation in the resources, read once.
    static const QStringList words = [] {
        QStringList list{QStringLiteral("UNASSIGNED")};
        const QDir resources(QStringLiteral(":/"));
        for (const QString &file : resources.entryList({QStringLiteral("*.qm")}, QDir::Files)) {
            QTranslator translator;
            if (!translator.load(resources.filePath(file)))
                continue;
            for (const char *context : {"quickStripSetupMenu", "MainWindow"}) {
                const QString word = translator.translate(context, "UNASSIGNED");
                if (!word.isEmpty() && !list.contains(word))
                    list << word;
            }
        }
        return list;
    }();
    // The current tr() text is checked too, which covers a translator that is not among the
    // resources. A slot saved while another language was active is therefore still recognised.
    return words.contains(text) || text == tr("UNASSIGNED");
}

QString quickStripSetupMenu::shownText(const QString &text)
{
    // Any language's UNASSIGNED becomes the current language's text; other names pass through
    // unchanged.
    return isUnassigned(text) ? tr("UNASSIGNED") : text;
}

void quickStripSetupMenu::setSlotText(int slot, const QString &name)
{
    // slotNames keeps the name as chosen; only the button text is escaped. For example, "A&B" is
    // shown by setting "A&&B".
    slotNames[slot] = name;
    // A button would read "&" as a shortcut marker.
    QString shown = name;
    slotButtons.at(slot)->setText(shown.replace(QLatin1Char('&'), QStringLiteral("&&")));
}

void quickStripSetupMenu::showSlotList(int slot)
{
    QPushButton *button = slotButtons.at(slot);
    QDialog *popup = slotPopups.at(slot);
    // Placed 2 px below the button's bottom-left corner, mapped to screen coordinates because the
    // popup is a separate top-level window.
    popup->move(button->mapToGlobal(QPoint(0, button->height() + 2)));
    popup->show();
}

void quickStripSetupMenu::onRoutingChosen(int slot, QListWidgetItem *item)
{
    // The popup is hidden before the name changes, so the list closes even when the same row is
    // chosen again.
    slotPopups.at(slot)->hide();
    setSlotText(slot, item->text());
}

void quickStripSetupMenu::saveSlots()
{
    if (closing)
        return;
    QSettings settings;
    settings.beginGroup(QLatin1String(GROUP));
    // Writes every slot, including UNASSIGNED in the current language's text, which isUnassigned()
    // later recognises in any language.
    for (int n = 1; n <= slotNames.size(); ++n)
        settings.setValue(QString::number(n), slotNames.at(n - 1));
    settings.endGroup();
    // Set before the fade starts, so a second SAVE or close press during the fade returns at once.
    closing = true;
    QPropertyAnimation *fade = fadeOutWidget(this);
    removeMainWindowBackmask();
    // accept() runs only when the fade finishes, so the caller gets the result after the
    // animation.
    connect(fade, &QAbstractAnimation::finished, this, &quickStripSetupMenu::accept);
}

void quickStripSetupMenu::closeWithFade()
{
    if (closing)
        return;
    closing = true;
    QPropertyAnimation *fade = fadeOutWidget(this);
    removeMainWindowBackmask();
    connect(fade, &QAbstractAnimation::finished, this, &quickStripSetupMenu::reject);
}

void quickStripSetupMenu::accept()
{
    QDialog::accept();
}

void quickStripSetupMenu::reject()
{
    // Escape reaches this method directly, with no fade, so the backmask is lifted here as well.
    removeMainWindowBackmask();
    QDialog::reject();
}

void quickStripSetupMenu::focusInEvent(QFocusEvent *event)
{
    // The backmask is set again each time the menu gets focus.
    setMainWindowBackmask();
    QDialog::focusInEvent(event);
}
