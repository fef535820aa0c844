#include <QtTest>

#include "app/mainwindow.h"
#include "app/mainwindowform.h"
#include "devicesfixture.h"
#include "dialogs/hardwaresetupdialog.h"
#include "dialogs/hardwaresetupdialogform.h"
#include "dialogs/multiunitdialog.h"
#include "expander/unitvn.h"
#include "expander/vnsetupmenu.h"
#include "gridwindow.h"
#include "hardwaresetupdriver.h"
#include "keyboardfocus.h"
#include "kit/customdial.h"
#include "kit/dropdownbutton.h"
#include "kit/globals.h"
#include "kit/lineedit.h"
#include "kit/subwindowbase.h"
#include "model/devicelist.h"
#include "model/movedevicecommand.h"
#include "model/qdevice.h"
#include "model/qmylistwidget.h"
#include "multiunitsetupdriver.h"
#include "testwait.h"
#include "vnmenufixture.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSettings>
#include <QUndoStack>

#include <functional>

namespace {

// The setups laid over the main window as child widgets.
enum class Setup { MultiUnit, Hardware, Expander };

// The expander announced to the window's menu; it outlives every window.
UnitVN *expanderRecord()
{
    static const std::unique_ptr<UnitVN> record = VnMenuFixture::makeRecord("VN0001");
    return record.get();
}

// Opens the expander menu with one bank as VN SETUP does, its strips' controls
// named for the test ("input2" is strip 2's hardware input).
QWidget *openExpanderMenu(MainWindow &window)
{
    VNSetupMenu *menu = window.getVnSetupMenu();
    menu->newUnit(expanderRecord());
    for (int k = 0; k < 8; ++k) {
        const ChannelStrip strip = menu->strip(0, k);
        const QString n = QString::number(k + 1);
        strip.hardwareInput->setObjectName("input" + n);
        strip.signalType->setObjectName("type" + n);
        strip.terminator->setObjectName("terminator" + n);
        strip.gainSpin->setObjectName("gain" + n);
    }
    menu->saveSetupButton()->setObjectName("saveSetup");
    menu->frameWindow()->closeButton->setObjectName("closeMenu");
    window.vnDialog();
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, waitMs(5000)))
        return nullptr;
    return menu;
}

// Shows the window, gives it the activation as the window system would and
// opens the setup over it as its button does.
QWidget *openSetupOverActiveWindow(MainWindow &window, Setup which)
{
    window.show();
    QApplication::setActiveWindow(&window);
    if (!QTest::qWaitForWindowActive(&window))
        return nullptr;
    if (which == Setup::Expander)
        return openExpanderMenu(window);
    if (which == Setup::Hardware) {
        HardwareSetupDriver setup(window);
        return setup.open() ? setup.dialog() : nullptr;
    }
    window.multipleUnitSetup();
    auto *dialog = window.findChild<MultiunitDialog *>();
    if (dialog && !QTest::qWaitFor([dialog] { return dialog->isVisible(); }, waitMs(5000)))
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

// Shows the window active with devices 0 and 2 a linked group: its hardware
// list shows row 2 only in its Shift view. Null when the window does not
// become active.
QMyListWidget *showWithLinkedPair(GridWindow &grid)
{
    MainWindow &window = grid.window;
    DevicesFixture::loadDescription(*window.getDeviceList(),
                                    {{0, {{"linkedDown", true}}}, {2, {{"linkedUp", true}}}});
    window.redrawDevices();
    window.show();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window) ? grid.ui->_hardwareList : nullptr;
}

// The "EDIT NAME" entry of a bank button's popup, once it shows.
QPushButton *editNameEntry(MainWindow &window)
{
    for (QPushButton *button : window.findChildren<QPushButton *>()) {
        if (button->text() == "EDIT NAME" && button->isVisible())
            return button;
    }
    return nullptr;
}

} // namespace

// The keyboard while a setup is open over a real window: the setup is a
// child of the window, not a window of its own.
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
        // Past the first strip's gain, on to the other strips, and to the
        // buttons that save and close.
        const QStringList expander{"closeMenu",   "saveSetup", "input1", "type1",
                                   "terminator1", "gain1",     "input2", "type2",
                                   "gain2",       "input8",    "gain8"};
        QTest::newRow("expander, Tab") << int(Setup::Expander) << false << expander;
        QTest::newRow("expander, Shift+Tab") << int(Setup::Expander) << true << expander;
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
                      {Setup::Hardware, "hardware", "exportBtnHardwarePopup"},
                      {Setup::Expander, "expander", "type2"}};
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

    // A gain typed into the expander menu is taken either way the edit ends:
    // Return ends it and leaves the focus with the menu, Tab walks on to the
    // next strip.
    void gainEditEnds_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("focusAfter"); // empty: the menu itself
        QTest::newRow("Return") << int(Qt::Key_Return) << QString();
        QTest::newRow("Tab") << int(Qt::Key_Tab) << QString("input3");
    }
    void gainEditEnds()
    {
        QFETCH(int, key);
        QFETCH(QString, focusAfter);
        GridWindow grid({32});
        MainWindow &window = grid.window;
        auto *menu =
            qobject_cast<VNSetupMenu *>(openSetupOverActiveWindow(window, Setup::Expander));
        QVERIFY(menu);
        const ChannelStrip strip = menu->strip(0, 1);
        QVERIFY(tabTo(strip.gainSpin));
        strip.gainSpin->selectAll();
        QTest::keyClicks(strip.gainSpin, "12");
        QTest::keyClick(strip.gainSpin, Qt::Key(key));

        QCOMPARE(strip.dial->value(), 12 * 30);
        QCOMPARE(strip.gainSpin->value(), 12.0);
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        QCOMPARE(focus->objectName(), focusAfter);
        QVERIFY(focusAfter.isEmpty() ? focus == menu : menu->isAncestorOf(focus));
        QVERIFY(menu->isVisible());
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
        QTRY_VERIFY_WITH_TIMEOUT(!alive, waitMs(5000));
        QCOMPARE(device->getName(), kept ? QString("Amp 2.,") : before);
    }

    // A Shift pressed in the window and let go in a setup is let go in the
    // window too: its hardware list leaves the view with every linked member
    // on its own entry.
    void shiftLetGoInTheSetup_data()
    {
        QTest::addColumn<int>("setup");
        QTest::addColumn<QString>("control");
        QTest::newRow("multi-unit") << int(Setup::MultiUnit) << QString("passButton1");
        QTest::newRow("hardware") << int(Setup::Hardware) << QString("exportBtnHardwarePopup");
        QTest::newRow("expander") << int(Setup::Expander) << QString("gain2");
    }
    void shiftLetGoInTheSetup()
    {
        QFETCH(int, setup);
        QFETCH(QString, control);
        GridWindow grid({32});
        MainWindow &window = grid.window;
        QMyListWidget *list = showWithLinkedPair(grid);
        QVERIFY(list);
        QVERIFY(list->isRowHidden(2));
        QTest::keyPress(&window, Qt::Key_Shift, Qt::ShiftModifier);
        QVERIFY(!list->isRowHidden(2));

        QWidget *dialog = openSetupOverActiveWindow(window, Setup(setup));
        QVERIFY(dialog);
        QVERIFY(tabTo(dialog->findChild<QWidget *>(control)));
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Shift, Qt::NoModifier);
        QVERIFY(!window.isShiftPressedStack());
        QVERIFY(list->isRowHidden(2));
        QVERIFY(dialog->isVisible());
    }

    // Shift, Ctrl or Alt pressed in the window and let go while a setup's
    // drop-down list holds the keyboard: the list passes nothing on, and the
    // window still leaves its view of the key (the hardware list's with
    // every linked member on its own entry for Shift). A key still held as
    // the setup closes stays held for the window.
    void modifierLetGoInADropDownList_data()
    {
        QTest::addColumn<int>("setup");
        QTest::addColumn<QString>("opener"); // the button that opens the list
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("letGo"); // in the list, or still held
        const struct
        {
            Setup setup;
            const char *opener;
            const char *name;
        } lists[] = {{Setup::MultiUnit, "passButton1", "multi-unit pass list"},
                     {Setup::MultiUnit, "colorButton1", "multi-unit colour list"},
                     {Setup::Expander, "type1", "expander signal type list"}};
        const struct
        {
            Qt::Key key;
            const char *name;
        } keys[] = {{Qt::Key_Shift, "Shift"}, {Qt::Key_Control, "Ctrl"}, {Qt::Key_Alt, "Alt"}};
        for (const auto &list : lists) {
            for (const auto &key : keys)
                QTest::newRow(qPrintable(QString("%1, %2 let go").arg(list.name, key.name)))
                    << int(list.setup) << QString(list.opener) << int(key.key) << true;
            QTest::newRow(qPrintable(QString("%1, Shift still held").arg(list.name)))
                << int(list.setup) << QString(list.opener) << int(Qt::Key_Shift) << false;
        }
    }
    void modifierLetGoInADropDownList()
    {
        QFETCH(int, setup);
        QFETCH(QString, opener);
        QFETCH(int, key);
        QFETCH(bool, letGo);
        const Qt::KeyboardModifier modifier = key == Qt::Key_Shift     ? Qt::ShiftModifier
                                              : key == Qt::Key_Control ? Qt::ControlModifier
                                                                       : Qt::AltModifier;
        GridWindow grid({32});
        MainWindow &window = grid.window;
        QMyListWidget *list = showWithLinkedPair(grid);
        QVERIFY(list);
        const auto heldForWindow = [&window, key] {
            return key == Qt::Key_Shift     ? window.isShiftPressedStack()
                   : key == Qt::Key_Control ? window.isCtrlPressedStack()
                                            : window.isOptionPressedStack();
        };
        QTest::keyPress(&window, Qt::Key(key), modifier);
        QVERIFY(heldForWindow());

        QWidget *dialog = openSetupOverActiveWindow(window, Setup(setup));
        QVERIFY(dialog);
        auto *button = dialog->findChild<QPushButton *>(opener);
        QVERIFY(button && button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton, modifier);
        QWidget *popup = QApplication::activePopupWidget();
        QVERIFY(popup);
        QVERIFY(QTest::qWaitForWindowExposed(popup));
        if (letGo)
            QTest::keyRelease(popup->focusWidget() ? popup->focusWidget() : popup, Qt::Key(key),
                              Qt::NoModifier);
        // A line of the list chosen, or a colour.
        QWidget *choice = nullptr;
        QPoint at;
        if (auto *lines = popup->findChild<QListWidget *>()) {
            choice = lines->viewport();
            at = lines->visualItemRect(lines->item(1)).center();
        } else {
            for (QPushButton *colour : popup->findChildren<QPushButton *>()) {
                if (colour->isEnabled() && !choice) {
                    choice = colour;
                    at = colour->rect().center();
                }
            }
        }
        QVERIFY(choice);
        QTest::mouseClick(choice, Qt::LeftButton, letGo ? Qt::NoModifier : modifier, at);
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activePopupWidget(), waitMs(5000));
        auto *close = dialog->findChild<QPushButton *>(
            setup == int(Setup::Expander) ? "closeMenu" : "closeButton");
        QVERIFY(close);
        QTest::mouseClick(close, Qt::LeftButton, letGo ? Qt::NoModifier : modifier);
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), waitMs(5000));

        QCOMPARE(heldForWindow(), !letGo);
        QCOMPARE(list->isRowHidden(2), key != Qt::Key_Shift || letGo);
        if (!letGo) {
            QTest::keyRelease(&window, Qt::Key(key), Qt::NoModifier);
            QVERIFY(!heldForWindow());
            QVERIFY(list->isRowHidden(2));
        }
    }

    // Return or the keypad's Enter that ends a bank rename (EDIT NAME on the
    // bank button's popup) names the bank and is the rename's alone: it
    // presses nothing where the focus goes as the name field closes (the
    // first channel's HARDWARE INPUT list stays shut).
    void bankRenameTakesItsReturn_data()
    {
        QTest::addColumn<bool>("keypadEnter"); // else Return
        QTest::newRow("Return") << false;
        QTest::newRow("keypad Enter") << true;
    }
    void bankRenameTakesItsReturn()
    {
        QFETCH(bool, keypadEnter);
        GridWindow grid({32});
        MainWindow &window = grid.window;
        auto *menu =
            qobject_cast<VNSetupMenu *>(openSetupOverActiveWindow(window, Setup::Expander));
        QVERIFY(menu);
        QRadioButton *bank = menu->bankButton(0);
        QTest::mouseClick(window.windowHandle(), Qt::RightButton, Qt::NoModifier,
                          bank->mapTo(&window, bank->rect().center()));
        QPushButton *entry = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((entry = editNameEntry(window)), waitMs(5000));
        QTest::mouseClick(entry, Qt::LeftButton);
        QLineEdit *editor = menu->bankNameEditor(0);
        QTRY_VERIFY_WITH_TIMEOUT(editor->hasFocus(), waitMs(5000));

        editor->selectAll();
        QTest::keyClicks(editor, "DRUMS");
        if (keypadEnter)
            QTest::keyClick(editor, Qt::Key_Enter, Qt::KeypadModifier);
        else
            QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(bank->text(), QString("DRUMS"));
        QVERIFY(editor->isHidden());
        QVERIFY2(!QApplication::activePopupWidget(), "a drop-down list opened");
        QVERIFY(menu->isVisible());
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus && (focus == menu || menu->isAncestorOf(focus)));
    }

    // Return on a setup's button that has the keyboard focus presses that
    // button, and so does the keypad's Enter: the close button drops the
    // edit, SAVE keeps it. With the focus on no button, Return still saves.
    void returnPressesTheFocusedButton_data()
    {
        QTest::addColumn<int>("setup");
        QTest::addColumn<QString>("control");  // empty: the focus the edit left
        QTest::addColumn<bool>("keypadEnter"); // else Return
        QTest::addColumn<bool>("kept");
        QTest::newRow("multi-unit, close")
            << int(Setup::MultiUnit) << QString("closeButton") << false << false;
        QTest::newRow("multi-unit, close, keypad Enter")
            << int(Setup::MultiUnit) << QString("closeButton") << true << false;
        QTest::newRow("multi-unit, SAVE")
            << int(Setup::MultiUnit) << QString("saveButton") << false << true;
        QTest::newRow("multi-unit, no button")
            << int(Setup::MultiUnit) << QString() << false << true;
        QTest::newRow("hardware, close")
            << int(Setup::Hardware) << QString("closeBtnHardwarePopup") << false << false;
        QTest::newRow("hardware, close, keypad Enter")
            << int(Setup::Hardware) << QString("closeBtnHardwarePopup") << true << false;
        QTest::newRow("hardware, SAVE")
            << int(Setup::Hardware) << QString("saveBtnHardwarePopup") << false << true;
        QTest::newRow("hardware, search field")
            << int(Setup::Hardware) << QString("searchField") << false << true;
        QTest::newRow("expander, close")
            << int(Setup::Expander) << QString("closeMenu") << false << false;
        QTest::newRow("expander, close, keypad Enter")
            << int(Setup::Expander) << QString("closeMenu") << true << false;
        QTest::newRow("expander, SAVE SETUP")
            << int(Setup::Expander) << QString("saveSetup") << false << true;
    }
    void returnPressesTheFocusedButton()
    {
        QFETCH(int, setup);
        QFETCH(QString, control);
        QFETCH(bool, keypadEnter);
        QFETCH(bool, kept);
        GridWindow grid({32});
        MainWindow &window = grid.window;
        QWidget *dialog = openSetupOverActiveWindow(window, Setup(setup));
        QVERIFY(dialog);
        const QPointer<QWidget> alive(dialog);

        // An edit the close button drops and SAVE keeps, and whether the
        // window has it.
        std::function<bool()> edited;
        switch (Setup(setup)) {
        case Setup::MultiUnit: {
            Unit *unit = grid.unit(1);
            const int before = unit->sendPassIndex();
            choosePass(*qobject_cast<MultiunitDialog *>(dialog), 1, "INPUTS/OUTPUTS 1-4");
            QVERIFY(unit->sendPassIndex() != before);
            edited = [unit, before] { return unit->sendPassIndex() != before; };
            break;
        }
        case Setup::Hardware: {
            QLineEdit *field = rowNameField(qobject_cast<HardwareSetupDialog *>(dialog), 1);
            QVERIFY(field);
            QVERIFY(tabTo(field));
            QTest::keyClicks(field, "Amp 2");
            QDevice *device = qobject_cast<HardwareSetupDialog *>(dialog)->rowDevice(1);
            edited = [device] { return device->getName() == "Amp 2"; };
            break;
        }
        case Setup::Expander:
            qobject_cast<VNSetupMenu *>(dialog)->strip(0, 0).terminator->click();
            edited = [] { return QSettings().value("VNSetup/VN0001/1/terminator").toBool(); };
            break;
        }
        QVERIFY(QTest::qWaitForWindowActive(&window));
        if (!control.isEmpty())
            QVERIFY(tabTo(dialog->findChild<QWidget *>(control)));
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus && (focus == dialog || dialog->isAncestorOf(focus)));

        if (keypadEnter)
            QTest::keyClick(focus, Qt::Key_Enter, Qt::KeypadModifier);
        else
            QTest::keyClick(focus, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!alive || !alive->isVisible(), waitMs(5000));
        QCOMPARE(edited(), kept);
    }
};

QTEST_MAIN(TestSetupKeyboard)
#include "tst_setupkeyboard.moc"
