/*
 * A frameless, modal preferences dialog whose drop-down popups (fan mode, language, rack font,
 * scale, front I/O selection, sleep time) and page of switches edit settings that are written only
 * when the dialog is accepted. The constructor builds parallel lists of shown texts and stored
 * values, sizes every drop-down button to the widest text, and registers each popup as a DropDown
 * entry that later clicks reach by position. setInformation loads the four-string info list and
 * the settings store; getInformation hands the four values back in the same order.
 * storePreferences, called on accept and after the save fade, snapshots the groups it touches and
 * puts them back, together with the units' front I/O flags, if the sync fails. Language, font and
 * scale changes ask for a relaunch first; PROCEED sets relaunchRequested and accepts, and the main
 * window's backmask is set on focus and removed on close or reject.
 */
#include "dialogs/preferencesdialog.h"

#include "app/mainwindow.h"
#include "dialogs/dialoghelpers.h"
#include "dialogs/preferencesdialogform.h"
#include "kit/filefunctions.h"
#include "kit/fontcontainer.h"
#include "kit/globals.h"
#include "kit/popupshape.h"
#include "kit/promptdialog.h"
#include "kit/scaledsize.h"
#include "kit/settingswrite.h"
#include "link/unit.h"
#include "link/unitlist.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDebug>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTimer>

#include <cmath>

namespace {

// The fan modes as stored by earlier versions (always English) and as the
// source texts of their translations.
const char *const FAN_MODE_TEXTS[] = {
    QT_TRANSLATE_NOOP("PreferencesDialog", "CYCLING FAN(DEFAULT)"),
    QT_TRANSLATE_NOOP("PreferencesDialog", "LOW SPEED CONSTANT"),
    QT_TRANSLATE_NOOP("PreferencesDialog", "MEDIUM SPEED CONSTANT"),
    QT_TRANSLATE_NOOP("PreferencesDialog", "EMERGENCY FAN ONLY"),
};

// The order accept() writes the switches in; "removeYLDemo" and
// "wakeOnConnect" follow.
const char *const SAVE_ORDER[] = {
    "unasignedRackSpaces", "frontIObuttons", "clearAllPaths", "blankPaths", "undoRedoControlls",
    "quickStripControlls", "showRackNumbers", "master48v",     "autoDisplay48v", "disable48vLED",
    "recall48v",           "dissableVN",     "disableAnimations",
};

// The state a switch shows while its key is absent: what the main window
// does then ("wakeOnConnect" too: the window wakes the units on connection
// and puts them to sleep at close until the user turns it off).
bool switchDefault(const QString &key)
{
    // Keys in this list show unchecked while absent, all others checked:
    // switchDefault("recall48v") is false, switchDefault("master48v") is true; "restorePrompts"
    // being here keeps the restore action's switch unchecked.
    static const QStringList offByDefault = {
        QStringLiteral("disable48vLED"), QStringLiteral("recall48v"), QStringLiteral("dissableVN"),
        QStringLiteral("restorePrompts")};
    return !offByDefault.contains(key);
}

// The silenced-prompt keys of "Globals" that the restore action clears.
const char *const PROMPT_KEYS[] = {"ClearColumnNoShow", "FrontNoShow", "ClearAllNoShow", "storedWarning"};

// The sub-group of "prefrences" named by the character APP_VERSION_INT.
QString versionGroup()
{
    // setInformation and storePreferences both nest this group inside "prefrences", so
    // removeYLDemo is kept separately for each value of APP_VERSION_INT.
    return QString(QChar(APP_VERSION_INT));
}

QString translated(const char *text)
{
    // The context matches the QT_TRANSLATE_NOOP context used for the marked texts, so those texts
    // find their translations at run time.
    return QCoreApplication::translate("PreferencesDialog", text);
}

} // namespace

// One row per fan mode, in FAN_MODE_TEXTS order; fanModeIndex gives the row for a stored mode
// text.
const double PreferencesDialog::FAN_VALUES[4][4] = {
    {60, 80, 30, 90}, {10, 11, 20, 21}, {10, 11, 50, 51}, {70, 71, 90, 100}};

// Accepts either the English source text or its current translation, so "LOW SPEED CONSTANT"
// yields 1 even under French; any other text yields -1.
int PreferencesDialog::fanModeIndex(const QString &text)
{
    for (int i = 0; i < 4; ++i) {
        if (text == QLatin1String(FAN_MODE_TEXTS[i]) || text == translated(FAN_MODE_TEXTS[i]))
            return i;
    }
    return -1;
}

PreferencesDialog::PreferencesDialog(QWidget *parent, UnitList *unitSlots)
    : QDialog(parent), ui(new Ui_PreferencesDialog), units(unitSlots)
{
    // Without a given list the main window's list is used; units stays null when there is no main
    // window, and every later use checks for that.
    if (!units && pMainWindow)
        units = pMainWindow->getUnitList();

    // Each pair of lists is parallel by index: row 1 shows "FRANÇAIS" and stores "orbik_fr.qm";
    // loadInformation and getInformation rely on this.
    languageNames = QStringList{QStringLiteral("ENGLISH"), QString::fromUtf8("FRANÇAIS")};
    languageFiles = QStringList{QStringLiteral("orbik_us.qm"), QStringLiteral("orbik_fr.qm")};
    // fanModes holds translated texts, and getInformation stores one of them; fanModeIndex maps it
    // back to its row under any language.
    for (const char *mode : FAN_MODE_TEXTS)
        fanModes << translated(mode);
    rackFontNames =
        QStringList{tr("DIN(DEFAULT)"), QStringLiteral("ARIAL"), QStringLiteral("TIMES")};
    rackFontFamilies = QStringList{QStringLiteral("DIN Alternate"), QStringLiteral("ARIAL"), QStringLiteral("TIMES")};
    scaleNames = QStringList{tr("DEFAULT"), tr("SMALL"), tr("MEDIUM"), tr("LARGE")};
    // The stored scale values are the row numbers as strings, which is why getInformation can
    // write QString::number(scaleRow).
    scaleValues = QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    // Row 1 is the one setInformation falls back to for a missing or out-of-range stored sleep
    // value.
    sleepOptions = QStringList{tr("2 HOURS"), tr("8 HOURS (DEFAULT)"), tr("12 HOURS"), tr("24 HOURS"),
                               tr("NEVER AUTO SLEEP")};

    // The masks must exist before the selection is looked up. When the units' flags match no mask,
    // the last row is chosen; since every entry is prepended, that is the first one added, "ALL
    // ORBIK MODELS ON".
    setupFrontIOLists();
    const int selected = loadFrontIOSelection();
    frontIORow = selected >= 0 ? selected : frontIOOptions.size() - 1;
    // Debug output only: the option texts, then one line of true/false per mask in the same order.
    qDebug() << frontIOOptions;
    for (const QVector<bool> &mask : qAsConst(frontIOMasks)) {
        QStringList words;
        for (bool flag : mask)
            words << (flag ? QStringLiteral("true") : QStringLiteral("false"));
        qDebug().noquote() << words.join(QLatin1Char(' '));
    }

    const QFont font = FontContainer::Instance()->fonts[15];
    setFont(font);
    const QFontMetrics metrics(font);
    // The width starts at 140 scaled and grows to fit the widest entry of all six lists: if
    // scaledSize gives 8 and 24, a 150 px text needs 150 + 34 = 184 px.
    int buttonWidth = static_cast<int>(140 * scaleFactor);
    // Each choice whole between the button's left padding and its arrow's
    // (8 and 24 px), 2 px clear of the arrow, in any family.
    const int chrome = scaledSize(8) + scaledSize(24) + 2;
    for (const QStringList *list :
         {&fanModes, &languageNames, &rackFontNames, &scaleNames, &frontIOOptions, &sleepOptions}) {
        for (const QString &text : *list)
            buttonWidth = qMax(buttonWidth, metrics.horizontalAdvance(text) + chrome);
    }
    ui->setupUi(this, buttonWidth);

    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);

    connect(ui->CloseButton, &QPushButton::clicked, this, &PreferencesDialog::onCloseClicked);
    // Raised above the other children so that nothing built later covers the close button.
    ui->CloseButton->raise();

    // One entry per drop-down; a non-null title marks a choice that needs a relaunch prompt, and
    // row points at the member that the chosen row is written back to.
    const struct
    {
        QStringList *items;
        QPushButton *button;
        int *row;
        const char *title;
        const char *text;
    } lists[] = {
        {&fanModes, ui->fanCtrlButton, &fanCtrlRow, nullptr, nullptr},
        {&languageNames, ui->languageButton, &languageRow, QT_TRANSLATE_NOOP("PreferencesDialog", "ORBIK APP LANGUAGE SELECTION"),
         QT_TRANSLATE_NOOP("PreferencesDialog", "IN ORDER TO CHANGE THE LANGUAGE PREFERENCE,\n A RELAUNCH OF THE SOFTWARE IS REQUIRED FOR THE\n NEW LANGUAGE SELECTION TO TAKE FULL EFFECT.")},
        {&rackFontNames, ui->rackFontFamilyButton, &rackFontFamilyRow, QT_TRANSLATE_NOOP("PreferencesDialog", "ORBIK APP FONT TYPE SELECTION"),
         QT_TRANSLATE_NOOP("PreferencesDialog", "IN ORDER TO CHANGE THE FONT TYPE,\n A RELAUNCH OF THE SOFTWARE IS REQUIRED FOR THE\n NEW FONT SELECTION TO TAKE FULL EFFECT.")},
        {&scaleNames, ui->scaleButton, &scaleRow, QT_TRANSLATE_NOOP("PreferencesDialog", "ORBIK APP SCALE SIZE"),
         QT_TRANSLATE_NOOP("PreferencesDialog", "IN ORDER TO RESIZE THE ORBIK APP APPLICATION,\n A RELAUNCH OF THE SOFTWARE IS REQUIRED FOR THE NEW\n SCALE SIZE TO TAKE FULL EFFECT.")},
        {&frontIOOptions, ui->frontIOButton, &frontIORow, nullptr, nullptr},
        {&sleepOptions, ui->YLSleepButton, &sleepRow, nullptr, nullptr},
    };
    // Entries go into dropDowns in this table's order, and each popup's connections capture that
    // position as their index.
    dropDowns.reserve(6);
    for (const auto &list : lists) {
        // value() gives an empty text for a row outside the list instead of failing.
        list.button->setText(list.items->value(*list.row));
        // Parented to the dialog, so each popup is deleted with it.
        auto *popup = new QDialog(this);
        const bool relaunch = list.title != nullptr;
        initDropDown(font, metrics, popup, *list.items, list.button, *list.row, relaunch,
                     relaunch ? translated(list.title) : QString(), relaunch ? translated(list.text) : QString());
    }

    connect(ui->restoreSwitch, &QCheckBox::clicked, this, &PreferencesDialog::onRestorePromptsClicked);
    ui->saveBtn_2->setDefault(true);
    connect(ui->saveBtn_2, &QPushButton::clicked, this, &PreferencesDialog::onSaveClicked);
    connect(ui->preferencesTab, &QRadioButton::toggled, this, &PreferencesDialog::onTabToggled);
    // Until setInformation loads a store, the switches show these defaults.
    for (QCheckBox *box : qAsConst(ui->switches))
        box->setChecked(switchDefault(box->objectName()));
    // Only loaded and saved: nothing acts on it.
    findChild<QCheckBox *>(QStringLiteral("disable48vLED"))->hide();

    // Both pages get the height of the taller one, so the dialog keeps its
    // size when the tabs change.
    const int pageHeight = qMax(ui->widget->sizeHint().height(), ui->switchPage->sizeHint().height());
    ui->widget->setMinimumHeight(pageHeight);
    ui->switchPage->setMinimumHeight(pageHeight);
    // Starts on the preferences page with the switch page hidden.
    onTabToggled(true);

    // The sleep row shows only when a unit that can sleep is present; setInformation may change
    // this again when given a window.
    setSleepRowVisible(sleepCapableUnitPresent());

    // The size must be final before centring: a parent centred at (800, 450) and a 400×300 dialog
    // give move(600, 300).
    adjustSize();
    if (parent) {
        const QPoint centre = parent->mapToGlobal(parent->rect().center());
        move(centre.x() - width() / 2, centre.y() - height() / 2);
    }
    setModal(true);
}

PreferencesDialog::~PreferencesDialog()
{
    delete ui;
}

// For the main window's own list the window decides through isZOConnected; otherwise any unit with
// 64 or 96 I/O counts, and a null or empty list gives false.
bool PreferencesDialog::sleepCapableUnitPresent() const
{
    if (pMainWindow && units == pMainWindow->getUnitList())
        return pMainWindow->isZOConnected();
    if (!units)
        return false;
    for (const Unit *unit : units->list()) {
        if (unit->getNumIO() == 64 || unit->getNumIO() == 96)
            return true;
    }
    return false;
}

void PreferencesDialog::setSleepRowVisible(bool visible)
{
    ui->YLSleepButton->setVisible(visible);
    ui->iconYLSleep->setVisible(visible);
    ui->labelYLSleep->setVisible(visible);
}

// Builds one hidden popup list under a button and appends its DropDown entry; the button's width
// must already be final, since the popup copies it.
void PreferencesDialog::initDropDown(const QFont &font, const QFontMetrics &metrics, QDialog *popup,
                                     const QStringList &items, QPushButton *button, int &row,
                                     bool needsRelaunch, const QString &title, const QString &text)
{
    popup->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    popup->setAttribute(Qt::WA_TranslucentBackground);
    // No taller than its 18 px rows need: the longer list height leaves an
    // empty box under the entries.
    const int height = qMin(static_cast<int>(2.2 / scaleFactor * items.size() * metrics.lineSpacing()),
                            items.size() * 18 + 6);
    popup->setFixedSize(button->width(), height);
    popup->setStyleSheet(QLatin1String(DROP_DOWN_LIST_STYLE));
    auto *list = new QListWidget(popup);
    list->setObjectName(button->objectName() + QStringLiteral("List"));
    // The list stops 2 px short of the popup's bottom edge.
    list->setGeometry(0, 0, popup->width(), height - 2);
    list->setFont(font);
    list->addItems(items);
    // The highlighted row starts at the member's current row.
    list->setCurrentRow(row);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The list is in: the window takes its rounded shape (no black corners
    // without a compositor).
    shapePopupToContent(popup);
    popup->hide();

    // The entry's index is its position before the append; the lambdas capture that index, not a
    // reference, so growth of dropDowns does not affect them.
    const int index = dropDowns.size();
    dropDowns.append({button, popup, &row, needsRelaunch, title, text});
    connect(button, &QPushButton::clicked, this, [this, index] { showDropDown(index); });
    // A click counts as activation; the hidden popup keeps the second signal
    // of one click from acting twice.
    connect(list, &QListWidget::itemClicked, this,
            [this, index](QListWidgetItem *item) { onDropDownItemActivated(index, item); });
    connect(list, &QListWidget::itemActivated, this,
            [this, index](QListWidgetItem *item) { onDropDownItemActivated(index, item); });
}

void PreferencesDialog::showDropDown(int index)
{
    const DropDown &drop = dropDowns.at(index);
    // The popup opens 2 px below the button's bottom-left corner, in global coordinates because it
    // is a top-level popup.
    drop.popup->move(drop.button->mapToGlobal(QPoint(0, drop.button->height() + 2)));
    drop.popup->show();
}

void PreferencesDialog::onDropDownItemActivated(int index, QListWidgetItem *item)
{
    const DropDown drop = dropDowns.at(index);
    if (!drop.popup->isVisible())
        return;
    drop.popup->hide();
    QListWidget *list = item->listWidget();
    const int chosen = list->row(item);
    // Without a relaunch the choice only updates the button and row; nothing is stored until the
    // dialog is accepted.
    if (!drop.needsRelaunch) {
        drop.button->setText(item->text());
        *drop.row = chosen;
        return;
    }

    // The overlay dims the dialog while the prompt runs; the prompt is scoped so it is destroyed
    // before the overlay is hidden.
    showOverlay();
    int result;
    {
        PromptDialog prompt(drop.title, drop.text, tr("PROCEED"), tr("CANCEL"), this);
        // A result of 1 is taken as PROCEED; anything else counts as cancel.
        result = prompt.exec();
    }
    ui->overlay->hide();
    // The main window's backmask is set again after 50 ms rather than at once.
    QTimer::singleShot(50, this, &PreferencesDialog::reapplyBackmask);
    setFocus(Qt::OtherFocusReason);
    if (result == 1) {
        drop.button->setText(item->text());
        *drop.row = chosen;
        // accept() writes the store at once; if that fails it reports the failure and the dialog
        // stays open.
        relaunchRequested = true;
        accept();
    } else {
        // On cancel only the list's highlight is put back; the button still shows the earlier
        // choice.
        list->setCurrentRow(*drop.row);
    }
}

void PreferencesDialog::reapplyBackmask()
{
    setMainWindowBackmask();
}

void PreferencesDialog::showOverlay()
{
    // Covers the whole dialog and sits above every sibling, including the close button.
    ui->overlay->setGeometry(rect());
    ui->overlay->show();
    ui->overlay->raise();
}

// An empty value leaves row and button unchanged; an unknown value gives indexOf -1, clamped to
// row 0, so a stored scale "7" shows "DEFAULT".
void PreferencesDialog::loadInformation(const QStringList &info, int position, const QStringList &values,
                                        const QStringList &displayTexts, int &row, QPushButton *button)
{
    const QString value = info.at(position);
    if (value.isEmpty())
        return;
    row = qMax(0, values.indexOf(value));
    button->setText(displayTexts.value(row));
}

// Anything other than four entries is refused before settings is set, so a later storePreferences
// writes nothing and just lets the dialog close.
void PreferencesDialog::setInformation(const QStringList &info, QSettings *store, MainWindow *window)
{
    if (info.size() != 4) {
        qDebug() << "Invalid parameter from preserved settings!";
        return;
    }
    // A mode stored in English selects its row under any language.
    QStringList loaded = info;
    const int fanRow = fanModeIndex(info.at(0));
    if (fanRow >= 0)
        loaded[0] = fanModes.at(fanRow);
    loadInformation(loaded, 0, fanModes, fanModes, fanCtrlRow, ui->fanCtrlButton);
    // The stored language is a file name: "orbik_fr.qm" selects row 1 and the button shows
    // "FRANÇAIS".
    loadInformation(loaded, 1, languageFiles, languageNames, languageRow, ui->languageButton);
    loadInformation(loaded, 2, rackFontFamilies, rackFontNames, rackFontFamilyRow, ui->rackFontFamilyButton);
    loadInformation(loaded, 3, scaleValues, scaleNames, scaleRow, ui->scaleButton);

    if (store) {
        // A row outside the table is the default.
        sleepRow = store->value(QStringLiteral("Preferences/sleep"), 1).toInt();
        if (sleepRow < 0 || sleepRow >= sleepOptions.size())
            sleepRow = 1;
        ui->YLSleepButton->setText(sleepOptions.at(sleepRow));

        store->beginGroup(QStringLiteral("prefrences"));
        // The restore switch is an action, not a setting, so it keeps its unchecked default.
        for (QCheckBox *box : qAsConst(ui->switches)) {
            if (box != ui->restoreSwitch)
                box->setChecked(store->value(box->objectName(), switchDefault(box->objectName())).toBool());
        }
        // This nests as "prefrences/<version group>", the same path storePreferences writes
        // removeYLDemo to.
        store->beginGroup(versionGroup());
        ui->removeYLDemoSwitch->setChecked(store->value(QStringLiteral("removeYLDemo"), false).toBool());
        store->endGroup();
        store->endGroup();
    }
    // Kept even when null; storePreferences writes only into this object.
    settings = store;
    // Each popup holds one list, whose highlight is moved to the row just loaded.
    for (const DropDown &drop : qAsConst(dropDowns))
        drop.popup->findChild<QListWidget *>()->setCurrentRow(*drop.row);

    // With a window, the window's connection state replaces the visibility the constructor chose.
    if (window)
        setSleepRowVisible(window->isZOConnected());
}

// Fan text, language file, font family and scale number, in the positions setInformation reads; a
// row outside its list gives an empty string.
QStringList PreferencesDialog::getInformation() const
{
    return QStringList{fanModes.value(fanCtrlRow), languageFiles.value(languageRow),
                       rackFontFamilies.value(rackFontFamilyRow), QString::number(scaleRow)};
}

bool PreferencesDialog::storePreferences()
{
    // Without a store (setInformation refused its list) there is nowhere to
    // write; the dialog just closes.
    if (!settings)
        return true;
    // The window reads the same settings object: a refused write must not
    // leave it holding what was never stored.
    const SettingsGroupsSnapshot before(
        *settings,
        {QStringLiteral("prefrences"), QStringLiteral("Preferences"), QStringLiteral("Units")});
    // Each switch is found by its object name, which must equal its key in SAVE_ORDER.
    settings->beginGroup(QStringLiteral("prefrences"));
    for (const char *key : SAVE_ORDER)
        settings->setValue(QLatin1String(key), findChild<QCheckBox *>(QLatin1String(key))->isChecked());
    settings->beginGroup(versionGroup());
    settings->setValue(QStringLiteral("removeYLDemo"), ui->removeYLDemoSwitch->isChecked());
    settings->endGroup();
    settings->setValue(QStringLiteral("wakeOnConnect"),
                       findChild<QCheckBox *>(QStringLiteral("wakeOnConnect"))->isChecked());
    settings->endGroup();
    // Stored outside "prefrences", under the key setInformation reads it from.
    settings->setValue(QStringLiteral("Preferences/sleep"), sleepRow);

    // The flags are captured before writeFrontIOSelection changes them, so a failed sync can put
    // them back by list position.
    QVector<bool> previous;
    if (units) {
        for (const Unit *unit : units->list())
            previous << unit->getFrontIOEnable();
    }
    // The chosen mask goes into the units first, then the list writes itself to the store.
    writeFrontIOSelection();
    if (units)
        units->write(*settings);

    // Only a successful sync counts as saved; otherwise the snapshot puts back the three groups it
    // took.
    if (syncSettingsStore(*settings))
        return true;
    qWarning() << "Preferences could not be written:" << settings->fileName();
    before.restore(*settings);
    // The units follow only what was stored.
    if (units) {
        for (int i = 0; i < previous.size(); ++i)
            units->list().at(i)->setFrontIOEnable(previous.at(i));
    }
    return false;
}

void PreferencesDialog::reportStoreFailure()
{
    // The user knows now: the window does not tell again about the store.
    setSettingsFailureReported(true);
    // The prompt has a single OK button, and the dialog stays open behind it.
    showOverlay();
    {
        PromptDialog prompt(tr("PREFERENCES NOT SAVED"),
                            tr("THE PREFERENCES COULD NOT BE WRITTEN TO THE SETTINGS FILE.\nPLEASE CHECK THAT IT CAN BE WRITTEN AND TRY AGAIN."),
                            tr("OK"), QString(), this);
        prompt.exec();
    }
    ui->overlay->hide();
    QTimer::singleShot(50, this, &PreferencesDialog::reapplyBackmask);
}

void PreferencesDialog::accept()
{
    // A refused write keeps the dialog open, and exec() continues.
    if (!storePreferences()) {
        reportStoreFailure();
        return;
    }
    QDialog::accept();
}

void PreferencesDialog::reject()
{
    // Nothing is stored on reject.
    removeMainWindowBackmask();
    QDialog::reject();
}

// Rebuilds the front I/O texts and masks. With one KE unit S1 and one ZO unit S2, the adds run
// ALL, KE group, ZO group, KE S1, ZO S2, so the list reads ZO S2, KE S1, ZO group, KE group, ALL.
void PreferencesDialog::setupFrontIOLists()
{
    frontIOOptions.clear();
    frontIOMasks.clear();
    // Every entry goes to the front, so the list shows them in reverse.
    auto add = [this](const QString &text, const QVector<bool> &mask) {
        frontIOOptions.prepend(text);
        frontIOMasks.prepend(mask);
    };
    add(tr("ALL ORBIK MODELS ON"), QVector<bool>(UNITS_NUMBER, true));
    if (!units)
        return;

    QMap<int, QVector<const Unit *>> byModel;
    for (const Unit *unit : units->list()) {
        const int io = unit->getNumIO();
        // Only units with a serial number and 16, 32, 64 or 96 I/O are offered on their own or as
        // a group.
        if (!unit->getSerialNumber().isEmpty() && (io == 16 || io == 32 || io == 64 || io == 96))
            byModel[io].append(unit);
    }
    const struct
    {
        int io;
        const char *all;
        const char *one;
    } models[] = {
        {16, QT_TRANSLATE_NOOP("PreferencesDialog", "ALL ORBIK KE SYSTEMS - ONLY"),
         QT_TRANSLATE_NOOP("PreferencesDialog", "ORBIK KE - %1 - ONLY")},
        {64, QT_TRANSLATE_NOOP("PreferencesDialog", "ALL ORBIK RA SYSTEMS - ONLY"),
         QT_TRANSLATE_NOOP("PreferencesDialog", "ORBIK RA - %1 - ONLY")},
        {96, QT_TRANSLATE_NOOP("PreferencesDialog", "ALL ORBIK ZO SYSTEMS - ONLY"),
         QT_TRANSLATE_NOOP("PreferencesDialog", "ORBIK ZO - %1 - ONLY")},
        {32, QT_TRANSLATE_NOOP("PreferencesDialog", "ALL ORBIK SYSTEMS - ONLY"),
         QT_TRANSLATE_NOOP("PreferencesDialog", "ORBIK - %1 - ONLY")},
    };
    for (const auto &model : models) {
        const QVector<const Unit *> members = byModel.value(model.io);
        if (members.isEmpty())
            continue;
        QVector<bool> mask(UNITS_NUMBER, false);
        // A group mask marks units by list position, the first UNITS_NUMBER at most.
        for (int i = 0; i < units->list().size() && i < UNITS_NUMBER; ++i)
            mask[i] = members.contains(units->list().at(i));
        add(translated(model.all), mask);
    }
    // Single units: KE, ORBIK, RA, ZO, each in slot order.
    for (int modelIndex : {0, 3, 1, 2}) {
        for (const Unit *unit : byModel.value(models[modelIndex].io)) {
            QVector<bool> mask(UNITS_NUMBER, false);
            const int slot = unit->number() - 1;
            // A unit number outside 1..UNITS_NUMBER leaves its mask all false.
            if (slot >= 0 && slot < UNITS_NUMBER)
                mask[slot] = true;
            add(translated(models[modelIndex].one).arg(unit->getSerialNumber()), mask);
        }
    }
}

// Slots beyond the list stay false, so with fewer units than UNITS_NUMBER the all-true mask never
// matches; the -1 then makes the constructor pick the last row, which is that mask anyway.
int PreferencesDialog::loadFrontIOSelection() const
{
    if (!units)
        return -1;
    QVector<bool> flags(UNITS_NUMBER, false);
    for (int i = 0; i < units->list().size() && i < UNITS_NUMBER; ++i)
        flags[i] = units->list().at(i)->getFrontIOEnable();
    return frontIOMasks.indexOf(flags);
}

void PreferencesDialog::writeFrontIOSelection()
{
    // A row outside the masks changes no unit.
    if (!units || frontIORow < 0 || frontIORow >= frontIOMasks.size())
        return;
    const QVector<bool> &mask = frontIOMasks.at(frontIORow);
    for (int i = 0; i < units->list().size() && i < mask.size(); ++i)
        units->list().at(i)->setFrontIOEnable(mask.at(i));
}

void PreferencesDialog::onTabToggled(bool checked)
{
    // The page going away is hidden first: for a moment with both pages
    // shown, the layout would grow the dialog to hold both, and a window
    // never shrinks back by itself.
    QWidget *shown = checked ? ui->widget : ui->switchPage;
    QWidget *hidden = checked ? ui->switchPage : ui->widget;
    hidden->hide();
    shown->show();
}

void PreferencesDialog::onRestorePromptsClicked()
{
    // Guards against a second prompt while the first is open or its 50 ms finish is pending.
    if (restorePromptOpen)
        return;
    showOverlay();
    restorePromptOpen = true;

    QWidget *promptParent = pMainWindow ? static_cast<QWidget *>(pMainWindow) : this;
    int result;
    {
        PromptDialog prompt(tr("RESTORE ALL WARNING NOTIFICATION PROMPTS"),
                            tr("THIS ACTION WILL RESTORE ALL\n NOTIFICATION PROMPTS IN THE ORBIK APP SOFTWARE\nBACK TO THEIR ORIGINAL DEFAULT SETTING. "),
                            tr("PROCEED"), tr("CANCEL"), promptParent);
        result = prompt.exec();
    }
    if (result == 1) {
        // The application's default QSettings, not the dialog's store; each silenced-prompt key is
        // set to 0.
        QSettings store;
        store.beginGroup(QStringLiteral("Globals"));
        for (const char *key : PROMPT_KEYS)
            store.setValue(QLatin1String(key), 0);
        store.endGroup();
    }
    ui->overlay->hide();
    // The switch is cleared and the guard lifted 50 ms later, in finishRestorePrompts.
    QTimer::singleShot(50, this, &PreferencesDialog::finishRestorePrompts);
}

void PreferencesDialog::finishRestorePrompts()
{
    // The restore switch acts like a button, so it always returns to unchecked.
    ui->restoreSwitch->setChecked(false);
    restorePromptOpen = false;
    setMainWindowBackmask();
}

void PreferencesDialog::onCloseClicked()
{
    // reject() lifts the main window's dimming.
    reject();
}

void PreferencesDialog::onSaveClicked()
{
    // The dimming is lifted while the fade runs; the store is written only when the fade ends.
    QPropertyAnimation *fade = fadeOutWidget(this);
    removeMainWindowBackmask();
    // Queued: the end of the fade may open a prompt, and a prompt opened
    // while the animations are being stepped never runs its own fade-in.
    connect(fade, &QAbstractAnimation::finished, this, &PreferencesDialog::onFadeOutFinished,
            Qt::QueuedConnection);
}

void PreferencesDialog::onFadeOutFinished()
{
    // Hiding ends exec(), so the store is written first: a refused write
    // brings the dialog back instead.
    if (!storePreferences()) {
        // Removing the fade's effect makes the dialog visible again, and the backmask returns
        // before the failure prompt.
        setGraphicsEffect(nullptr);
        setMainWindowBackmask();
        reportStoreFailure();
        return;
    }
    // Hidden and accepted only after the store was written.
    hide();
    QDialog::accept();
}

void PreferencesDialog::focusInEvent(QFocusEvent *event)
{
    // Each time the dialog gets the focus, the main window's backmask is set again.
    setMainWindowBackmask();
    QDialog::focusInEvent(event);
}

void PreferencesDialog::closeEvent(QCloseEvent *event)
{
    removeMainWindowBackmask();
    QDialog::closeEvent(event);
}

void PreferencesDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // Only the form's texts are retranslated here.
    if (event->type() == QEvent::LanguageChange && ui)
        ui->retranslateUi(this);
}
