#include <QtTest>

#include "app/mainwindow.h"
#include "app/mainwindowform.h"
#include "dialogs/multiunitdialog.h"
#include "gridwindow.h"
#include "keyboardfocus.h"
#include "kit/globals.h"
#include "kit/lineedit.h"
#include "model/devicelist.h"
#include "model/movedevicecommand.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QUndoStack>

namespace {

// Shows the window, gives it the activation as the window system would and
// opens the multi-unit setup over it as its button does.
MultiunitDialog *openSetupOverActiveWindow(MainWindow &window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    if (!QTest::qWaitForWindowActive(&window))
        return nullptr;
    window.multipleUnitSetup();
    auto *dialog = window.findChild<MultiunitDialog *>();
    if (dialog && !QTest::qWaitFor([dialog] { return dialog->isVisible(); }, 5000))
        return nullptr;
    return dialog;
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
        QTest::addColumn<bool>("back");
        QTest::newRow("Tab") << false;
        QTest::newRow("Shift+Tab") << true;
    }
    void tabGoesRoundTheSetup()
    {
        QFETCH(bool, back);
        GridWindow grid({32});
        MultiunitDialog *dialog = openSetupOverActiveWindow(grid.window);
        QVERIFY(dialog);
        QList<QWidget *> visited;
        for (int press = 0; press < 16; ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                            back ? Qt::ShiftModifier : Qt::NoModifier);
            QWidget *focus = QApplication::focusWidget();
            QVERIFY2(focus && dialog->isAncestorOf(focus),
                     qPrintable(QString("press %1 left the setup for %2")
                                    .arg(press + 1)
                                    .arg(focus ? focus->objectName() : "nothing")));
            visited << focus;
        }
        QStringList names;
        for (QWidget *widget : visited)
            names << widget->objectName();
        for (const char *control :
             {"closeButton", "saveButton", "modelButton1", "passButton1", "colorButton1"})
            QVERIFY2(names.contains(control), qPrintable(names.join(", ")));
        const int round = QSet<QWidget *>(visited.begin(), visited.end()).size();
        QVERIFY(round < visited.size() / 2);
        for (int i = round; i < visited.size(); ++i)
            QCOMPARE(visited.at(i), visited.at(i - round));
    }

    // No key reaches the window behind the open setup, wherever in it the
    // focus is: "." steps no bank, the undo shortcut undoes nothing, Ctrl+M
    // leaves MUTE ALL.
    void keysStayInTheSetup_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("onAControl");
        QTest::newRow("bank step") << int(Qt::Key_Period) << int(Qt::NoModifier) << true;
        QTest::newRow("bank step, as opened")
            << int(Qt::Key_Period) << int(Qt::NoModifier) << false;
        QTest::newRow("undo") << int(Qt::Key_Z) << int(Qt::ControlModifier) << true;
        QTest::newRow("mute all") << int(Qt::Key_M) << int(Qt::ControlModifier) << true;
    }
    void keysStayInTheSetup()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, onAControl);
        GridWindow grid({32});
        MainWindow &window = grid.window;
        window.undoStack()->push(new MoveDeviceCommand(window.getDeviceList()->at(4), 1, 0));
        MultiunitDialog *dialog = openSetupOverActiveWindow(window);
        QVERIFY(dialog);
        if (onAControl)
            QVERIFY(tabTo(dialog->findChild<QPushButton *>("passButton1")));
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus && (focus == dialog || dialog->isAncestorOf(focus)));

        QTest::keyClick(focus, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(dialog->isVisible());
        QCOMPARE(grid.ui->hardwareListSearchLineEdit->text(), QString());
        QCOMPARE(window.getCurrentBank(), 0);
        QCOMPARE(window.undoStack()->index(), 1);
        QVERIFY(!grid.ui->muteAllCheckBox->isChecked());
    }
};

QTEST_MAIN(TestSetupKeyboard)
#include "tst_setupkeyboard.moc"
