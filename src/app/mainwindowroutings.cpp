// The main window's routings list, the routing-file commands around it
// (save, save as, rename, delete, import, export, recall) and the quick
// strips.
//
// Each list row shows a routing's name and keeps the path of its file
// (Qt::UserRole): recall, save, rename and delete act on that file, never on
// a path rebuilt from the name. The "EMPTY" row of an empty folder has no
// path. Routing names are file names in the routings folder
// (getAbsoluteFilePath keeps them there).

#include "app/mainwindow.h"

#include "app/mainwindowform.h"
#include "app/widgetwithenterhit.h"
#include "dialogs/quickstripsetupmenu.h"
#include "kit/editmenu.h"
#include "kit/filefunctions.h"
#include "kit/globals.h"
#include "kit/lineedit.h"
#include "kit/mylistwidget.h"
#include "kit/promptdialog.h"
#include "kit/replacefileprompt.h"

#include <QButtonGroup>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QUndoStack>
#include <QUrl>

namespace {
const char kRoutingNameProperty[] = "routingName";

// The stored order has one entry per routing file. This is far more
// routings than a studio keeps (the list, built for hundreds, already takes
// a while at this many); a larger stored size is damage, and the entries
// past it are not read.
constexpr int MAX_ROUTING_FILES = 10000;

QString routingsFilter()
{
    return MainWindow::tr("Routings (*.%1)").arg(ROUTINGS.extension);
}

// The routing files of the routings folder, by name: complete base name and
// path. Only an exact ".tarsel" ending counts, the one a name resolves to.
QVector<QPair<QString, QString>> routingFiles()
{
    const QDir folder(getStandardDirName(ROUTINGS.dir));
    const QFileInfoList files =
        folder.entryInfoList({QStringLiteral("*.") + ROUTINGS.extension},
                             QDir::Files | QDir::Hidden | QDir::Readable | QDir::CaseSensitive,
                             QDir::Name);
    QVector<QPair<QString, QString>> found;
    for (const QFileInfo &file : files) {
        if (!file.completeBaseName().isEmpty())
            found.append({file.completeBaseName(), file.absoluteFilePath()});
    }
    return found;
}

QListWidgetItem *routingItem(const QString &name, const QString &path)
{
    auto *item = new QListWidgetItem(name);
    item->setData(Qt::UserRole, path);
    return item;
}

// Ends a recall however it leaves loadRouting.
class RecallGuard
{
public:
    explicit RecallGuard(bool &flag) : flag(flag) { flag = true; }
    ~RecallGuard() { flag = false; }
    RecallGuard(const RecallGuard &) = delete;
    RecallGuard &operator=(const RecallGuard &) = delete;

private:
    bool &flag;
};
} // namespace

// --- The list -------------------------------------------------------------------

void MainWindow::populateRoutingsTopMenuList()
{
    // New rows have no row widgets: the edit mode ends with the old ones.
    if (routingsEditGroup)
        switchTopMenuPopupToEditMode(false);
    MyListWidget *list = ui->topMenuList;
    list->clear();
    for (const auto &file : routingFiles())
        list->addItem(routingItem(file.first, file.second));
    if (list->count() == 0)
        list->addItem(tr("EMPTY"));
}

void MainWindow::updateRoutingsList(const QString &fileName)
{
    currentRoutingPath = fileName.isEmpty() ? QString() : getAbsoluteFilePath(fileName, ROUTINGS);
    currentRoutingName = QFileInfo(currentRoutingPath).completeBaseName();

    const QVector<QPair<QString, QString>> files = routingFiles();
    QStringList names;
    for (const auto &file : files)
        names.append(file.first);
    QStringList ordered;
    const int stored =
        qBound(0, settings->beginReadArray(QStringLiteral("SaveFiles")), MAX_ROUTING_FILES);
    for (int i = 0; i < stored; ++i) {
        settings->setArrayIndex(i);
        const QString name = settings->value(QStringLiteral("FileName")).toString();
        if (names.contains(name) && !ordered.contains(name))
            ordered.append(name);
    }
    settings->endArray();
    for (const QString &name : qAsConst(names)) {
        if (!ordered.contains(name))
            ordered.append(name);
    }
    qDebug() << "routings ordered" << ordered << "files" << names;

    if (routingsEditGroup)
        switchTopMenuPopupToEditMode(false);
    MyListWidget *list = ui->topMenuList;
    list->clear();
    const QString defaultName =
        settings->value(QStringLiteral("Globals/DefaultRouting"), QString()).toString();
    QListWidgetItem *current = nullptr;
    for (const QString &name : qAsConst(ordered)) {
        QListWidgetItem *item = routingItem(name, files.at(names.indexOf(name)).second);
        item->setTextAlignment(Qt::AlignCenter);
        item->setForeground(QColor(QStringLiteral("#c5c5c5")));
        list->addItem(item);
        if (!currentRoutingPath.isEmpty()
            && QFileInfo(item->data(Qt::UserRole).toString()) == QFileInfo(currentRoutingPath))
            current = item;
        if (name == defaultName)
            list->addCheckToItem(item);
    }
    if (list->count() == 0)
        list->addItem(tr("EMPTY"));
    list->setCurrentItem(current);

    ui->dropDownListBtn->setText(currentRoutingName.isEmpty() ? TOP_MENU_LIST_DEFAULT
                                                              : currentRoutingName);
    ui->topMenuSearchField->clear();
}

void MainWindow::filterRoutingsList(const QString &text)
{
    MyListWidget *list = ui->topMenuList;
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem *item = list->item(i);
        item->setHidden(!item->text().contains(text, Qt::CaseInsensitive));
    }
}

// --- Recall ---------------------------------------------------------------------

void MainWindow::onRoutingItemClicked(QListWidgetItem *item)
{
    qDebug() << "clicked";
    loadRouting(item);
}

void MainWindow::loadRoutingFromName(QString name)
{
    if (name.isEmpty())
        return;
    MyListWidget *list = ui->topMenuList;
    for (int i = 0; i < list->count(); ++i) {
        // The recall rebuilds the list: the first match is the only one.
        if (list->item(i)->text() == name) {
            loadRouting(list->item(i));
            return;
        }
    }
}

void MainWindow::loadRouting(QListWidgetItem *item)
{
    // A prompt of a running recall runs an event loop; a click there must
    // not start a second recall.
    if (!item || recallRunning)
        return;
    const QString name = item->text();
    const QString path = item->data(Qt::UserRole).toString();
    if (path.isEmpty())
        return; // the "EMPTY" row
    RecallGuard guard(recallRunning);
    ui->_topMenuPopup->hide();
    // Refused before anything reads the file, and before the table's
    // changes are offered for saving: this recall cannot happen.
    if (!userFileAcceptable(path)) {
        removeBackmask();
        showRecallError(path);
        return;
    }

    if (routingModified) {
        PromptDialog prompt(tr("ROUTING CHANGED WARNING"),
                            tr("CURRENT ROUTING HAS BEEN CHANGED.\nDO YOU WANT TO SAVE CHANGES?"),
                            tr("SAVE"), tr("DISCARD"), this);
        const int result = prompt.exec();
        setFocus(Qt::OtherFocusReason);
        if (result == 1001)
            return;
        if (result == 1) {
            // Changes that could not be saved are not thrown away.
            const bool saved = currentRoutingName.isEmpty()
                                   ? newRoutingSlot()
                                   : writeRoutingsToFile(currentRoutingPath, false);
            if (!saved)
                return;
        }
    }

    bool proceed = true;
    if (!compareRoutingsFromFile(path)) {
        PromptDialog prompt(
            tr("STORED ROUTING WARNING"),
            tr("ORBIK APP HAS DETECTED THAT THERE HAS BEEN\n"
               " CHANGES TO YOUR \"HARDWARE SETUP MENU LABELLING\"\n"
               " SINCE THIS STORED ROUTING WAS CREATED.\n"
               "\n"
               "THIS MEANS BY PROCEEDING TO RECALL THIS ROUTING,\n"
               " YOUR CURRENT \"HARDWARE SETUP MENU LABELLING\"\n"
               " WILL REVERT BACK TO THE PREVIOUS \"LABELLING\"\n"
               " WHEN THIS STORED ROUTING WAS ORIGINALLY CREATED.\n"
               "\n"
               "IT IS HIGHLY RECOMMENDED THAT YOU SELECT CANCEL\n"
               // The quote mark ends its piece: lupdate reads "\u201cE" as one escape.
               " AND BACK UP YOUR HARDWARE SETUP LIST BY CHOOSING \u201c"
               "EXPORT\u201d\n"
               " TO PREFERRED LOCATION ON YOUR COMPUTER\n"
               " PRIOR TO PROCEEDING WITH RECALLING THIS STORED ROUTING."),
            tr("PROCEED"), tr("CANCEL"), QStringLiteral("storedWarning"), this);
        if (prompt.shouldShow()) {
            proceed = prompt.exec() == 1;
            setFocus(Qt::OtherFocusReason);
        }
    }
    removeBackmask();
    qDebug() << "recall" << name << path << proceed;
    if (proceed)
        readRoutingsFromFile(path, true);
}

// --- Edit mode -------------------------------------------------------------------

void MainWindow::switchTopMenuPopupToEditMode(bool edit)
{
    MyListWidget *list = ui->topMenuList;
    // The previous pass's group: its buttons went with their rows.
    delete routingsEditGroup;
    routingsEditGroup = nullptr;
    if (edit) {
        routingsEditGroup = new QButtonGroup(this);
        routingsEditGroup->setExclusive(true);
    }
    ui->topMenuEditButton->setText(edit ? tr("DONE") : tr("EDIT"));
    list->setDragDropMode(edit ? QAbstractItemView::InternalMove : QAbstractItemView::NoDragDrop);
    const QString defaultName =
        settings->value(QStringLiteral("Globals/DefaultRouting"), QString()).toString();
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem *item = list->item(i);
        if (!edit) {
            list->removeItemWidget(item);
            if (item->text() == defaultName)
                list->addCheckToItem(item);
            continue;
        }
        list->removeCheckFromItem(item);
        const int h = QFontMetrics(item->font()).height();
        auto *row = new QWidget;
        row->setAttribute(Qt::WA_TranslucentBackground);
        row->setStyleSheet(QStringLiteral("background: transparent;"));
        row->setFixedSize(list->viewport()->width(), h);
        auto *icon = new QLabel(row);
        icon->setPixmap(QPixmap(QStringLiteral(":/images/RiRediv_Icons_Single.png")));
        icon->setScaledContents(true);
        icon->setGeometry(h / 2, 0, h, h);
        auto *radio = new QRadioButton(row);
        radio->setGeometry(2 * h, 0, h, h);
        radio->setStyleSheet(
            QStringLiteral("QRadioButton::indicator { width: %1px; height: %1px; }"
                           "QRadioButton::indicator:unchecked { image: url(:/images/PAIR_BTN_OFF.png); }"
                           "QRadioButton::indicator:checked { image: url(:/images/PAIR_BTN_ON.png); }")
                .arg(h));
        radio->setProperty(kRoutingNameProperty, item->text());
        radio->setChecked(item->text() == defaultName);
        routingsEditGroup->addButton(radio);
        // Tells a click that checked the button from one on a checked one.
        auto *timer = new QTimer(radio);
        timer->setSingleShot(true);
        timer->setInterval(10);
        connect(radio, &QRadioButton::toggled, this, &MainWindow::onDefaultRoutingToggled);
        connect(radio, &QRadioButton::clicked, this, &MainWindow::onDefaultRoutingClicked);
        auto *plain = new QPushButton(row);
        plain->setFlat(true);
        plain->setGeometry(3 * h, 0, qMax(0, row->width() - 3 * h), h);
        list->setItemWidget(item, row);
    }
}

void MainWindow::toggleRoutingsEditMode()
{
    MyListWidget *list = ui->topMenuList;
    if (list->count() == 0)
        return;
    // The mode is the group's lifetime: a row moved by drag and drop loses
    // its row widget, so the first row's widget does not tell.
    if (!routingsEditGroup) {
        switchTopMenuPopupToEditMode(true);
        return;
    }
    settings->remove(QStringLiteral("SaveFiles"));
    settings->beginWriteArray(QStringLiteral("SaveFiles"));
    for (int i = 0; i < list->count(); ++i) {
        settings->setArrayIndex(i);
        settings->setValue(QStringLiteral("FileName"), list->item(i)->text());
    }
    settings->endArray();
    switchTopMenuPopupToEditMode(false);
}

void MainWindow::onDefaultRoutingToggled(bool checked)
{
    auto *radio = qobject_cast<QRadioButton *>(sender());
    if (!radio)
        return;
    if (auto *timer = radio->findChild<QTimer *>())
        timer->start();
    if (checked)
        settings->setValue(QStringLiteral("Globals/DefaultRouting"),
                           radio->property(kRoutingNameProperty).toString());
}

void MainWindow::onDefaultRoutingClicked()
{
    auto *radio = qobject_cast<QRadioButton *>(sender());
    if (!radio || !routingsEditGroup)
        return;
    const QTimer *timer = radio->findChild<QTimer *>();
    // A click that just checked the button started its timer a moment ago;
    // one on the button already checked clears the default.
    if (radio->isChecked() && timer && !timer->isActive()) {
        routingsEditGroup->setExclusive(false);
        radio->setChecked(false);
        routingsEditGroup->setExclusive(true);
        settings->setValue(QStringLiteral("Globals/DefaultRouting"), QString());
    }
}

void MainWindow::onRoutingsPopupEnterHit()
{
    if (ui->_topMenuPopup->isVisible() && routingsEditGroup)
        switchTopMenuPopupToEditMode(false);
}

void MainWindow::closeRoutingsPopup()
{
    ui->_topMenuPopup->hide();
    removeBackmask();
}

void MainWindow::markRoutingModified()
{
    routingModified = true;
}

// --- Routing-file commands --------------------------------------------------------

bool MainWindow::newRoutingSlot()
{
    const QString path = QFileDialog::getSaveFileName(this, tr("Save as"),
                                                      getStandardDirName(ROUTINGS.dir),
                                                      routingsFilter());
    setFocus(Qt::OtherFocusReason);
    if (path.isEmpty())
        return false;
    const bool replace =
        mayReplaceFileOfChosenName(path, getAbsoluteFilePath(path, ROUTINGS), this);
    setFocus(Qt::OtherFocusReason);
    if (!replace)
        return false;
    return writeRoutingsToFile(path, false);
}

void MainWindow::saveRoutingSlot()
{
    if (currentRoutingName.isEmpty()) {
        newRoutingSlot();
        return;
    }
    PromptDialog prompt(tr("OVERWRITE EXISTING ROUTINGS"),
                        tr("YOU ARE ABOUT TO OVERWRITE EXISTING SAVED ROUTING.\nARE YOU SURE YOU "
                           "WANT TO PROCEED?"),
                        tr("PROCEED"), tr("CANCEL"), this);
    if (prompt.exec() == 1)
        writeRoutingsToFile(currentRoutingPath, false);
    setFocus(Qt::OtherFocusReason);
}

void MainWindow::editRoutingSlot()
{
    if (currentRoutingName.isEmpty())
        return;
    const QString old = currentRoutingPath;
    const QString chosen = QFileDialog::getSaveFileName(this, tr("Rename"), old, routingsFilter());
    setFocus(Qt::OtherFocusReason);
    if (chosen.isEmpty())
        return;
    // A name typed without the extension still names a routing file.
    const QString target = getAbsoluteFilePath(chosen, ROUTINGS);
    if (QFileInfo(target) == QFileInfo(old))
        return;
    // A rename never replaces a file, and one refused says why.
    if (QFileInfo::exists(target)) {
        showRoutingFileError(tr("RENAME ROUTING ERROR"),
                             tr("A FILE OF THIS NAME ALREADY EXISTS:\n%1\nTHE ROUTING KEEPS ITS "
                                "NAME."),
                             target);
    } else if (QFile::rename(old, target)) {
        updateRoutingsList(target);
    } else {
        showRoutingFileError(tr("RENAME ROUTING ERROR"),
                             tr("THE ROUTING COULD NOT BE RENAMED TO:\n%1"), target);
    }
}

void MainWindow::deleteRoutingSlot()
{
    if (currentRoutingName.isEmpty())
        return;
    PromptDialog prompt(tr("DELETE EXISTING SAVED ROUTINGS"),
                        tr("YOU ARE ABOUT TO DELETE THIS EXISTING SAVED ROUTING.\nARE YOU SURE YOU "
                           "WANT TO CONTINUE?"),
                        tr("PROCEED"), tr("CANCEL"), this);
    if (prompt.exec() != 1) {
        setFocus(Qt::OtherFocusReason);
        return;
    }
    if (QFile::remove(currentRoutingPath)) {
        updateRoutingsList();
        clearAllPaths();
        routingModified = false;
        tableUndoStack->clear();
        routingModified = false;
    } else {
        showRoutingFileError(tr("DELETE ROUTING ERROR"),
                             tr("THE ROUTING COULD NOT BE DELETED:\n%1"), currentRoutingPath);
    }
    setFocus(Qt::OtherFocusReason);
}

void MainWindow::openRoutingsFolder()
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(getStandardDirName(ROUTINGS.dir)));
}

void MainWindow::importRoutings()
{
    const QString chosen = QFileDialog::getOpenFileName(
        this, tr("Import routing"),
        QStandardPaths::standardLocations(QStandardPaths::DesktopLocation).value(0),
        routingsFilter());
    setFocus(Qt::OtherFocusReason);
    if (chosen.isEmpty())
        return;
    const QString target = getAbsoluteFilePath(QFileInfo(chosen).completeBaseName(), ROUTINGS);
    const auto importFailed = [&] {
        showRoutingFileError(tr("IMPORT ROUTING ERROR"),
                             tr("THE ROUTING COULD NOT BE IMPORTED TO:\n%1"), target);
    };
    // A file that cannot be a routing is refused before it is read, and
    // before a stored routing is offered for replacing.
    if (!userFileAcceptable(chosen)) {
        importFailed();
        return;
    }
    // A routing of the folder imported onto itself is already there.
    if (QFileInfo(chosen).canonicalFilePath() == QFileInfo(target).canonicalFilePath()) {
        populateRoutingsTopMenuList();
        return;
    }
    if (QFileInfo::exists(target)) {
        PromptDialog prompt(tr("OVERWRITE EXISTING ROUTING"),
                            tr("YOU ARE ABOUT TO OVERWRITE EXISTING ROUTING.\nARE YOU SURE YOU "
                               "WANT TO PROCEED?"),
                            tr("OVERWRITE"), tr("CANCEL"), this);
        const int result = prompt.exec();
        setFocus(Qt::OtherFocusReason);
        if (result != 1)
            return;
    }
    // The stored routing is replaced only by a complete copy.
    QFile source(chosen);
    QSaveFile copy(target);
    bool copied = source.open(QIODevice::ReadOnly) && copy.open(QIODevice::WriteOnly);
    if (copied) {
        const QByteArray bytes = source.readAll();
        copied = copy.write(bytes) == bytes.size() && copy.commit();
    }
    if (!copied)
        importFailed();
    populateRoutingsTopMenuList();
}

void MainWindow::exportRoutings()
{
    if (currentRoutingName.isEmpty()) {
        PromptDialog prompt(tr("EXPORT ROUTING ERROR"), tr("SELECT ROUTING TO BE EXPORTED"),
                            tr("CLOSE"), QString(), this);
        prompt.exec();
        setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const QString path = QFileDialog::getSaveFileName(
        this, tr("Export routing as"), QStringLiteral("%1/%2").arg(desktop, currentRoutingName),
        routingsFilter());
    setFocus(Qt::OtherFocusReason);
    if (path.isEmpty())
        return;
    const bool replace =
        mayReplaceFileOfChosenName(path, getAbsoluteFilePath(path, ROUTINGS), this);
    setFocus(Qt::OtherFocusReason);
    if (replace)
        writeRoutingsToFile(path, true);
}

// --- Quick strips -------------------------------------------------------------------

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
        // A strip saved unassigned under another language is unassigned here
        // too, and reads so in this language; its stored text stays.
        const QString stored = settings->value(QString::number(n + 1), unassigned).toString();
        const bool isUnassigned = quickStripSetupMenu::isUnassigned(stored);
        button->setText(isUnassigned ? unassigned : stored);
        const QString colour = isUnassigned ? QStringLiteral("#4a4a4a") : QStringLiteral("#b4b4b4");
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

void MainWindow::showQuickStripMenu(QPushButton *button, const QPoint &pos)
{
    // One menu at a time; the window takes the last one with it.
    delete quickStripMenu;
    quickStripMenu = new EditMenu(tr("EDIT"), [this] { quickStripDialog(); }, this);
    quickStripMenu->move(button->mapToGlobal(pos));
    quickStripMenu->show();
}

void MainWindow::showQuickStripMenu1(const QPoint &pos)
{
    showQuickStripMenu(ui->quickStripButton1, pos);
}

void MainWindow::showQuickStripMenu2(const QPoint &pos)
{
    showQuickStripMenu(ui->quickStripButton2, pos);
}

void MainWindow::showQuickStripMenu3(const QPoint &pos)
{
    showQuickStripMenu(ui->quickStripButton3, pos);
}
