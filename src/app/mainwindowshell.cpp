// The main window's shell: popups, dialogs, keys, lifecycle, web pages and
// the layout of its blocks.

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
#include "kit/promptdialog.h"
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
#include "webclient/apimanager.h"
#include "webclient/webaddresses.h"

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

// --- Preferences and expander dialogs -----------------------------------------

void MainWindow::preferencesDialog() {}

void MainWindow::vnDialog() {}

// --- Window, popups and lifecycle ---------------------------------------------

void MainWindow::setBackmask()
{
    if (closing || !ui || !ui->backgroundDarken)
        return;
    ui->backgroundDarken->setGeometry(rect());
    ui->backgroundDarken->raise();
    fadeInWidget(ui->backgroundDarken);
    // The logos and the title-bar buttons stay bright and usable.
    for (QWidget *widget : {static_cast<QWidget *>(ui->corpoLogo), static_cast<QWidget *>(ui->widget_13),
                            static_cast<QWidget *>(ui->trialFrame),
                            static_cast<QWidget *>(ui->_closeWindowBtn),
                            static_cast<QWidget *>(ui->_hideWindowBtn),
                            static_cast<QWidget *>(ui->_maxWindowBtn)})
        widget->raise();
}

void MainWindow::removeBackmask()
{
    if (closing || !ui || !ui->backgroundDarken)
        return;
    QPropertyAnimation *fade = fadeOutWidget(ui->backgroundDarken);
    connect(fade, &QAbstractAnimation::finished, this, &MainWindow::hideBackmask);
}

void MainWindow::hideBackmask()
{
    if (ui && ui->backgroundDarken)
        ui->backgroundDarken->hide();
}

void MainWindow::showPopupHardwareSetup() {}

void MainWindow::showTopMenuPopup() {}

void MainWindow::showSettingsPopup() {}

void MainWindow::hideSettingsPopup() {}

void MainWindow::closeSettingsPopup() {}

void MainWindow::hideSettingsPanel() {}

void MainWindow::hideSettingsPanelAfterQuickStrip() {}

void MainWindow::discardPopupWidget() {}

void MainWindow::discardSettingsWidget() {}

void MainWindow::restoreToFactoryDefault() {}

void MainWindow::closeApp()
{
    close();
}

void MainWindow::changeOnTop() {}

void MainWindow::closeWindow()
{
    close();
}

void MainWindow::hideWindow() {}

void MainWindow::maximizedWindow() {}

void MainWindow::quickStripDialog() {}

void MainWindow::aboutDialog() {}

void MainWindow::onOrbikAppUpdate()
{
    WebAddresses::openPage(QLatin1String(WebAddresses::DownloadsPath));
}

void MainWindow::onFirmwareUpdate()
{
    WebAddresses::openPage(QLatin1String(WebAddresses::DownloadsPath));
}

void MainWindow::onStartUp()
{
    QTimer::singleShot(500, this, &MainWindow::splashAboutDialog);
    // The web checks start once the splash (0.5 s to 2 s) has gone, so no
    // notice prompt comes up under it.
    QTimer::singleShot(2500, this, &MainWindow::processNotifications);
}

void MainWindow::splashAboutDialog()
{
    aboutBox->showCentered();
    QTimer::singleShot(1500, this, [this] {
        aboutBox->hide();
        removeBackmask();
    });
}

// --- Web pages and notices ----------------------------------------------------
// The pages' and the service's addresses are settings checked by
// WebAddresses (src/webclient/webaddresses.h).

void MainWindow::openDigitalManual()
{
    WebAddresses::openPage(QLatin1String(WebAddresses::ManualsPath));
}

void MainWindow::openContactSupport()
{
    WebAddresses::openPage(QLatin1String(WebAddresses::SupportPath));
}

void MainWindow::openSubscriptionsPage()
{
    WebAddresses::openPage(QLatin1String(WebAddresses::SubscriptionsPath));
}

namespace {
// The prompt is a fixed S(350) wide and does not wrap: long lines (the
// update text, a notice from the web) are broken at spaces to fit it.
QString fitToPrompt(const QString &text)
{
    const QFontMetrics metrics(FontContainer::Instance()->fonts[15]);
    const int width = static_cast<int>(320.0f * scaleFactor);
    QStringList lines;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        QString current;
        for (const QString &word : line.split(QLatin1Char(' '))) {
            const QString candidate = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
            if (!current.isEmpty() && metrics.horizontalAdvance(candidate) > width) {
                lines << current;
                current = word;
            } else {
                current = candidate;
            }
        }
        lines << current;
    }
    return lines.join(QLatin1Char('\n'));
}
} // namespace

// The client is owned by the window and runs its checks once, after the
// start-up splash (onStartUp); its signals reach the slots directly, so a
// prompt holds the next request back until the user has closed it.
void MainWindow::setUpWebClient()
{
    apiManager = new APIManager(this);
    connect(apiManager, &APIManager::newSoftwareAvailable, this,
            &MainWindow::onNewSoftwareAvailable);
    connect(apiManager, &APIManager::newFirmwareAvailable, this,
            &MainWindow::onNewFirmwareAvailable);
    connect(apiManager, &APIManager::newMessageAvailable, this,
            &MainWindow::onNewMessageAvailable);
}

void MainWindow::onNewSoftwareAvailable(QString version)
{
    if (!APIManager::isNewerVersion(version, QLatin1String(APP_VERSION))) {
        qDebug() << "ORBIK APP update is not available!";
        return;
    }
    qDebug() << "ORBIK APP update is available!";

    QPushButton *button = ui->orbikAppUpdateButton;
    QLabel *badge = ui->orbikAppUpdateBadge;
    badge->setFixedSize(button->height(), button->height());
    badge->move(button->x() + button->width(), button->y());
    badge->show();

    const int side = static_cast<int>(12 * scaleFactor);
    const QPoint corner = ui->widget_5->geometry().topRight();
    menuBadge->setFixedSize(side, side);
    menuBadge->move(corner.x() - side / 2, corner.y() - side / 2);
    menuBadge->show();
    menuBadge->raise();

    const QString text =
        tr("There is an available update for the Tarsel Audio ORBIK APP.\nPlease proceed to the "
           "Settings Menu and select “Software Update” to navigate to the downloads page.");
    PromptDialog prompt(tr("SOFTWARE UPGRADE AVAILABLE"), fitToPrompt(text.toUpper()),
                        tr("Close").toUpper(), QStringLiteral(""), this);
    prompt.exec();
}

// Firmware updates come with the units' own tools; the result is not used.
void MainWindow::onNewFirmwareAvailable(QString version)
{
    Q_UNUSED(version)
}

void MainWindow::onNewMessageAvailable(int id, QString text)
{
    // Only the notice id is refreshed: the other "Globals" values in memory
    // may have changed since start-up and must not be overwritten.
    settings->beginGroup(QStringLiteral("Globals"));
    lastMsgToAllId = settings->value(QStringLiteral("lastMsgToAllId"), 0).toInt();
    settings->endGroup();
    qDebug() << "Current MSG2ALL Id:" << lastMsgToAllId;
    if (id == lastMsgToAllId) {
        qDebug() << "Not showing the message. Old message";
        return;
    }
    if (text.isEmpty()) {
        qDebug() << "Not showing the message. Empty message";
        return;
    }
    // The prompt's body shows the text as plain text, never as markup.
    PromptDialog prompt(tr("TARSEL AUDIO MESSAGE"), fitToPrompt(text), tr("CLOSE MESSAGE"),
                        QStringLiteral(""), this);
    prompt.exec();
    lastMsgToAllId = id;
    writeSetting();
    settings->sync();
}

void MainWindow::processNotifications()
{
    if (apiManager)
        apiManager->start();
}

// --- Event handlers -----------------------------------------------------------

bool MainWindow::eventFilter(QObject *object, QEvent *ev)
{
    return QMainWindow::eventFilter(object, ev);
}

void MainWindow::mousePressEvent(QMouseEvent *event)
{
    QMainWindow::mousePressEvent(event);
}

void MainWindow::mouseReleaseEvent(QMouseEvent *event)
{
    QMainWindow::mouseReleaseEvent(event);
}

void MainWindow::mouseMoveEvent(QMouseEvent *event)
{
    QMainWindow::mouseMoveEvent(event);
}

void MainWindow::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Shift && !event->isAutoRepeat() && shiftPressed) {
        shiftPressed = false;
        redrawEntriesForShift();
    }
    QMainWindow::keyReleaseEvent(event);
}

void MainWindow::focusInEvent(QFocusEvent *event)
{
    QMainWindow::focusInEvent(event);
}

void MainWindow::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    // The window is translucent and frameless: it draws its own dark body
    // with rounded corners.
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::transparent);
    painter.setBackgroundMode(Qt::TransparentMode);
    QLinearGradient gradient(0, 0, 0, 1);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0.0000001, QColor(0x13, 0x13, 0x13));
    gradient.setColorAt(0.999999, QColor(0x13, 0x13, 0x13));
    painter.setBrush(gradient);
    const qreal radius = 20 * scaleFactor;
    painter.drawRoundedRect(rect(), radius, radius);
}

void MainWindow::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (ui && ui->centralWidget)
        layoutForm(event->size());
}

// Moves and stretches the form's main blocks with the window; the form itself
// places them for the design size only.
void MainWindow::layoutForm(const QSize &size)
{
    const int W = size.width();
    const int H = size.height();
    const auto S = [](int n) { return static_cast<int>(static_cast<float>(n) * scaleFactor); };

    if (ui->headerWidget)
        ui->headerWidget->setGeometry(0, 0, W, S(31));
    if (!backgroundImage.isNull())
        scaledBackground = backgroundImage.scaled(size, Qt::KeepAspectRatioByExpanding,
                                                  Qt::SmoothTransformation);
    if (ui->_hardwareList) {
        const QRect r = ui->_hardwareList->geometry();
        ui->_hardwareList->setGeometry(r.x(), r.y(), r.width(), H - S(163));
    }
    if (ui->hardwareWidget) {
        const QRect r = ui->hardwareWidget->geometry();
        ui->hardwareWidget->setGeometry(r.x(), r.y(), r.width(), H - S(75));
    }
    if (ui->hardwareSetupBtn)
        ui->hardwareSetupBtn->move(ui->hardwareSetupBtn->x(), H - S(114));
    if (ui->widget_6) {
        ui->widget_6->move(W - S(358), ui->widget_6->y());
        if (ui->redoButton) {
            ui->redoButton->move(ui->widget_6->x() + S(35), ui->widget_6->y() + S(4));
            if (ui->undoButton)
                ui->undoButton->move(ui->redoButton->x() - S(28), ui->redoButton->y());
        }
    }
    if (ui->tableWidget) {
        const QRect r = ui->tableWidget->geometry();
        ui->tableWidget->setGeometry(r.x(), r.y(), qMax(0, W - S(12) - r.x()),
                                     qMax(0, H - S(99) - r.y()));
    }
    if (ui->widget_5) {
        const int width = ui->tableWidget ? ui->tableWidget->width() - S(12)
                                          : ui->widget_5->width();
        ui->widget_5->setGeometry(ui->widget_5->x(), H - S(87), qMax(0, width), S(50));
        if (ui->settignsBtn && ui->settignsBtn->parentWidget() == ui->widget_5)
            ui->settignsBtn->setGeometry(ui->widget_5->width() - S(55), S(14), S(55), S(18));
    }
    if (ui->backgroundDarken)
        ui->backgroundDarken->setGeometry(0, 0, W, H);
    if (ui->trialFrame)
        ui->trialFrame->move(W - S(95), S(15));

    const auto toCorner = [](QWidget *label, bool right, bool bottom) {
        if (!label || !label->parentWidget())
            return;
        const QSize parent = label->parentWidget()->size();
        label->move(right ? parent.width() - label->width() : 0,
                    bottom ? parent.height() - label->height() : 0);
    };
    toCorner(ui->topRightScrewLabel, true, false);
    toCorner(ui->bottomRightScrewLabel, true, true);
    toCorner(ui->bottomLeftScrewLabel, false, true);

    if (menuBadge && ui->widget_5) {
        const QPoint corner = ui->widget_5->geometry().topRight();
        menuBadge->setFixedSize(S(12), S(12));
        menuBadge->move(corner.x() - S(12) / 2, corner.y() - S(12) / 2);
    }
    if (ui->hostSignalCheckBox && menuBadge && ui->hostSignalCheckBox->parentWidget()) {
        QWidget *box = ui->hostSignalCheckBox;
        const int badgeCentre = menuBadge->x() + menuBadge->width() / 2;
        box->move(badgeCentre - box->width(), box->parentWidget()->height() - S(24));
    }
    if (ui->widget_13 && ui->corpoLogo) {
        ui->widget_13->setPixmap(QPixmap(QStringLiteral(":/images/Tarsel Logo.png")));
        ui->widget_13->setScaledContents(true);
        ui->corpoLogo->setPixmap(QPixmap(QStringLiteral(":/images/Tarsel Audio Logo.png")));
        ui->corpoLogo->setScaledContents(true);
        if (ui->widget_5 && ui->settignsBtn) {
            ui->corpoLogo->setGeometry(ui->widget_5->x() + ui->settignsBtn->x() - S(82),
                                       ui->widget_5->y(), S(72), S(37));
            ui->corpoLogo->raise();
        }
    }
    if (ui->leftResizeEdge)
        ui->leftResizeEdge->setGeometry(0, 0, S(5), H);
    if (ui->rightResizeEdge)
        ui->rightResizeEdge->setGeometry(W - S(5), 0, S(5), H);
    if (ui->bottomResizeEdge)
        ui->bottomResizeEdge->setGeometry(0, H - S(5), W, S(5));
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    writeSetting();
    QMainWindow::closeEvent(event);
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
}


// --- Keys -----------------------------------------------------------------------------------

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->text() == QLatin1String(",")) {
        previousBank();
        return;
    }
    if (event->text() == QLatin1String(".")) {
        nextBank();
        return;
    }
    // While Shift is held every device shows its own hardware-list entry, so
    // a linked group can be split by dragging one member.
    if (event->key() == Qt::Key_Shift && !event->isAutoRepeat() && !shiftPressed) {
        shiftPressed = true;
        redrawEntriesForShift();
    }
    QMainWindow::keyPressEvent(event);
}
