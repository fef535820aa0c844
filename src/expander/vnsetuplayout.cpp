// Layout of the expander setup menu: every size is a design value times
// scaleFactor; F17/F19 are line heights of fonts 17 and 19, T the frame's
// title-bar height and m the close button's offset in it.

#include "expander/vnsetupmenu.h"

#include "expander/unitvn.h"
#include "kit/customdial.h"
#include "kit/dropdownbutton.h"
#include "kit/fontcontainer.h"
#include "kit/popupstyles.h"
#include "kit/scaledsize.h"
#include "kit/subwindowbase.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>

namespace {

// Fonts come by index from the shared FontContainer; this file uses indexes 2, 17, 18 and 19.
QFont tableFont(int index)
{
    return FontContainer::Instance()->fonts[index];
}

int lineHeight(int index)
{
    // Row heights follow the loaded font's real line height, not a fixed pixel value.
    return QFontMetrics(tableFont(index)).height();
}

int textWidth(int index, const QString &text)
{
    return QFontMetrics(tableFont(index)).horizontalAdvance(text);
}


// Round outer corners: the left ones on the first bank, the right ones on
// the last.
QString cornerStyle(int bank, int count, int radius)
{
    // With count 3, bank 0 gets only left corners, bank 2 only right ones and bank 1 none; a
    // single bank (count 1) gets all four.
    const int left = bank == 0 ? radius : 0;
    const int right = bank == count - 1 ? radius : 0;
    return QStringLiteral("border-top-left-radius: %1px; border-bottom-left-radius: %1px; "
                          "border-top-right-radius: %2px; border-bottom-right-radius: %2px;")
        .arg(left)
        .arg(right);
}

} // namespace

void VNSetupMenu::placeSaveButton()
{
    const QWidget *bar = frame->titleBar;
    // Right-aligns the button with the same gap from the bar's right edge as the close button has
    // from its left, and centres it vertically. A bar 600 wide, a button 100 wide and a close
    // button at x 10 give x 490.
    saveButton->move(bar->width() - saveButton->width() - frame->closeButton->x(),
                     bar->height() / 2 - saveButton->height() / 2);
}

void VNSetupMenu::resizeEvent(QResizeEvent *event)
{
    saveButton->setFont(tableFont(17));
    // The menu and its frame fill the new size; the save button is placed again because the title
    // bar's width has changed.
    setGeometry(0, 0, event->size().width(), event->size().height());
    frame->setGeometry(0, 0, event->size().width(), event->size().height());
    placeSaveButton();
}

void VNSetupMenu::rescale()
{
    const int f17 = lineHeight(17);
    const int f19 = lineHeight(19);
    // While the title bar has no height yet, three line heights of font 17... font 18 stand in for
    // it.
    const int titleHeight = frame->titleBar->height() > 0 ? frame->titleBar->height() : 3 * lineHeight(18);
    const int margin = frame->closeButton->x();

    saveButton->setFont(tableFont(17));
    saveButton->setStyleSheet(QStringLiteral("background: rgba(119,119,120,128); border-radius:  %1px; "
                                             "color: #c5c5c5;padding: 0;margin:0;")
                                  .arg(scaledSize(3.7f)));
    // Width is the label text plus 30 design pixels of padding; height is one font-17 line plus 5.
    saveButton->resize(textWidth(17, saveButton->text()) + scaledSize(30), f17 + scaledSize(5));
    for (QLabel *header : {hardwareInputHeader, signalTypeHeader, terminatorHeader, adjustHeader, levelHeader})
        header->setFont(tableFont(17));
    noDevicesLabel->setFont(tableFont(17));
    noDevicesLabel->setStyleSheet(QStringLiteral("color: #ff6161;background-color: rgba(0,0,0,0);"));
    noDevicesLabel->setAlignment(Qt::AlignCenter);
    connectHintLabel->setFont(tableFont(2));
    connectHintLabel->setStyleSheet(QStringLiteral("color: #a2aec2;background-color: rgba(0,0,0,0);"));
    connectHintLabel->setAlignment(Qt::AlignCenter);
    connectHintLabel->setWordWrap(true);
    content->setStyleSheet(
        QStringLiteral("background: rgba(119,119,120,0); color: rgba(217,217,217,255);"));
    bankList->setStyleSheet(QStringLiteral(
        "background: rgba(0,0,0,0); border-radius: 0px; selection-background-color: rgba(0,0,0,0)"));

    // Strips are placed first: the headers below centre themselves on the geometry of the first
    // strip's widgets.
    layoutStrips(titleHeight, margin);

    if (!bankButtons.isEmpty()) {
        // addBank appends a button and a bank of strips together, so a non-empty bankButtons means
        // strips holds a first bank.
        const ChannelStrip first = strips.first().first();
        const QList<QPair<QLabel *, QWidget *>> headers = {{hardwareInputHeader, first.hardwareInput},
                                                           {signalTypeHeader, first.signalType},
                                                           {terminatorHeader, first.terminator},
                                                           {adjustHeader, first.dial},
                                                           {levelHeader, first.gainSpin}};
        for (const auto &header : headers) {
            const int w = textWidth(17, header.first->text());
            const QRect column = header.second->geometry();
            // Each header is centred on its column. A column centred at x 200 with an
            // 80-pixel-wide text gives x 161.
            header.first->setGeometry(column.center().x() + 1 - w / 2, static_cast<int>(3.5 * f17), w, f17);
            header.first->show();
        }
        noDevicesLabel->hide();
        connectHintLabel->hide();
        // Width reaches past the gain spin box by two margins. Height leaves room for eight rows
        // at the same pitch layoutStrips uses (titleHeight + margin / 2).
        content->resize(first.gainSpin->geometry().right() + 1 + 2 * margin,
                        5 * f17 + 8 * (titleHeight + margin / 2) + f19);
    } else {
        for (QLabel *header : {hardwareInputHeader, signalTypeHeader, terminatorHeader, adjustHeader, levelHeader})
            header->hide();
        // With no devices the content takes a fixed design size, and the two messages are centred
        // in it.
        content->resize(scaledSize(626), scaledSize(367));
        // The label is one line height wider than its text.
        const int noneWidth = textWidth(17, noDevicesLabel->text()) + f17;
        noDevicesLabel->setGeometry(content->width() / 2 - noneWidth / 2,
                                    static_cast<int>(content->height() / 2 - 1.5 * f17), noneWidth, f17);
        // A 10000-pixel-high rectangle at the content's width lets the text wrap freely, giving
        // the hint's wrapped height. The hint sits one font-17 line below the no-devices label.
        const QRect wrapped = QFontMetrics(tableFont(2)).boundingRect(QRect(0, 0, content->width(), 10000),
                                                                 Qt::AlignCenter | Qt::TextWordWrap,
                                                                 connectHintLabel->text());
        // The hint is never wider than the content.
        const int hintWidth = qMin(content->width(), wrapped.width() + f19);
        connectHintLabel->setGeometry(content->width() / 2 - hintWidth / 2,
                                      noDevicesLabel->geometry().bottom() + 1 + f17, hintWidth,
                                      wrapped.height());
        noDevicesLabel->show();
        connectHintLabel->show();
    }

    // Bank buttons come after the content resize, because they are centred on the content's width.
    layoutBankButtons();
    placeSaveButton();
    frame->reScale();
}

void VNSetupMenu::layoutStrips(int titleHeight, int margin)
{
    const int f17 = lineHeight(17);
    const int f19 = lineHeight(19);
    const int side = scaledSize(20);
    const QString circle = QString::fromLatin1(POPUP_OUTLINE_BUTTON_STYLE);
    const QString terminatorStyle =
        QStringLiteral("QCheckBox{color: #c3c3c3; background: none;}"
                       "QCheckBox::indicator{width: %1px; height: %2px;}"
                       "QCheckBox::indicator:unchecked{image: url(\":/images/SWITCH_OFF 2.png\");}"
                       "QCheckBox::indicator:checked{image: url(\":/images/SWITCH_ON 2.png\");}")
            .arg(scaledSize(29))
            .arg(scaledSize(15));
    // The spin box is wide enough for "-100.0 dBV" plus 40 design pixels.
    const int spinWidth = textWidth(17, QStringLiteral("-100.0 dBV")) + scaledSize(40);

    for (const QList<ChannelStrip> &bank : qAsConst(strips)) {
        for (int k = 0; k < bank.size(); ++k) {
            const ChannelStrip &s = bank.at(k);
            // Rows sit one pitch apart. With titleHeight 40, f19 20, f17 18 and margin 10, row 0
            // starts at 90 and each further row adds 45.
            const int top = titleHeight / 2 - f19 + 5 * f17 + k * (titleHeight + margin / 2);
            int x = 2 * margin;
            // Each widget goes at the running x, which then moves on by its width plus two
            // margins. The order of the place calls is the column order the headers rely on.
            const auto place = [&](QWidget *w, int width, int height) {
                w->setGeometry(x, top, width, height);
                x += width + 2 * margin;
            };
            s.channelLabel->setFont(tableFont(17));
            place(s.channelLabel, side, side);
            // The style is set after placing: the radius is half the label's height, which makes
            // it a circle.
            s.channelLabel->setStyleSheet(circle.arg(s.channelLabel->height() / 2));
            s.hardwareInput->setFont(tableFont(17));
            place(s.hardwareInput, scaledSize(180), side);
            s.signalType->setFont(tableFont(17));
            place(s.signalType, scaledSize(180), side);
            s.terminator->setStyleSheet(terminatorStyle);
            place(s.terminator, scaledSize(29), scaledSize(15));
            s.dial->setStyleSheet(QStringLiteral("background-color: rgba(92,97,113,0);"));
            place(s.dial, side, side);
            s.gainSpin->setFont(tableFont(17));
            s.gainSpin->setStyleSheet(circle.arg(scaledSize(5))
                                      + QStringLiteral("background:rgba(0,0,0,0); color:#ffffff;"));
            place(s.gainSpin, spinWidth, side);
        }
    }
}

void VNSetupMenu::layoutBankButtons()
{
    const int f17 = lineHeight(17);
    const int radius = scaledSize(5);
    const int count = bankButtons.size();
    int totalWidth = 0;
    for (int i = 0; i < count; ++i) {
        QRadioButton *button = bankButtons.at(i);
        button->setFont(tableFont(17));
        const QString corners = cornerStyle(i, count, radius);
        button->setStyleSheet(
            QStringLiteral("QRadioButton{background: #191b1d; color: #b4b4b4; spacing: %1px; %2}"
                           "QRadioButton:checked{background: #505456;}"
                           "QRadioButton::indicator{width: 0px; height: 0px;}")
                .arg(f17)
                .arg(corners));
        // Each button is its text plus one line on either side, and two lines tall. The list item
        // takes this size, and the sum sizes the list.
        const QSize hint(textWidth(17, button->text()) + 2 * f17, 2 * f17);
        if (QListWidgetItem *item = bankList->item(i))
            item->setSizeHint(hint);
        totalWidth += hint.width();

        QLineEdit *editor = nameEditors.at(i);
        editor->setFont(button->font());
        // The name editor lies over its button at the same size and corners, so a rename appears
        // in place.
        editor->setGeometry(0, 0, hint.width(), hint.height());
        editor->setStyleSheet(QStringLiteral("background: %1; color: #b4b4b4; padding-left: %2px; %3")
                                  .arg(i == 0 ? QStringLiteral("#505456") : QStringLiteral("#191b1d"))
                                  .arg(scaledSize(2.5f))
                                  .arg(corners));
    }
    bankList->resize(totalWidth, 2 * f17);
    // The list is centred in the content but starts at least half a line from its left edge. A
    // content 600 wide with buttons 700 wide gives f17 / 2 instead of -50.
    bankList->move(qMax(f17 / 2, content->width() / 2 - totalWidth / 2), static_cast<int>(0.75 * f17));
    // Applies the new size hints now, so the buttons have their final widths before the dots are
    // placed against them.
    bankList->doItemsLayout();
    // Stops at the shorter of the two lists.
    for (int i = 0; i < count && i < units.size(); ++i) {
        QRadioButton *button = bankButtons.at(i);
        // The dot is found by the object name given to it when its bank was created.
        if (QWidget *dot = button->findChild<QWidget *>(QStringLiteral("stateDot")))
            placeStateDot(button, dot, button->text(), units.at(i));
    }
}

void VNSetupMenu::placeStateDot(QRadioButton *button, QWidget *dot, const QString &text, UnitVN *unit) const
{
    if (!hasBank(unit))
        return;
    const QFontMetrics metrics(button->font());
    const int h = metrics.height();
    const int t = metrics.horizontalAdvance(text);
    // The dot is a square half a line wide, a quarter line right of the centred text and centred
    // vertically. With h 20, a 120 × 40 button and a 60-pixel text it lands at (95, 15) with size
    // 10.
    dot->setGeometry(button->width() / 2 + t / 2 + h / 4, button->height() / 2 - h / 4, h / 2, h / 2);
    // A radius of half the height makes the dot round. Its colour reads the atomic powered flag
    // without waiting for the link.
    dot->setStyleSheet(QStringLiteral("border-radius:%1;background-color:%2;")
                           .arg(dot->height() / 2)
                           .arg(unit->powered ? QStringLiteral("#27e0b7") : QStringLiteral("#24262c")));
    dot->show();
    dot->raise();
}
