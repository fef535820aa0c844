/*
 * Builds the main window's widget tree in code and keeps its texts current. setupUi creates every
 * child of a push-button central widget at design coordinates scaled by S, styles each one with a
 * sheet, and fits the bottom-bar check-box captions to their boxes. It then raises the panels in a
 * fixed order, fills in texts through retranslateUi and connects slots by object name.
 * retranslateUi needs all members setupUi creates; it also resets the path labels and clear
 * buttons held in pathLabels and clearButtons. layoutRoutingBar re-places the routing-bar buttons
 * and the name button created by setupUi when their captions outgrow the design widths.
 */
#include "app/mainwindowform.h"

#include "app/widgetwithenterhit.h"
#include "kit/elidedlabel.h"
#include "kit/fittedfont.h"
#include "kit/fontcontainer.h"
#include "kit/globals.h"
#include "kit/lineedit.h"
#include "kit/namebutton.h"
#include "kit/mylistwidget.h"
#include "kit/scaledsize.h"
#include "kit/topwidget.h"
#include "model/qmylistwidget.h"
#include "model/tablewidget.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QList>
#include <QMainWindow>
#include <QMetaObject>
#include <QPixmap>
#include <QPushButton>

namespace {
// Design size n at the current scale, as everywhere in the form.
int S(int n)
{
    // Design sizes pass through scaledSize so every geometry in the form follows one scale.
    return scaledSize(n);
}

// The float overload lets a half-unit design value, such as the trial caption's 2.5 top offset, be
// scaled before it becomes a whole pixel.
int S(float n)
{
    return scaledSize(n);
}

// Scaled sizes written into style sheets in the general number format.
QString general(float n)
{
    // Uses 'g' with six significant digits, so fractions survive where the int casts elsewhere
    // truncate: at scaleFactor 1.5, 18 becomes "27" and 5 becomes "7.5".
    return QString::number(n * scaleFactor, 'g', 6);
}

// Only the point size is set, so the family and other attributes still come from the font the
// widget inherits.
QFont pointSizeFont(int size)
{
    QFont font;
    font.setPointSize(size);
    return font;
}

// Only the family is set; size and the other attributes are inherited from the parent widget.
QFont dinFont()
{
    QFont font;
    font.setFamily(QStringLiteral("DIN Alternate"));
    return font;
}

// A font of the table as a widget under parent shows it: completed from the
// font the widget inherits. Measuring the bare table font can differ (the
// stretched fonts in particular), and the boxes must fit what is drawn.
QFont shownFont(const QFont &font, const QWidget *parent)
{
    // QFont::resolve fills every attribute the table font leaves unset from the parent's font. A
    // font that sets only a family is therefore measured at the parent's size.
    return font.resolve(parent->font());
}

int textWidth(const QFont &font, const QString &text)
{
    // horizontalAdvance is the pen advance of the whole string, the width a centred caption needs.
    return QFontMetrics(font).horizontalAdvance(text);
}

void setPicture(QLabel *label, const char *path)
{
    // A resource path that does not load gives a null pixmap, and the label then shows nothing.
    label->setPixmap(QPixmap(QString::fromLatin1(path)));
    // The picture is stretched to the label's box whatever its own pixel size, so the S-scaled
    // geometry decides the drawn size.
    label->setScaledContents(true);
}

// The offset t that centres a text line of height fh in a caption bar of
// height h (integer halves).
int centredOffset(int h, int fh)
{
    // Each height is halved on its own with integer division: h 30 and fh 17 give 15 - 8 = 7, so
    // with an odd line height the extra pixel stays below the text.
    return h / 2 - fh / 2;
}

} // namespace

// The caption is measured in font 3, in the size and cut it is drawn in
// where it is too wide for the box inside its border (fittedfont.h).
int fitBarCaption(QCheckBox *box, const QString &caption, int offset)
{
    // The border in whole pixels, truncated the same way as the sheets' border width: scaleFactor
    // 1.5 gives 1.
    const int border = static_cast<int>(scaleFactor);
    const QFont design = shownFont(FontContainer::Instance()->fonts[3], box);
    // The place is the box width less a border on each side and the offset: a 76 px box with a 1
    // px border and offset 0 leaves 74 px for the caption.
    const QFont font = fontFittingPlace(design, caption, box->width() - 2 * border - offset);
    setOwnerFittedFont(box, design, font);
    // The result becomes the sheet's spacing. The indicator has zero size in the bottom bar's
    // sheet, so this half of the leftover width is what moves the caption towards the centre. With
    // box 76, caption 60 and offset 0 it is 8.
    return (box->width() - textWidth(font, caption) - offset) / 2;
}

// Tests whether each button's caption fits its design width in the button's design font; if all
// fit, the bar keeps the design layout. Otherwise the buttons widen to their captions, the row is
// pushed left so it ends at barRight, and the name button shrinks to the space left of the row.
void Ui_MainWindow::layoutRoutingBar()
{
    // A bar button with its design x and width in unscaled units; S is applied at each use.
    struct Place
    {
        QPushButton *button;
        int x;
        int width;
    };
    // Left to right, as the form places them.
    const Place places[] = {
        {newBtn, 190, 30}, {saveBtn, 220, 32}, {editBtn, 256, 29}, {deleteBtn, 290, 41}};
    // Must stay equal to the x that setupUi gives dropDownListBtn.
    const int nameX = S(63);
    // The design gap between the name button's right edge (63 + 118 = 181) and the first button.
    // Each end is scaled separately so the gap rounds like the scaled positions: 9 at scale 1.
    const int nameGap = S(190) - S(181);
    // The right limit of the row. The design row ends at 290 + 41 = 331, so captions may widen it
    // up to S(346) before the start has to move left.
    const int barRight = S(346);
    const auto placeInDesign = [&] {
        for (const Place &place : places)
            place.button->setGeometry(S(place.x), S(6), S(place.width), S(17));
        dropDownListBtn->setGeometry(nameX, S(6), S(118), S(17));
    };
    // Every button and the name button go back to their design places first. When the captions fit
    // again, for instance after a text change, an earlier widening is undone before the early
    // return.
    placeInDesign();
    bool fits = true;
    // The fonts the buttons were given, however the fit draws them now.
    for (const Place &place : places) {
        const QFont font = designFont(place.button);
        // The caption fits only if fitting it to S(width) leaves the design font unchanged. One
        // changed font makes fits false for the whole row.
        fits = fits && fontFittingPlace(font, place.button->text(), S(place.width), true) == font;
    }
    // The design layout placed above is kept.
    if (fits)
        return;
    // Each button as wide as its place or its caption with 2 px on each
    // side, in its own font or, where the routing name would keep too
    // little, its narrowest cut; the gaps between them as the form has them.
    const auto widths = [&](bool narrowest) {
        // A button never gets narrower than its design width; a caption needing more gets its
        // needed width plus S(4).
        QVector<int> widths;
        for (const Place &place : places) {
            QFont font = designFont(place.button);
            if (narrowest)
                font = fontNarrowedToPlace(font, place.button->text(), 1);
            widths << qMax(S(place.width),
                           textWidthNeeded(font, place.button->text(), true) + S(4));
        }
        return widths;
    };
    // Sums the widths and the design gaps between neighbours. Returns where the row must start to
    // end at barRight, but never right of the first button's design x. At scale 1 the gaps are 0,
    // 4 and 5; widths 50, 50, 40, 50 total 199, so the row starts at min(190, 346 - 199) = 147.
    const auto leftFor = [&](const QVector<int> &widths) {
        int total = 0;
        for (int i = 0; i < widths.size(); ++i)
            total += widths.at(i)
                     + (i > 0 ? S(places[i].x) - S(places[i - 1].x + places[i - 1].width) : 0);
        return qMin(S(places[0].x), barRight - total);
    };
    // The buttons' own fonts are tried first.
    QVector<int> needed = widths(false);
    // The narrowest cuts are used only when the row would leave the name button under S(80). With
    // left 147 at scale 1: 147 - 9 - 63 = 75, which is below 80, so the widths are recomputed.
    if (leftFor(needed) - nameGap - nameX < S(80))
        needed = widths(true);
    // The start is recomputed from whichever widths were kept.
    int x = leftFor(needed);
    // The name button fills the space up to the gap before the row, with S(40) as its least width.
    // Left 147 gives it 147 - 9 - 63 = 75.
    dropDownListBtn->setGeometry(nameX, S(6), qMax(S(40), x - nameGap - nameX), S(17));
    // Lays the row out left to right from x. The design gap is added before each button after the
    // first and the button's width after it, so the last button ends at barRight, or earlier when
    // the design x was the smaller start.
    for (int i = 0; i < needed.size(); ++i) {
        if (i > 0)
            x += S(places[i].x) - S(places[i - 1].x + places[i - 1].width);
        places[i].button->setGeometry(x, S(6), needed.at(i), S(17));
        x += needed.at(i);
    }
}

// Every member used by retranslateUi and layoutRoutingBar is created here, so this must run first.
// Design coordinates refer to a 905 by 610 window and are scaled by S.
void Ui_MainWindow::setupUi(QMainWindow *window)
{
    // A name the caller has already given the window is kept.
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("MainWindow"));
    // The initial size matches the corner screws placed at S(865) and S(570), 40 units in from the
    // right and bottom edges.
    window->resize(S(905), S(610));
    // The S(15) point size is the base every child inherits unless it sets its own size.
    window->setFont(pointSizeFont(S(15)));
    window->setWindowIcon(QIcon(QStringLiteral(":/images/icon.png")));

    // Radius and border are truncated to whole pixels: scaleFactor 1.5 gives a 7 px radius and a 1
    // px border.
    const QString radius = QString::number(static_cast<int>(5 * scaleFactor));
    const QString border = QString::number(static_cast<int>(scaleFactor));
    // One outline look shared by the hardware setup button, the bank box and the three quick-strip
    // buttons.
    const QString outlineStyle = QStringLiteral("background: rgba(114,114,114,0); border-radius: ")
                                 + radius + QStringLiteral("px;color: #4a4a4a;border: ") + border
                                 + QStringLiteral("px solid #4a4a4a;");

    // The ID selector in the sheet below limits the rounded, transparent rule to this button
    // alone. The scroll-bar rules carry no ID, so they reach every descendant that does not
    // override them.
    centralWidget = new QPushButton(window);
    centralWidget->setObjectName(QStringLiteral("centralWidget"));
    // Lets the transparent background and 20 px rounded corners show what lies beneath the widget.
    centralWidget->setAttribute(Qt::WA_TranslucentBackground);
    centralWidget->setAttribute(Qt::WA_StyleSheet);
    centralWidget->setStyleSheet(QStringLiteral(
        "QPushButton#centralWidget {background-color: rgba(0,200,0,0);border-radius: 20px; "
        "}QScrollBar:vertical{border-image:none;border: none;width:6px; background: "
        "rgba(72,72,72,128);border-radius: 3px; margin: 0px 0px 5px 0px;}\n"
        "QScrollBar::handle:vertical{border: none;background: rgba(72,72,72,255);border-radius: "
        "3px;}\n"
        "QScrollBar::add-line:vertical{border:none;background:none;height: "
        "0px;subcontrol-position:bottom;subcontrol-origin:margin;}\n"
        "QScrollBar::sub-line:vertical{border:none;background:none;height: "
        "0px;subcontrol-position:top;subcontrol-origin:margin;}\n"
        "QScrollBar:horizontal{border-image:none;border: none;height: 6px; background: "
        "rgba(72,72,72,128);border-radius: 3px;margin: 0px 5px 0px 0px;}\n"
        "QScrollBar::handle:horizontal{border: none;background: rgba(72,72,72,255);border-radius: "
        "3px;}\n"
        "QScrollBar::add-line:horizontal{border:none;background:none;width: "
        "0px;subcontrol-position:right;subcontrol-origin:margin;}\n"
        "QScrollBar::sub-line:horizontal{border:none;background:none;width: "
        "0px;subcontrol-position:left;subcontrol-origin:margin;}"));

    // Hardware panel -------------------------------------------------------
    hardwareWidget = new QWidget(centralWidget);
    hardwareWidget->setObjectName(QStringLiteral("hardwareWidget"));
    hardwareWidget->setGeometry(S(15), S(61), S(112), S(550));
    // These scroll-bar rules override the central widget's within the hardware panel: a 12 px
    // vertical bar with 3 px side margins and a horizontal bar of zero height.
    hardwareWidget->setStyleSheet(QStringLiteral(
        "QWidget{border-image:none; background:rgba(18, 18, 18, 0); color: #a3a3a3;margin: 0 0 0 "
        "0;}\n"
        "QScrollBar:vertical{border: none;width: 12px; background: "
        "rgba(72,72,72,128);border-radius: "
        "3px; margin-left: 3px;margin-right: 3px;}\n"
        "QScrollBar::handle:vertical{border:none; background: rgba(81,81,81,128);border-radius: "
        "3px;}\n"
        "QScrollBar::add-line:vertical{border:none;background:none;height: "
        "0px;subcontrol-position:bottom;subcontrol-origin:margin;}\n"
        "QScrollBar::sub-line:vertical{border:none;background:none;height: "
        "0px;subcontrol-position:top;subcontrol-origin:margin;}\n"
        "QScrollBar:horizontal{border: none;height: 0px; background: "
        "rgba(72,72,72,128);border-radius: 0px; margin-left: 0px;margin-right: 0px;}\n"
        "QScrollBar::handle:horizontal{border: none;background: rgba(81,81,81,128);border-radius: "
        "0px;}\n"
        "QScrollBar::add-line:horizontal{border:none;background:none;height: "
        "0px;subcontrol-position:bottom;subcontrol-origin:margin;}\n"
        "QScrollBar::sub-line:horizontal{border:none;background:none;height: "
        "0px;subcontrol-position:top;subcontrol-origin:margin;}"));

    // Gets its text in retranslateUi but is hidden at the end of setupUi.
    label = new QLabel(hardwareWidget);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(0, 0, S(102), S(16));
    QFont labelFont = dinFont();
    // Strike-out and kerning are set explicitly, so these flags are fixed in the font instead of
    // being taken from the parent.
    labelFont.setStrikeOut(false);
    labelFont.setKerning(false);
    label->setFont(labelFont);
    label->setAlignment(Qt::AlignCenter);

    _hardwareList = new QMyListWidget(hardwareWidget);
    _hardwareList->setObjectName(QStringLiteral("_hardwareList"));
    // The list starts below the 16 high label row and the 22 high search row: 16 + 22 = 38.
    _hardwareList->setGeometry(0, S(38), S(112), S(453));
    // Only the item height and bottom margin go through general() and scale with fractions. The
    // other pixel values in this sheet, including those of the selected states, are written
    // unscaled.
    _hardwareList->setStyleSheet(
        QStringLiteral("QListWidget{ background:rgba(3,3,3,0); border:1px solid rgba(3,3,3,0); "
                       "border-bottom-right-radius: 3px; border-bottom-left-radius: 3px; padding: "
                       "3px;padding-bottom:3;}\nQListWidget::item{height: ")
        + general(18)
        + QStringLiteral("px; width: 90px;margin-left:0px;margin-top: 0px; margin-bottom: ")
        + general(5)
        + QStringLiteral(
            "px;border-radius: 2px;margin-right:13px;}\n"
            "QListWidget::item:selected{height: 18px;margin-left:0px; margin-top: 0px; "
            "margin-bottom: 5px;width:90px;}\n"
            "QListWidget::item:active:selected{height: 18px; margin-left:0px; margin-top: 0px; "
            "margin-bottom: 5px;width:90px;}\n"));
    _hardwareList->setProperty("showDropIndicator", false);
    _hardwareList->setDragEnabled(true);
    // In overwrite mode a drop replaces the item it lands on instead of inserting a new one.
    _hardwareList->setDragDropOverwriteMode(true);

    hardwareSetupBtn = new QPushButton(hardwareWidget);
    hardwareSetupBtn->setObjectName(QStringLiteral("hardwareSetupBtn"));
    // Created after the list, so it lies above the list's lower end; the list runs down to 38 +
    // 453 = 491.
    hardwareSetupBtn->setGeometry(S(14), S(481), S(70), S(18));
    hardwareSetupBtn->setFont(dinFont());
    hardwareSetupBtn->setCursor(Qt::PointingHandCursor);
    hardwareSetupBtn->setStyleSheet(outlineStyle);

    widget = new QWidget(hardwareWidget);
    widget->setObjectName(QStringLiteral("widget"));
    // The search row sits between the label (0 to 16) and the list (from 38).
    widget->setGeometry(0, S(16), S(112), S(22));

    hardwareListSearchLineEdit = new LineEdit(widget);
    hardwareListSearchLineEdit->setObjectName(QStringLiteral("hardwareListSearchLineEdit"));
    hardwareListSearchLineEdit->setGeometry(S(8), S(3), S(90), S(18));

    // Routing table --------------------------------------------------------
    tableWidget = new TableWidget(centralWidget);
    tableWidget->setObjectName(QStringLiteral("tableWidget"));
    tableWidget->setGeometry(S(142), S(84), S(670), S(415));
    // Layouts and resizes cannot make the table narrower than S(660), while its height may shrink
    // freely.
    tableWidget->setMinimumSize(S(660), 0);
    // Only the size is set; the family comes from the window.
    tableWidget->setFont(pointSizeFont(S(9)));
    tableWidget->setStyleSheet(QStringLiteral(
        "QTableWidget{background:rgba(18, 18, 18, 0); "
        "border-radius:5px;border-image:none;padding-left:11px;padding-right:6px;padding-top:12px;"
        "padding-bottom:5px;selection-background-color: transparent;}\n"
        "QTableWidget::item{height:20;width:77;}\n"
        "QScrollBar:vertical{border-image:none;border: none;width:0px; background: "
        "rgba(72,72,72,128);border-radius: 3px; margin: 0px 0px 5px 0px;}\n"
        "QScrollBar::handle:vertical{border: none;background: rgba(72,72,72,0);border-radius: "
        "3px;}\n"
        "QScrollBar::add-line:vertical{border:none;background:none;height: "
        "0px;subcontrol-position:bottom;subcontrol-origin:margin;}\n"
        "QScrollBar::sub-line:vertical{border:none;background:none;height: "
        "0px;subcontrol-position:top;subcontrol-origin:margin;}\n"
        "QScrollBar:horizontal{border-image:none;border: none;height: 0px; background: "
        "rgba(72,72,72,128);border-radius: 3px;margin: 0px 5px 0px 0px;}\n"
        "QScrollBar::handle:horizontal{border: none;background: rgba(72,72,72,0);border-radius: "
        "3px;}\n"
        "QScrollBar::add-line:horizontal{border:none;background:none;width: "
        "0px;subcontrol-position:right;subcontrol-origin:margin;}\n"
        "QScrollBar::sub-line:horizontal{border:none;background:none;width: "
        "0px;subcontrol-position:left;subcontrol-origin:margin;}"));
    // 10 rack spaces and 32 paths until the grid fits the table to the units.
    tableWidget->setRowCount(25);
    tableWidget->setColumnCount(63);
    // The table scrolls by banks and by the drag auto-scroll, never by its
    // bars. Its sheet gives them no width, but a zero size does not override
    // the window sheet's 6 px bars, so they are kept hidden here; they still
    // hold the scroll positions.
    tableWidget->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tableWidget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // Bottom bar -----------------------------------------------------------
    widget_5 = new QWidget(centralWidget);
    widget_5->setObjectName(QStringLiteral("widget_5"));
    // The bar runs from x S(147) and overlaps the table's lower part, which reaches S(84) + S(415)
    // = S(499).
    widget_5->setGeometry(S(147), S(490), S(647), S(35));
    widget_5->setFont(dinFont());
    // Children inherit the right-to-left direction, which also swaps the side on which a check box
    // draws its indicator.
    widget_5->setLayoutDirection(Qt::RightToLeft);
    // Buttons and check boxes share the outline; the check box indicator has zero size, so only
    // the caption shows, in a different colour when checked.
    widget_5->setStyleSheet(
        QStringLiteral("QWidget{border-image: none; border-radius: 0px;}\nQPushButton{background: "
                       "rgba(114,114,114,0); border-radius: ")
        + radius + QStringLiteral("px;color: #4a4a4a;border: ") + border
        + QStringLiteral("px solid #4a4a4a;}\nQCheckBox {spacing: 0px; background: "
                         "rgba(114,114,114,0); border-radius: ")
        + radius + QStringLiteral("px;color: #4a4a4a;border: ") + border
        + QStringLiteral("px solid #4a4a4a;}\nQCheckBox::indicator {width: "
                         "0px;height:0px;border-radius:1px;}\nQCheckBox:unchecked {color: "
                         "#4a4a4a;}\nQCheckBox:checked {color: #1a7fca;}"));

    clearPathsBtn = new QPushButton(widget_5);
    clearPathsBtn->setObjectName(QStringLiteral("clearPathsBtn"));
    clearPathsBtn->setGeometry(S(7), 0, S(74), S(18));
    // Only the size is set, so the family still comes from the bar's font.
    clearPathsBtn->setFont(pointSizeFont(S(9)));

    bank = new QWidget(widget_5);
    bank->setObjectName(QStringLiteral("bank"));
    // A framed box holding the previous arrow (3 to 18), the bank label (18 to 56) and the next
    // arrow (56 to 71) across its 74 units.
    bank->setGeometry(S(99), 0, S(74), S(18));
    bank->setStyleSheet(outlineStyle);

    pBank = new QPushButton(bank);
    pBank->setObjectName(QStringLiteral("pBank"));
    pBank->setGeometry(S(3), S(4), S(15), S(10));
    // The arrow picture is stretched over the whole button; the button's text is cleared in
    // retranslateUi.
    pBank->setStyleSheet(QStringLiteral(
        "background: none; border-image: url(:/images/bank-previous.png) 0 0 0 0 stretch stretch; "
        "border-radius: 0px;"));

    nBank = new QPushButton(bank);
    nBank->setObjectName(QStringLiteral("nBank"));
    nBank->setGeometry(S(56), S(4), S(15), S(10));
    nBank->setStyleSheet(QStringLiteral(
        "background: none; border-image: url(:/images/bank-next.png) 0 0 0 0 stretch stretch; "
        "border-radius: 0px;"));

    lBank = new QLabel(bank);
    lBank->setObjectName(QStringLiteral("lBank"));
    lBank->setGeometry(S(18), 0, S(38), S(18));
    lBank->setAlignment(Qt::AlignCenter);
    // A sheet without a selector also applies to the widget's children, so the label turns the
    // border off to avoid a second outline inside the bank box.
    lBank->setStyleSheet(QStringLiteral("background: none; border: none;"));

    frontInputsCheckBox = new QCheckBox(widget_5);
    frontInputsCheckBox->setObjectName(QStringLiteral("frontInputsCheckBox"));
    frontInputsCheckBox->setGeometry(S(194), 0, S(76), S(18));
    frontInputsCheckBox->setIconSize(QSize(S(15), S(15)));
    // The spacing is computed only after setGeometry, because fitBarCaption measures the box's
    // width.
    frontInputsCheckBox->setStyleSheet(
        QStringLiteral("spacing: ")
        + QString::number(fitBarCaption(
            frontInputsCheckBox, QCoreApplication::translate("MainWindow", "FRONT INPUTS"))));

    frontOutputsCheckBox = new QCheckBox(widget_5);
    frontOutputsCheckBox->setObjectName(QStringLiteral("frontOutputsCheckBox"));
    frontOutputsCheckBox->setGeometry(S(285), 0, S(80), S(18));
    frontOutputsCheckBox->setIconSize(QSize(S(16), S(16)));
    frontOutputsCheckBox->setStyleSheet(
        QStringLiteral("spacing: ")
        + QString::number(fitBarCaption(
            frontOutputsCheckBox, QCoreApplication::translate("MainWindow", "FRONT OUTPUTS"))));

    muteAllCheckBox = new QCheckBox(widget_5);
    // This box and the sleeping box get no object name, so connectSlotsByName connects no named
    // slots to them. With offset 5, a 60 box and a 40 caption give (60 - 40 - 5) / 2 = 7.
    muteAllCheckBox->setGeometry(S(380), 0, S(60), S(18));
    // The red caption of a checked MUTE ALL sits 5 px left of the centre.
    muteAllCheckBox->setStyleSheet(
        QStringLiteral("QCheckBox:checked {color: #f03535;}QCheckBox { spacing: ")
        + QString::number(fitBarCaption(muteAllCheckBox,
                                        QCoreApplication::translate("MainWindow", "MUTE ALL"), 5))
        + QStringLiteral("}"));

    sleepCheckBox = new QCheckBox(widget_5);
    sleepCheckBox->setGeometry(S(455), 0, S(60), S(18));
    // Same fitting as the other check boxes, with the unchecked colour repeated in this box's own
    // sheet.
    sleepCheckBox->setStyleSheet(
        QStringLiteral("QCheckBox { spacing: ")
        + QString::number(
            fitBarCaption(sleepCheckBox, QCoreApplication::translate("MainWindow", "SLEEPING")))
        + QStringLiteral("}QCheckBox:unchecked {color: #4a4a4a;}"));

    sleepButton = new QPushButton(widget_5);
    // Sits exactly over the sleeping check box and, created later, above it, so mouse presses on
    // that spot reach this button. Its transparent fill lets the caption beneath show through.
    sleepButton->setGeometry(sleepCheckBox->geometry());
    sleepButton->setEnabled(true);
    sleepButton->setStyleSheet(QStringLiteral("background-color: rgba(255,0,0,0); border-radius: ")
                               + radius + QStringLiteral("px;border: ") + border
                               + QStringLiteral("px solid #4a4a4a;"));

    settignsBtn = new QPushButton(widget_5);
    settignsBtn->setObjectName(QStringLiteral("settignsBtn"));
    // Placed near the right end of the S(647) bar.
    settignsBtn->setGeometry(S(740), 0, S(35), S(18));
    settignsBtn->setFont(dinFont());
    settignsBtn->setCursor(Qt::PointingHandCursor);

    // Quick strips: equal buttons S(15) apart -------------------------------
    QPushButton **quickStrips[] = {&quickStripButton1, &quickStripButton2, &quickStripButton3};
    // Three equal buttons from S(227). The step adds S(85) and S(15) separately, so at scale 1
    // they start at 227, 327 and 427.
    int quickStripX = S(227);
    // The loop walks pointers to the member pointers, so each new button is stored in its member.
    for (QPushButton **button : quickStrips) {
        *button = new NameButton(centralWidget);
        (*button)->setGeometry(quickStripX, S(51), S(85), S(18));
        (*button)->setFont(FontContainer::Instance()->fonts[6]);
        (*button)->setStyleSheet(outlineStyle);
        quickStripX += S(85) + S(15);
    }

    // Routing bar ----------------------------------------------------------
    widget_6 = new QWidget(centralWidget);
    widget_6->setObjectName(QStringLiteral("widget_6"));
    // The bar is S(347) wide, so the S(346) limit in layoutRoutingBar keeps the row inside it.
    widget_6->setGeometry(S(449), S(43), S(347), S(29));
    widget_6->setStyleSheet(
        QStringLiteral("QWidget{background: rgba(0,0,0,0); color: #969696;border-image: "
                       "none;border-radius:5px;}\nQButton{background: none}"));

    const QString noBackground = QStringLiteral("background-color: none;");
    // These design x and width values must match the places table in layoutRoutingBar, which
    // restores them.
    auto routingBarButton = [&](QPushButton *&button, const char *name, int x, int width) {
        button = new QPushButton(widget_6);
        button->setObjectName(QString::fromLatin1(name));
        button->setGeometry(S(x), S(6), S(width), S(17));
        button->setFont(pointSizeFont(S(9)));
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(noBackground);
    };
    routingBarButton(deleteBtn, "deleteBtn", 290, 41);
    routingBarButton(editBtn, "editBtn", 256, 29);
    routingBarButton(newBtn, "newBtn", 190, 30);
    routingBarButton(saveBtn, "saveBtn", 220, 32);

    trialFrame = new QPushButton(centralWidget);
    trialFrame->setGeometry(S(30), S(9), S(80), S(25));
    trialFrame->setCursor(Qt::PointingHandCursor);
    trialFrame->setStyleSheet(QStringLiteral(
        "background: rgba(0,0,0,0); color: rgba(255,255,255,77); border-radius: 1px;"));

    trialIconButton = new QPushButton(trialFrame);
    // The icon fills the right 25 units of the 80 wide frame, and the caption the left 50.
    trialIconButton->setGeometry(S(50), 0, S(25), S(25));
    trialIconButton->setStyleSheet(
        QStringLiteral("border-image: url(:/images/trial_icon.png) 0 0 0 0 stretch stretch;"));

    trialCaptionButton = new QPushButton(trialFrame);
    // Offset 2.5 centres the 20 high caption in the 25 high frame: (25 - 20) / 2.
    trialCaptionButton->setGeometry(0, S(2.5f), S(50), S(20));
    trialCaptionButton->setFont(FontContainer::Instance()->fonts[3]);

    // Gets its text in retranslateUi but is hidden at the end of setupUi.
    label_6 = new QLabel(widget_6);
    label_6->setObjectName(QStringLiteral("label_6"));
    label_6->setGeometry(S(2), S(6), S(57), S(17));
    label_6->setFont(pointSizeFont(S(9)));
    label_6->setAlignment(Qt::AlignCenter);
    label_6->setStyleSheet(noBackground);

    dropDownListBtn = new NameButton(widget_6);
    dropDownListBtn->setObjectName(QStringLiteral("dropDownListBtn"));
    // Its design place, x S(63) and width S(118), is what layoutRoutingBar restores through nameX.
    dropDownListBtn->setGeometry(S(63), S(6), S(118), S(17));
    dropDownListBtn->setFont(pointSizeFont(S(9)));
    dropDownListBtn->setStyleSheet(
        QStringLiteral("QPushButton{background:rgba(74,74,74,153);border-radius: ") + radius
        + QStringLiteral("px;color:#c5c5c5}"));

    // Routings popup -------------------------------------------------------
    _topMenuPopup = new widgetWithEnterHit(centralWidget);
    _topMenuPopup->setObjectName(QStringLiteral("_topMenuPopup"));
    _topMenuPopup->setGeometry(S(509), S(68), S(200), S(403));
    _topMenuPopup->setStyleSheet(QStringLiteral(
        "QWidget{background: rgba(49,52,54,204); border-radius: 5px; border-image: none;}\n"
        "QListWidget{background: rgba(0,0,0,0); padding: 0px;}\n"
        "QListWidget::item{height: 18px;width:77px; margin-top: 2px; margin-bottom: 2px;color: "
        "#c5c5c5;padding: 0px;}\n"
        "QScrollBar:vertical{border: none;width: 6px; background: "
        "rgba(72,72,72,218);border-radius: "
        "3px; }\n"
        "QScrollBar::handle:vertical{border: none;background: rgba(52,52,52,255);border-radius: "
        "3px;}\n"
        "QScrollBar::add-line:vertical{border:none;background:none;height: "
        "0px;subcontrol-position:bottom;subcontrol-origin:margin;}\n"
        "QScrollBar::sub-line:vertical{border:none;background:none;height: "
        "0px;subcontrol-position:top;subcontrol-origin:margin;}"));
    // Read back after setGeometry, so the search field, list and button row are derived from the
    // scaled width instead of scaling 200 again.
    const int popupWidth = _topMenuPopup->width();

    // The body first: the caption bar is its child and lies on top of it.
    widget_7 = new QWidget(_topMenuPopup);
    widget_7->setObjectName(QStringLiteral("widget_7"));
    widget_7->setGeometry(0, 0, S(200), S(403));

    {
        // The bar exists before the font is measured because shownFont needs it as the parent.
        topMenuCaptionBar = new QWidget(widget_7);
        const QFont captionFont =
            shownFont(FontContainer::Instance()->fonts[15], topMenuCaptionBar);
        const int fh = QFontMetrics(captionFont).height();
        topMenuCaptionBar->setGeometry(0, 0, S(200), S(30));
        topMenuCaptionBar->setStyleSheet(
            QStringLiteral("background-color: rgba(32,33,35,255); border-radius: ") + radius
            + QStringLiteral(
                "px; border-bottom-left-radius: 0px; border-bottom-right-radius: 0px;"));
        const int barWidth = topMenuCaptionBar->width();
        // The line height of font 15 as the bar shows it, centred vertically in the bar.
        const int t = centredOffset(topMenuCaptionBar->height(), fh);

        topMenuCloseButton = new QPushButton(topMenuCaptionBar);
        // A square one line high, inset t from both the top and the left edge.
        topMenuCloseButton->setGeometry(t, t, fh, fh);
        topMenuCloseButton->setStyleSheet(QStringLiteral(
            "background: transparent; border-image: url(:/images/close_popup.png);"));

        // Both captions are fixed here: their boxes are measured from them.
        const QString title = QCoreApplication::translate("MainWindow", "ROUTINGS");
        const int titleWidth = textWidth(captionFont, title);
        topMenuTitleLabel = new QLabel(topMenuCaptionBar);
        topMenuTitleLabel->setFont(FontContainer::Instance()->fonts[15]);
        topMenuTitleLabel->setText(title);
        // Centred by halving each width: bar 200 and a 61 px title give 100 - 30 = 70.
        topMenuTitleLabel->setGeometry(barWidth / 2 - titleWidth / 2, t, titleWidth, fh);
        topMenuTitleLabel->setStyleSheet(
            QStringLiteral("background: transparent; color: #c5c5c5;"));

        const QString edit = QCoreApplication::translate("MainWindow", "EDIT");
        // The caption width plus S(10) padding.
        const int editWidth = textWidth(captionFont, edit) + S(10);
        topMenuEditButton = new QPushButton(topMenuCaptionBar);
        topMenuEditButton->setFont(FontContainer::Instance()->fonts[4]);
        topMenuEditButton->setText(edit);
        // Right-aligned with the same inset t from the right edge that the close button has on the
        // left.
        topMenuEditButton->setGeometry(barWidth - t - editWidth, t, editWidth, fh);
        topMenuEditButton->setStyleSheet(
            QStringLiteral("background: rgba(119,119,120,128); border-radius:  ") + radius
            + QStringLiteral("px; color: #c5c5c5;padding: 0;margin:0;"));
    }

    topMenuSearchField = new LineEdit(widget_7);
    topMenuSearchField->setObjectName(QStringLiteral("topMenuSearchField"));
    // Inset S(4) on each side of the popup's width.
    topMenuSearchField->setGeometry(S(4), S(35), popupWidth - S(8), S(21));
    topMenuSearchField->setFont(FontContainer::Instance()->fonts[15]);
    topMenuSearchField->setAlignment(Qt::AlignCenter);
    topMenuSearchField->addAction(QIcon(QStringLiteral(":/images/SearchIcon.png")),
                                  QLineEdit::LeadingPosition);
    // The left and right paddings are whole pixels truncated from 16 and 21 times scaleFactor.
    topMenuSearchField->setStyleSheet(
        QStringLiteral("QLineEdit {background: rgba(21,22,24,204);\n\t\t\t\t\tpadding: "
                       "3px;padding-bottom:3;\n\t\t\t\t\tmargin-top: 0px; margin-bottom: 0px; "
                       "color: #b4b4b4;\n\t\t\t\t\tpadding-left: %1px; padding-right: %2px;}")
            .arg(static_cast<int>(16 * scaleFactor))
            .arg(static_cast<int>(21 * scaleFactor)));

    widget_8 = new QWidget(widget_7);
    widget_8->setObjectName(QStringLiteral("widget_8"));
    widget_8->setGeometry(S(4), S(377), S(112), S(1));
    widget_8->setStyleSheet(QStringLiteral("background: none;"));

    const QString listButtonStyle =
        QStringLiteral("color: #a6a6a6; background: rgba(21,21,23,230); border-radius: 3px;");
    // A third of the popup width, integer-divided, less 4 scaled units and truncated: 200 at scale
    // 1 gives 66 - 4 = 62.
    const int thirdWidth = static_cast<int>(popupWidth / 3 - 4 * scaleFactor);
    const int importX = S(4);
    // Each button starts S(4) after the previous one ends: 4, 70 and 136 at scale 1, the last
    // ending at 198.
    const int exportX = importX + thirdWidth + S(4);
    const int folderX = exportX + thirdWidth + S(4);

    openFolder = new QPushButton(widget_7);
    openFolder->setObjectName(QStringLiteral("openFolder"));
    openFolder->setGeometry(folderX, S(381), thirdWidth, S(18));
    openFolder->setStyleSheet(listButtonStyle);

    topMenuList = new MyListWidget(widget_7);
    topMenuList->setObjectName(QStringLiteral("topMenuList"));
    topMenuList->setGeometry(S(4), S(60), popupWidth - S(8), S(327));
    topMenuList->setFont(FontContainer::Instance()->fonts[15]);
    topMenuList->setStyleSheet(
        QStringLiteral("selection-background-color: rgba(0,0,0,0); selection-color: #c5c5c5"));
    // Adds one item with an empty text.
    topMenuList->addItem(QString());

    importButton = new QPushButton(widget_7);
    importButton->setObjectName(QStringLiteral("importButton"));
    importButton->setGeometry(importX, S(381), thirdWidth, S(18));
    importButton->setStyleSheet(listButtonStyle);

    exportButton = new QPushButton(widget_7);
    exportButton->setObjectName(QStringLiteral("exportButton"));
    exportButton->setGeometry(exportX, S(381), thirdWidth, S(18));
    exportButton->setStyleSheet(listButtonStyle);

    // Backmask -------------------------------------------------------------
    backgroundDarken = new QWidget(centralWidget);
    backgroundDarken->setObjectName(QStringLiteral("backgroundDarken"));
    // Given no geometry here and hidden at the end of setupUi; its radius matches the central
    // widget's 20 px corners.
    backgroundDarken->setStyleSheet(QStringLiteral("background: rgba(13,14,15,216);border-radius: ")
                                    + QString::number(static_cast<int>(20 * scaleFactor))
                                    + QStringLiteral("px; "));

    // Settings panel: a caption bar over a column of twelve buttons whose
    // sizes follow the line height of font 17 ----------------------------
    _popupSettings = new QWidget(centralWidget);
    _popupSettings->setObjectName(QStringLiteral("_popupSettings"));
    _popupSettings->setStyleSheet(QStringLiteral(
        "QWidget{background: rgba(49,52,54,204); border-radius: 5px; border-image: none;}\n"
        "QPushButton{background: rgba(19,19,21,230); padding-left: 0px;text-align: center;color: "
        "#c5c5c5;border-radius: 5px;}"));

    // The body below the caption bar; its geometry follows once the buttons are placed and the
    // column's height is known.
    widget_9 = new QWidget(_popupSettings);
    widget_9->setObjectName(QStringLiteral("widget_9"));
    widget_9->setStyleSheet(QStringLiteral(
        "border-top-left-radius: 0px; border-top-right-radius: 0px; border-color: #303030;"));

    widget_10 = new QWidget(_popupSettings);
    widget_10->setObjectName(QStringLiteral("widget_10"));
    // The 30 high caption bar whose height centres the close button and title.
    widget_10->setGeometry(0, 0, S(250), S(30));
    widget_10->setStyleSheet(QStringLiteral(
        "background-color: rgba(38,40,42,191); border-radius: 0px; border-top-left-radius: 5px; "
        "border-top-right-radius: 5px; padding: 20px; border-color: #303030;"));

    const QFont panelFont = shownFont(FontContainer::Instance()->fonts[17], widget_10);
    const int fh = QFontMetrics(panelFont).height();
    // Font 17 as the caption bar shows it decides the line height fh that sizes the whole panel.
    const int t = centredOffset(widget_10->height(), fh);

    closeBtnSettingsPopup = new QPushButton(widget_10);
    closeBtnSettingsPopup->setObjectName(QStringLiteral("closeBtnSettingsPopup"));
    closeBtnSettingsPopup->setGeometry(t, t, fh, fh);
    closeBtnSettingsPopup->setStyleSheet(QStringLiteral(
        "border-image: url(:/images/close_popup.png) 0 0 0 0 stretch stretch; background: none;"));

    label_7 = new QLabel(widget_10);
    label_7->setObjectName(QStringLiteral("label_7"));
    label_7->setFont(FontContainer::Instance()->fonts[17]);
    const int settingsWidth =
        textWidth(panelFont, QCoreApplication::translate("MainWindow", "SETTINGS"));
    // Centred the same way as the routings title, by halving each width.
    label_7->setGeometry(widget_10->width() / 2 - settingsWidth / 2, t, settingsWidth, fh);
    label_7->setAlignment(Qt::AlignCenter);
    label_7->setStyleSheet(
        QStringLiteral("background: none; color: rgba(217,217,217,150);padding: 0;margin:0;"));

    // Buttons are created without geometry; the loop below places them.
    auto panelButton = [&](QPushButton *&button, const char *name) {
        button = new QPushButton(widget_9);
        button->setObjectName(QString::fromLatin1(name));
        button->setFont(FontContainer::Instance()->fonts[17]);
        button->setStyleSheet(QStringLiteral("border-radius: 5px;"));
    };
    auto spacer = [&](QWidget *&spacerWidget, const char *name) {
        spacerWidget = new QWidget(widget_9);
        spacerWidget->setObjectName(QString::fromLatin1(name));
        spacerWidget->setStyleSheet(QStringLiteral("background: rgba(150,150,150,0);"));
    };
    // Creation order only sets the stacking among siblings; the column order is the list in the
    // placing loop below.
    panelButton(aboutOrbikButton, "aboutOrbikButton");
    panelButton(orbikAppUpdateButton, "orbikAppUpdateButton");
    panelButton(firmwareUpdateButton, "firmwareUpdateButton");
    spacer(widget_11, "widget_11");
    panelButton(manualButton, "manualButton");
    panelButton(factoryRestoreButton, "factoryRestoreButton");
    spacer(widget_12, "widget_12");
    panelButton(contactSupportButton, "contactSupportButton");
    panelButton(multiUnitSetupButton, "multiUnitSetupButton");
    panelButton(VNSetupButton, "VNSetupButton");
    panelButton(preferencesButton, "preferencesButton");
    panelButton(multiUnitSetup, "multiUnitSetup");
    panelButton(alwaysOnTopButton, "alwaysOnTopButton");
    panelButton(quitButton, "quitButton");

    // The side margin equals the close button's right edge plus t. With fh 17 and t 7 it is 7 + 17
    // + 7 = 31.
    const int margin = 2 * t + fh;
    const int q = fh / 4;
    // q is a quarter line, integer-divided, and the column starts four quarters down: fh 17 gives
    // q 4 and a start of 16, not 17.
    int y = 4 * q;
    for (QPushButton *button :
         {aboutOrbikButton, orbikAppUpdateButton, firmwareUpdateButton, manualButton,
          multiUnitSetup, preferencesButton, VNSetupButton, multiUnitSetupButton,
          contactSupportButton, factoryRestoreButton, alwaysOnTopButton, quitButton}) {
        // Each button is two lines high and spans the panel less both margins, 250 - 62 = 188 at
        // fh 17. The step of 2 fh + q puts them at 16, 54, 92 and so on.
        button->setGeometry(margin, y, S(250) - 2 * margin, 2 * fh);
        y += 2 * fh + q;
    }
    // The last button's bottom plus 4q. Twelve buttons at step 38 put quit at 16 + 11 * 38 = 434,
    // bottom 468, so the body is 484 high.
    const int bodyHeight = quitButton->y() + quitButton->height() + 4 * q;
    widget_9->setGeometry(0, S(30), S(250), bodyHeight);
    // The panel is the 30 unit caption bar plus the body, placed at the central widget's origin.
    _popupSettings->setGeometry(0, 0, S(250), S(30) + bodyHeight);
    // Zero-height spacers half a line plus q below a button's bottom. The firmware button ends at
    // 92 + 34 = 126, so its spacer sits at 126 + 8 + 4 = 138.
    widget_11->setGeometry(
        S(9), firmwareUpdateButton->y() + firmwareUpdateButton->height() + fh / 2 + q, S(100), 0);
    widget_12->setGeometry(S(9), manualButton->y() + manualButton->height() + fh / 2 + q, S(100),
                           0);

    auto badge = [&](QLabel *&label, const char *name, const char *picture) {
        label = new QLabel(widget_9);
        label->setObjectName(QString::fromLatin1(name));
        // A fixed 12 by 12 square, so the stretched picture always keeps that size.
        label->setFixedSize(S(12), S(12));
        label->setAlignment(Qt::AlignCenter);
        setPicture(label, picture);
    };
    badge(orbikAppUpdateBadge, "orbikAppUpdateBadge", ":/images/update_badge.png");
    // Aligned with the top edge of its button.
    orbikAppUpdateBadge->move(S(350), orbikAppUpdateButton->y());
    badge(firmwareUpdateBadge, "firmwareUpdateBadge", ":/images/update_badge.png");
    firmwareUpdateBadge->move(S(350), firmwareUpdateButton->y());
    // Square like the other badges; the window shell places it beside its button.
    badge(alwaysOnTopBadge, "alwaysOnTopBadge", ":/images/check_mark.png");
    // Only this badge's sheet clears the background.
    alwaysOnTopBadge->setStyleSheet(QStringLiteral("background: transparent"));

    // Title strip and window buttons ---------------------------------------
    headerWidget = new TopWidget(centralWidget);
    headerWidget->setObjectName(QStringLiteral("headerWidget"));
    headerWidget->setGeometry(0, 0, S(800), S(31));
    headerWidget->setStyleSheet(QStringLiteral("QWidget{border-image:none;background:none;}"));

    // The window buttons are children of the central widget, not of the header, so the raise list
    // names them separately to keep them above it.
    auto windowButton = [&](QPushButton *&button, const char *name, int x, const char *picture) {
        button = new QPushButton(centralWidget);
        button->setObjectName(QString::fromLatin1(name));
        button->setGeometry(S(x), S(8), S(18), S(18));
        button->setCursor(Qt::PointingHandCursor);
        const QString image =
            QStringLiteral("url(%1) 0 0 0 0 stretch stretch;").arg(QLatin1String(picture));
        // The hover rule repeats the normal picture.
        button->setStyleSheet(QStringLiteral("QPushButton{border-image: ") + image
                              + QStringLiteral("}\nQPushButton:hover{border-image: ") + image
                              + QStringLiteral("}"));
    };
    windowButton(_closeWindowBtn, "_closeWindowBtn", 31, ":/images/close.png");
    _closeWindowBtn->setFont(pointSizeFont(S(15)));
    windowButton(_hideWindowBtn, "_hideWindowBtn", 56, ":/images/minimize.png");
    windowButton(_maxWindowBtn, "_maxWindowBtn", 80, ":/images/maximize.png");

    // Each screw is a 40 square corner picture, hidden at creation. The named corner gets a 20 px
    // radius, the central widget's corner radius.
    auto screw = [&](QLabel *&label, const char *name, int x, int y, const char *picture,
                     const char *corner) {
        label = new QLabel(centralWidget);
        label->setObjectName(QString::fromLatin1(name));
        label->setGeometry(x, y, S(40), S(40));
        label->setLineWidth(0);
        label->setAlignment(Qt::AlignCenter);
        setPicture(label, picture);
        label->setStyleSheet(
            QStringLiteral(
                "background: transparent; border-image: none; border-radius: 0px; %1: 20px")
                .arg(QLatin1String(corner)));
        label->hide();
    };
    screw(topLeftScrewLabel, "topLeftScrewLabel", 0, 0, ":/images/top-left-screwhead.png",
          "border-top-left-radius");
    // x S(865) and y S(570) are 40 units in from the right and bottom edges of the 905 by 610
    // window.
    screw(topRightScrewLabel, "topRightScrewLabel", S(865), 0, ":/images/top-right-screwhead.png",
          "border-top-right-radius");
    screw(bottomRightScrewLabel, "bottomRightScrewLabel", S(865), S(570),
          ":/images/bottom-right-screwhead.png", "border-bottom-right-radius");
    screw(bottomLeftScrewLabel, "bottomLeftScrewLabel", 0, S(570),
          ":/images/bottom-left-screwhead.png", "border-bottom-left-radius");

    hostSignalCheckBox = new QCheckBox(centralWidget);
    hostSignalCheckBox->setObjectName(QStringLiteral("hostSignalCheckBox"));
    hostSignalCheckBox->setGeometry(S(821), S(586), S(57), S(13));
    // The indicator takes the whole 57 by 13 box, and the text is cleared in retranslateUi, so
    // only the picture shows.
    hostSignalCheckBox->setStyleSheet(
        QStringLiteral(
            "QCheckBox { background: transparent; border-image: none }\nQCheckBox::indicator "
            "{ width: ")
        + general(57) + QStringLiteral("px; height: ")
        + general(13)
        // The pictures carry their words: each language names its own.
        + QStringLiteral("px; }\nQCheckBox::indicator:checked {image: url(")
        + QCoreApplication::translate("MainWindow", ":/images/host_signal_on.png")
        + QStringLiteral(");}\nQCheckBox::indicator:unchecked {image: url(")
        + QCoreApplication::translate("MainWindow", ":/images/host_signal_off.png")
        + QStringLiteral(");}"));

    // The idle picture is replaced by the close picture while the pointer hovers over the button.
    auto historyButton = [&](QPushButton *&button, const char *name, int x, int y,
                             const char *picture) {
        button = new QPushButton(centralWidget);
        button->setObjectName(QString::fromLatin1(name));
        button->setGeometry(S(x), S(y), S(18), S(18));
        button->setStyleSheet(
            QStringLiteral("QPushButton{border-image: url(%1) 0 0 0 0 stretch stretch;}\n"
                           "QPushButton:hover{border-image: url(:/images/close.png) 0 0 0 0 "
                           "stretch stretch;}")
                .arg(QLatin1String(picture)));
    };
    historyButton(redoButton, "redoButton", 485, 56, ":/images/Redo_idle.png");
    historyButton(undoButton, "undoButton", 360, 50, ":/images/Undo_idle.png");

    widget_13 = new QLabel(centralWidget);
    widget_13->setObjectName(QStringLiteral("widget_13"));
    widget_13->setGeometry(S(35), S(25), S(177), S(53));

    corpoLogo = new QLabel(centralWidget);
    corpoLogo->setObjectName(QStringLiteral("corpoLogo"));

    // Only cursors are set on the three edges; no geometry is given here.
    leftResizeEdge = new QWidget(centralWidget);
    leftResizeEdge->setCursor(Qt::SizeHorCursor);
    rightResizeEdge = new QWidget(centralWidget);
    rightResizeEdge->setCursor(Qt::SizeHorCursor);
    bottomResizeEdge = new QWidget(centralWidget);
    bottomResizeEdge->setCursor(Qt::SizeVerCursor);

    // QMainWindow takes ownership of the central widget and so of every widget created under it.
    window->setCentralWidget(centralWidget);

    label->hide();
    label_6->hide();
    backgroundDarken->hide();

    // raise moves a widget above its siblings only, in list order, so later entries end on top,
    // and all of them above the unraised ones. topMenuCaptionBar is raised within widget_7, above
    // the search field and the list.
    const QList<QWidget *> raised = {
        hardwareWidget,    tableWidget,        widget_5,     widget_6,        _topMenuPopup,
        topMenuCaptionBar, _popupSettings,     headerWidget, _closeWindowBtn, _hideWindowBtn,
        _maxWindowBtn,     hostSignalCheckBox, redoButton,   undoButton,      widget_13};
    for (QWidget *widgetOnTop : raised)
        widgetOnTop->raise();

    // Texts come after all widgets exist. connectSlotsByName runs last so that every named child
    // can be matched.
    retranslateUi(window);
    QMetaObject::connectSlotsByName(window);
}

// Each call sets the texts from the current translations. It neither re-fits the bar captions nor
// re-places the routing bar; fitBarCaption and layoutRoutingBar must be called for that.
void Ui_MainWindow::retranslateUi(QMainWindow *window)
{
    window->setWindowTitle(QCoreApplication::translate("MainWindow", "MainWindow"));
    label->setText(QCoreApplication::translate("MainWindow", "HARDWARE"));
    hardwareSetupBtn->setText(QCoreApplication::translate("MainWindow", "HARDWARE"));
    clearPathsBtn->setText(QCoreApplication::translate("MainWindow", "CLEAR ALL PATHS"));
    pBank->setText(QString());
    nBank->setText(QString());
    lBank->setText(QCoreApplication::translate("MainWindow", "BANK"));
    frontInputsCheckBox->setText(QCoreApplication::translate("MainWindow", "FRONT INPUTS"));
    frontOutputsCheckBox->setText(QCoreApplication::translate("MainWindow", "FRONT OUTPUTS"));
    muteAllCheckBox->setText(QCoreApplication::translate("MainWindow", "MUTE ALL"));
    sleepCheckBox->setText(QCoreApplication::translate("MainWindow", "SLEEPING"));
    settignsBtn->setText(QCoreApplication::translate("MainWindow", "SETTINGS"));
    deleteBtn->setText(QCoreApplication::translate("MainWindow", "DELETE"));
    editBtn->setText(QCoreApplication::translate("MainWindow", "EDIT"));
    newBtn->setText(QCoreApplication::translate("MainWindow", "NEW"));
    // Its own message: the bar's button is narrower than a prompt's.
    saveBtn->setText(QCoreApplication::translate("MainWindow", "SAVE", "routing bar button"));
    // The caption holds a line break, so it is drawn on two lines.
    trialCaptionButton->setText(
        QCoreApplication::translate("MainWindow", "TRY FOR FREE \n14 DAYS"));
    label_6->setText(QCoreApplication::translate("MainWindow", "ROUTINGS"));
    openFolder->setText(QCoreApplication::translate("MainWindow", "FOLDER"));
    importButton->setText(QCoreApplication::translate("MainWindow", "IMPORT"));
    exportButton->setText(QCoreApplication::translate("MainWindow", "EXPORT"));
    closeBtnSettingsPopup->setText(QString());
    label_7->setText(QCoreApplication::translate("MainWindow", "SETTINGS"));
    aboutOrbikButton->setText(QCoreApplication::translate("MainWindow", "ABOUT ORBIK APP"));
    orbikAppUpdateButton->setText(QCoreApplication::translate("MainWindow", "SOFTWARE UPDATE"));
    firmwareUpdateButton->setText(QCoreApplication::translate("MainWindow", "FIRMWARE UPDATE"));
    manualButton->setText(QCoreApplication::translate("MainWindow", "DIGITAL MANUAL"));
    factoryRestoreButton->setText(QCoreApplication::translate("MainWindow", "RESTORE TO FACTORY"));
    contactSupportButton->setText(QCoreApplication::translate("MainWindow", "CONTACT SUPPORT"));
    multiUnitSetupButton->setText(QCoreApplication::translate("MainWindow", "MULTI-UNIT SETUP"));
    VNSetupButton->setText(QCoreApplication::translate("MainWindow", "VN SETUP"));
    preferencesButton->setText(QCoreApplication::translate("MainWindow", "USER PREFERENCES"));
    multiUnitSetup->setText(QCoreApplication::translate("MainWindow", "QUICKSTRIP SETUP"));
    alwaysOnTopButton->setText(QCoreApplication::translate("MainWindow", "ALWAYS ON TOP"));
    quitButton->setText(QCoreApplication::translate("MainWindow", "QUIT APPLICATION"));
    orbikAppUpdateBadge->setText(QString());
    firmwareUpdateBadge->setText(QString());
    alwaysOnTopBadge->setText(QString());
    _closeWindowBtn->setText(QString());
    _hideWindowBtn->setText(QString());
    _maxWindowBtn->setText(QString());
    hostSignalCheckBox->setText(QString());
    redoButton->setText(QString());
    undoButton->setText(QString());
    widget_13->setText(QString());

    // A named path shows its name in place of its number; the name stays.
    for (ElidedLabel *pathLabel : qAsConst(pathLabels)) {
        // Empty entries in the list are skipped.
        if (!pathLabel)
            continue;
        // findChild searches all descendants of the path label's parent, so the first label named
        // path_num below that parent is the one tested.
        const auto *number =
            pathLabel->parentWidget()
                ? pathLabel->parentWidget()->findChild<QLabel *>(QStringLiteral("path_num"))
                : nullptr;
        // The text resets to PATH when there is no number label or the number is visible; a hidden
        // number leaves the label's current text alone.
        if (!number || !number->isHidden())
            pathLabel->setText(QCoreApplication::translate("MainWindow", "PATH"));
    }
    for (QPushButton *clearButton : qAsConst(clearButtons)) {
        // Empty entries are skipped here as well.
        if (clearButton)
            clearButton->setText(QCoreApplication::translate("MainWindow", "C"));
    }
}
