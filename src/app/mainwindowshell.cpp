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
#include "link/phantomhandover.h"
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
#include <QEventLoopLocker>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QShortcut>
#include <QThread>
#include <QTimer>
#include <QUndoStack>

#include <functional>
#include <memory>

namespace {

// Sees every input event the user makes in the application (the platform's,
// not those Qt makes up), wherever it goes: a setup's drop-down list, a menu,
// a prompt, another window. A key let go while a popup holds the keyboard
// goes to the popup alone, which passes nothing on; the window still hears of
// it here, or at the latest from the next event.
class HeldKeysWatcher : public QObject
{
public:
    HeldKeysWatcher(QObject *parent, std::function<void(Qt::KeyboardModifiers)> seen)
        : QObject(parent), seen(std::move(seen))
    {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        Q_UNUSED(watched)
        if (!event->spontaneous())
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            // The modifiers as the event came (a modifier key's own may be
            // those before it), then that key as it is now.
            const auto *key = static_cast<const QKeyEvent *>(event);
            Qt::KeyboardModifiers held = static_cast<const QInputEvent *>(key)->modifiers();
            const Qt::KeyboardModifier own = key->key() == Qt::Key_Shift     ? Qt::ShiftModifier
                                             : key->key() == Qt::Key_Control ? Qt::ControlModifier
                                             : key->key() == Qt::Key_Alt     ? Qt::AltModifier
                                                                             : Qt::NoModifier;
            if (own != Qt::NoModifier)
                held.setFlag(own, event->type() == QEvent::KeyPress);
            seen(held);
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
            seen(static_cast<const QInputEvent *>(event)->modifiers());
            break;
        default:
            break;
        }
        return false;
    }

private:
    std::function<void(Qt::KeyboardModifiers)> seen;
};

} // namespace

// --- Window, popups and lifecycle ---------------------------------------------

void MainWindow::setBackmask()
{
    if (closing || !ui || !ui->backgroundDarken)
        return;
    ui->backgroundDarken->setGeometry(rect());
    ui->backgroundDarken->raise();
    fadeInWidget(ui->backgroundDarken);
    raiseTitleBar();
}

void MainWindow::raiseTitleBar()
{
    // In this order; the trial icon through its frame, a sibling of the
    // backmask and the menu.
    for (QWidget *widget :
         {static_cast<QWidget *>(ui->corpoLogo), static_cast<QWidget *>(ui->widget_13),
          static_cast<QWidget *>(ui->trialFrame), static_cast<QWidget *>(ui->_closeWindowBtn),
          static_cast<QWidget *>(ui->_hideWindowBtn), static_cast<QWidget *>(ui->_maxWindowBtn)})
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

void MainWindow::closeApp()
{
    close();
}

void MainWindow::closeWindow()
{
    close();
}

// A failure to open the downloads page is only logged (WebAddresses::openPage);
// the other page buttons tell the user (openWebPage).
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
    openWebPage(WebAddresses::ManualsPath);
}

void MainWindow::openContactSupport()
{
    openWebPage(WebAddresses::SupportPath);
}

void MainWindow::openSubscriptionsPage()
{
    openWebPage(WebAddresses::SubscriptionsPath);
}

void MainWindow::openWebPage(const char *path)
{
    if (WebAddresses::openPage(QLatin1String(path)))
        return;
    // Without a browser the click would do nothing visible: the user gets
    // the address to open by hand.
    const bool panelOpen = ui->_popupSettings->isVisible();
    {
        PromptDialog prompt(tr("WEB PAGE ERROR"),
                            tr("THE PAGE COULD NOT BE OPENED IN A WEB BROWSER.\nPLEASE VISIT:\n%1")
                                .arg(WebAddresses::pageUrl(QLatin1String(path)).toString()),
                            tr("CLOSE"), QString(), this);
        prompt.exec();
    }
    if (panelOpen)
        keepSettingsPanelOver();
    setFocus(Qt::OtherFocusReason);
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
    connect(apiManager, &APIManager::newMessageAvailable, this, &MainWindow::onNewMessageAvailable);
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
}

void MainWindow::processNotifications()
{
    if (apiManager)
        apiManager->start();
}

// --- Event handlers -----------------------------------------------------------

bool MainWindow::eventFilter(QObject *object, QEvent *ev)
{
    // The window's own mouse events reach its handlers directly; those of
    // the central widget (which covers the whole window, resize strips
    // included) are followed here so the edges can be dragged.
    if (object != this && ui && object == ui->centralWidget) {
        switch (ev->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove: {
            const auto *mouse = static_cast<QMouseEvent *>(ev);
            if (ev->type() == QEvent::MouseButtonPress)
                mousePressed = mouse->button() == Qt::LeftButton;
            else if (ev->type() == QEvent::MouseButtonRelease)
                mousePressed = false;
            dragWindowEdges(mouse->globalPos(), mouse->buttons());
            break;
        }
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(object, ev);
}

void MainWindow::mousePressEvent(QMouseEvent *event)
{
    mousePressed = event->button() == Qt::LeftButton;
    dragWindowEdges(event->globalPos(), event->buttons());
    QMainWindow::mousePressEvent(event);
}

void MainWindow::mouseReleaseEvent(QMouseEvent *event)
{
    mousePressed = false;
    dragWindowEdges(event->globalPos(), event->buttons());
    QMainWindow::mouseReleaseEvent(event);
}

void MainWindow::mouseMoveEvent(QMouseEvent *event)
{
    dragWindowEdges(event->globalPos(), event->buttons());
    QMainWindow::mouseMoveEvent(event);
}

// Resizes the frameless window by its left, right and bottom edges. The
// edges within 6 px of the pointer when the left button went down are the
// ones dragged until it is released, each keeping its distance to the
// pointer: a fast drag does not lose its edge, the edge does not jump under
// the pointer, and a press elsewhere resizes nothing.
void MainWindow::dragWindowEdges(const QPoint &globalPos, Qt::MouseButtons buttons)
{
    if (!buttons.testFlag(Qt::LeftButton) || !mousePressed) {
        edgeDragStarted = false;
        return;
    }
    const QRect frame = geometry();
    if (!edgeDragStarted) {
        const QPoint p = mapFromGlobal(globalPos);
        const bool inside = rect().contains(p);
        edgeDragStarted = true;
        dragLeftEdge = inside && p.x() < 6;
        dragRightEdge = inside && (width() - 1) - p.x() < 6;
        dragBottomEdge = inside && (height() - 1) - p.y() < 6;
        edgeGrabOffset =
            QPoint(dragLeftEdge ? frame.left() - globalPos.x() : frame.right() - globalPos.x(),
                   frame.bottom() - globalPos.y());
        if (optionPressed)
            qDebug() << "x: " << p.x() << " y: " << p.y() << "Left: " << dragLeftEdge
                     << "Right: " << dragRightEdge << "Bottom:" << dragBottomEdge;
    }
    if (!dragLeftEdge && !dragRightEdge && !dragBottomEdge)
        return;
    QRect resized = frame;
    const QPoint edge = globalPos + edgeGrabOffset;
    if (dragLeftEdge)
        resized.setLeft(qMin(edge.x(), frame.right() + 1 - minimumWidth()));
    if (dragRightEdge)
        resized.setRight(edge.x());
    if (dragBottomEdge)
        resized.setBottom(edge.y());
    if (resized != frame)
        setGeometry(resized);
}

void MainWindow::focusInEvent(QFocusEvent *event)
{
    Q_UNUSED(event)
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
    if (!factoryResetDone && settings)
        settings->setValue(QStringLiteral("Globals/windowPosition"), event->pos());
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (ui && ui->centralWidget)
        layoutForm(event->size());
    if (vnSetupMenu) {
        QResizeEvent forMenu(event->size(), event->oldSize());
        QCoreApplication::sendEvent(vnSetupMenu, &forMenu);
    }
    if (!factoryResetDone && settings)
        settings->setValue(QStringLiteral("Globals/windowSize"), event->size());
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
        scaledBackground =
            backgroundImage.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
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
        const int width =
            ui->tableWidget ? ui->tableWidget->width() - S(12) : ui->widget_5->width();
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

// Closing: a modified routing is offered for saving first; only a close
// that goes ahead puts the units to sleep (or hands them the rest of the
// sleep time) and writes the settings.
void MainWindow::closeEvent(QCloseEvent *event)
{
    const bool panelOpen = ui && ui->_popupSettings && ui->_popupSettings->isVisible();
    if (!factoryResetDone && !saveRoutingBeforeClose()) {
        // Kept open, the window is as it was before the close: QUIT
        // APPLICATION leaves the settings panel open.
        if (panelOpen)
            keepSettingsPanelOver();
        event->ignore();
        return;
    }
    putUnitsToSleepAtClose();
    // Those are the last commands the units get: a unit's connection or
    // reboot report handled after them (it may be waiting in the queue)
    // would send it its state again, and the wake with it.
    for (Unit *unit : qAsConst(unitList.list()))
        unit->blockSignals(true);
    if (!factoryResetDone)
        writeSetting();
    holdQuitForExpanders();
    QMainWindow::closeEvent(event);
}

void MainWindow::holdQuitForExpanders()
{
    if (!phantomHandOver)
        return;
    // Keeps the program from ending as its last window closes.
    auto hold = std::make_shared<QEventLoopLocker>();
    closeWaitsForExpanders = true;
    phantomHandOver->whenExpandersCaughtUp(this, [this, hold]() mutable {
        closeWaitsForExpanders = false;
        const QList<std::function<void()>> calls = std::move(afterExpanderCalls);
        afterExpanderCalls.clear();
        for (const auto &call : calls)
            call();
        hold.reset();
    });
}

void MainWindow::afterExpandersCaughtUp(std::function<void()> then)
{
    if (closeWaitsForExpanders)
        afterExpanderCalls << std::move(then);
    else
        then();
}

// Whether the close may go on: true when nothing needs saving, when the user
// chose not to save, or when the save went through.
bool MainWindow::saveRoutingBeforeClose()
{
    if (!routingModified)
        return true;
    bool closes = false;
    {
        // From the prompt to the end of the save (its save-as dialog, its
        // error prompts) the user decides: a terminate request must not cut
        // in, and its prompts ask even when one came.
        const QScopedValueRollback<bool> asking(closeSaveAsking, true);
        const PromptDialog::StillAsking stillAsking;
        closes = askAndSaveBeforeClose();
    }
    // The user kept the window open: a terminate request that came before
    // or during the question is withdrawn, and prompts wait again.
    if (!closes)
        PromptDialog::setAnsweringAsEscape(false);
    return closes;
}

bool MainWindow::askAndSaveBeforeClose()
{
    int answer = 0;
    {
        PromptDialog prompt(tr("SAVE ACTIVATE ROUTING"),
                            tr("YOU CURRENTLY HAVE AN ACTIVE ROUTING SETUP. DID YOU WANT\nTO SAVE "
                               "THIS ROUTING BEFORE CLOSING THE APPLICATION?"),
                            tr("SAVE"), tr("DON'T SAVE"), this);
        answer = prompt.exec();
    }
    setFocus();
    if (answer == 0)
        return true;
    if (answer != 1)
        return false;
    if (!currentRoutingName.isEmpty()) {
        writeRoutingsToFile(currentRoutingName, false);
        // A save that went through clears the flag; one that failed has
        // told the user and leaves it, and the table must not be lost.
        return !routingModified;
    }
    return newRoutingSlot() && !routingModified;
}

namespace {
// How long a terminate request waits for the first port scan; silent ports
// each hold it for up to a second, and the program must end within seconds.
constexpr int kTerminateScanWaitMs = 3000;
} // namespace

void MainWindow::closeForTerminate()
{
    // Nobody may be there to answer: no prompt from now on waits, except
    // those of the close's own saving.
    PromptDialog::setAnsweringAsEscape(true);
    // The user decides this close: the save prompt must not read as DON'T
    // SAVE, which a quit ending its event loop would make of it.
    if (closeSaveAsking)
        return;
    PromptDialog::cancelAllOpen();
    if (!firstScanOver) {
        if (!terminateRequested)
            QTimer::singleShot(kTerminateScanWaitMs, this, &MainWindow::endTerminateWait);
        terminateRequested = true;
        return;
    }
    terminateRequested = false;
    if (close())
        afterExpandersCaughtUp([] { QCoreApplication::quit(); });
}

void MainWindow::onPortsScanned()
{
    disconnect(dispatcher, &Dispatcher::scanned, this, &MainWindow::onPortsScanned);
    endTerminateWait();
}

void MainWindow::endTerminateWait()
{
    if (firstScanOver)
        return;
    firstScanOver = true;
    if (terminateRequested)
        closeForTerminate();
}

void MainWindow::putUnitsToSleepAtClose()
{
    if (settings->value(QStringLiteral("prefrences/wakeOnConnect"), true).toBool()) {
        sleepAllUnits();
        return;
    }
    // The units fall asleep on their own about a minute after the program's
    // own sleep time would have come; "never" stays never.
    const int sleepSeconds = StartupSettings::sleepTimeoutSeconds(
        settings->value(QStringLiteral("Preferences/sleep"), 1));
    int seconds = 0;
    if (sleepSeconds > 0 && preSleepTimer)
        seconds = (preSleepTimer->remainingTime() + 60000) / 1000;
    for (Unit *unit : qAsConst(unitList.list()))
        emit unit->setTimeout(seconds);
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        if (ui && ui->centralWidget) {
            ui->retranslateUi(this);
            showProgramTitle();
            // The placeholder of an empty routings folder, the one row
            // without a file, follows the language too.
            MyListWidget *list = ui->topMenuList;
            if (list->count() == 1 && list->item(0)->data(Qt::UserRole).toString().isEmpty())
                list->item(0)->setText(tr("EMPTY"));
            // An unassigned quick strip reads so in the new language.
            loadQuickStrip();
        }
        return;
    }
    if (event->type() != QEvent::WindowStateChange)
        return;
    const Qt::WindowStates before = static_cast<QWindowStateChangeEvent *>(event)->oldState();
    if (before == Qt::WindowNoState || before == Qt::WindowActive) {
        if (windowState().testFlag(Qt::WindowMaximized))
            qDebug() << "Window Maximized!";
#ifdef Q_OS_MACOS
        if (isMinimized())
            hide();
#endif
    } else if (before.testFlag(Qt::WindowMinimized)) {
        qDebug() << "Window restored (to normal or maximized state)!";
        if (windowFlags() != shellWindowFlags())
            setWindowFlags(shellWindowFlags());
        activateWindow();
        show();
    }
#ifdef Q_OS_MACOS
    else if (isMinimized()) {
        hide();
    }
#endif
}

// --- Keys -----------------------------------------------------------------------------------

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    const auto step = static_cast<int>(92 * scaleFactor);
    switch (event->key()) {
    case Qt::Key_Escape:
        if (ui->_popupSettings->isVisible())
            ui->closeBtnSettingsPopup->click();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (ui->_topMenuPopup->isVisible())
            onRoutingsPopupEnterHit();
        return;
    case Qt::Key_Left:
        scrollTableBy(-step, 0);
        return;
    case Qt::Key_Right:
        scrollTableBy(step, 0);
        return;
    case Qt::Key_Shift:
        qDebug() << "time to sleep:" << (preSleepTimer ? preSleepTimer->remainingTime() : -1)
                 << "ms";
        // While Shift is held every device shows its own hardware-list
        // entry, so a linked group can be split by dragging one member.
        if (!pathNameEditing && !shiftPressed) {
            shiftPressed = true;
            redrawEntriesForShift();
            ui->_hardwareList->repaint();
        }
        return;
    case Qt::Key_Control:
        ctrlPressed = true;
        return;
    case Qt::Key_Alt:
        optionPressed = true;
        return;
    case Qt::Key_Comma:
        previousBank();
        return;
    case Qt::Key_Period:
        nextBank();
        return;
    case Qt::Key_M:
        if (event->modifiers().testFlag(Qt::ControlModifier))
            ui->muteAllCheckBox->click();
        return;
    case Qt::Key_F:
    case Qt::Key_S:
        return;
    default:
        qDebug() << "key" << event->key();
        return;
    }
}

void MainWindow::watchHeldKeys()
{
    heldKeysWatcher =
        new HeldKeysWatcher(this, [this](Qt::KeyboardModifiers held) { letGoOfKeysNotHeld(held); });
    qApp->installEventFilter(heldKeysWatcher);
}

void MainWindow::letGoOfKeysNotHeld(Qt::KeyboardModifiers held)
{
    if (shiftPressed && !held.testFlag(Qt::ShiftModifier)) {
        shiftPressed = false;
        redrawEntriesForShift();
    }
    if (!held.testFlag(Qt::ControlModifier))
        ctrlPressed = false;
    if (!held.testFlag(Qt::AltModifier))
        optionPressed = false;
}

void MainWindow::keyReleaseEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Shift:
        if (shiftPressed) {
            shiftPressed = false;
            redrawEntriesForShift();
        }
        break;
    case Qt::Key_Control:
        ctrlPressed = false;
        break;
    case Qt::Key_Alt:
        optionPressed = false;
        break;
    default:
        break;
    }
}
