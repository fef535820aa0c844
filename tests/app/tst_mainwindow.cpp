#include <QtTest>

#include <QElapsedTimer>

#include <limits>

#include "app/mainwindow.h"
#include "app/mainwindowform.h"
#include "app/startupsettings.h"
#include "expander/vnsetupmenu.h"
#include "kit/button48v.h"
#include "kit/elidedlabel.h"
#include "kit/fontcontainer.h"
#include "kit/globals.h"
#include "kit/promptdialog.h"
#include "kit/subwindowbase.h"
#include "kit/lineedit.h"
#include "kit/topwidget.h"
#include "link/debugdialog.h"
#include "model/qmylistwidget.h"
#include "model/tablewidget.h"
#include "link/unit.h"
#include "model/devicelist.h"
#include "model/qdevice.h"
#include "devicesfixture.h"
#include "gridwindow.h"
#include "promptanswerer.h"
#include "simunit.h"
#include "testwait.h"

#include <QCheckBox>
#include <QPropertyAnimation>
#include <QGraphicsEffect>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollBar>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QListWidget>
#include <QStyledItemDelegate>
#include <QScreen>
#include <QTableWidget>
#include <QSettings>
#include <QUndoStack>

#include <memory>

namespace {
// The window's hardware list, drawn with the given devices' descriptions.
QListWidget *drawnHardwareList(MainWindow &window, const QMap<int, QVariantMap> &devices)
{
    DevicesFixture::loadDescription(*window.getDeviceList(), devices);
    window.redrawDevices();
    return window.getUI()->_hardwareList;
}

QSize availableSize()
{
    return QGuiApplication::primaryScreen()->availableGeometry().size();
}

// The pre-sleep timer: the window's only single-shot timer longer than the
// one-minute countdown.
QTimer *preSleepTimer(MainWindow &window)
{
    for (QTimer *timer : window.findChildren<QTimer *>()) {
        if (timer->isSingleShot() && timer->interval() != 60000 && timer->parent() == &window)
            return timer;
    }
    return nullptr;
}

class NoOpCommand : public QUndoCommand
{
};
} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName("Tarsel Audio");
        QCoreApplication::setApplicationName("TarselOrbik");
    }

    void init()
    {
        SHOW_ANIMATIONS = true;
        IS_MASTER_48V_ON = true;
        QSettings().clear();
        qunsetenv("ORBIK_EXTRA_PORTS");
    }

    void constructionIsCheapAndSafe()
    {
        MainWindow window;
        QCOMPARE(pMainWindow, &window);
        QCOMPARE(window.objectName(), QString("MainWindow"));
        QVERIFY(window.undoStack());
        QCOMPARE(window.undoStack()->parent(), &window);
        QCOMPARE(window.fwVersion(), QStringList{QString()});
        window.onGotFirmwareVersionFromDevice({"1.2", "", "1.3"});
        QCOMPARE(window.fwVersion(), (QStringList{"1.2", "", "1.3"}));
        QVERIFY(!window.loading());
        QVERIFY(!window.routingModified);
        QVERIFY(window.getVnSetupMenu());
        QCOMPARE(window.getUnitList()->list().size(), UNITS_NUMBER);
        for (int n = 1; n <= UNITS_NUMBER; ++n) {
            Unit *unit = window.getUnitList()->list().at(n - 1);
            QCOMPARE(unit->number(), n);
            QCOMPARE(unit->unitList(), window.getUnitList());
            QCOMPARE(unit->parent(), &window);
        }
    }

    // An empty store: the window opens at its minimum size, centred, in the
    // source language with the default rack font, and falls asleep after
    // 8 hours.
    void startsWithDefaults()
    {
        MainWindow window;
        const StartupSettings::ScreenFit fit = StartupSettings::fitToScreen(1.0f, 905, availableSize());
        QCOMPARE(scaleFactor, fit.scale);
        QCOMPARE(window.minimumSize(), fit.minimumSize);
        QCOMPARE(window.size(), fit.minimumSize);
        QCOMPARE(window.pos(), StartupSettings::defaultPosition(window.size(), availableSize()));
        QCOMPARE(FontContainer::Instance()->family, QString("DIN Alternate"));
        QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));

        QStringList actions;
        for (QAction *action : window.actions())
            actions << action->text();
        QVERIFY(actions.contains("Preferences"));
        QVERIFY(actions.contains("Reset Window Size"));
        auto *fileMenu = window.findChild<QMenu *>();
        QVERIFY(fileMenu);
        QCOMPARE(fileMenu->title(), QString("File"));

        QTimer *sleepTimer = preSleepTimer(window);
        QVERIFY(sleepTimer);
        QCOMPARE(sleepTimer->interval(), 28800 * 1000 - 60000);
        QVERIFY(sleepTimer->isActive());

        Ui_MainWindow *ui = window.getUI();
        QCOMPARE(ui->quickStripButton1->text(), QString("UNASSIGNED"));
        QVERIFY(ui->quickStripButton1->styleSheet().contains("color: #4a4a4a;"));
        // No 64- or 96-I/O unit in any slot: no sleep controls.
        QVERIFY(ui->sleepCheckBox->isHidden());
        QVERIFY(ui->sleepButton->isHidden());
        QVERIFY(!ui->hostSignalCheckBox->isChecked());
        QVERIFY(!ui->backgroundDarken->isVisible());

        // Unit 1 (32 I/O) takes part: its unassigned positions are listed,
        // with rack numbers, and the master 48 V is on.
        QVERIFY(!ui->_hardwareList->isRowHidden(0));
        QVERIFY(IS_SHOW_RACK_NUMBERS);
        QVERIFY(IS_MASTER_48V_ON);
        QCOMPARE(ui->tableWidget->columnCount(), 63);
        // An empty path's 48 V button stays hidden unless 48 V buttons
        // always display.
        QVERIFY(window.chain48vButtons.value(0));
        QVERIFY(window.chain48vButtons.at(0)->isHidden());
    }

    // Stored values inside the tables are applied; values outside them take
    // the defaults, and no stored text chooses a translation file of its own.
    void storedPreferences_data()
    {
        QTest::addColumn<QString>("scale");
        QTest::addColumn<QString>("font");
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("sleep");
        QTest::addColumn<float>("scaleBeforeFit");
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("unassigned");
        QTest::addColumn<int>("preSleepMs");
        QTest::newRow("in the tables") << "3" << "1" << "orbik_fr.qm" << 0 << 1.9f << "ARIAL"
                                       << "NON ASSIGNÉ" << 7140000;
        QTest::newRow("outside the tables") << "12" << "9" << "../orbik_fr.qm" << 17 << 1.0f
                                            << "DIN Alternate" << "UNASSIGNED"
                                            << 28800 * 1000 - 60000;
    }
    void storedPreferences()
    {
        QFETCH(QString, scale);
        QFETCH(QString, font);
        QFETCH(QString, language);
        QFETCH(int, sleep);
        QFETCH(float, scaleBeforeFit);
        QFETCH(QString, family);
        QFETCH(QString, unassigned);
        QFETCH(int, preSleepMs);
        {
            QSettings store;
            store.setValue("Preferences/scale", scale);
            store.setValue("Preferences/rackFontFamily", font);
            store.setValue("Preferences/language", language);
            store.setValue("Preferences/sleep", sleep);
            store.setValue("quick strip/2", "LIVE SET");
        }
        MainWindow window;
        // The fit to the screen may reduce the stored scale, never enlarge it.
        QCOMPARE(scaleFactor, StartupSettings::fitToScreen(scaleBeforeFit, 905, availableSize()).scale);
        QVERIFY(window.minimumSize().width() <= availableSize().width());
        QVERIFY(window.minimumSize().height() <= availableSize().height());
        QCOMPARE(FontContainer::Instance()->family, family);
        QCOMPARE(QCoreApplication::translate("MainWindow", "UNASSIGNED"), unassigned);
        QCOMPARE(preSleepTimer(window)->interval(), preSleepMs);
        QCOMPARE(window.getUI()->quickStripButton1->text(), unassigned);
        QCOMPARE(window.getUI()->quickStripButton2->text(), QString("LIVE SET"));
        QVERIFY(window.getUI()->quickStripButton2->styleSheet().contains("color: #b4b4b4;"));
    }

    void neverSleepArmsNothing()
    {
        QSettings().setValue("Preferences/sleep", 4);
        MainWindow window;
        QTimer *sleepTimer = preSleepTimer(window);
        QVERIFY(sleepTimer);
        QVERIFY(!sleepTimer->isActive());
        window.restartSleepTimer(); // a unit's activity does not arm it either
        QVERIFY(!sleepTimer->isActive());
    }

    void storedGeometry_data()
    {
        QTest::addColumn<QPoint>("stored");
        QTest::addColumn<bool>("kept");
        QTest::newRow("on the screen") << QPoint(10, 20) << true;
        QTest::newRow("partly on the screen") << QPoint(-300, 100) << true;
        QTest::newRow("right of every screen") << QPoint(5000, 20) << false;
        QTest::newRow("above every screen") << QPoint(10, -4000) << false;
    }
    void storedGeometry()
    {
        QFETCH(QPoint, stored);
        QFETCH(bool, kept);
        QSettings().setValue("Globals/windowPosition", stored);
        QSettings().setValue("Globals/windowSize", QSize(850, 590));
        MainWindow window;
        QCOMPARE(window.size(), QSize(850, 590).expandedTo(window.minimumSize()));
        QCOMPARE(window.pos(),
                 kept ? stored : StartupSettings::defaultPosition(window.size(), availableSize()));
    }

    // A size no screen can show would leave the program without a window.
    void storedWindowSizeIsCapped()
    {
        const int most = std::numeric_limits<int>::max();
        QSettings().setValue("Globals/windowSize", QSize(most, most));
        MainWindow window;
        QCOMPARE(window.size(),
                 QSize(StartupSettings::maxWindowSide, StartupSettings::maxWindowSide));
    }

    // The window's What's-This key (Shift+F1 outside macOS, where the File
    // menu and its Reset Window Size have no menu bar) resets the window.
    void defaultWindowSizeForgetsTheGeometry()
    {
        QSettings().setValue("Globals/windowPosition", QPoint(10, 20));
        QSettings().setValue("Globals/windowSize", QSize(1000, 700));
        MainWindow window;
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(QKeySequence(QKeySequence::WhatsThis), QKeySequence(Qt::SHIFT | Qt::Key_F1));
        QTest::keyClick(&window, Qt::Key_F1, Qt::ShiftModifier);
        // The click's own Shift release leaves Shift in the application's
        // modifiers: a release without it, as after a user's key strokes.
        QTest::keyRelease(&window, Qt::Key_Shift, Qt::NoModifier);
        QCOMPARE(window.size(), window.minimumSize());
        QCOMPARE(window.pos(), StartupSettings::defaultPosition(window.size(), availableSize()));
        QVERIFY(!QSettings().contains("Globals/windowSize"));
        QVERIFY(!QSettings().contains("Globals/windowPosition"));
    }

    // On the 800 x 600 offscreen screen the window is scaled to 0.882 (its
    // minimum is then 800 x 557); the blocks keep their scaled distances to
    // the window's edges.
    void mainBlocksFollowTheWindowSize_data()
    {
        QTest::addColumn<QSize>("requested");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("table");
        QTest::addColumn<QRect>("bottomBar");
        QTest::addColumn<int>("hardwareListHeight");
        QTest::addColumn<int>("rightBlockX");
        QTest::addColumn<QRect>("settingsButton");
        QTest::newRow("below the minimum") << QSize(700, 500) << QSize(800, 557)
                                           << QRect(125, 74, 665, 396) << QRect(129, 481, 655, 44)
                                           << 414 << 485 << QRect(607, 12, 48, 15);
        QTest::newRow("1000 x 700") << QSize(1000, 700) << QSize(1000, 700)
                                    << QRect(125, 74, 865, 539) << QRect(129, 624, 855, 44) << 557
                                    << 685 << QRect(807, 12, 48, 15);
        QTest::newRow("1280 x 800") << QSize(1280, 800) << QSize(1280, 800)
                                    << QRect(125, 74, 1145, 639) << QRect(129, 724, 1135, 44)
                                    << 657 << 965 << QRect(1087, 12, 48, 15);
    }
    void mainBlocksFollowTheWindowSize()
    {
        QFETCH(QSize, requested);
        QFETCH(QSize, size);
        QFETCH(QRect, table);
        QFETCH(QRect, bottomBar);
        QFETCH(int, hardwareListHeight);
        QFETCH(int, rightBlockX);
        QFETCH(QRect, settingsButton);
        MainWindow window;
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(800, 600));
        QCOMPARE(scaleFactor, 0.88238636f);
        window.resize(requested);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Ui_MainWindow *ui = window.getUI();
        QCOMPARE(window.size(), size);
        QCOMPARE(ui->tableWidget->geometry(), table);
        QCOMPARE(ui->widget_5->geometry(), bottomBar);
        QCOMPARE(ui->headerWidget->geometry(), QRect(0, 0, size.width(), 27));
        QCOMPARE(ui->backgroundDarken->geometry(), QRect(QPoint(0, 0), size));
        QCOMPARE(ui->_hardwareList->height(), hardwareListHeight);
        QCOMPARE(ui->widget_6->x(), rightBlockX);
        QCOMPARE(ui->settignsBtn->geometry(), settingsButton);
    }

    void onlyTheSearchFieldsTakeFocus()
    {
        MainWindow window;
        // The debug log window's text box included.
        QVERIFY(window.findChild<DebugDialog *>());
        // The expander menu, hidden until opened, keeps its SAVE SETUP and
        // close buttons reachable with Tab while it is open.
        VNSetupMenu *menu = window.getVnSetupMenu();
        QList<QWidget *> menuButtons{menu->saveSetupButton(), menu->frameWindow()->closeButton};
        QStringList focusable;
        for (QWidget *widget : window.findChildren<QWidget *>()) {
            if (widget->focusPolicy() == Qt::NoFocus)
                continue;
            if (menu->isAncestorOf(widget))
                QVERIFY2(menuButtons.removeOne(widget), qPrintable(widget->objectName()));
            else
                focusable << widget->objectName();
        }
        focusable.sort();
        QCOMPARE(focusable, (QStringList{"hardwareListSearchLineEdit", "topMenuSearchField"}));
        QVERIFY(menuButtons.isEmpty());
    }

    // The form's translation must not rename the window: a task bar shows
    // this title.
    void titleNamesTheProgram()
    {
        MainWindow window;
        QCOMPARE(window.windowTitle(), QString("Tarsel Audio ORBIK APP"));
    }

    void hiddenItemsFollowThePreferences()
    {
        {
            QSettings store;
            store.beginGroup("prefrences");
            store.setValue("frontIObuttons", false);
            store.setValue("undoRedoControlls", false);
            store.setValue("quickStripControlls", false);
            store.setValue("showRackNumbers", false);
            store.setValue("master48v", true);
            store.setValue("unasignedRackSpaces", false);
            store.setValue("autoDisplay48v", false);
            store.setValue("disableAnimations", false);
            store.setValue(QString(QChar(APP_VERSION_INT)) + "/removeYLDemo", true);
            store.endGroup();
        }
        MainWindow window;
        Ui_MainWindow *ui = window.getUI();
        QVERIFY(ui->frontInputsCheckBox->isHidden());
        QVERIFY(ui->frontOutputsCheckBox->isHidden());
        QVERIFY(ui->undoButton->isHidden());
        QVERIFY(ui->redoButton->isHidden());
        QVERIFY(ui->quickStripButton3->isHidden());
        QVERIFY(!ui->clearPathsBtn->isHidden());
        QVERIFY(ui->trialFrame->isHidden());
        QVERIFY(!IS_SHOW_RACK_NUMBERS);
        QVERIFY(IS_MASTER_48V_ON);
        QVERIFY(window.shouldHideUnassigned());
        QVERIFY(window.shouldAutoHide48v());
        QVERIFY(SHOW_ANIMATIONS);
        // The hardware list and the 48 V buttons follow the new flags.
        QVERIFY(ui->_hardwareList->isRowHidden(0));
        QVERIFY(window.chain48vButtons.value(0));
        QVERIFY(!window.chain48vButtons.at(0)->isHidden());
    }

    void frontInputsReachEveryUnit()
    {
        QSettings().setValue("Globals/FrontNoShow", 2); // no notice over the test
        MainWindow window;
        QList<QSignalSpy *> spies;
        for (Unit *unit : window.getUnitList()->list()) {
            unit->setFrontIOEnable(true);
            spies << new QSignalSpy(unit, &Unit::frontInputsChanged);
        }
        window.getUI()->frontInputsCheckBox->setChecked(true);
        for (QSignalSpy *spy : spies) {
            QCOMPARE(spy->count(), 1);
            QCOMPARE(spy->at(0).at(0).toInt(), 2);
        }
        qDeleteAll(spies);
    }

    void tableSignalsReachTheWindow()
    {
        MainWindow window;
        TableWidget *table = window.getUI()->tableWidget;
        QDevice *device = window.getDeviceList()->at(0);
        const bool bypassed = device->isBypass();
        emit table->toggleBypass(device);
        QCOMPARE(device->isBypass(), !bypassed);

        // A drag leaving the table stops every edge auto-scroll timer.
        QList<QTimer *> running;
        for (QTimer *timer : window.findChildren<QTimer *>()) {
            if (!timer->isSingleShot() && timer->interval() == 0) {
                timer->start(10);
                running << timer;
            }
        }
        QCOMPARE(running.size(), 4);
        emit table->dragLeaveEvent(nullptr);
        for (QTimer *timer : running)
            QVERIFY(!timer->isActive());
    }

    // A drag near an edge of the table scrolls it that way; leaving stops it.
    void dragNearAnEdgeScrollsTheTable()
    {
        MainWindow window;
        window.resize(700, 500);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        TableWidget *table = window.getUI()->tableWidget;
        QScrollBar *bar = table->horizontalScrollBar();
        QVERIFY(bar->maximum() > 0);
        bar->setValue(0);
        QMimeData data;
        const QRect area = table->viewport()->rect();
        QDragMoveEvent nearRight(QPoint(area.right() - 2, area.center().y()), Qt::MoveAction,
                                 &data, Qt::LeftButton, Qt::NoModifier);
        // The view has laid itself out: its steps are still the table's.
        QCOMPARE(bar->singleStep(), 3);
        QCOMPARE(bar->pageStep(), 3);
        const int step = static_cast<int>(3 * scaleFactor);
        QVERIFY(step > 0);
        QElapsedTimer clock;
        clock.start();
        emit table->dragMoveEvent(&nearRight);
        QTRY_VERIFY_WITH_TIMEOUT(bar->value() > 0, waitMs(5000));
        QDragMoveEvent middle(area.center(), Qt::MoveAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        emit table->dragMoveEvent(&middle);
        const qint64 elapsed = clock.elapsed();
        const int stopped = bar->value();
        // A few pixels per 10 ms tick, never whole columns.
        QCOMPARE(stopped % step, 0);
        QVERIFY2(stopped <= step * (elapsed / 10 + 1),
                 qPrintable(QStringLiteral("%1 px in %2 ms").arg(stopped).arg(elapsed)));
        // Room left to scroll, and ten ticks of the scroll's interval:
        // a scroll still running would have moved the bar.
        QVERIFY(stopped < bar->maximum());
        int ticks = 0;
        QTimer probe;
        connect(&probe, &QTimer::timeout, [&ticks] { ++ticks; });
        probe.start(10);
        QTRY_VERIFY_WITH_TIMEOUT(ticks >= 10, waitMs(5000));
        QCOMPARE(bar->value(), stopped);
        // One tick each way moves exactly that far.
        window.autoScrollRight();
        QCOMPARE(bar->value(), stopped + step);
        window.autoScrollLeft();
        QCOMPARE(bar->value(), stopped);
    }

    void undoButtonsFollowTheStack()
    {
        MainWindow window;
        Ui_MainWindow *ui = window.getUI();
        window.undoStack()->push(new NoOpCommand);
        QVERIFY(ui->undoButton->styleSheet().contains(":/images/Undo.png"));
        QVERIFY(ui->redoButton->styleSheet().contains(":/images/Redo_idle.png"));
        window.undoStack()->undo();
        QVERIFY(ui->undoButton->styleSheet().contains(":/images/Undo_idle.png"));
        QVERIFY(ui->redoButton->styleSheet().contains(":/images/Redo.png"));
    }

    // The hardware search hides the entries whose name and rack number lack
    // the text; clearing it brings back what the hiding rules allow.
    void hardwareSearchFiltersTheList()
    {
        MainWindow window;
        Ui_MainWindow *ui = window.getUI();
        QListWidget *list = ui->_hardwareList;
        QDevice *rack1 = window.getDeviceList()->at(0);
        QDevice *rack2 = window.getDeviceList()->at(2);
        QVERIFY(!rack1->needToHide() && !rack2->needToHide());
        ui->hardwareListSearchLineEdit->setText(QStringLiteral("2"));
        QVERIFY(list->isRowHidden(0));
        QVERIFY(!list->isRowHidden(2));
        ui->hardwareListSearchLineEdit->setText(QStringLiteral("unassig"));
        QVERIFY(!list->isRowHidden(0));
        ui->hardwareListSearchLineEdit->setText(QStringLiteral("no such gear"));
        QVERIFY(list->isRowHidden(0) && list->isRowHidden(2));
        ui->hardwareListSearchLineEdit->clear();
        QVERIFY(!list->isRowHidden(0) && !list->isRowHidden(2));
    }

    // Shift splits a linked group into its members' entries and back; the
    // entries Shift does not change are left as they are.
    void shiftRedrawsOnlyGroupEntries()
    {
        MainWindow window;
        QListWidget *list = drawnHardwareList(window, {{6, {{"linkedDown", true}}},
                                                       {8, {{"linkedUp", true}, {"linkedDown", true}}},
                                                       {10, {{"linkedUp", true}}}});
        QVERIFY(!list->isRowHidden(6));
        QVERIFY(list->isRowHidden(8) && list->isRowHidden(10));
        const auto entry = [&](int id) { return window.getDeviceList()->at(id)->ensureHardwareListEntryWidget(); };
        const QPointer<QWidget> plain = entry(0);
        QVERIFY(plain);

        const QPointer<QWidget> head = entry(6);
        // The lines of the head's entry that are on show, top to bottom.
        const auto shownNames = [&] {
            QStringList names;
            for (ElidedLabel *label : head->findChildren<ElidedLabel *>()) {
                if (!label->isHidden())
                    names << QStringLiteral("%1@%2").arg(label->fullText()).arg(label->y());
            }
            names.sort();
            return names;
        };
        const QStringList grouped = shownNames();
        QCOMPARE(grouped.size(), 3);

        QTest::keyPress(&window, Qt::Key_Shift);
        for (int id : {6, 8, 10})
            QVERIFY(!list->isRowHidden(id));
        QCOMPARE(list->item(6)->sizeHint().height(), list->item(0)->sizeHint().height());
        QCOMPARE(head->minimumHeight(), list->item(0)->sizeHint().height());
        QCOMPARE(shownNames(), QStringList{"UNASSIGNED@0"});
        QTest::keyRelease(&window, Qt::Key_Shift);
        QVERIFY(list->isRowHidden(8) && list->isRowHidden(10));
        QCOMPARE(shownNames(), grouped);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(entry(0), plain.data());
        QCOMPARE(entry(6), head.data());
    }

    // The list places its entry widgets where the stock delegate would, for
    // one-row and group entries alike.
    void entryWidgetsPlacedAsByTheStockDelegate()
    {
        MainWindow window;
        QListWidget *list = drawnHardwareList(window, {{2, {{"linkedDown", true}}},
                                                       {4, {{"linkedUp", true}, {"linkedDown", true}}},
                                                       {6, {{"linkedUp", true}}},
                                                       {10, {{"linkedDown", true}}},
                                                       {12, {{"linkedUp", true}}}});
        // Shown, so that the list's style sheet, which insets the entries,
        // is in force.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto placement = [&] {
            QVector<QWidget *> entries;
            for (int id = 0; id < 40; ++id)
                entries << (list->isRowHidden(id) ? nullptr : window.getDeviceList()->at(id)->ensureHardwareListEntryWidget());
            list->doItemsLayout();
            QVector<QRect> rects;
            for (QWidget *entry : qAsConst(entries))
                rects << (entry ? entry->geometry() : QRect());
            return rects;
        };
        const QVector<QRect> cached = placement();
        QVERIFY(cached.at(2).height() > cached.at(10).height());
        QVERIFY(cached.at(10).height() > cached.at(0).height());
        list->setItemDelegate(new QStyledItemDelegate(list));
        QCOMPARE(placement(), cached);
    }

    // Entry widgets are made as their rows come into view: a fresh window
    // with ten 96-I/O units has them for about the rows on screen, and
    // scrolling to the end makes the last rows' entries, complete.
    void entryWidgetsMadeAsRowsComeIntoView()
    {
        GridWindow grid(QVector<int>(10, 96));
        grid.window.redrawDevices();
        grid.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid.window));
        QListWidget *list = grid.ui->_hardwareList;
        QCOMPARE(list->count(), 1920);
        const auto madeRows = [&] {
            QVector<int> rows;
            for (int row = 0; row < list->count(); ++row) {
                if (list->itemWidget(list->item(row)))
                    rows << row;
            }
            return rows;
        };
        const auto rowsOnScreen = [&] {
            int rows = 0;
            for (int row = 0; row < list->count(); ++row)
                rows += !list->isRowHidden(row) && list->visualItemRect(list->item(row)).intersects(list->viewport()->rect());
            return rows;
        };
        const int onScreen = rowsOnScreen();
        const QVector<int> fresh = madeRows();
        QVERIFY(fresh.contains(0));
        // A few more: the list is laid out at its designed height before the
        // window takes the screen's size.
        QVERIFY2(fresh.size() <= onScreen + 8, qPrintable(QStringLiteral("%1 made, %2 on screen").arg(fresh.size()).arg(onScreen)));

        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
        QVector<int> lastRows;
        for (int row = list->count() - 1; row >= 0 && lastRows.size() < 2; --row) {
            if (!list->isRowHidden(row))
                lastRows << row;
        }
        QVERIFY(lastRows.last() > 1800);
        for (int row : qAsConst(lastRows)) {
            QWidget *entry = list->itemWidget(list->item(row));
            QVERIFY(entry);
            QVERIFY(entry->isVisible());
            QVERIFY(list->viewport()->rect().intersects(entry->geometry()));
            const QDevice *device = grid.device(row);
            QCOMPARE(entry->findChild<ElidedLabel *>()->fullText(), device->displayName());
            QStringList racks;
            for (QLabel *label : entry->findChildren<QLabel *>()) {
                if (!qobject_cast<ElidedLabel *>(label))
                    racks << label->text();
            }
            QCOMPARE(racks, QStringList{device->displayIdString()});
        }
        QVERIFY(madeRows().size() <= 2 * (onScreen + 8));
    }

    void shiftStateAndHardwareListStore()
    {
        MainWindow window;
        QTest::keyPress(&window, Qt::Key_Shift);
        QVERIFY(window.isShiftPressedStack());
        QTest::keyRelease(&window, Qt::Key_Shift);
        QVERIFY(!window.isShiftPressedStack());

        window.getSettings()->remove(QStringLiteral("Devices"));
        window.savePopupHardwareSetup();
        window.getSettings()->sync();
        QVERIFY(window.getSettings()->childGroups().contains(QStringLiteral("Devices")));
    }

    void everyTableEditMarksTheRoutingModified()
    {
        MainWindow window;
        QVERIFY(!window.routingModified);
        window.undoStack()->push(new NoOpCommand);
        QVERIFY(window.routingModified);
        window.routingModified = false;
        window.undoStack()->undo();
        QVERIFY(window.routingModified);
    }

    // A simulated unit on the system's port list: the window's dispatcher
    // connects it, and the window wakes it, re-sends its state, sets its
    // sleep time-out and stores the unit order.
    void connectedUnit()
    {
        SimUnit unit(96, "ZO0001");
        QVERIFY(unit.plug());
        QSettings().setValue("Preferences/sleep", 0);
        qputenv("ORBIK_EXTRA_PORTS", unit.portsEntry().toLocal8Bit());
        MainWindow window;
        QTRY_VERIFY_WITH_TIMEOUT(unit.frameTexts().contains("ST,7200"), waitMs(10000));
        QCOMPARE(unit.frameTexts().first(), QString("LO"));
        QVERIFY(unit.frameTexts().contains("WA"));
        QTRY_COMPARE_WITH_TIMEOUT(QSettings().value("Serials/serials").toStringList().value(0),
                                  QString("ZO0001"), waitMs(5000));
        Ui_MainWindow *ui = window.getUI();
        QVERIFY(ui->hostSignalCheckBox->isChecked());
        QVERIFY(!ui->sleepCheckBox->isHidden());
        QVERIFY(ui->sleepCheckBox->isChecked());

        window.setFanControl("LOW SPEED CONSTANT");
        QTRY_VERIFY_WITH_TIMEOUT(unit.frameTexts().contains("SC,10,11,20,21"), waitMs(5000));
        window.setFanControl("TURBO");
        QTRY_VERIFY_WITH_TIMEOUT(unit.frameTexts().contains("SC,0,0,0,0"), waitMs(5000));
    }

    void connectedUnitWithoutWakeOnConnect()
    {
        SimUnit unit(64, "RA0001");
        QVERIFY(unit.plug());
        QSettings().setValue("prefrences/wakeOnConnect", false);
        qputenv("ORBIK_EXTRA_PORTS", unit.portsEntry().toLocal8Bit());
        MainWindow window;
        // The unit's re-send and the window's time-out come from different
        // threads, in either order.
        QTRY_VERIFY_WITH_TIMEOUT(
            unit.frameTexts().contains("ST,28800") && unit.frameTexts().contains("SF"),
            waitMs(10000));
        QVERIFY(!unit.frameTexts().contains("WA"));
    }

    void settingsStore()
    {
        MainWindow window;
        QSettings *store = window.getSettings();
        QVERIFY(store);
        QCOMPARE(store->parent(), &window);
        QCOMPARE(store->organizationName(), QString("Tarsel Audio"));
        QCOMPARE(store->applicationName(), QString("TarselOrbik"));
        QCOMPARE(store->format(), QSettings::NativeFormat);
        QCOMPARE(store->scope(), QSettings::UserScope);
        // The same store a prompt or any default QSettings opens.
        store->setValue("Globals/ClearAllNoShow", 2);
        QCOMPARE(QSettings().value("Globals/ClearAllNoShow").toInt(), 2);
        QVERIFY(store->fileName().startsWith(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"))));
    }

    void backmaskShowsAndHides()
    {
        MainWindow window;
        window.resize(905, 610);
        window.show();
        auto *mask = window.findChild<QWidget *>("backgroundDarken");
        QVERIFY(mask);
        QVERIFY(mask->isHidden());

        window.removeBackmask(); // already hidden: harmless
        QTest::qWait(10);
        QVERIFY(mask->isHidden());

        window.setBackmask();
        QVERIFY(mask->isVisible());
        QCOMPARE(mask->geometry(), window.rect());
        window.resize(1000, 700);
        QCOMPARE(mask->geometry(), window.rect());

        window.removeBackmask();
        QTRY_VERIFY_WITH_TIMEOUT(mask->isHidden(), waitMs(5000));
    }

    // A popup that opens while the previous one's backmask is fading out
    // keeps the window dimmed.
    void setBackmaskDuringItsFadeOut()
    {
        SHOW_ANIMATIONS = false; // full 500 ms fades
        MainWindow window;
        window.show();
        auto *mask = window.findChild<QWidget *>("backgroundDarken");
        window.setBackmask();
        window.removeBackmask();
        QCoreApplication::processEvents();
        QPointer<QPropertyAnimation> fadeOut =
            mask->graphicsEffect()->findChild<QPropertyAnimation *>();
        QVERIFY(fadeOut);
        window.setBackmask();
        // Whole again at once; the fade-out that would hide it is gone.
        QVERIFY(fadeOut.isNull());
        QVERIFY(!mask->graphicsEffect());
        QVERIFY(mask->isVisible());
    }

    // A prompt outliving the window must not call into the destroyed window:
    // it dims the window while both exist, and still answers once it is gone.
    void promptOutlivesTheWindow()
    {
        auto *window = new MainWindow;
        window->show();
        auto *mask = window->findChild<QWidget *>("backgroundDarken");
        auto *child = new PromptDialog("TITLE", "TEXT", "YES", "NO", window);
        Q_UNUSED(child) // destroyed with the window
        std::unique_ptr<PromptDialog> orphan(new PromptDialog("ORPHAN", "TEXT", "YES", "NO"));
        QVERIFY(mask->isVisible());
        delete window;
        QVERIFY(!pMainWindow);

        PromptAnswerer answerer({PromptAnswerer::ClickNo});
        QCOMPARE(orphan->exec(), 0);
        QCOMPARE(answerer.titles(), QStringList{"ORPHAN"});
        orphan.reset();
        PromptDialog later("TITLE", "TEXT", "YES", QString());
        QVERIFY(later.isVisible());
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
