#include "dialogs/preferencesdialog.h"

#include "app/mainwindow.h"
#include "dialogs/dialoghelpers.h"
#include "kit/filefunctions.h"
#include "kit/fontcontainer.h"
#include "kit/globals.h"
#include "kit/scaledsize.h"
#include "kit/promptdialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QVBoxLayout>

namespace {

struct SwitchText
{
    const char *key;
    bool defaultValue;
    const char *text;
};

// The switches of the group "prefrences", in page order, with the state the
// dialog shows while the key is absent.
const SwitchText SWITCHES[] = {
    {"unasignedRackSpaces", true, QT_TRANSLATE_NOOP("PreferencesDialog", "   -    DISPLAY \"UNASSIGNED\" RACK SPACES")},
    {"frontIObuttons", true, QT_TRANSLATE_NOOP("PreferencesDialog", "   -    DISPLAY \"FRONT I/O TOGGLE\" CONTROLS")},
    {"clearAllPaths", true, QT_TRANSLATE_NOOP("PreferencesDialog", "   -    DISPLAY \"CLEAR ALL\" PATHS BUTTON")},
    {"blankPaths", true, QT_TRANSLATE_NOOP("PreferencesDialog", "   -    DISPLAY \"BANK PATHS\" BUTTON")},
    {"undoRedoControlls", true, QT_TRANSLATE_NOOP("PreferencesDialog", "   -    DISPLAY \"UNDO/REDO\" CONTROLS")},
    {"quickStripControlls", true, QT_TRANSLATE_NOOP("PreferencesDialog", "   -    DISPLAY \"QUICK STRIP\" CONTROLS")},
    {"showRackNumbers", true, QT_TRANSLATE_NOOP("PreferencesDialog", "   -    DISPLAY \"HARDWARE CHANNEL NUMBERS\"")},
    {"master48v", true, QT_TRANSLATE_NOOP("PreferencesDialog", "   -    MASTER 48V PHANTOM POWER")},
    {"autoDisplay48v", true, QT_TRANSLATE_NOOP("PreferencesDialog", "   -    AUTO-DISPLAY \"48V ICON\" DETECTION")},
    {"disableAnimations", true, QT_TRANSLATE_NOOP("PreferencesDialog", "   -    ALL MENU AND BUTTON ANIMATIONS")},
    {"wakeOnConnect", false, QT_TRANSLATE_NOOP("PreferencesDialog", "   -    AUTO SLEEP/WAKE OZO WITH APP")},
    {"disable48vLED", false, QT_TRANSLATE_NOOP("PreferencesDialog", "   -    DISABLE EXT.48V RED LED (ORBIK HARDWARE)")},
    {"recall48v", false, QT_TRANSLATE_NOOP("PreferencesDialog", "   -    ALLOW 48V RECALL IN STORED ROUTINGS")},
    {"dissableVN", false, QT_TRANSLATE_NOOP("PreferencesDialog", "   -   IGNORE VN CONNECTIONS")},
};

// The order accept() writes them in; "removeYLDemo" and "wakeOnConnect"
// follow.
const char *const SAVE_ORDER[] = {
    "unasignedRackSpaces", "frontIObuttons", "clearAllPaths", "blankPaths", "undoRedoControlls",
    "quickStripControlls", "showRackNumbers", "master48v",     "autoDisplay48v", "disable48vLED",
    "recall48v",           "dissableVN",     "disableAnimations",
};

// The silenced-prompt keys of "Globals" that the restore action clears.
const char *const PROMPT_KEYS[] = {"ClearColumnNoShow", "FrontNoShow", "ClearAllNoShow", "storedWarning"};

// The sub-group of "prefrences" named by the character APP_VERSION_INT.
QString versionGroup()
{
    return QString(QChar(APP_VERSION_INT));
}

} // namespace

PreferencesDialog::PreferencesDialog(QWidget *parent) : QDialog(parent)
{
    languageNames = QStringList{QStringLiteral("ENGLISH"), QString::fromUtf8("FRANÇAIS")};
    languageFiles = QStringList{QStringLiteral("orbik_us.qm"), QStringLiteral("orbik_fr.qm")};
    // The fan mode is stored as the text shown and compared with these very
    // texts when it is applied, so they stay untranslated for now.
    fanModes = QStringList{QStringLiteral("CYCLING FAN(DEFAULT)"), QStringLiteral("LOW SPEED CONSTANT"),
                           QStringLiteral("MEDIUM SPEED CONSTANT"), QStringLiteral("EMERGENCY FAN ONLY")};
    rackFontNames = QStringList{QStringLiteral("DIN(DEFAULT)"), QStringLiteral("ARIAL"), QStringLiteral("TIMES")};
    rackFontFamilies = QStringList{QStringLiteral("DIN Alternate"), QStringLiteral("ARIAL"), QStringLiteral("TIMES")};
    scaleNames = QStringList{tr("DEFAULT"), tr("SMALL"), tr("MEDIUM"), tr("LARGE")};
    scaleValues = QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    sleepOptions = QStringList{tr("2 HOURS"), tr("8 HOURS (DEFAULT)"), tr("12 HOURS"), tr("24 HOURS"),
                               tr("NEVER AUTO SLEEP")};

    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setFont(FontContainer::Instance()->fonts[15]);
    setStyleSheet(QStringLiteral("QDialog {background-color: rgba(49,52,54,230);} QLabel, QCheckBox {color: #c5c5c5;}"));

    auto *layout = new QVBoxLayout(this);

    auto *caption = new QHBoxLayout;
    QPushButton *closeButton = makeCloseButton(this);
    closeButton->setObjectName(QStringLiteral("CloseButton"));
    captionLabel = new QLabel(this);
    captionLabel->setObjectName(QStringLiteral("captionLabel_2"));
    captionLabel->setAlignment(Qt::AlignCenter);
    saveButton = new QPushButton(this);
    saveButton->setObjectName(QStringLiteral("saveBtn_2"));
    caption->addWidget(closeButton);
    caption->addWidget(captionLabel, 1);
    caption->addWidget(saveButton);
    layout->addLayout(caption);

    fanBox = addChoice(tr("HARDWARE FAN CONTROL:"), fanModes, fanCtrlRow, false, QString(), QString());
    languageBox = addChoice(tr("LANGUAGE PREFERENCES:"), languageNames, languageRow, true,
                            tr("ORBIK APP LANGUAGE SELECTION"),
                            tr("IN ORDER TO CHANGE THE LANGUAGE PREFERENCE,\n A RELAUNCH OF THE SOFTWARE IS REQUIRED FOR THE\n NEW LANGUAGE SELECTION TO TAKE FULL EFFECT."));
    rackFontBox = addChoice(tr("DIGITAL RACK SPACE FONTS:"), rackFontNames, rackFontFamilyRow, true,
                            tr("ORBIK APP FONT TYPE SELECTION"),
                            tr("IN ORDER TO CHANGE THE FONT TYPE,\n A RELAUNCH OF THE SOFTWARE IS REQUIRED FOR THE\n NEW FONT SELECTION TO TAKE FULL EFFECT."));
    scaleBox = addChoice(tr("APPLICATION SCALE SIZE:"), scaleNames, scaleRow, true, tr("ORBIK APP SCALE SIZE"),
                         tr("IN ORDER TO RESIZE THE ORBIK APP APPLICATION,\n A RELAUNCH OF THE SOFTWARE IS REQUIRED FOR THE NEW\n SCALE SIZE TO TAKE FULL EFFECT."));
    sleepBox = addChoice(tr("SLEEP/WAKE FUNCTION:"), sleepOptions, sleepRow, false, QString(), QString());
    sleepRowWidget = sleepBox->parentWidget();
    sleepRowWidget->setVisible(pMainWindow && pMainWindow->isZOConnected());

    for (const SwitchText &s : SWITCHES) {
        auto *box = new QCheckBox(tr(s.text), this);
        box->setObjectName(QLatin1String(s.key));
        box->setChecked(s.defaultValue);
        layout->addWidget(box);
        switches.append({s.key, s.defaultValue, box});
        // Only loaded and saved: the main window does nothing with it.
        if (qstrcmp(s.key, "disable48vLED") == 0)
            box->hide();
    }
    restoreSwitch = new QCheckBox(this);
    restoreSwitch->setObjectName(QStringLiteral("restorePrompts"));
    layout->addWidget(restoreSwitch);

    // Dims the dialog while one of its prompts is open.
    overlay = new QWidget(this);
    overlay->setStyleSheet(QStringLiteral("background: rgba(13,14,15,216);"));
    overlay->hide();

    connect(closeButton, &QPushButton::clicked, this, &PreferencesDialog::onCloseClicked);
    connect(restoreSwitch, &QCheckBox::clicked, this, &PreferencesDialog::onRestorePromptsClicked);
    saveButton->setDefault(true);
    connect(saveButton, &QPushButton::clicked, this, &PreferencesDialog::onSaveClicked);

    retranslate();
    if (parent)
        move(parent->mapToGlobal(QPoint((parent->width() - sizeHint().width()) / 2,
                                        (parent->height() - sizeHint().height()) / 2)));
    setModal(true);
}

PreferencesDialog::~PreferencesDialog() = default;

QComboBox *PreferencesDialog::addChoice(const QString &caption, const QStringList &items, int &row,
                                        bool needsRelaunch, const QString &title, const QString &text)
{
    auto *rowWidget = new QWidget(this);
    auto *rowLayout = new QHBoxLayout(rowWidget);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->addWidget(new QLabel(caption, rowWidget), 1);
    auto *box = new QComboBox(rowWidget);
    box->addItems(items);
    box->setCurrentIndex(row);
    rowLayout->addWidget(box);
    static_cast<QVBoxLayout *>(layout())->addWidget(rowWidget);

    if (needsRelaunch) {
        connect(box, QOverload<int>::of(&QComboBox::activated), this,
                [this, box, &row, title, text](int index) { askRelaunch(box, index, row, title, text); });
    } else {
        connect(box, QOverload<int>::of(&QComboBox::activated), this, [&row](int index) { row = index; });
    }
    return box;
}

void PreferencesDialog::askRelaunch(QComboBox *box, int index, int &row, const QString &title,
                                    const QString &text)
{
    overlay->setGeometry(rect());
    overlay->show();
    overlay->raise();
    PromptDialog prompt(title, text, tr("PROCEED"), tr("CANCEL"), this);
    const int result = prompt.exec();
    overlay->hide();
    // Closing the prompt lifted the main window's dimming.
    QTimer::singleShot(50, this, &setMainWindowBackmask);
    setFocus(Qt::OtherFocusReason);
    if (result == 1) {
        row = index;
        relaunchRequested = true;
        accept();
    } else {
        box->setCurrentIndex(row);
    }
}

int PreferencesDialog::loadInformation(const QString &value, const QStringList &values, int row)
{
    if (value.isEmpty())
        return row;
    return qMax(0, values.indexOf(value));
}

void PreferencesDialog::setInformation(const QStringList &list, QSettings *store, MainWindow *window)
{
    if (list.size() != 4) {
        qDebug() << "Invalid parameter from preserved settings!";
        return;
    }
    fanCtrlRow = loadInformation(list.at(0), fanModes, fanCtrlRow);
    languageRow = loadInformation(list.at(1), languageFiles, languageRow);
    rackFontFamilyRow = loadInformation(list.at(2), rackFontFamilies, rackFontFamilyRow);
    scaleRow = loadInformation(list.at(3), scaleValues, scaleRow);
    fanBox->setCurrentIndex(fanCtrlRow);
    languageBox->setCurrentIndex(languageRow);
    rackFontBox->setCurrentIndex(rackFontFamilyRow);
    scaleBox->setCurrentIndex(scaleRow);

    if (store) {
        // A row outside the list shows the default row and is stored back
        // unchanged unless the user picks another.
        sleepRow = store->value(QStringLiteral("Preferences/sleep"), 1).toInt();
        sleepBox->setCurrentIndex(sleepRow >= 0 && sleepRow < sleepOptions.size() ? sleepRow : 1);

        store->beginGroup(QStringLiteral("prefrences"));
        for (const Switch &s : qAsConst(switches))
            s.box->setChecked(store->value(QLatin1String(s.key), s.defaultValue).toBool());
        store->beginGroup(versionGroup());
        removeYLDemo = store->value(QStringLiteral("removeYLDemo"), false).toBool();
        store->endGroup();
        store->endGroup();
    }
    settings = store;

    if (window)
        sleepRowWidget->setVisible(window->isZOConnected());
}

QStringList PreferencesDialog::getInformation() const
{
    return QStringList{fanModes.value(fanCtrlRow), languageFiles.value(languageRow),
                       rackFontFamilies.value(rackFontFamilyRow), QString::number(scaleRow)};
}

void PreferencesDialog::accept()
{
    // Without a store (setInformation refused its list) there is nowhere to
    // write; the dialog just closes.
    if (settings) {
        settings->beginGroup(QStringLiteral("prefrences"));
        for (const char *key : SAVE_ORDER) {
            for (const Switch &s : qAsConst(switches)) {
                if (qstrcmp(s.key, key) == 0)
                    settings->setValue(QLatin1String(key), s.box->isChecked());
            }
        }
        settings->beginGroup(versionGroup());
        settings->setValue(QStringLiteral("removeYLDemo"), removeYLDemo);
        settings->endGroup();
        for (const Switch &s : qAsConst(switches)) {
            if (qstrcmp(s.key, "wakeOnConnect") == 0)
                settings->setValue(QLatin1String(s.key), s.box->isChecked());
        }
        settings->endGroup();
        settings->setValue(QStringLiteral("Preferences/sleep"), sleepRow);
    }
    QDialog::accept();
}

void PreferencesDialog::onRestorePromptsClicked()
{
    if (restorePromptOpen)
        return;
    overlay->setGeometry(rect());
    overlay->show();
    overlay->raise();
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
        QSettings store;
        store.beginGroup(QStringLiteral("Globals"));
        for (const char *key : PROMPT_KEYS)
            store.setValue(QLatin1String(key), 0);
        store.endGroup();
    }
    overlay->hide();
    QTimer::singleShot(50, this, &PreferencesDialog::finishRestorePrompts);
}

void PreferencesDialog::finishRestorePrompts()
{
    restoreSwitch->setChecked(false);
    restorePromptOpen = false;
    setMainWindowBackmask();
}

void PreferencesDialog::onCloseClicked()
{
    removeMainWindowBackmask();
    reject();
}

void PreferencesDialog::onSaveClicked()
{
    QPropertyAnimation *fade = fadeOutWidget(this);
    removeMainWindowBackmask();
    connect(fade, &QAbstractAnimation::finished, this, [this] {
        hide();
        accept();
    });
}

void PreferencesDialog::focusInEvent(QFocusEvent *event)
{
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
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void PreferencesDialog::retranslate()
{
    setWindowTitle(tr("Dialog"));
    captionLabel->setText(tr("USER PREFERENCES"));
    saveButton->setText(tr("SAVE"));
    for (int i = 0; i < switches.size(); ++i)
        switches[i].box->setText(tr(SWITCHES[i].text));
    restoreSwitch->setText(tr("   -    RESTORE ALL PROMPT NOTIFICATIONS"));
}
