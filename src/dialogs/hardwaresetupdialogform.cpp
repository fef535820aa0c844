/*
 * Builds the hardware setup form by hand in design units passed through S, which scales them with
 * scaledSize. The form has a 366 × 491 body, a header strip with close, title and SAVE, column
 * captions, the rows' list, and a bottom line of IMPORT, EXPORT, search and USER PREFERENCES.
 * Small anonymous helpers make the captions, the hidden switches, their hidden ON and OFF captions
 * and the hidden text labels. setupUi only puts the bottom-line widgets at their height and leaves
 * their x and widths to retranslateUi, which it calls last. retranslateUi sets every text and then
 * lays out the bottom line from the widths of those texts.
 */
#include "dialogs/hardwaresetupdialogform.h"

#include "dialogs/dialoghelpers.h"
#include "kit/flipswitchlabel.h"
#include "kit/fontcontainer.h"
#include "kit/lineedit.h"
#include "kit/popupstyles.h"
#include "kit/scaledsize.h"
#include "kit/topwidget.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

int S(int n)
{
    // A short name keeps the many geometry expressions below readable.
    return scaledSize(n);
}

QLabel *caption(QWidget *parent, const char *name, const QFont &font, const QRect &geometry)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(font);
    label->setGeometry(geometry);
    // Captions are centred, grey and draw no background of their own, so the body shade shows
    // behind them.
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: #9a9a9a; background: none;"));
    return label;
}

FlipSwitchLabel *hiddenSwitchCaption(QWidget *parent, const char *name, const QFont &font, QAbstractButton *buddy,
                                     Qt::CheckState state, const QRect &geometry)
{
    auto *label = new FlipSwitchLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(font);
    label->setGeometry(geometry);
    label->setStyleSheet(QStringLiteral("color: #cccccc; background: none;"));
    // Each caption is tied to its switch together with the check state it stands for, and it is
    // created hidden like the switch.
    label->setBuddyCheckBox(buddy, state);
    label->hide();
    return label;
}

QCheckBox *hiddenSwitch(QWidget *parent, const char *name, int x, int y)
{
    auto *box = new QCheckBox(parent);
    box->setObjectName(QLatin1String(name));
    // The indicator draws one of two resource images, 30 × 15 units, for unchecked and checked.
    box->setStyleSheet(QStringLiteral("QCheckBox::indicator{width: %1px;height: %2px;}"
                                      "QCheckBox::indicator:unchecked {image: url(:/images/trigger_off.png);}"
                                      "QCheckBox::indicator:checked {image: url(:/images/trigger_on.png);}")
                           .arg(S(30))
                           .arg(S(15)));
    // The box is one unit taller than its indicator.
    box->setGeometry(x, y, S(30), S(16));
    box->hide();
    return box;
}

QLabel *hiddenLabel(QWidget *parent, const char *name, const QFont &font, const QRect &geometry)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(font);
    label->setGeometry(geometry);
    label->hide();
    return label;
}

} // namespace

void Ui_HardwareSetupDialog::setupUi(QWidget *dialog)
{
    // Fonts are taken from the shared container by index. The raw factor s is used where a size is
    // not a whole design unit.
    const QFont *fonts = FontContainer::Instance()->fonts;
    const float s = scaleFactor;

    _popupHardwareSetup = dialog;
    dialog->setObjectName(QStringLiteral("_popupHardwareSetup"));
    // Each child below is placed inside this 366 × 491 area.
    dialog->resize(S(366), S(491));
    // Only the rows' list and its scroll bar are styled from here; every
    // other widget carries its own sheet.
    dialog->setStyleSheet(
        QStringLiteral("QListWidget {background: transparent; border: none;}"
                       "QListWidget::item {margin-top: 2px; margin-bottom: 2px; background: transparent;}"
                       "QScrollBar:vertical {background: transparent; width: 6px; margin: 0;}"
                       "QScrollBar::handle:vertical {background: #505456; border-radius: 3px; min-height: 20px;}"
                       "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical {height: 0;}"
                       "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical {background: none;}"));

    widget_4 = new QWidget(dialog);
    widget_4->setObjectName(QStringLiteral("widget_4"));
    // The body starts under the 30-unit header. Its height is S(491) − S(30) rather than S(461),
    // so its bottom edge meets the dialog's bottom even where rounding differs.
    widget_4->setGeometry(0, S(30), S(366), S(491) - S(30));
    // Without this attribute, a plain QWidget would not paint its style-sheet background.
    widget_4->setAttribute(Qt::WA_StyledBackground);
    // Opaque, in the shade the popup body shows over the dimmed window: the
    // path names of the table would show through the column captions.
    widget_4->setStyleSheet(
        QStringLiteral("QWidget#widget_4 {") + QString::fromLatin1(POPUP_BODY_STYLE).arg(S(5))
        + QStringLiteral("} QWidget#widget_4 {background-color: rgb(43,46,47);}"));

    // The header strip covers the top 30 units and rounds only its top corners, meeting the body
    // below.
    headerWidget = new TopWidget(dialog);
    headerWidget->setObjectName(QStringLiteral("headerWidget"));
    headerWidget->setGeometry(0, 0, S(366), S(30));
    headerWidget->setStyleSheet(QStringLiteral(
        "QWidget#headerWidget {background-color: rgba(32,33,35,255); border-top-left-radius: %1px; "
        "border-top-right-radius: %1px;}").arg(S(5)));

    closeBtnHardwarePopup = makeCloseButton(headerWidget);
    closeBtnHardwarePopup->setObjectName(QStringLiteral("closeBtnHardwarePopup"));
    // Centred in the strip. For example, a 20 px button at scale 1 sits at y = (30 − 20) / 2 = 5.
    closeBtnHardwarePopup->move(S(6), (S(30) - closeBtnHardwarePopup->height()) / 2);
    closeBtnHardwarePopup->setCursor(Qt::PointingHandCursor);

    label_2 = new QLabel(headerWidget);
    label_2->setObjectName(QStringLiteral("label_2"));
    label_2->setGeometry(0, 0, S(366), S(30));
    label_2->setAlignment(Qt::AlignCenter);
    label_2->setFont(fonts[17]);
    label_2->setStyleSheet(QStringLiteral("color: white; background: none;"));
    // The title spans the strip; the buttons stay clickable above it.
    label_2->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The title is created after the close button and would stack above it, so lower() puts it
    // beneath both buttons.
    label_2->lower();

    saveBtnHardwarePopup = new QPushButton(headerWidget);
    saveBtnHardwarePopup->setObjectName(QStringLiteral("saveBtnHardwarePopup"));
    // Right-aligned: x = 366 − 60 = 306 and width 54 leave a 6-unit margin, the same as the close
    // button's on the left.
    saveBtnHardwarePopup->setGeometry(S(366) - S(60), S(5), S(54), S(20));
    saveBtnHardwarePopup->setFont(fonts[17]);
    saveBtnHardwarePopup->setCursor(Qt::PointingHandCursor);
    saveBtnHardwarePopup->setStyleSheet(
        QStringLiteral("background: rgba(119,119,120,128); color: #c5c5c5; border-radius: 3px;"));

    // Column captions over the rows' 48 V switch and name fields (the list
    // starts 3 units in).
    widget_3 = new QWidget(dialog);
    widget_3->setObjectName(QStringLiteral("widget_3"));
    // These captions overlap the body's top 18 units. Created after the body, they stack above it,
    // right over where the list begins.
    widget_3->setGeometry(0, S(30), S(366), S(18));
    label_3 = caption(widget_3, "label_3", fonts[5], QRect(S(15), S(2), S(66), S(14)));
    label_4 = caption(widget_3, "label_4", fonts[17], QRect(S(89), 0, S(78), S(18)));
    label_5 = caption(widget_3, "label_5", fonts[17], QRect(S(254), 0, S(78), S(18)));

    _hardwareListSetup = new QListWidget(widget_4);
    _hardwareListSetup->setObjectName(QStringLiteral("_hardwareListSetup"));
    // The list sits 3 units in and 18 down. Its bottom edge falls at 18 + 419 = 437, which leaves
    // 5 units before the bottom line.
    _hardwareListSetup->setGeometry(S(3), S(18), S(359), S(419));
    // At scale 1 the spacing is 13 − 8 = 5 px, and at scale 2 it is 26 − 8 = 18 px, on top of the
    // items' 2 px style margins.
    _hardwareListSetup->setSpacing(int(13 * s) - 8);
    // The list itself takes no focus, so Tab moves between the controls and skips the list.
    _hardwareListSetup->setFocusPolicy(Qt::NoFocus);
    _hardwareListSetup->setFrameShape(QFrame::NoFrame);
    _hardwareListSetup->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _hardwareListSetup->setSelectionMode(QAbstractItemView::NoSelection);
    _hardwareListSetup->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Every row has the same size: the list lays out a thousand of them
    // without asking each.
    _hardwareListSetup->setUniformItemSizes(true);

    // At scale 1 this is 18 + 419 + 5 = 442. With S(18) of height, the bottom line ends at 460,
    // inside the body's 461.
    const int bottomY = S(18) + S(419) + S(5);
    const QString outline = QString::fromLatin1(POPUP_OUTLINE_BUTTON_STYLE).arg(S(3));
    exportBtnHardwarePopup = new QPushButton(widget_4);
    exportBtnHardwarePopup->setObjectName(QStringLiteral("exportBtnHardwarePopup"));
    importBtnHardwarePopup = new QPushButton(widget_4);
    importBtnHardwarePopup->setObjectName(QStringLiteral("importBtnHardwarePopup"));
    for (QPushButton *button : {importBtnHardwarePopup, exportBtnHardwarePopup}) {
        button->setFont(fonts[14]);
        button->setStyleSheet(outline);
        button->setCursor(Qt::PointingHandCursor);
        // x = 0 is only a placeholder; retranslateUi gives both buttons their x and width from
        // their texts.
        button->move(0, bottomY);
    }

    // Hidden switches: built and wired, never shown.
    const int hiddenY = bottomY;
    rackNumbersCheckBox = hiddenSwitch(widget_4, "rackNumbersCheckBox", S(160), hiddenY);
    offLabel = hiddenSwitchCaption(widget_4, "offLabel", fonts[14], rackNumbersCheckBox, Qt::Unchecked,
                                   QRect(S(140), hiddenY, S(20), S(16)));
    onLabel = hiddenSwitchCaption(widget_4, "onLabel", fonts[14], rackNumbersCheckBox, Qt::Checked,
                                  QRect(S(192), hiddenY, S(20), S(16)));
    digitalRackNumbersLabel = hiddenLabel(widget_4, "digitalRackNumbersLabel", fonts[14],
                                          QRect(S(10), hiddenY, S(130), S(16)));
    line = new QFrame(widget_4);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setGeometry(S(10), hiddenY, S(346), 1);
    line->hide();
    Master48vButton = hiddenSwitch(widget_4, "Master48vButton", S(300), hiddenY);
    offM48vLabel = hiddenSwitchCaption(widget_4, "offM48vLabel", fonts[14], Master48vButton, Qt::Unchecked,
                                       QRect(S(280), hiddenY, S(20), S(16)));
    onM48vLabel = hiddenSwitchCaption(widget_4, "onM48vLabel", fonts[14], Master48vButton, Qt::Checked,
                                      QRect(S(332), hiddenY, S(20), S(16)));
    Master48vLabel = hiddenLabel(widget_4, "Master48vLabel", fonts[14], QRect(S(200), hiddenY, S(80), S(16)));

    userPreferencesButton = new QPushButton(widget_4);
    userPreferencesButton->setObjectName(QStringLiteral("userPreferencesButton"));
    userPreferencesButton->setFont(fonts[2]);
    userPreferencesButton->setStyleSheet(outline);
    userPreferencesButton->setCursor(Qt::PointingHandCursor);

    searchField = new LineEdit(widget_4);
    searchField->setObjectName(QStringLiteral("searchField"));
    searchField->setAlignment(Qt::AlignCenter);
    // Turns off the macOS focus ring, which the field's own border replaces.
    searchField->setAttribute(Qt::WA_MacShowFocusRect, false);
    searchField->setFont(fonts[14]);
    searchField->setStyleSheet(QStringLiteral(
        "background: #1a1c1e; color: #d6d6d6; border: 1px solid #505456; border-radius: %1px;").arg(S(3)));
    // The search icon sits at the leading edge, inside the field.
    searchField->addAction(QIcon(QStringLiteral(":/images/SearchIcon.png")), QLineEdit::LeadingPosition);

    // Called last because it both sets the texts and lays out the bottom line, which needs every
    // widget built.
    retranslateUi(dialog);
}

void Ui_HardwareSetupDialog::retranslateUi(QWidget *dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("HardwareSetupDialog", "Dialog"));
    label_2->setText(QCoreApplication::translate("HardwareSetupDialog", "HARDWARE SETUP MENU"));
    saveBtnHardwarePopup->setText(QCoreApplication::translate("HardwareSetupDialog", "SAVE"));
    label_3->setText(QCoreApplication::translate("HardwareSetupDialog", "48V ALLOW"));
    label_4->setText(QCoreApplication::translate("HardwareSetupDialog", "INPUT"));
    label_5->setText(QCoreApplication::translate("HardwareSetupDialog", "OUTPUT"));
    exportBtnHardwarePopup->setText(QCoreApplication::translate("HardwareSetupDialog", "EXPORT"));
    importBtnHardwarePopup->setText(QCoreApplication::translate("HardwareSetupDialog", "IMPORT"));
    offLabel->setText(QCoreApplication::translate("HardwareSetupDialog", "OFF"));
    onLabel->setText(QCoreApplication::translate("HardwareSetupDialog", "ON"));
    digitalRackNumbersLabel->setText(QCoreApplication::translate("HardwareSetupDialog", "DIGITAL RACK NUMBERS"));
    offM48vLabel->setText(QCoreApplication::translate("HardwareSetupDialog", "OFF"));
    onM48vLabel->setText(QCoreApplication::translate("HardwareSetupDialog", "ON"));
    Master48vLabel->setText(QCoreApplication::translate("HardwareSetupDialog", "<html><head/>48V MASTER"));
    userPreferencesButton->setText(QCoreApplication::translate("HardwareSetupDialog", "USER PREFERENCES"));

    // The bottom line follows the texts: IMPORT and EXPORT equally wide,
    // USER PREFERENCES at the right edge, the search field between them.
    const QFontMetrics buttonMetrics(importBtnHardwarePopup->font());
    // Both buttons take the wider text plus 14 scaled units. For example, if the advances are 40
    // and 44 px at scale 1, both buttons become 58 wide.
    const int buttonWidth = qMax(buttonMetrics.horizontalAdvance(importBtnHardwarePopup->text()),
                                 buttonMetrics.horizontalAdvance(exportBtnHardwarePopup->text()))
                            + int(14 * scaleFactor);
    // Keeps the height set in setupUi, so a relayout after a language change does not move the
    // line.
    const int y = importBtnHardwarePopup->y();
    const int h = S(18);
    importBtnHardwarePopup->setGeometry(S(8), y, buttonWidth, h);
    // right() + 1 is the first pixel past IMPORT, and the gap is S(5). For example, IMPORT at x 8
    // and 58 wide ends at 65, which puts EXPORT at 71.
    exportBtnHardwarePopup->setGeometry(importBtnHardwarePopup->geometry().right() + 1 + S(5), y, buttonWidth, h);
    const QFontMetrics prefsMetrics(userPreferencesButton->font());
    const int prefsWidth = prefsMetrics.horizontalAdvance(userPreferencesButton->text()) + int(14 * scaleFactor);
    // The button's right edge stays at 366 − 8 = 358, whatever the text's width.
    userPreferencesButton->setGeometry(S(366) - S(8) - prefsWidth, y, prefsWidth, h);
    const int searchX = exportBtnHardwarePopup->geometry().right() + 1 + S(8);
    // The search field fills the space between, with 8-unit gaps on each side. For example, with
    // EXPORT ending at 128, searchX = 137; a 100-wide USER PREFERENCES starts at 258, which leaves
    // 258 − 8 − 137 = 113 for the field.
    searchField->setGeometry(searchX, y, userPreferencesButton->x() - S(8) - searchX, h);
}
