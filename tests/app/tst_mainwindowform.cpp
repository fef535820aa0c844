/*
 * Builds the main-window form (Ui_MainWindow) on a frameless QMainWindow and checks its widget
 * tree, its geometry at scales 1.0 and 1.3, its scaled style sheets, its state after setup, its
 * stacking order, how it draws once shown, and its retranslation. Each test creates a fresh Form,
 * whose constructor sets the global scaleFactor before setupUi, so the form and the S() helper
 * here use the same scale. cleanup puts the scale back to 1.0 after every test. initTestCase loads
 * the application fonts and sets the FontContainer family once, so the font metrics the tests
 * measure match the fonts the form receives.
 */
#include <QtTest>

#include "app/mainwindowform.h"
#include "app/widgetwithenterhit.h"
#include "kit/applicationfonts.h"
#include "kit/elidedlabel.h"
#include "kit/fontcontainer.h"
#include "kit/globals.h"
#include "kit/lineedit.h"
#include "kit/mylistwidget.h"
#include "kit/topwidget.h"
#include "model/qmylistwidget.h"
#include "model/tablewidget.h"

#include <QCheckBox>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTranslator>
#include <memory>

namespace {
// Scales a design-unit value by the global scaleFactor and truncates toward zero, e.g. S(85) at
// 1.3 gives 110 and S(15) gives 19; expected geometry is computed through it so it truncates the
// same way.
int S(float n)
{
    return static_cast<int>(n * scaleFactor);
}

// A form built on a plain frameless main window at the given scale.
struct Form
{
    // The scale must be set before setupUi runs, since every size the tests check afterwards
    // depends on it.
    explicit Form(float scale)
    {
        scaleFactor = scale;
        window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        ui.setupUi(&window);
    }
    // Declared before ui, so the window exists when setupUi receives it; the widgets ui points at
    // become children of this window.
    QMainWindow window;
    Ui_MainWindow ui;
};

// The columns holding blue caption pixels (#1a7fca and its anti-aliased
// edges; the bar's grey outline has equal channels), or (-1, -1).
QPair<int, int> blueColumns(const QImage &image)
{
    // Both stay -1 when no pixel qualifies, which is how an image with no blue caption is
    // reported.
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y) {
            const QColor p = image.pixelColor(x, y);
            // Any non-transparent pixel whose blue exceeds its red by more than 25 counts; grey
            // pixels have equal channels and give 0. With x in the outer loop, first is the
            // leftmost such column and last the rightmost.
            if (p.alpha() > 0 && p.blue() - p.red() > 25) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
    return {first, last};
}
} // namespace

class TestMainWindowForm : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before all tests, so every form built later sees the loaded fonts and the chosen
    // family.
    void initTestCase()
    {
        loadApplicationFonts();
        FontContainer::Instance()->family = QStringLiteral("DIN Alternate");
    }

    // Runs after each test function and each data row, so a 1.3 test cannot leave its scale for
    // the next one.
    void cleanup() { scaleFactor = 1.0f; }

    // Each row gives an object name, its expected class and its parent's object name; the name
    // becomes the row's data tag rather than a column.
    void namedWidgets_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("parentName");
        const char *rows[][3] = {
            {"centralWidget", "QPushButton", "MainWindow"},
            {"hardwareWidget", "QWidget", "centralWidget"},
            {"label", "QLabel", "hardwareWidget"},
            {"_hardwareList", "QMyListWidget", "hardwareWidget"},
            {"hardwareSetupBtn", "QPushButton", "hardwareWidget"},
            {"widget", "QWidget", "hardwareWidget"},
            {"hardwareListSearchLineEdit", "LineEdit", "widget"},
            {"tableWidget", "TableWidget", "centralWidget"},
            {"widget_5", "QWidget", "centralWidget"},
            {"clearPathsBtn", "QPushButton", "widget_5"},
            {"bank", "QWidget", "widget_5"},
            {"pBank", "QPushButton", "bank"},
            {"nBank", "QPushButton", "bank"},
            {"lBank", "QLabel", "bank"},
            {"frontInputsCheckBox", "QCheckBox", "widget_5"},
            {"frontOutputsCheckBox", "QCheckBox", "widget_5"},
            {"settignsBtn", "QPushButton", "widget_5"},
            {"widget_6", "QWidget", "centralWidget"},
            {"deleteBtn", "QPushButton", "widget_6"},
            {"editBtn", "QPushButton", "widget_6"},
            {"newBtn", "QPushButton", "widget_6"},
            {"saveBtn", "QPushButton", "widget_6"},
            {"label_6", "QLabel", "widget_6"},
            {"dropDownListBtn", "QPushButton", "widget_6"},
            {"_topMenuPopup", "widgetWithEnterHit", "centralWidget"},
            {"widget_7", "QWidget", "_topMenuPopup"},
            {"topMenuSearchField", "LineEdit", "widget_7"},
            {"widget_8", "QWidget", "widget_7"},
            {"openFolder", "QPushButton", "widget_7"},
            {"topMenuList", "MyListWidget", "widget_7"},
            {"importButton", "QPushButton", "widget_7"},
            {"exportButton", "QPushButton", "widget_7"},
            {"backgroundDarken", "QWidget", "centralWidget"},
            {"_popupSettings", "QWidget", "centralWidget"},
            {"widget_9", "QWidget", "_popupSettings"},
            {"widget_10", "QWidget", "_popupSettings"},
            {"closeBtnSettingsPopup", "QPushButton", "widget_10"},
            {"label_7", "QLabel", "widget_10"},
            {"aboutOrbikButton", "QPushButton", "widget_9"},
            {"orbikAppUpdateButton", "QPushButton", "widget_9"},
            {"firmwareUpdateButton", "QPushButton", "widget_9"},
            {"widget_11", "QWidget", "widget_9"},
            {"manualButton", "QPushButton", "widget_9"},
            {"factoryRestoreButton", "QPushButton", "widget_9"},
            {"widget_12", "QWidget", "widget_9"},
            {"contactSupportButton", "QPushButton", "widget_9"},
            {"multiUnitSetupButton", "QPushButton", "widget_9"},
            {"VNSetupButton", "QPushButton", "widget_9"},
            {"preferencesButton", "QPushButton", "widget_9"},
            {"multiUnitSetup", "QPushButton", "widget_9"},
            {"alwaysOnTopButton", "QPushButton", "widget_9"},
            {"quitButton", "QPushButton", "widget_9"},
            {"orbikAppUpdateBadge", "QLabel", "widget_9"},
            {"firmwareUpdateBadge", "QLabel", "widget_9"},
            {"alwaysOnTopBadge", "QLabel", "widget_9"},
            {"headerWidget", "TopWidget", "centralWidget"},
            {"_closeWindowBtn", "QPushButton", "centralWidget"},
            {"_hideWindowBtn", "QPushButton", "centralWidget"},
            {"_maxWindowBtn", "QPushButton", "centralWidget"},
            {"topLeftScrewLabel", "QLabel", "centralWidget"},
            {"topRightScrewLabel", "QLabel", "centralWidget"},
            {"bottomRightScrewLabel", "QLabel", "centralWidget"},
            {"bottomLeftScrewLabel", "QLabel", "centralWidget"},
            {"hostSignalCheckBox", "QCheckBox", "centralWidget"},
            {"redoButton", "QPushButton", "centralWidget"},
            {"undoButton", "QPushButton", "centralWidget"},
            {"widget_13", "QLabel", "centralWidget"},
            {"corpoLogo", "QLabel", "centralWidget"},
        };
        // row[0] is the tag that namedWidgets reads back through currentDataTag().
        for (const auto &row : rows)
            QTest::newRow(row[0]) << QString(row[1]) << QString(row[2]);
    }

    void namedWidgets()
    {
        QFETCH(QString, className);
        QFETCH(QString, parentName);
        Form form(1.0f);
        // The widget's name is the row tag set in namedWidgets_data.
        const QString name = QString::fromLatin1(QTest::currentDataTag());
        // Searches the whole tree recursively by object name; requiring exactly one match makes a
        // duplicated name fail as well as a missing one.
        const auto found = form.window.findChildren<QWidget *>(name);
        QCOMPARE(found.size(), 1);
        QWidget *widget = found.first();
        // A name's button is a QPushButton that elides the name it shows.
        QVERIFY2(widget->inherits(qPrintable(className)),
                 qPrintable(QString::fromLatin1(widget->metaObject()->className())));
        // The parent is compared by object name, so an unnamed parent would only match an empty
        // string.
        QVERIFY(widget->parentWidget());
        QCOMPARE(widget->parentWidget()->objectName(), parentName);
    }

    // The first list checks that ui members point at the widgets carrying those names; the second
    // covers members whose object name is empty, so they can only be reached through ui.
    void membersPointAtTheirWidgets()
    {
        Form form(1.0f);
        Ui_MainWindow &ui = form.ui;
        QCOMPARE(form.window.centralWidget(), ui.centralWidget);
        QCOMPARE(form.window.objectName(), QString("MainWindow"));
        const QList<QPair<QWidget *, const char *>> named = {
            {ui.settignsBtn, "settignsBtn"}, {ui.multiUnitSetup, "multiUnitSetup"},
            {ui._topMenuPopup, "_topMenuPopup"}, {ui.tableWidget, "tableWidget"},
            {ui._hardwareList, "_hardwareList"}, {ui.widget_13, "widget_13"},
            {ui.backgroundDarken, "backgroundDarken"}, {ui.hostSignalCheckBox, "hostSignalCheckBox"}};
        for (const auto &pair : named)
            QCOMPARE(pair.first, form.window.findChild<QWidget *>(pair.second));

        // The widgets the form leaves unnamed, with their class and parent.
        struct Unnamed
        {
            QWidget *widget;
            const char *className;
            QWidget *parent;
        };
        const Unnamed unnamed[] = {
            {ui.muteAllCheckBox, "QCheckBox", ui.widget_5},
            {ui.sleepCheckBox, "QCheckBox", ui.widget_5},
            {ui.sleepButton, "QPushButton", ui.widget_5},
            {ui.quickStripButton1, "QPushButton", ui.centralWidget},
            {ui.quickStripButton2, "QPushButton", ui.centralWidget},
            {ui.quickStripButton3, "QPushButton", ui.centralWidget},
            {ui.trialFrame, "QPushButton", ui.centralWidget},
            {ui.trialIconButton, "QPushButton", ui.trialFrame},
            {ui.trialCaptionButton, "QPushButton", ui.trialFrame},
            {ui.topMenuCaptionBar, "QWidget", ui.widget_7},
            {ui.topMenuCloseButton, "QPushButton", ui.topMenuCaptionBar},
            {ui.topMenuTitleLabel, "QLabel", ui.topMenuCaptionBar},
            {ui.topMenuEditButton, "QPushButton", ui.topMenuCaptionBar},
            {ui.leftResizeEdge, "QWidget", ui.centralWidget},
            {ui.rightResizeEdge, "QWidget", ui.centralWidget},
            {ui.bottomResizeEdge, "QWidget", ui.centralWidget},
        };
        for (const Unnamed &u : unnamed) {
            QVERIFY(u.widget);
            // The quick strip buttons show names: QPushButtons that elide.
            QString actual = QString(u.widget->metaObject()->className());
            // Only NameButton is mapped; any other subclass is compared by its exact class name
            // and would fail against the base class listed here.
            if (actual == QLatin1String("NameButton") && u.widget->inherits("QPushButton"))
                actual = QStringLiteral("QPushButton");
            QCOMPARE(actual, QString(u.className));
            QCOMPARE(u.widget->parentWidget(), u.parent);
            // Setting a name on any of these would make this check fail.
            QVERIFY(u.widget->objectName().isEmpty());
        }
        QCOMPARE(ui.leftResizeEdge->cursor().shape(), Qt::SizeHorCursor);
        QCOMPARE(ui.rightResizeEdge->cursor().shape(), Qt::SizeHorCursor);
        QCOMPARE(ui.bottomResizeEdge->cursor().shape(), Qt::SizeVerCursor);
        // Both lists start empty after setupUi; the retranslation test appends to them.
        QVERIFY(ui.pathLabels.isEmpty());
        QVERIFY(ui.clearButtons.isEmpty());
    }

    // Columns: scale, expected table and hardware rects, window size, and the x of quick strip
    // buttons 2 and 3, which are given literally because each is a sum of truncated values rather
    // than one S() of a design number.
    void geometry_data()
    {
        QTest::addColumn<float>("scale");
        QTest::addColumn<QRect>("table");
        QTest::addColumn<QRect>("hardware");
        QTest::addColumn<QSize>("windowSize");
        QTest::addColumn<int>("quickStrip2");
        QTest::addColumn<int>("quickStrip3");
        // At 1.0 each strip button is 85 wide with a 15 gap after the one before it: 227 + 100 =
        // 327, and 327 + 100 = 427.
        QTest::newRow("1.0") << 1.0f << QRect(142, 84, 670, 415) << QRect(15, 61, 112, 550)
                             << QSize(905, 610) << 327 << 427;
        // In single precision 670 × 1.3 is just below 871, 550 × 1.3 exactly
        // 715. 1.3 × 327 is 425.1, but the buttons add S(85) + S(15) = 110 + 19.
        QTest::newRow("1.3") << 1.3f << QRect(184, 109, 870, 539) << QRect(19, 79, 145, 715)
                             << QSize(1176, 793) << 424 << 553;
    }

    void geometry()
    {
        QFETCH(float, scale);
        QFETCH(QRect, table);
        QFETCH(QRect, hardware);
        QFETCH(QSize, windowSize);
        QFETCH(int, quickStrip2);
        QFETCH(int, quickStrip3);
        Form form(scale);
        Ui_MainWindow &ui = form.ui;
        QCOMPARE(form.window.size(), windowSize);
        QCOMPARE(ui.tableWidget->geometry(), table);
        // Only the width has a scaled minimum; the minimum height stays 0.
        QCOMPARE(ui.tableWidget->minimumSize(), QSize(S(660), 0));
        QCOMPARE(ui.hardwareWidget->geometry(), hardware);
        QCOMPARE(ui.quickStripButton1->geometry(), QRect(S(227), S(51), S(85), S(18)));
        QCOMPARE(ui.quickStripButton2->geometry(), QRect(quickStrip2, S(51), S(85), S(18)));
        QCOMPARE(ui.quickStripButton3->x(), quickStrip3);
        // The sleep button lies exactly over the check box.
        QCOMPARE(ui.sleepButton->geometry(), ui.sleepCheckBox->geometry());
        QCOMPARE(ui.sleepCheckBox->geometry(), QRect(S(455), 0, S(60), S(18)));
        // S(2.5f) truncates to 2 at 1.0 and to 3 (from 3.25) at 1.3.
        QCOMPARE(ui.trialCaptionButton->geometry(), QRect(0, S(2.5f), S(50), S(20)));
        QCOMPARE(ui.bottomRightScrewLabel->geometry(), QRect(S(865), S(570), S(40), S(40)));

        // Import, export and folder share the popup's width in thirds.
        const int third = static_cast<int>(S(200) / 3 - 4 * scale);
        QCOMPARE(ui.importButton->geometry(), QRect(S(4), S(381), third, S(18)));
        // Each button follows the previous one after an S(4) gap.
        QCOMPARE(ui.exportButton->x(), S(4) + third + S(4));
        QCOMPARE(ui.openFolder->x(), S(4) + 2 * (third + S(4)));
        // At 1.3 the width is 260 − 10 = 250, because S(8) truncates 10.4.
        QCOMPARE(ui.topMenuList->geometry(), QRect(S(4), S(60), S(200) - S(8), S(327)));

        // The routings caption bar centres its title and keeps the close and
        // EDIT buttons as far from the sides as from the top.
        const QFontMetrics fm15(ui.topMenuTitleLabel->font());
        QCOMPARE(ui.topMenuTitleLabel->font().pointSize(), FontContainer::Instance()->fonts[15].pointSize());
        const int fh = fm15.height();
        // t centres one line in the S(30) bar: with a line height of 18 at 1.0, t = 15 − 9 = 6.
        const int t = S(30) / 2 - fh / 2;
        const int tw = fm15.horizontalAdvance("ROUTINGS");
        QCOMPARE(ui.topMenuTitleLabel->geometry(), QRect(S(200) / 2 - tw / 2, t, tw, fh));
        // The close button is a square one line high, inset t from the left edge and from the top.
        QCOMPARE(ui.topMenuCloseButton->geometry(), QRect(t, t, fh, fh));
        // QRect::right() is left + width − 1, hence the + 1 before comparing with the bar width
        // minus the inset.
        QCOMPARE(ui.topMenuEditButton->geometry().right() + 1, S(200) - t);
        // The expected width is measured with the title's metrics, not with the button's own font,
        // plus S(10).
        QCOMPARE(ui.topMenuEditButton->width(), fm15.horizontalAdvance("EDIT") + S(10));
        QCOMPARE(ui.topMenuEditButton->font().pointSize(), FontContainer::Instance()->fonts[4].pointSize());
        QCOMPARE(ui.topMenuEditButton->text(), QString("EDIT"));
    }

    void settingsPanelFollowsTheLineHeight()
    {
        Form form(1.3f);
        Ui_MainWindow &ui = form.ui;
        const int fh = QFontMetrics(ui.label_7->font()).height();
        QCOMPARE(ui.label_7->font().pointSize(), FontContainer::Instance()->fonts[17].pointSize());
        // t centres a line in the S(30) header, m = 2t + fh is the horizontal inset of every
        // button, and q is a quarter line, used for all vertical gaps.
        const int t = S(30) / 2 - fh / 2;
        const int m = 2 * t + fh;
        const int q = fh / 4;
        const QList<QPushButton *> order = {
            ui.aboutOrbikButton, ui.orbikAppUpdateButton, ui.firmwareUpdateButton,
            ui.manualButton, ui.multiUnitSetup, ui.preferencesButton, ui.VNSetupButton,
            ui.multiUnitSetupButton, ui.contactSupportButton, ui.factoryRestoreButton,
            ui.alwaysOnTopButton, ui.quitButton};
        // The list runs top to bottom: the first button starts 4q down, and each button is 2fh
        // tall with a gap of q after it.
        int y = 4 * q;
        for (QPushButton *button : order) {
            QCOMPARE(button->geometry(), QRect(m, y, S(250) - 2 * m, 2 * fh));
            y += 2 * fh + q;
        }
        // Top padding 4q, twelve buttons of 2fh, eleven gaps of q between them, and bottom padding
        // 4q; 12 is the size of the order list above.
        const int body = 4 * q + 12 * 2 * fh + 11 * q + 4 * q;
        QCOMPARE(ui.widget_9->geometry(), QRect(0, S(30), S(250), body));
        // The popup is the S(30) header plus the body below it.
        QCOMPARE(ui._popupSettings->geometry(), QRect(0, 0, S(250), S(30) + body));
        QCOMPARE(ui.closeBtnSettingsPopup->geometry(), QRect(t, t, fh, fh));
        // bottom() + 1 is the first row under the firmware button; the zero-height line sits half
        // a line plus q below it.
        QCOMPARE(ui.widget_11->geometry(),
                 QRect(S(9), ui.firmwareUpdateButton->geometry().bottom() + 1 + fh / 2 + q, S(100), 0));
        // The badge shares its button's top edge.
        QCOMPARE(ui.orbikAppUpdateBadge->geometry(),
                 QRect(S(350), ui.orbikAppUpdateButton->y(), S(12), S(12)));
        QCOMPARE(ui.firmwareUpdateBadge->maximumSize(), QSize(S(12), S(12)));
    }

    void stylesFollowTheScale()
    {
        Form form(1.3f);
        Ui_MainWindow &ui = form.ui;
        // R = (int)(5 × 1.3) = 6, B = (int)1.3 = 1; sheet numbers in %g.
        QVERIFY(ui.widget_5->styleSheet().contains("border-radius: 6px;color: #4a4a4a;border: 1px solid"));
        // Unlike R and B, these lengths keep their decimals, so the sheet holds the exact scaled
        // product and not an S() value.
        QVERIFY(ui.hostSignalCheckBox->styleSheet().contains("width: 74.1px; height: 16.9px;"));
        QVERIFY(ui._hardwareList->styleSheet().contains("height: 23.4px;"));
        QVERIFY(ui._hardwareList->styleSheet().contains("margin-bottom: 6.5px;"));
        QVERIFY(ui.topMenuSearchField->styleSheet().contains("padding-left: 20px; padding-right: 27px;"));
        QVERIFY(ui.backgroundDarken->styleSheet().endsWith("border-radius: 26px; "));
        QVERIFY(ui.dropDownListBtn->styleSheet().contains("border-radius: 6px;"));
    }

    void stateAfterSetup()
    {
        Form form(1.0f);
        Ui_MainWindow &ui = form.ui;
        for (QWidget *hidden : {static_cast<QWidget *>(ui.label), static_cast<QWidget *>(ui.label_6),
                                ui.backgroundDarken, static_cast<QWidget *>(ui.topLeftScrewLabel),
                                static_cast<QWidget *>(ui.topRightScrewLabel),
                                static_cast<QWidget *>(ui.bottomRightScrewLabel),
                                static_cast<QWidget *>(ui.bottomLeftScrewLabel)})
            QVERIFY2(hidden->isHidden(), qPrintable(hidden->objectName()));
        QVERIFY(!ui.hardwareSetupBtn->isHidden());
        // The table starts with 25 rows and 63 columns.
        QCOMPARE(ui.tableWidget->rowCount(), 25);
        QCOMPARE(ui.tableWidget->columnCount(), 63);
        // The routings list starts with a single item that has no text.
        QCOMPARE(ui.topMenuList->count(), 1);
        QVERIFY(ui.topMenuList->item(0)->text().isEmpty());
        QVERIFY(ui._hardwareList->dragEnabled());
        QVERIFY(!ui._hardwareList->showDropIndicator());
        QVERIFY(ui._hardwareList->dragDropOverwriteMode());
        QCOMPARE(ui.widget_5->layoutDirection(), Qt::RightToLeft);
        QVERIFY(ui.centralWidget->testAttribute(Qt::WA_TranslucentBackground));
        QVERIFY(!form.window.windowIcon().isNull());
        QCOMPARE(ui.topMenuSearchField->actions().size(), 1);
        QCOMPARE(ui.topMenuSearchField->alignment(), Qt::AlignCenter);
        // The captions the retranslation sets do not wipe the badge pictures.
        for (QLabel *picture : {ui.orbikAppUpdateBadge, ui.firmwareUpdateBadge, ui.alwaysOnTopBadge,
                                ui.topLeftScrewLabel})
            QVERIFY2(!picture->pixmap(Qt::ReturnByValue).isNull(),
                     qPrintable(picture->objectName()));
        QCOMPARE(ui.alwaysOnTopBadge->size(), QSize(12, 12));
        for (QWidget *pointing : {static_cast<QWidget *>(ui.settignsBtn),
                                  static_cast<QWidget *>(ui.newBtn), static_cast<QWidget *>(ui.trialFrame),
                                  static_cast<QWidget *>(ui._maxWindowBtn)})
            QCOMPARE(pointing->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(ui.quickStripButton1->font().pointSize(), FontContainer::Instance()->fonts[6].pointSize());
        QCOMPARE(ui.quickStripButton1->font().weight(), FontContainer::Instance()->fonts[6].weight());
        // Plain point sizes for the table and the window, not values taken from FontContainer.
        QCOMPARE(ui.tableWidget->font().pointSize(), 9);
        QCOMPARE(form.window.font().pointSize(), 15);
        // The routings popup's Return and Enter reach enterHit().
        QSignalSpy enterHit(ui._topMenuPopup, &widgetWithEnterHit::enterHit);
        QTest::keyClick(ui._topMenuPopup, Qt::Key_Return);
        QTest::keyClick(ui._topMenuPopup, Qt::Key_Enter);
        QTest::keyClick(ui._topMenuPopup, Qt::Key_A);
        QCOMPARE(enterHit.count(), 2);
    }

    void raisedBlocksLieAboveTheirSiblings()
    {
        Form form(1.0f);
        Ui_MainWindow &ui = form.ui;
        // Widgets are painted in their parent's children() order, and raise() moves a widget to
        // the end of that list, so a larger index means it is drawn above.
        const QObjectList &order = ui.centralWidget->children();
        // Stacking follows the child order: the window buttons and the logo
        // end above the resize edges made after them.
        QVERIFY(order.indexOf(ui._closeWindowBtn) > order.indexOf(ui.leftResizeEdge));
        QVERIFY(order.indexOf(ui.widget_13) > order.indexOf(ui.undoButton));
        QVERIFY(order.indexOf(ui.widget_13) > order.indexOf(ui.corpoLogo));
        QVERIFY(order.indexOf(ui.tableWidget) > order.indexOf(ui.hardwareWidget));
        const QObjectList &popup = ui.widget_7->children();
        // The caption bar is last among widget_7's children, so it draws above the list and the
        // buttons.
        QCOMPARE(popup.last(), ui.topMenuCaptionBar);
    }

    void shownWindow()
    {
        Form form(1.0f);
        Ui_MainWindow &ui = form.ui;
        // The window gives the bar font 3 after the form is built; the
        // caption then sits in the middle of the box.
        ui.frontInputsCheckBox->setFont(FontContainer::Instance()->fonts[3]);
        const int tw = QFontMetrics(ui.frontInputsCheckBox->font()).horizontalAdvance("FRONT INPUTS");
        // spacing is half the room the caption leaves in the S(76) box: a caption 50 wide would
        // give (76 − 50) / 2 = 13.
        QCOMPARE(ui.frontInputsCheckBox->styleSheet(),
                 QString("spacing: %1").arg((S(76) - tw) / 2));
        QVERIFY(ui.muteAllCheckBox->styleSheet().startsWith("QCheckBox:checked {color: #f03535;}"));
        QVERIFY(ui.sleepCheckBox->styleSheet().endsWith("}QCheckBox:unchecked {color: #4a4a4a;}"));

        // Scroll bar visibility and grab() are only meaningful once the window has been shown and
        // exposed.
        form.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form.window));
        // The table's bars stay invisible but keep scrolling the 63 columns.
        QVERIFY(!ui.tableWidget->horizontalScrollBar()->isVisible());
        QVERIFY(!ui.tableWidget->verticalScrollBar()->isVisible());
        // A positive maximum shows the columns are wider than the viewport, so the bars still
        // scroll even though they are hidden.
        QVERIFY(ui.tableWidget->horizontalScrollBar()->maximum() > 0);
        ui.tableWidget->horizontalScrollBar()->setValue(20);
        QCOMPARE(ui.tableWidget->horizontalScrollBar()->value(), 20);
        // The unchecked caption has no blue pixels, so both columns are -1.
        QCOMPARE(blueColumns(ui.frontInputsCheckBox->grab().toImage()), qMakePair(-1, -1));
        ui.frontInputsCheckBox->setChecked(true);
        const auto columns = blueColumns(ui.frontInputsCheckBox->grab().toImage());
        // No indicator: the blue caption is centred in the box.
        QVERIFY(columns.second - columns.first > tw / 2);
        // The blue span's midpoint must lie within 3 pixels of the box centre; on failure the span
        // is printed.
        QVERIFY2(qAbs((columns.first + columns.second) / 2 - S(76) / 2) <= 3,
                 qPrintable(QString("%1..%2").arg(columns.first).arg(columns.second)));
    }

    void retranslation()
    {
        Form form(1.0f);
        Ui_MainWindow &ui = form.ui;
        QCOMPARE(form.window.windowTitle(), QString("MainWindow"));
        QCOMPARE(ui.settignsBtn->text(), QString("SETTINGS"));
        QCOMPARE(ui.muteAllCheckBox->text(), QString("MUTE ALL"));
        QCOMPARE(ui.trialCaptionButton->text(), QString("TRY FOR FREE \n14 DAYS"));
        QCOMPARE(ui.multiUnitSetup->text(), QString("QUICKSTRIP SETUP"));
        QCOMPARE(ui.hardwareSetupBtn->text(), QString("HARDWARE"));
        // These two controls carry no caption after setup.
        QVERIFY(ui.hostSignalCheckBox->text().isEmpty());
        QVERIFY(ui.pBank->text().isEmpty());

        // The grid's per-path widgets are captioned again on every call.
        std::unique_ptr<ElidedLabel> path(new ElidedLabel("x"));
        std::unique_ptr<QPushButton> clear(new QPushButton("x"));
        ui.pathLabels.append(path.get());
        ui.clearButtons.append(clear.get());
        ui.retranslateUi(&form.window);
        // fullText() is the complete caption, whatever the label shows once elided.
        QCOMPARE(path->fullText(), QString("PATH"));
        QCOMPARE(clear->text(), QString("C"));

        QTranslator french;
        // Loads the catalogue from the resource system; the test stops here if it is missing.
        QVERIFY(french.load(":/orbik_fr.qm"));
        // Installing the translator changes nothing by itself; the captions change only on the
        // next retranslateUi call.
        QCoreApplication::installTranslator(&french);
        ui.retranslateUi(&form.window);
        QCOMPARE(form.window.windowTitle(), QString("Fenêtre principale"));
        QCOMPARE(ui.hardwareSetupBtn->text(), QString("MATÉRIEL"));
        QCOMPARE(ui.clearPathsBtn->text(), QString("TOUT EFFACER"));
        QCOMPARE(ui.quitButton->text(), QString("QUITTER L'APPLICATION"));
        QCOMPARE(ui.trialCaptionButton->text(), QString("ESSAI GRATUIT \n14 JOURS"));
        QCOMPARE(path->fullText(), QString("CHEMIN"));
        QCOMPARE(clear->text(), QString("E"));
        // The translator is a local variable, so it is removed before it goes out of scope, and a
        // last retranslation confirms the English captions come back.
        QCoreApplication::removeTranslator(&french);
        ui.retranslateUi(&form.window);
        QCOMPARE(ui.hardwareSetupBtn->text(), QString("HARDWARE"));
    }
};

// QTEST_MAIN creates the application and runs the private slots in order of declaration; the moc
// include is needed because this Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestMainWindowForm)
#include "tst_mainwindowform.moc"
