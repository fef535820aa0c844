/*
 * Builds the widgets of the USER PREFERENCES popup in code and sets their translated texts.
 * setupUi() must run once before anything else touches the form's members: it creates the caption
 * strip, the tab pair, the drop-down page (each row made by addRow() through the setup helpers)
 * and the switch page, then calls retranslateUi() to fill every text. switchRows() is the one
 * table that both setupUi() and retranslateUi() walk, so the switches vector and the table share
 * indexes. Every size passes through scaledSize(), and style-sheet lengths pass through px().
 */
#include "dialogs/preferencesdialogform.h"

#include "dialogs/dialoghelpers.h"

#include "kit/fontcontainer.h"
#include "kit/scaledsize.h"
#include "kit/topwidget.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Turns a design size into a style-sheet length in scaled pixels: px(8) gives the number
// scaledSize(8) returns followed by "px", so paddings and radii in style sheets grow with the
// widgets they belong to.
QString px(int design)
{
    return QString::number(scaledSize(design)) + QStringLiteral("px");
}
} // namespace

const QVector<Ui_PreferencesDialog::SwitchRow> &Ui_PreferencesDialog::switchRows()
{
    // Built once, on the first call, and shared by every form. The order sets the order of the
    // switches on the page and the index retranslateUi() uses, and the last row must stay the
    // RESTORE action because setupUi() takes switches.last() as restoreSwitch. QT_TRANSLATE_NOOP
    // only marks each text for extraction under the "PreferencesDialog" context; the actual
    // translation happens in retranslateUi(). Each key becomes a switch's object name unchanged.
    static const QVector<SwitchRow> rows = {
        {"unasignedRackSpaces", QT_TRANSLATE_NOOP("PreferencesDialog", "   -    DISPLAY \"UNASSIGNED\" RACK SPACES")},
        {"frontIObuttons", QT_TRANSLATE_NOOP("PreferencesDialog", "   -    DISPLAY \"FRONT I/O TOGGLE\" CONTROLS")},
        {"clearAllPaths", QT_TRANSLATE_NOOP("PreferencesDialog", "   -    DISPLAY \"CLEAR ALL\" PATHS BUTTON")},
        {"blankPaths", QT_TRANSLATE_NOOP("PreferencesDialog", "   -    DISPLAY \"BANK PATHS\" BUTTON")},
        {"undoRedoControlls", QT_TRANSLATE_NOOP("PreferencesDialog", "   -    DISPLAY \"UNDO/REDO\" CONTROLS")},
        {"quickStripControlls", QT_TRANSLATE_NOOP("PreferencesDialog", "   -    DISPLAY \"QUICK STRIP\" CONTROLS")},
        {"showRackNumbers", QT_TRANSLATE_NOOP("PreferencesDialog", "   -    DISPLAY \"HARDWARE CHANNEL NUMBERS\"")},
        {"master48v", QT_TRANSLATE_NOOP("PreferencesDialog", "   -    MASTER 48V PHANTOM POWER")},
        {"autoDisplay48v", QT_TRANSLATE_NOOP("PreferencesDialog", "   -    AUTO-DISPLAY \"48V ICON\" DETECTION")},
        {"disableAnimations", QT_TRANSLATE_NOOP("PreferencesDialog", "   -    ALL MENU AND BUTTON ANIMATIONS")},
        {"wakeOnConnect", QT_TRANSLATE_NOOP("PreferencesDialog", "   -    AUTO SLEEP/WAKE OZO WITH APP")},
        {"disable48vLED", QT_TRANSLATE_NOOP("PreferencesDialog", "   -    DISABLE EXT.48V RED LED (ORBIK HARDWARE)")},
        {"recall48v", QT_TRANSLATE_NOOP("PreferencesDialog", "   -    ALLOW 48V RECALL IN STORED ROUTINGS")},
        {"dissableVN", QT_TRANSLATE_NOOP("PreferencesDialog", "   -   IGNORE VN CONNECTIONS")},
        {"restorePrompts", QT_TRANSLATE_NOOP("PreferencesDialog", "   -    RESTORE ALL PROMPT NOTIFICATIONS")},
    };
    return rows;
}

void Ui_PreferencesDialog::setupIconLabel(const QString &name, QLabel *label, const QString &image)
{
    label->setObjectName(name);
    // A fixed square, and setScaledContents stretches the pixmap to fill it, so icons of any
    // source size come out the same size on every row.
    label->setFixedSize(scaledSize(36), scaledSize(36));
    label->setScaledContents(true);
    label->setPixmap(QPixmap(image));
    label->setStyleSheet(QStringLiteral("background: transparent;"));
}

void Ui_PreferencesDialog::setupCaptionLabel(const QString &name, QLabel *label, QWidget *icon,
                                             const QFont &font)
{
    label->setObjectName(name);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("background: transparent; color: #c5c5c5;"));
    // The caption is kept at least as tall as the icon so the texts line up with the icons. This
    // reads icon->height(), so the icon must already have its fixed size, which addRow() gives it
    // first.
    label->setMinimumHeight(icon->height());
}

void Ui_PreferencesDialog::setupDropDownButton(const QString &name, QPushButton *button,
                                               const QString &styleSheet, const QFont &font, int width)
{
    button->setObjectName(name);
    button->setFont(font);
    button->setStyleSheet(styleSheet);
    // The height follows the font: one line plus 10 scaled pixels. For example, a font 17 px tall,
    // at a scale where scaledSize returns its argument, gives a 27 px button.
    button->setFixedSize(width, QFontMetrics(font).height() + scaledSize(10));
    button->setFocusPolicy(Qt::NoFocus);

    // The arrow is part of the button: its click opens the same list.
    QPushButton *arrow = addDropDownArrow(button);
    arrow->setObjectName(name + QStringLiteral("Arrow"));
    const int arrowW = scaledSize(16);
    const int arrowH = scaledSize(9);
    // The arrow is pinned 6 scaled pixels from the right edge and centred in height. With width
    // 200 and the 27 px button above, it sits at x = 200 - 16 - 6 = 178 and y = (27 - 9) / 2 = 9.
    // The 24 px right padding in addRow()'s style keeps the text clear of these 22 pixels.
    arrow->setGeometry(width - arrowW - scaledSize(6), (button->height() - arrowH) / 2, arrowW, arrowH);
}

QHBoxLayout *Ui_PreferencesDialog::addRow(QLabel *&icon, QLabel *&caption, QPushButton *&button,
                                          const QString &iconName, const QString &image,
                                          const QString &captionName, const QString &buttonName,
                                          int buttonWidth)
{
    // Font 15 of the shared container is used for caption and button alike, the same font
    // setupUi() gives the whole dialog.
    const QFont font = FontContainer::Instance()->fonts[15];
    const QString buttonStyle =
        QStringLiteral("QPushButton {background: rgba(19,19,21,230); color: #c5c5c5; border-radius: %1;"
                       " text-align: left; padding-left: %2; padding-right: %3;}")
            .arg(px(5), px(8), px(24));
    // Builds one icon, caption and button row on the drop-down page. The three pointers are taken
    // by reference so the form's own members receive the new widgets. The widgets are parented to
    // widget and the row is appended to verticalLayoutSetAble, so both must exist before the first
    // call; rows appear in call order.
    auto *row = new QHBoxLayout;
    row->setSpacing(scaledSize(10));
    icon = new QLabel(widget);
    setupIconLabel(iconName, icon, image);
    caption = new QLabel(widget);
    setupCaptionLabel(captionName, caption, icon, font);
    button = new QPushButton(widget);
    setupDropDownButton(buttonName, button, buttonStyle, font, buttonWidth);
    row->addWidget(icon);
    // Stretch 1 on the caption alone lets it take all the spare width, which pushes every button
    // to the right edge where they line up.
    row->addWidget(caption, 1);
    row->addWidget(button);
    verticalLayoutSetAble->addLayout(row);
    // Returned so that setupUi() can give the layout an object name.
    return row;
}

void Ui_PreferencesDialog::setupUi(QDialog *dialog, int buttonWidth)
{
    // A name the caller has already given the dialog is kept.
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("PreferencesDialog"));
    const QFont font = FontContainer::Instance()->fonts[15];
    dialog->setFont(font);
    const int radius = scaledSize(5);

    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    verticalLayout->setSpacing(0);

    backgroundWidget = new QWidget(dialog);
    backgroundWidget->setObjectName(QStringLiteral("backgroundWidget"));
    // WA_StyledBackground makes a plain QWidget paint the background its style sheet sets; without
    // it these panels would not draw their colour.
    backgroundWidget->setAttribute(Qt::WA_StyledBackground);
    backgroundWidget->setStyleSheet(QStringLiteral("QWidget#backgroundWidget {background: transparent;}"));
    verticalLayout->addWidget(backgroundWidget);
    auto *backgroundLayout = new QVBoxLayout(backgroundWidget);
    backgroundLayout->setContentsMargins(0, 0, 0, 0);
    backgroundLayout->setSpacing(0);

    // Caption strip: close, title, SAVE.
    captionWidget = new TopWidget(backgroundWidget);
    captionWidget->setObjectName(QStringLiteral("captionWidget"));
    captionWidget->setAttribute(Qt::WA_StyledBackground);
    captionWidget->setFixedHeight(scaledSize(30));
    // Only the top corners are rounded here and only the bottom ones on windowBody, so the two
    // panels stack into one rounded panel.
    captionWidget->setStyleSheet(
        QStringLiteral("QWidget#captionWidget {background-color: rgba(32,33,35,191); border-top-left-radius: %1px;"
                       " border-top-right-radius: %1px;}")
            .arg(radius));
    auto *captionLayout = new QHBoxLayout(captionWidget);
    captionLayout->setContentsMargins(scaledSize(8), 0, scaledSize(8), 0);
    CloseButton = new QPushButton(captionWidget);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    CloseButton->setFixedSize(scaledSize(18), scaledSize(18));
    CloseButton->setFocusPolicy(Qt::NoFocus);
    // The image is set through border-image so that it stretches to the 18 px square.
    CloseButton->setStyleSheet(QStringLiteral(
        "QPushButton {background: transparent; border: none; border-image: url(:/images/close_popup.png);}"));
    captionLabel_2 = new QLabel(captionWidget);
    captionLabel_2->setObjectName(QStringLiteral("captionLabel_2"));
    captionLabel_2->setAlignment(Qt::AlignCenter);
    captionLabel_2->setFont(font);
    captionLabel_2->setStyleSheet(QStringLiteral("background: transparent; color: #c5c5c5;"));
    saveBtn_2 = new QPushButton(captionWidget);
    saveBtn_2->setObjectName(QStringLiteral("saveBtn_2"));
    saveBtn_2->setFont(font);
    saveBtn_2->setFocusPolicy(Qt::NoFocus);
    saveBtn_2->setStyleSheet(QStringLiteral(
        "QPushButton {background: transparent; border: none; color: #c5c5c5;} QPushButton:pressed {color: #ffffff;}"));
    captionLayout->addWidget(CloseButton);
    // Stretch 1 on the title keeps close at the left edge and SAVE at the right.
    captionLayout->addWidget(captionLabel_2, 1);
    captionLayout->addWidget(saveBtn_2);
    backgroundLayout->addWidget(captionWidget);

    windowBody = new QWidget(backgroundWidget);
    windowBody->setObjectName(QStringLiteral("windowBody"));
    windowBody->setAttribute(Qt::WA_StyledBackground);
    windowBody->setStyleSheet(
        QStringLiteral("QWidget#windowBody {background-color: rgba(49,52,54,204); border-bottom-left-radius: %1px;"
                       " border-bottom-right-radius: %1px;}")
            .arg(radius));
    backgroundLayout->addWidget(windowBody);
    auto *bodyLayout = new QVBoxLayout(windowBody);
    bodyLayout->setContentsMargins(scaledSize(15), scaledSize(10), scaledSize(15), scaledSize(15));
    bodyLayout->setSpacing(scaledSize(10));

    // Two exclusive tabs drawn as words; the chosen one is bright and underlined.
    auto *tabsLayout = new QHBoxLayout;
    tabsLayout->setSpacing(scaledSize(20));
    // Radio buttons sharing a parent are auto-exclusive, so the two act as tabs. The zero-size
    // indicator hides the round mark and leaves only the text. The underline is at least 1 px wide
    // so it cannot vanish at small scales.
    const QString tabStyle =
        QStringLiteral("QRadioButton {background: transparent; color: #6c6c6c; padding-bottom: %1;}"
                       "QRadioButton:checked {color: #e0e0e0; border-bottom: %2 solid #c5c5c5;}"
                       "QRadioButton::indicator {width: 0px; height: 0px;}")
            .arg(px(3), QString::number(qMax(1, scaledSize(2))) + QStringLiteral("px"));
    preferencesTab = new QRadioButton(windowBody);
    customizeTab = new QRadioButton(windowBody);
    for (QRadioButton *tab : {preferencesTab, customizeTab}) {
        tab->setFont(font);
        tab->setStyleSheet(tabStyle);
        tab->setFocusPolicy(Qt::NoFocus);
    }
    preferencesTab->setObjectName(QStringLiteral("preferencesTab"));
    customizeTab->setObjectName(QStringLiteral("customizeTab"));
    // PREFERENCES is the tab checked when the dialog opens.
    preferencesTab->setChecked(true);
    // Equal stretches on both sides centre the pair of tabs.
    tabsLayout->addStretch(1);
    tabsLayout->addWidget(preferencesTab);
    tabsLayout->addWidget(customizeTab);
    tabsLayout->addStretch(1);
    bodyLayout->addLayout(tabsLayout);

    // Drop-down page.
    widget = new QWidget(windowBody);
    widget->setObjectName(QStringLiteral("widget"));
    verticalLayoutSetAble = new QVBoxLayout(widget);
    verticalLayoutSetAble->setObjectName(QStringLiteral("verticalLayoutSetAble"));
    verticalLayoutSetAble->setContentsMargins(0, 0, 0, 0);
    verticalLayoutSetAble->setSpacing(scaledSize(6));
    fanLayout = addRow(iconFan, labelFanCtrl, fanCtrlButton, QStringLiteral("iconFan"),
                       QStringLiteral(":/images/fan.png"), QStringLiteral("labelFanCtrl"),
                       QStringLiteral("fanCtrlButton"), buttonWidth);
    fanLayout->setObjectName(QStringLiteral("fanLayout"));
    langLayout = addRow(iconLang, labelLang, languageButton, QStringLiteral("iconLang"),
                        QStringLiteral(":/images/lang.png"), QStringLiteral("labelLang"),
                        QStringLiteral("languageButton"), buttonWidth);
    langLayout->setObjectName(QStringLiteral("langLayout"));
    rackLayout = addRow(iconRack, labelRackFont, rackFontFamilyButton, QStringLiteral("iconRack"),
                        QStringLiteral(":/images/rack_font.png"), QStringLiteral("labelRackFont"),
                        QStringLiteral("rackFontFamilyButton"), buttonWidth);
    rackLayout->setObjectName(QStringLiteral("rackLayout"));
    scaleLayout = addRow(iconScale, labelScale, scaleButton, QStringLiteral("iconScale"),
                         QStringLiteral(":/images/size.png"), QStringLiteral("labelScale"),
                         QStringLiteral("scaleButton"), buttonWidth);
    scaleLayout->setObjectName(QStringLiteral("scaleLayout"));
    // Extra space between the scale row and the front I/O row splits the six rows into two groups.
    verticalLayoutSetAble->addSpacing(scaledSize(12));
    frontIOLayout = addRow(iconFrontIO, labelFrontIO, frontIOButton, QStringLiteral("iconFrontIO"),
                           QStringLiteral(":/images/FrontIO_Icon.png"), QStringLiteral("labelFrontIO"),
                           QStringLiteral("frontIOButton"), buttonWidth);
    // frontIOLayout and sleepLayout get no object names, unlike the four rows above.
    sleepLayout = addRow(iconYLSleep, labelYLSleep, YLSleepButton, QStringLiteral("iconYLSleep"),
                         QStringLiteral(":/images/ZO_Icon.png"), QStringLiteral("labelYLSleep"),
                         QStringLiteral("YLSleepButton"), buttonWidth);
    // The closing stretch keeps the rows packed at the top when the page is taller than they need.
    verticalLayoutSetAble->addStretch(1);
    bodyLayout->addWidget(widget);

    // Switch page.
    switchPage = new QWidget(windowBody);
    switchPage->setObjectName(QStringLiteral("switchPage"));
    auto *switchLayout = new QVBoxLayout(switchPage);
    switchLayout->setContentsMargins(0, 0, 0, 0);
    switchLayout->setSpacing(scaledSize(4));
    // The switch look comes from two images used in place of the tick box, drawn 30 by 15 scaled
    // pixels.
    const QString switchStyle =
        QStringLiteral("QCheckBox {background: transparent; color: #c5c5c5; spacing: %1;}"
                       "QCheckBox::indicator {width: %2; height: %3;}"
                       "QCheckBox::indicator:checked {image: url(\":/images/SWITCH_ON 2.png\");}"
                       "QCheckBox::indicator:unchecked {image: url(\":/images/SWITCH_OFF 2.png\");}")
            .arg(px(6), px(30), px(15));
    // One check box is made per table row, in table order, so switches.at(i) matches
    // switchRows().at(i).
    for (const SwitchRow &row : switchRows()) {
        auto *box = new QCheckBox(switchPage);
        box->setObjectName(QLatin1String(row.key));
        box->setFont(font);
        box->setStyleSheet(switchStyle);
        box->setFocusPolicy(Qt::NoFocus);
        switchLayout->addWidget(box);
        switches.append(box);
    }
    // switches.last() is the RESTORE switch because restorePrompts is the table's last entry.
    restoreSwitch = switches.last();
    // Parented to the page but left out of its layout and hidden, so it takes no room.
    removeYLDemoSwitch = new QCheckBox(switchPage);
    removeYLDemoSwitch->setObjectName(QStringLiteral("removeYLDemo"));
    removeYLDemoSwitch->hide();
    switchLayout->addStretch(1);
    // Both pages are added to bodyLayout, and setupUi() hides neither of them.
    bodyLayout->addWidget(switchPage);

    // The overlay is a child of the dialog outside every layout, so it gets no geometry here;
    // whoever shows it must size it. It starts hidden.
    overlay = new QWidget(dialog);
    overlay->setObjectName(QStringLiteral("overlay"));
    overlay->setAttribute(Qt::WA_StyledBackground);
    overlay->setStyleSheet(
        QStringLiteral("QWidget#overlay {background-color: rgba(13,14,15,216); border-radius: %1px;}").arg(radius));
    overlay->hide();

    dialog->setMinimumWidth(scaledSize(350));
    // Called last because it writes into every label, button and switch made above.
    retranslateUi(dialog);
}

void Ui_PreferencesDialog::retranslateUi(QDialog *dialog)
{
    // Every text uses the "PreferencesDialog" context, the same one the switch table is marked
    // with, so the table's entries are found in the loaded translation. Running this again, for
    // example after another translator is installed, replaces all texts. Calling it before
    // setupUi() would use unset pointers.
    dialog->setWindowTitle(QCoreApplication::translate("PreferencesDialog", "Dialog"));
    captionLabel_2->setText(QCoreApplication::translate("PreferencesDialog", "USER PREFERENCES"));
    saveBtn_2->setText(QCoreApplication::translate("PreferencesDialog", "SAVE"));
    preferencesTab->setText(QCoreApplication::translate("PreferencesDialog", "PREFERENCES"));
    customizeTab->setText(QCoreApplication::translate("PreferencesDialog", "CUSTOMIZE"));
    labelFanCtrl->setText(QCoreApplication::translate("PreferencesDialog", "HARDWARE FAN CONTROL:"));
    labelLang->setText(QCoreApplication::translate("PreferencesDialog", "LANGUAGE PREFERENCES:"));
    labelRackFont->setText(QCoreApplication::translate("PreferencesDialog", "DIGITAL RACK SPACE FONTS:"));
    labelScale->setText(QCoreApplication::translate("PreferencesDialog", "APPLICATION SCALE SIZE:"));
    labelFrontIO->setText(QCoreApplication::translate("PreferencesDialog", "FRONT I/O PREFERENCE:"));
    labelYLSleep->setText(QCoreApplication::translate("PreferencesDialog", "SLEEP/WAKE FUNCTION:"));
    const QVector<SwitchRow> &rows = switchRows();
    // Indexes switches by row, relying on setupUi() having made exactly one switch per table row.
    for (int i = 0; i < rows.size(); ++i)
        switches.at(i)->setText(QCoreApplication::translate("PreferencesDialog", rows.at(i).text));
}
