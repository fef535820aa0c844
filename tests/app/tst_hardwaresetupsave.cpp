#include <QtTest>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QUndoStack>

#include "app/mainwindow.h"
#include "app/mainwindowform.h"
#include "devicesfixture.h"
#include "dialogs/hardwaresetupdialog.h"
#include "dialogs/hardwaresetupdialogform.h"
#include "filedialoganswerer.h"
#include "gridwindow.h"
#include "hardwaresetupdriver.h"
#include "kit/elidedlabel.h"
#include "kit/filefunctions.h"
#include "kit/globals.h"
#include "model/devicelist.h"
#include "model/movedevicecommand.h"
#include "model/qdevice.h"
#include "model/qmylistwidget.h"
#include "promptanswerer.h"
#include "testwait.h"

namespace {

// The full name an entry or a cell shows.
QString shownName(QWidget *widget)
{
    const auto *label = widget ? widget->findChild<ElidedLabel *>() : nullptr;
    return label ? label->fullText() : QStringLiteral("<none>");
}

// The number of pixels of `area` (window coordinates) where what the screen
// shows of the window differs from what the window paints afresh.
int pixelsNotAsPainted(QWidget *window, const QRect &area)
{
    const QImage shown = QGuiApplication::primaryScreen()
                             ->grabWindow(window->winId())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    const QImage painted = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int differing = 0;
    const QRect rect = area & shown.rect() & painted.rect();
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            differing += shown.pixel(x, y) != painted.pixel(x, y) ? 1 : 0;
    }
    return differing;
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

bool fadesRunning(QObject *root)
{
    for (QPropertyAnimation *fade : root->findChildren<QPropertyAnimation *>()) {
        if (fade->state() == QAbstractAnimation::Running)
            return true;
    }
    return false;
}

// The name fields of the row showing rack number `rack` (input, output).
QList<QLineEdit *> nameFields(HardwareSetupDialog *dialog, int rack)
{
    QListWidget *rows = dialog->form()->_hardwareListSetup;
    QWidget *row = rows->itemWidget(rows->item(rack - 1));
    return row ? row->findChildren<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly)
               : QList<QLineEdit *>();
}

} // namespace

// The hardware setup over a whole main window: what SAVE commits reaches
// the hardware list, the routing table and the settings store; what the
// window shows while it is open.
class TestHardwareSetupSave : public QObject
{
    Q_OBJECT
private slots:
    // Opened from the HARDWARE button with the fades at full length, and
    // then clicked from one name field to another: the screen shows the
    // window as it paints, the list column beside the menu and the menu's
    // rows included (nothing darkened, covered or blanked where only a part
    // of the window was drawn again).
    void drawnAsTheWindowPaints_data()
    {
        QTest::addColumn<bool>("clickBetweenFields");
        QTest::newRow("opening") << false;
        QTest::newRow("clicking from one name field to another") << true;
    }

    void drawnAsTheWindowPaints()
    {
        QFETCH(bool, clickBetweenFields);
        SHOW_ANIMATIONS = false; // 500 ms fades, as the user sees them
        const int flashTime = QApplication::cursorFlashTime();
        QApplication::setCursorFlashTime(0); // a steady caret in both pictures
        GridWindow grid({96, 32});
        MainWindow &window = grid.window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        grid.ui->hardwareSetupBtn->click();
        auto *dialog = window.findChild<HardwareSetupDialog *>();
        QVERIFY(dialog);
        QTRY_VERIFY_WITH_TIMEOUT(!fadesRunning(&window), waitMs(5000));
        if (clickBetweenFields) {
            window.repaint(); // from a screen that shows it all
            QLineEdit *input1 = nameFields(dialog, 1).value(0);
            QLineEdit *output5 = nameFields(dialog, 5).value(1);
            const PaintCounter input1Painted(input1);
            QTest::mouseClick(input1, Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(input1->hasFocus() && input1Painted.count > 0, waitMs(5000));
            const PaintCounter output5Painted(output5);
            QTest::mouseClick(output5, Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(output5->hasFocus() && output5Painted.count > 0, waitMs(5000));
        }
        const QRect menu = dialog->geometry();
        const QRect column(QPoint(0, menu.top()), QPoint(menu.left() - 1, menu.bottom()));
        // Updates still queued on a loaded machine reach the screen first.
        QTRY_COMPARE_WITH_TIMEOUT(pixelsNotAsPainted(&window, menu), 0, waitMs(5000));
        QTRY_COMPARE_WITH_TIMEOUT(pixelsNotAsPainted(&window, column), 0, waitMs(5000));

        QApplication::setCursorFlashTime(flashTime);
        SHOW_ANIMATIONS = true;
    }

    // A click into a name the system gave ("UNASSIGNED") selects it whole,
    // so the typed name replaces it; a click into a name the user gave puts
    // the caret there. SAVE stores what the field shows.
    void clickIntoAName_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("default name") << "UNASSIGNED" << "NEVE 1073" << "NEVE 1073";
        QTest::newRow("name the user gave") << "LA-2A" << "X" << "LA-2A";
        QTest::newRow("default name in lower case") << "unassigned" << "X" << "unassigned";
    }

    void clickIntoAName()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        SHOW_ANIMATIONS = true; // 1 ms fades
        GridWindow grid({32});
        MainWindow &window = grid.window;
        DevicesFixture::loadDescription(*window.getDeviceList(), {{2, {{"name", stored}}}});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        grid.ui->hardwareSetupBtn->click();
        QPointer<HardwareSetupDialog> dialog = window.findChild<HardwareSetupDialog *>();
        QVERIFY(dialog);

        QTRY_VERIFY_WITH_TIMEOUT(!fadesRunning(&window), waitMs(5000));
        QLineEdit *input = nameFields(dialog, 2).value(0); // rack 2
        QVERIFY(input);
        QCOMPARE(input->text(), stored);
        QTest::mouseClick(input, Qt::LeftButton, Qt::NoModifier, input->rect().center());
        QTRY_VERIFY_WITH_TIMEOUT(input->hasFocus(), waitMs(5000));
        QTest::keyClicks(input, typed);
        if (expected == typed) {
            QCOMPARE(input->text(), expected);
        } else {
            // Typed where the click put the caret, inside the name.
            QString text = input->text();
            QCOMPARE(text.size(), stored.size() + typed.size());
            QVERIFY2(!text.startsWith(typed) && !text.endsWith(typed), qPrintable(text));
            QCOMPARE(text.remove(text.indexOf(typed), typed.size()), expected);
            expected = input->text();
        }

        dialog->form()->saveBtnHardwarePopup->click();
        QCOMPARE(grid.device(2)->getName(), expected);
        QCOMPARE(QSettings().value("Devices/3/name").toString(), expected);
        QTRY_VERIFY_WITH_TIMEOUT(dialog.isNull(), waitMs(5000));
    }

    void renameReachesListTableAndStore()
    {
        SHOW_ANIMATIONS = true; // 1 ms fades
        GridWindow grid({32});
        MainWindow &window = grid.window;
        DevicesFixture::loadDescription(
            *window.getDeviceList(),
            {{2, {{"name", "LA-2A"}, {"ioLocked", false}}}, {3, {{"ioLocked", false}}}});
        grid.device(2)->changeTablePosition(1, 0, false);
        QCOMPARE(shownName(grid.cell(1, 0)), QString("LA-2A"));

        // As the window's hardware setup action wires it.
        QPointer<HardwareSetupDialog> dialog =
            new HardwareSetupDialog(window.getDeviceList(), &window);
        QObject::connect(dialog, &HardwareSetupDialog::accepted, &window,
                         &MainWindow::onHardwareSetupSaved);
        QObject::connect(dialog, &HardwareSetupDialog::rejected, &window,
                         &MainWindow::onHardwareSetupClosed);
        dialog->show();

        QListWidget *rows = dialog->form()->_hardwareListSetup;
        QWidget *row = rows->itemWidget(rows->item(1)); // rack 2
        QVERIFY(row);
        const auto edits = row->findChildren<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(edits.size(), 2);
        edits.at(0)->setText("1176");
        // Nothing shows before SAVE.
        QCOMPARE(shownName(grid.cell(1, 0)), QString("LA-2A"));

        dialog->form()->saveBtnHardwarePopup->click();
        QCOMPARE(grid.device(2)->getName(), QString("1176"));
        QCOMPARE(shownName(grid.cell(1, 0)), QString("1176"));
        QCOMPARE(shownName(grid.device(2)->ensureHardwareListEntryWidget()), QString("1176"));
        QSettings store;
        QCOMPARE(store.value("Devices/3/name").toString(), QString("1176"));
        QTRY_VERIFY_WITH_TIMEOUT(dialog.isNull(), waitMs(5000));
    }

    // A name typed in a row, then an IMPORT that reads nothing: the file
    // dialog cancelled, or a file that is no hardware list. The row keeps
    // the typed name and SAVE stores it.
    void importThatReadsNothingKeepsTheTypedName_data()
    {
        QTest::addColumn<bool>("chooseFile");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("cancelled") << false << QByteArray();
        QTest::newRow("no Devices group") << true << QByteArray("[Other]\nkey=1\n");
        QTest::newRow("binary") << true << QByteArray("\x00\xff\x13[\x01\x02=\xfe\n\x00", 10);
        QTest::newRow("empty") << true << QByteArray();
    }

    void importThatReadsNothingKeepsTheTypedName()
    {
        QFETCH(bool, chooseFile);
        QFETCH(QByteArray, content);
        SHOW_ANIMATIONS = true; // 1 ms fades
        GridWindow grid({32});
        MainWindow &window = grid.window;
        DevicesFixture::loadDescription(
            *window.getDeviceList(),
            {{2, {{"name", "LA-2A"}, {"ioLocked", false}}}, {3, {{"ioLocked", false}}}});
        window.move(150, 100); // away from the screen's corner
        window.showPopupHardwareSetup();
        QPointer<HardwareSetupDialog> dialog = window.findChild<HardwareSetupDialog *>();
        QVERIFY(dialog);
        QVERIFY(dialog->isVisibleTo(&window));

        QListWidget *rows = dialog->form()->_hardwareListSetup;
        QWidget *row = rows->itemWidget(rows->item(1)); // rack 2
        QVERIFY(row);
        QLineEdit *input =
            row->findChildren<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly).value(0);
        QVERIFY(input);
        input->selectAll();
        QTest::keyClicks(input, "1176");
        QCOMPARE(grid.device(2)->getNameDirty(), QString("1176"));

        QString path;
        if (chooseFile) {
            path = getStandardDirName(HARDWARES.dir) + "/notalist.tarselhw";
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(file.write(content), qint64(content.size()));
        }
        FileDialogAnswerer files({path});
        PromptAnswerer answerer({PromptAnswerer::ClickYes});
        QRect prompt;
        answerer.setBeforeAnswer([&prompt] {
            if (QWidget *up = QApplication::activeModalWidget())
                prompt = up->frameGeometry();
        });
        dialog->form()->importBtnHardwarePopup->click();
        QCOMPARE(files.titles(), QStringList{"Import Hardware List"});
        QCOMPARE(answerer.titles(),
                 chooseFile ? QStringList{"IMPORT HARDWARE LIST"} : QStringList());
        if (chooseFile) {
            // The error prompt stands centred on the window.
            const QRect shell = window.frameGeometry();
            QVERIFY2(shell.contains(prompt),
                     qPrintable(QString("prompt at %1,%2 outside the window at %3,%4")
                                    .arg(prompt.x())
                                    .arg(prompt.y())
                                    .arg(shell.x())
                                    .arg(shell.y())));
            QVERIFY((prompt.center() - shell.center()).manhattanLength() <= 3);
        }

        // The same row, still showing what was typed.
        QCOMPARE(rows->itemWidget(rows->item(1)), row);
        QCOMPARE(input->text(), QString("1176"));
        QCOMPARE(grid.device(2)->getNameDirty(), QString("1176"));
        QCOMPARE(grid.device(2)->getName(), QString("LA-2A"));

        dialog->form()->saveBtnHardwarePopup->click();
        QCOMPARE(grid.device(2)->getName(), QString("1176"));
        QCOMPARE(QSettings().value("Devices/3/name").toString(), QString("1176"));
        QTRY_VERIFY_WITH_TIMEOUT(dialog.isNull(), waitMs(5000));
    }

    // An IMPORT holds at once, SAVE or not, and so does its storing: the
    // dialog closed without SAVE, the program closed (DON'T SAVE) and
    // started again, the hardware list and the unit setup are the ones the
    // screen showed, all of them.
    void importIsStoredWhole()
    {
        SHOW_ANIMATIONS = true; // 1 ms fades
        QSettings().clear();
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath("studio.tarselhw");
        QMap<QString, QString> shown;
        {
            GridWindow grid({32});
            MainWindow &window = grid.window;
            window.show();
            DevicesFixture::loadDescription(
                *window.getDeviceList(),
                {{0, {{"name", "KICK"}, {"ioLocked", false}, {"allow48v", true}}},
                 {1, {{"name", "KICK OUT"}, {"ioLocked", false}}},
                 {2, {{"name", "SNARE"}, {"allow48v", true}}}});
            HardwareSetupDriver setup(window);
            QVERIFY(setup.open());
            QVERIFY(setup.save());
            window.undoStack()->push(new MoveDeviceCommand(grid.device(1), 1, 0));

            QVERIFY(setup.open());
            QVERIFY(setup.dialog()->exportHardwareListTo(path));
            {
                // Position 1, its output in use, locked; 48 V denied to
                // input 2; gear renamed; unit 1's front I/O flag off.
                QSettings file(path, QSettings::IniFormat);
                file.setValue("Devices/1/ioLocked", true);
                file.setValue("Devices/2/ioLocked", true);
                file.setValue("Devices/3/allow48v", false);
                file.setValue("Devices/5/name", "IMPORTED");
                file.setValue("Units/1/frontIOEnable", false);
            }
            QVERIFY(setup.importFile(path));
            QVERIFY(setup.close());
            shown = described(window);
            QCOMPARE(shown.value("Devices/5/name"), QString("IMPORTED"));
            QCOMPARE(shown.value("Units/1/frontIOEnable"), QString("false"));

            PromptAnswerer answerer({PromptAnswerer::ClickNo});
            QVERIFY(window.close());
            QCOMPARE(answerer.titles(), QStringList{"SAVE ACTIVATE ROUTING"});
        }
        MainWindow restarted;
        const QMap<QString, QString> stored = described(restarted);
        for (auto it = shown.cbegin(); it != shown.cend(); ++it)
            QCOMPARE(it.key() + "=" + stored.value(it.key()), it.key() + "=" + it.value());
    }

private:
    // The window's hardware list and unit setup, as a hardware-list file
    // holds them: key → value.
    static QMap<QString, QString> described(MainWindow &window)
    {
        QTemporaryDir folder;
        QSettings file(folder.filePath("described.ini"), QSettings::IniFormat);
        // Written as an EXPORT does, from the open hardware setup: what it
        // shows is what the devices hold.
        for (QDevice *device : *window.getDeviceList())
            device->cancelChangesFromHardwareSetupMenu();
        window.getDeviceList()->writeHardwareList(file);
        window.getUnitList()->write(file);
        QMap<QString, QString> values;
        for (const QString &key : file.allKeys())
            values.insert(key, file.value(key).toString());
        return values;
    }
};

QTEST_MAIN(TestHardwareSetupSave)
#include "tst_hardwaresetupsave.moc"
