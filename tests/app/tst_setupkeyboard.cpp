#include <QtTest>

#include "app/mainwindow.h"
#include "app/mainwindowform.h"
#include "dialogs/hardwaresetupdialog.h"
#include "dialogs/hardwaresetupdialogform.h"
#include "dialogs/multiunitdialog.h"
#include "gridwindow.h"
#include "hardwaresetupdriver.h"
#include "keyboardfocus.h"
#include "kit/globals.h"
#include "kit/lineedit.h"
#include "model/devicelist.h"
#include "model/movedevicecommand.h"
#include "model/qdevice.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QUndoStack>

namespace {

// The two setups laid over the main window as child widgets.
enum class Setup { MultiUnit, Hardware };

// Shows the window, gives it the activation as the window system would and
// opens the setup over it as its button does.
QWidget *openSetupOverActiveWindow(MainWindow &window, Setup which)
{
    window.show();
    QApplication::setActiveWindow(&window);
    if (!QTest::qWaitForWindowActive(&window))
        return nullptr;
    if (which == Setup::Hardware) {
        HardwareSetupDriver setup(window);
        return setup.open() ? setup.dialog() : nullptr;
    }
    window.multipleUnitSetup();
    auto *dialog = window.findChild<MultiunitDialog *>();
    if (dialog && !QTest::qWaitFor([dialog] { return dialog->isVisible(); }, 5000))
        return nullptr;
    return dialog;
}

// The name field of a row of the hardware setup: the first line edit the row
// takes typing in.
QLineEdit *rowNameField(HardwareSetupDialog *dialog, int row)
{
    QListWidget *rows = dialog->form()->_hardwareListSetup;
    QWidget *widget = rows->itemWidget(rows->item(row));
    if (!widget)
        return nullptr;
    for (QLineEdit *field : widget->findChildren<QLineEdit *>())
        if (field->isEnabled())
            return field;
    return nullptr;
}

} // namespace

// The keyboard while the multi-unit setup is open over a real window: the
// setup is a child of the window, not a window of its own.
class TestSetupKeyboard : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName("Tarsel Audio");
        QCoreApplication::setApplicationName("TarselOrbik");
        SHOW_ANIMATIONS = true; // 1 ms fades
    }

    void init() { QSettings().clear(); }

    // Tab and Shift+Tab go round the setup's own controls, each once a
    // round, and never on into the window behind it.
    void tabGoesRoundTheSetup_data()
    {
        QTest::addColumn<int>("setup");
        QTest::addColumn<bool>("back");
        QTest::addColumn<QStringList>("controls");
        const QStringList multiUnit{"closeButton", "saveButton", "modelButton1", "passButton1",
                                    "colorButton1"};
        const QStringList hardware{"closeBtnHardwarePopup",
                                   "saveBtnHardwarePopup",
                                   "importBtnHardwarePopup",
                                   "exportBtnHardwarePopup",
                                   "userPreferencesButton",
                                   "searchField",
                                   "lockBox"};
        QTest::newRow("multi-unit, Tab") << int(Setup::MultiUnit) << false << multiUnit;
        QTest::newRow("multi-unit, Shift+Tab") << int(Setup::MultiUnit) << true << multiUnit;
        QTest::newRow("hardware, Tab") << int(Setup::Hardware) << false << hardware;
        QTest::newRow("hardware, Shift+Tab") << int(Setup::Hardware) << true << hardware;
    }
    void tabGoesRoundTheSetup()
    {
        QFETCH(int, setup);
        QFETCH(bool, back);
        QFETCH(QStringList, controls);
        GridWindow grid({32});
        QWidget *dialog = openSetupOverActiveWindow(grid.window, Setup(setup));
        QVERIFY(dialog);
        // Pressed until the first control visited comes round again, then
        // once more round.
        QList<QWidget *> visited;
        int round = 0;
        for (int press = 0; press < 400 && (!round || visited.size() < 2 * round); ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                            back ? Qt::ShiftModifier : Qt::NoModifier);
            QWidget *focus = QApplication::focusWidget();
            QVERIFY2(focus && dialog->isAncestorOf(focus),
                     qPrintable(QString("press %1 left the setup for %2")
                                    .arg(press + 1)
                                    .arg(focus ? focus->objectName() : "nothing")));
            if (!round && !visited.isEmpty() && focus == visited.first())
                round = visited.size();
            visited << focus;
        }
        QVERIFY2(round > 1, "the focus found no round");
        QStringList names;
        for (QWidget *widget : visited)
            names << widget->objectName();
        for (const QString &control : controls)
            QVERIFY2(names.contains(control), qPrintable(names.join(", ")));
        QCOMPARE(QSet<QWidget *>(visited.begin(), visited.begin() + round).size(), round);
        for (int i = round; i < visited.size(); ++i)
            QCOMPARE(visited.at(i), visited.at(i - round));
    }

    // No key reaches the window behind the open setup, wherever in it the
    // focus is: "." steps no bank, the undo shortcut undoes nothing, Ctrl+M
    // leaves MUTE ALL.
    void keysStayInTheSetup_data()
    {
        QTest::addColumn<int>("setup");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("control"); // empty: the focus as the setup opened
        const struct
        {
            Setup setup;
            const char *name;
            const char *control;
        } setups[] = {{Setup::MultiUnit, "multi-unit", "passButton1"},
                      {Setup::Hardware, "hardware", "exportBtnHardwarePopup"}};
        for (const auto &s : setups) {
            const auto row = [&s](const char *what) -> QTestData & {
                return QTest::newRow(qPrintable(QString("%1, %2").arg(s.name, what)))
                       << int(s.setup);
            };
            row("bank step") << int(Qt::Key_Period) << int(Qt::NoModifier) << QString(s.control);
            row("bank step, as opened") << int(Qt::Key_Period) << int(Qt::NoModifier) << QString();
            row("bank step back") << int(Qt::Key_Comma) << int(Qt::NoModifier)
                                  << QString(s.control);
            row("undo") << int(Qt::Key_Z) << int(Qt::ControlModifier) << QString(s.control);
            row("mute all") << int(Qt::Key_M) << int(Qt::ControlModifier) << QString(s.control);
        }
    }
    void keysStayInTheSetup()
    {
        QFETCH(int, setup);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, control);
        GridWindow grid({32, 32});
        MainWindow &window = grid.window;
        window.nextBank(); // a bank step either way would show
        window.undoStack()->push(new MoveDeviceCommand(window.getDeviceList()->at(4), 1, 0));
        QWidget *dialog = openSetupOverActiveWindow(window, Setup(setup));
        QVERIFY(dialog);
        if (!control.isEmpty())
            QVERIFY(tabTo(dialog->findChild<QWidget *>(control)));
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus && (focus == dialog || dialog->isAncestorOf(focus)));

        QTest::keyClick(focus, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(dialog->isVisible());
        QCOMPARE(grid.ui->hardwareListSearchLineEdit->text(), QString());
        QCOMPARE(window.getCurrentBank(), 1);
        QCOMPARE(window.undoStack()->index(), 1);
        QVERIFY(!grid.ui->muteAllCheckBox->isChecked());
    }

    // The hardware setup keeps its own keys: a name typed into a row lands
    // there whole (the window's bank step and undo keys among it), and
    // Return saves it or Escape drops it.
    void typedNameLandsInTheRow_data()
    {
        QTest::addColumn<int>("closingKey");
        QTest::addColumn<bool>("kept");
        QTest::newRow("Return") << int(Qt::Key_Return) << true;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
    }
    void typedNameLandsInTheRow()
    {
        QFETCH(int, closingKey);
        QFETCH(bool, kept);
        GridWindow grid({32});
        MainWindow &window = grid.window;
        auto *dialog =
            qobject_cast<HardwareSetupDialog *>(openSetupOverActiveWindow(window, Setup::Hardware));
        QVERIFY(dialog);
        QPointer<HardwareSetupDialog> alive(dialog);
        QDevice *device = dialog->rowDevice(1);
        const QString before = device->getName();
        QLineEdit *field = rowNameField(dialog, 1);
        QVERIFY(field);
        QVERIFY(tabTo(field));

        QTest::keyClicks(field, "Amp 2.,b");
        QTest::keyClick(field, Qt::Key_Backspace);
        QCOMPARE(field->text(), QString("Amp 2.,"));
        QCOMPARE(device->getNameDirty(), QString("Amp 2.,"));
        QCOMPARE(window.getCurrentBank(), 0);
        QCOMPARE(grid.ui->hardwareListSearchLineEdit->text(), QString());

        QTest::keyClick(field, Qt::Key(closingKey));
        QTRY_VERIFY(!alive);
        QCOMPARE(device->getName(), kept ? QString("Amp 2.,") : before);
    }
};

QTEST_MAIN(TestSetupKeyboard)
#include "tst_setupkeyboard.moc"
