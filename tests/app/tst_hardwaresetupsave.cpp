#include <QtTest>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>

#include "app/mainwindow.h"
#include "app/mainwindowform.h"
#include "devicesfixture.h"
#include "dialogs/hardwaresetupdialog.h"
#include "dialogs/hardwaresetupdialogform.h"
#include "filedialoganswerer.h"
#include "gridwindow.h"
#include "kit/elidedlabel.h"
#include "kit/filefunctions.h"
#include "kit/globals.h"
#include "model/devicelist.h"
#include "model/qdevice.h"
#include "model/qmylistwidget.h"
#include "promptanswerer.h"

namespace {

// The full name an entry or a cell shows.
QString shownName(QWidget *widget)
{
    const auto *label = widget ? widget->findChild<ElidedLabel *>() : nullptr;
    return label ? label->fullText() : QStringLiteral("<none>");
}

} // namespace

// The hardware setup over a whole main window: what SAVE commits reaches
// the hardware list, the routing table and the settings store.
class TestHardwareSetupSave : public QObject
{
    Q_OBJECT
private slots:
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
        QTRY_VERIFY(dialog.isNull());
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
        QTRY_VERIFY(dialog.isNull());
    }
};

QTEST_MAIN(TestHardwareSetupSave)
#include "tst_hardwaresetupsave.moc"
