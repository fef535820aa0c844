/*
 * Drives the multi-unit setup through its real controls. openMultiUnitSetup opens it and waits
 * until it shows. choosePass picks a row's pass by clicking its line in the popup list. passSaved
 * runs both for row 1, then presses Return to save and waits for the dialog to hide.
 */
#include "multiunitsetupdriver.h"

#include "app/mainwindow.h"
#include "dialogs/multiunitdialog.h"
#include "testwait.h"

#include <QListWidget>
#include <QPushButton>
#include <QtTest>

MultiunitDialog *openMultiUnitSetup(MainWindow &window)
{
    window.multipleUnitSetup();
    auto *dialog = window.findChild<MultiunitDialog *>();
    // With no dialog found, null returns at once without waiting.
    if (dialog && !QTest::qWaitFor([dialog] { return dialog->isVisible(); }, waitMs(5000)))
        return nullptr;
    return dialog;
}

void choosePass(MultiunitDialog &dialog, int row, const QString &pass)
{
    QPushButton *button = dialog.findChild<QPushButton *>(QString("passButton%1").arg(row));
    QVERIFY(button);
    button->click();
    auto *passes = dialog.findChild<QListWidget *>(QString("passList%1").arg(row));
    QVERIFY(passes && passes->isVisible());
    const QList<QListWidgetItem *> lines = passes->findItems(pass, Qt::MatchExactly);
    QVERIFY2(!lines.isEmpty(), qPrintable(pass));
    QVERIFY(QTest::qWaitForWindowExposed(passes->window()));
    passes->scrollToItem(lines.first());
    // Lets the scrolled list lay out so visualItemRect gives the line's on-screen place.
    QCoreApplication::processEvents(); // the scrolled list laid out
    QTest::mouseClick(passes->viewport(), Qt::LeftButton, Qt::NoModifier,
                      passes->visualItemRect(lines.first()).center());
    QCOMPARE(button->text(), pass);
}

bool passSaved(MainWindow &window, const QString &pass)
{
    MultiunitDialog *dialog = openMultiUnitSetup(window);
    if (!dialog)
        return false;
    choosePass(*dialog, 1, pass);
    QTest::keyClick(dialog, Qt::Key_Return); // SAVE
    // QVERIFY failures inside choosePass return only from choosePass, so they are caught here
    // through currentTestFailed.
    return !QTest::currentTestFailed()
           && QTest::qWaitFor([dialog] { return dialog->isHidden(); }, waitMs(5000));
}
