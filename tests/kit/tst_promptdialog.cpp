/*
 * Tests PromptDialog, the frameless application-modal prompt that shows itself as soon as it is
 * built. PromptAnswerer answers prompts with the listed clicks or keys and records the titles it
 * saw. exec returns 1 for the yes button or Return, 0 for the no button and 1001 for the close
 * button or Escape. An optional key ties the DO NOT SHOW AGAIN box to Globals/<key> in QSettings;
 * the box writes its state on each click, and a prompt whose stored state is checked reports
 * shouldShow false and stays hidden. Other slots check layout at 1.0 and 1.3, placement over a
 * parent, plain-text labels, the main window's darkening mask and retranslation.
 */
#include <QtTest>

#include "app/mainwindow.h"
#include "kit/fontcontainer.h"
#include "kit/globals.h"
#include "kit/promptdialog.h"
#include "promptanswerer.h"
#include "testwait.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTranslator>

namespace {
QPushButton *button(QWidget *prompt, const char *name)
{
    // Buttons are found by object name.
    return prompt->findChild<QPushButton *>(QLatin1String(name));
}

QCheckBox *box(QWidget *prompt)
{
    return prompt->findChild<QCheckBox *>();
}

int storedState(const QString &key)
{
    // Returns -1 when the key was never written, telling it apart from 0 for unchecked and 2 for
    // checked.
    return QSettings().value("Globals/" + key, -1).toInt();
}
} // namespace

class TestPromptDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName("Tarsel Audio");
        QCoreApplication::setApplicationName("TarselOrbik");
        SHOW_ANIMATIONS = true; // 1 ms fades
    }

    void init()
    {
        // Clearing the whole store removes every do-not-show key between slots.
        QSettings().clear();
        scaleFactor = 1.0f;
    }

    void returnCodes_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("expected");
        QTest::newRow("yes button") << int(PromptAnswerer::ClickYes) << 1;
        QTest::newRow("Return") << int(PromptAnswerer::PressReturn) << 1;
        QTest::newRow("no button") << int(PromptAnswerer::ClickNo) << 0;
        // The caption's close button and Escape both give 1001, distinct from the no button's 0.
        QTest::newRow("close button") << int(PromptAnswerer::ClickClose) << 1001;
        QTest::newRow("Escape") << int(PromptAnswerer::PressEscape) << 1001;
    }
    void returnCodes()
    {
        QFETCH(int, answer);
        QFETCH(int, expected);
        // No key is given, so no stored state can silence this prompt.
        PromptDialog prompt("CLEAR THIS PATH WARNING", "ARE YOU SURE?", "PROCEED", "CANCEL", nullptr);
        QVERIFY(prompt.shouldShow());
        QVERIFY(prompt.isVisible()); // shown when built, before exec()
        PromptAnswerer answerer({static_cast<PromptAnswerer::Answer>(answer)});
        QCOMPARE(prompt.exec(), expected);
        QCOMPARE(answerer.titles(), QStringList{"CLEAR THIS PATH WARNING"});
        // The answerer saw this one prompt and nothing unexpected.
        QCOMPARE(answerer.unexpected(), 0);
    }

    // The second button is left out only for a null caption; an empty one
    // still gives a blank button that answers 0.
    void secondButton()
    {
        PromptDialog single("EXPORT ROUTING ERROR", "SELECT ROUTING TO BE EXPORTED", "CLOSE", QString());
        QVERIFY(button(&single, "noButton")->isHidden());
        QPushButton *yes = button(&single, "yesButton");
        // With no second button, the yes button is centred horizontally.
        QCOMPARE(yes->x(), (single.width() - yes->width()) / 2);

        PromptDialog blank("48V ERROR", "NO", "CLOSE", "");
        QVERIFY(!button(&blank, "noButton")->isHidden());
        PromptAnswerer answerer({PromptAnswerer::ClickNo});
        // The blank button still answers as the no button.
        QCOMPARE(blank.exec(), 0);
    }

    void geometry_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("margin");
        QTest::newRow("without key") << QString() << 10;
        // With a key, the checkbox is shown and the bottom margin grows from 10 to 20.
        QTest::newRow("with key") << QString("FrontNoShow") << 20;
    }
    void geometry()
    {
        QFETCH(QString, key);
        QFETCH(int, margin);
        PromptDialog prompt("TITLE", "ONE LINE\nTWO LINES", "PROCEED", "DON'T SAVE", key, nullptr);
        const QFontMetrics fm(FontContainer::Instance()->fonts[15]);
        QPushButton *yes = button(&prompt, "yesButton");
        QPushButton *no = button(&prompt, "noButton");
        // Both buttons share the width of the wider caption plus 40, measured in font slot 15.
        const int bw = qMax(fm.horizontalAdvance("PROCEED"), fm.horizontalAdvance("DON'T SAVE")) + 40;

        QCOMPARE(prompt.width(), 350);
        QCOMPARE(prompt.findChild<QWidget *>("captionWidget")->height(), 30);
        QCOMPARE(yes->size(), QSize(bw, fm.height() + 10));
        QCOMPARE(no->size(), yes->size());
        // The dialog is 350 wide, so its centre is at 175, and the buttons sit 10 px either side
        // of it.
        QCOMPARE(yes->x(), 175 - 10 - bw); // YES left of the centre, NO right of it
        QCOMPARE(no->x(), 175 + 10);
        // The height is the 30 px caption strip, plus the yes button's bottom within the central
        // widget, plus the margin.
        QCOMPARE(prompt.height(), 30 + yes->y() + yes->height() + margin);
        QCOMPARE(box(&prompt)->isHidden(), key.isNull());
        QWidget *central = prompt.findChild<QWidget *>("centralWidget");
        // The central widget fills everything below the caption strip.
        QCOMPARE(central->geometry(), QRect(0, 30, 350, prompt.height() - 30));
        QVERIFY(yes->isDefault());
    }

    void scaledGeometry()
    {
        scaleFactor = 1.3f;
        PromptDialog prompt("TITLE", "TEXT", "YES", "NO", nullptr);
        QCOMPARE(prompt.width(), 454); // 350 × 1.3 in single precision, truncated
        // The caption strip scales the same way: 30 × 1.3 = 39.
        QCOMPARE(prompt.findChild<QWidget *>("captionWidget")->height(), 39);
    }

    void centredOverParent()
    {
        QWidget parent;
        parent.setGeometry(100, 50, 905, 610);
        PromptDialog prompt("TITLE", "TEXT", "YES", "NO", "storedWarning", &parent);
        // Centred over the parent: x = 100 + (905 − 350) / 2 = 377, and y is found the same way
        // from the prompt's own height, with integer division truncating.
        QCOMPARE(prompt.pos(), QPoint(100 + (905 - 350) / 2, 50 + (610 - prompt.height()) / 2));
    }

    void formNames()
    {
        PromptDialog prompt("TITLE", "TEXT", "YES", "NO", nullptr);
        QCOMPARE(prompt.objectName(), QString("PromptDialog"));
        QCOMPARE(prompt.windowTitle(), QString("Dialog"));
        for (const char *name : {"centralWidget", "captionWidget", "closeButton", "captionLabel", "label",
                                 "noButton", "yesButton"})
            QVERIFY2(prompt.findChild<QWidget *>(name), name);
        QCOMPARE(box(&prompt)->text(), QString("DO NOT SHOW AGAIN"));
        QVERIFY(prompt.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(prompt.windowModality(), Qt::ApplicationModal);
    }

    // Notices and gear names come from outside: they must show as typed.
    void outsideTextIsPlain()
    {
        PromptDialog prompt("<i>NOTICE</i>", "<img src=x> <b>HELLO</b>", "CLOSE", QString());
        auto *body = prompt.findChild<QLabel *>("label");
        QCOMPARE(body->textFormat(), Qt::PlainText);
        QCOMPARE(prompt.findChild<QLabel *>("captionLabel")->textFormat(), Qt::PlainText);
        // The body keeps the raw markup as its text.
        QCOMPARE(body->text(), QString("<img src=x> <b>HELLO</b>"));
        prompt.setText("59 SECONDS");
        QCOMPARE(body->text(), QString("59 SECONDS"));
    }

    void doNotShowAgain()
    {
        {
            PromptDialog prompt("CLEAR ALL PATHS WARNING", "SURE?", "PROCEED", "CANCEL", "ClearAllNoShow", nullptr);
            QVERIFY(prompt.shouldShow());
            QCOMPARE(box(&prompt)->checkState(), Qt::Unchecked);
            QCOMPARE(storedState("ClearAllNoShow"), -1); // nothing written by merely asking
            box(&prompt)->click();
            QCOMPARE(storedState("ClearAllNoShow"), 2); // written at once
            box(&prompt)->click();
            // Unticking writes 0 rather than removing the key.
            QCOMPARE(storedState("ClearAllNoShow"), 0);
            box(&prompt)->click();
            // Ticked, then closed with Escape: still silenced next time.
            PromptAnswerer answerer({PromptAnswerer::PressEscape});
            // Escape still returns 1001; the checked state written by the last click is what
            // silences the next prompt.
            QCOMPARE(prompt.exec(), 1001);
        }
        QCOMPARE(storedState("ClearAllNoShow"), 2);
        PromptDialog again("CLEAR ALL PATHS WARNING", "SURE?", "PROCEED", "CANCEL", "ClearAllNoShow", nullptr);
        // The stored 2 silences a second prompt with the same key: it is not shown, and its box
        // starts checked.
        QVERIFY(!again.shouldShow());
        QVERIFY(!again.isVisible());
        QCOMPARE(box(&again)->checkState(), Qt::Checked);
        // Other keys are not affected.
        PromptDialog other("FRONT", "SURE?", "PROCEED", "CANCEL", "FrontNoShow", nullptr);
        QVERIFY(other.shouldShow());
    }

    void backmaskFollowsThePrompt()
    {
        // A real MainWindow supplies the backgroundDarken mask that a prompt parented to it
        // raises.
        MainWindow window;
        window.resize(905, 610);
        auto *mask = window.findChild<QWidget *>("backgroundDarken");
        QVERIFY(mask);
        {
            PromptDialog prompt("TITLE", "TEXT", "YES", "NO", &window);
            // The mask is up while the prompt exists.
            QVERIFY(!mask->isHidden());
        }
        QTRY_VERIFY_WITH_TIMEOUT(mask->isHidden(),
                                 waitMs(5000)); // lifted when the prompt is destroyed
    }

    void silencedPromptLeavesTheWindowUndimmed()
    {
        // The checked state is stored beforehand, so this prompt is silenced from the start.
        QSettings().setValue("Globals/ClearAllNoShow", 2);
        MainWindow window;
        auto *mask = window.findChild<QWidget *>("backgroundDarken");
        {
            PromptDialog prompt("TITLE", "TEXT", "YES", "NO", "ClearAllNoShow", &window);
            QVERIFY(!prompt.shouldShow());
            QVERIFY(mask->isHidden());
        }
        // After a short wait, the mask must still be hidden.
        QTest::qWait(20);
        QVERIFY(mask->isHidden());
    }

    void retranslatesItsOwnTextsOnly()
    {
        QTranslator french;
        QVERIFY(french.load(":/orbik_fr.qm"));
        PromptDialog prompt("MY TITLE", "MY TEXT", "YES", "NO", "FrontNoShow", nullptr);
        QCoreApplication::installTranslator(&french);
        // processEvents delivers the language-change event to the prompt.
        QCoreApplication::processEvents();
        QCOMPARE(box(&prompt)->text(), QString("NE PLUS AFFICHER"));
        QCOMPARE(prompt.windowTitle(), QString("Dialogue"));
        // Texts passed in by the caller stay as given; only the box text and the window title are
        // translated.
        QCOMPARE(prompt.findChild<QLabel *>("label")->text(), QString("MY TEXT"));
        QCOMPARE(button(&prompt, "yesButton")->text(), QString("YES"));
        QCoreApplication::removeTranslator(&french);
        QCoreApplication::processEvents();
        // Removing the translator brings the original box text back.
        QCOMPARE(box(&prompt)->text(), QString("DO NOT SHOW AGAIN"));
    }
};

QTEST_MAIN(TestPromptDialog)
#include "tst_promptdialog.moc"
