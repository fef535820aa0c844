// The main window's routing files, routings list and quick strips.

#include "app/mainwindow.h"

#include "app/mainwindowform.h"
#include "app/startupsettings.h"
#include "app/widgetwithenterhit.h"
#include "dialogs/aboutdialog.h"
#include "dialogs/hardwaredetailsmenu.h"
#include "expander/comunicatorvn.h"
#include "expander/unitvn.h"
#include "expander/vnsetupmenu.h"
#include "kit/filefunctions.h"
#include "kit/fontcontainer.h"
#include "kit/framelesswindow.h"
#include "kit/globals.h"
#include "kit/lineedit.h"
#include "kit/mylistwidget.h"
#include "kit/topwidget.h"
#include "kit/windowmenu.h"
#include "link/debugdialog.h"
#include "link/dispatcher.h"
#include "link/serialnumbersregistry.h"
#include "link/unit.h"
#include "model/devicelist.h"
#include "model/qdevice.h"
#include "model/qmylistwidget.h"
#include "model/tablewidget.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QShortcut>
#include <QThread>
#include <QTimer>
#include <QUndoStack>

// --- Routing files and the routings list ------------------------------------

void MainWindow::writeRoutingsToFile(const QString &name, bool isExport)
{
    Q_UNUSED(name)
    Q_UNUSED(isExport)
}

void MainWindow::readRoutingsFromFile(const QString &name, bool keepName)
{
    Q_UNUSED(name)
    Q_UNUSED(keepName)
}

bool MainWindow::compareRoutingsFromFile(const QString &name)
{
    Q_UNUSED(name)
    return true;
}

void MainWindow::FixOldRouting() {}

void MainWindow::populateRoutingsTopMenuList() {}

void MainWindow::loadRoutingFromName(QString name)
{
    Q_UNUSED(name)
}

void MainWindow::onRoutingItemClicked(QListWidgetItem *item)
{
    Q_UNUSED(item)
}

void MainWindow::toggleRoutingsEditMode() {}

void MainWindow::onDefaultRoutingToggled(bool checked)
{
    Q_UNUSED(checked)
}

void MainWindow::onDefaultRoutingClicked() {}

void MainWindow::onRoutingsPopupEnterHit() {}

void MainWindow::closeRoutingsPopup() {}

void MainWindow::markRoutingModified()
{
    routingModified = true;
}

bool MainWindow::newRoutingSlot()
{
    return false;
}

void MainWindow::saveRoutingSlot() {}

void MainWindow::editRoutingSlot() {}

void MainWindow::deleteRoutingSlot() {}

void MainWindow::updateRoutingsList(const QString &fileName)
{
    Q_UNUSED(fileName)
}

void MainWindow::loadRouting(QListWidgetItem *item)
{
    Q_UNUSED(item)
}

void MainWindow::filterRoutingsList(const QString &text)
{
    Q_UNUSED(text)
}

void MainWindow::openRoutingsFolder() {}

void MainWindow::importRoutings() {}

void MainWindow::exportRoutings() {}


void MainWindow::loadQuickStrip()
{
    const QString unassigned = tr("UNASSIGNED");
    const QString radius = QString::number(static_cast<int>(5 * scaleFactor));
    const QString border = QString::number(static_cast<int>(scaleFactor));
    settings->beginGroup(QStringLiteral("quick strip"));
    const QList<QPushButton *> buttons = {ui->quickStripButton1, ui->quickStripButton2,
                                          ui->quickStripButton3};
    for (int n = 0; n < buttons.size(); ++n) {
        QPushButton *button = buttons.at(n);
        button->setText(settings->value(QString::number(n + 1), unassigned).toString());
        const QString colour = button->text() == unassigned ? QStringLiteral("#4a4a4a")
                                                             : QStringLiteral("#b4b4b4");
        button->setStyleSheet(QStringLiteral("background: rgba(114,114,114,0); border-radius: ")
                              + radius + QStringLiteral("px;color: ") + colour
                              + QStringLiteral(";border: ") + border
                              + QStringLiteral("px solid #4a4a4a;"));
    }
    settings->endGroup();
}

void MainWindow::recallQuickStrip1()
{
    loadRoutingFromName(ui->quickStripButton1->text());
}

void MainWindow::recallQuickStrip2()
{
    loadRoutingFromName(ui->quickStripButton2->text());
}

void MainWindow::recallQuickStrip3()
{
    loadRoutingFromName(ui->quickStripButton3->text());
}

void MainWindow::showQuickStripMenu1(const QPoint &pos)
{
    Q_UNUSED(pos)
}

void MainWindow::showQuickStripMenu2(const QPoint &pos)
{
    Q_UNUSED(pos)
}

void MainWindow::showQuickStripMenu3(const QPoint &pos)
{
    Q_UNUSED(pos)
}
