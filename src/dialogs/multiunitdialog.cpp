#include "dialogs/multiunitdialog.h"

#include "dialogs/dialoghelpers.h"
#include "dialogs/dragwidget.h"
#include "kit/filefunctions.h"
#include "kit/fittedfont.h"
#include "kit/flipswitchlabel.h"
#include "kit/focusmark.h"
#include "kit/fontcontainer.h"
#include "kit/globals.h"
#include "kit/keyboardkeeper.h"
#include "kit/popupshape.h"
#include "kit/scaledsize.h"
#include "kit/topwidget.h"
#include "link/dispatcher.h"
#include "link/serialnumbersregistry.h"
#include "link/unit.h"
#include "link/unitlist.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QThread>
#include <QVBoxLayout>


namespace {


// The model button's pictures by I/O count; any other count keeps the
// button's look.
QString modelStyle(int ioCount)
{
    static const struct
    {
        int ioCount;
        const char *normal;
        const char *disabled;
    } MODELS[] = {
        // These two carry words: each language names its own pictures.
        {0, QT_TRANSLATE_NOOP("MultiunitDialog", ":/images/NoModelSelected.png"),
         QT_TRANSLATE_NOOP("MultiunitDialog", ":/images/NoModelSelected Disabled.png")},
        {16, ":/images/OrbikKE.png", ":/images/OrbikKE Disabled.png"},
        {32, ":/images/Orbik.png", ":/images/Orbik Disabled.png"},
        {64, ":/images/OrbikRA.png", ":/images/OrbikRA Disabled.png"},
        {96, ":/images/OrbikZO.png", ":/images/OrbikZO Disabled.png"},
    };
    for (const auto &model : MODELS) {
        if (model.ioCount == ioCount)
            return QStringLiteral("QPushButton {border-image: url(\"%1\"); background: none;} "
                                  "QPushButton:disabled {border-image: url(\"%2\");}")
                .arg(QCoreApplication::translate("MultiunitDialog", model.normal),
                     QCoreApplication::translate("MultiunitDialog", model.disabled));
    }
    return QString();
}

// No focus frame of the style's: it fills it inside the padding, its edge
// right at the first letter, which then looked cut off. ListButton draws one
// around the whole button.
const char BUTTON_STYLE[] =
    "QPushButton {text-align: left; background: rgb(25,26,28); color: #c5c5c5; "
    "padding-left: %1px; padding-right: %2px; border-radius: %3px; "
    "outline: none;} "
    "QPushButton:disabled {color: #808080;}";

// A pass or colour button: the keyboard focus shows around the whole of it.
class ListButton : public QPushButton
{
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPushButton::paintEvent(event);
        paintFocusMark(this);
    }
};

} // namespace

MultiunitDialog::MultiunitDialog(UnitList *units, SerialNumbersRegistry *serials,
                                 Dispatcher *scanner, QWidget *parent)
    : QWidget(parent),
      unitList(units),
      workingList(new UnitList(*units)),
      registry(serials),
      captionLabel(new QLabel(this)),
      closeButton(makeCloseButton(this)),
      saveButton(new QPushButton(this)),
      dispatcher(scanner)
{
    if (dispatcher) {
        // The dispatcher lives in its own thread: both calls reach it queued.
        connect(this, &MultiunitDialog::pauseDispatcher, dispatcher, &Dispatcher::onPauseScanning);
        connect(this, &MultiunitDialog::finished, dispatcher, &Dispatcher::onResumeScanning);
    }
    connect(this, &MultiunitDialog::finished, this, [this] {
        scanningPaused = false;
        editing = false;
    });

    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowModality(Qt::WindowModal);
    const QFont font = FontContainer::Instance()->fonts[17];
    setFont(font);

    // Wide enough for the title between the two header buttons.
    const QFontMetrics metrics(font);
    const int saveWidth = metrics.horizontalAdvance(tr("SAVE")) + scaledSize(10);
    const int titleRoom = metrics.horizontalAdvance(tr("MULTI-UNIT SETUP"))
                          + 2 * (saveWidth + scaledSize(10) + scaledSize(30.0f / 4));
    resize(qMax(scaledSize(490), titleRoom), scaledSize(490));
    if (parent)
        move((parent->width() - width()) / 2, (parent->height() - height()) / 2);
    setStyleSheet(QStringLiteral(
        "background: transparent; color: white; border-image: none; border-radius: 1px;"));

    const int headerHeight = scaledSize(30);
    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("centralWidget"));
    body->setGeometry(0, headerHeight, width(), height() - headerHeight);
    body->setStyleSheet(
        QStringLiteral(
            "QWidget#centralWidget {background-color: rgba(49,52,54,204); border-radius: %1px; "
            "border-top-left-radius: 0px; border-top-right-radius: 0px}")
            .arg(scaledSize(5)));

    // Dragging the header moves the dialog.
    auto *header = new TopWidget(this);
    header->setObjectName(QStringLiteral("header"));
    header->setGeometry(0, 0, width(), headerHeight);
    header->setStyleSheet(
        QStringLiteral("background: rgba(32,33,35,255); border-top-left-radius: %1px; "
                       "border-top-right-radius: %1px;")
            .arg(scaledSize(5)));
    closeButton->setParent(header);
    closeButton->move(scaledSize(6), (headerHeight - closeButton->height()) / 2);
    captionLabel->setParent(header);
    captionLabel->setObjectName(QStringLiteral("captionLabel"));
    captionLabel->setGeometry(0, 0, width(), headerHeight);
    captionLabel->setAlignment(Qt::AlignCenter);
    captionLabel->setStyleSheet(QStringLiteral("background: transparent; color: #c5c5c5;"));
    captionLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    saveButton->setParent(header);
    saveButton->setObjectName(QStringLiteral("saveButton"));
    saveButton->setFont(font);
    saveButton->setGeometry(width() - saveWidth - scaledSize(6),
                            (headerHeight - scaledSize(20)) / 2, saveWidth, scaledSize(20));
    saveButton->setStyleSheet(
        QStringLiteral("background: rgba(119,119,120,128); color: #c5c5c5; border-radius: 3px;"));
    closeButton->raise();
    saveButton->raise();
    connect(closeButton, &QPushButton::clicked, this, &MultiunitDialog::closeWithFade);
    connect(saveButton, &QPushButton::clicked, this, &MultiunitDialog::saveWithFade);

    buildFrontIOControls();
    // Waiting for the dispatcher to pause serves the event loop: a language
    // change pending then (the preferences' SAVE installs the translator)
    // reaches this dialog, whose texts must exist by now. The rows come
    // after: they apply the chain rule to the units as the opening found them.
    beginEditing();
    populateUnits();
    saveButton->setAutoDefault(true);
    saveButton->setDefault(true);
    retranslate();
    setFocusPolicy(Qt::StrongFocus);
}

MultiunitDialog::~MultiunitDialog()
{
    delete workingList;
}

// An opening: no unit registers from here on, and the units are remembered
// before the rows' chain rule touches them.
void MultiunitDialog::beginEditing()
{
    pauseScanning();
    unitsAtOpening.clear();
    for (Unit *unit : qAsConst(unitList->list()))
        unitsAtOpening.emplace_back(unit, unit->setupState());
    modelsChosen.clear();
    editing = true;
}

void MultiunitDialog::pauseScanning()
{
    if (!dispatcher || scanningPaused)
        return;
    scanningPaused = true;
    emit pauseDispatcher();

    // No unit may register while the rows read the serial numbers: wait,
    // with the GUI still served, until the dispatcher has paused.
    while (dispatcher && !dispatcher->isPaused()) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
}

// The front-I/O scope controls are built and wired but stay hidden: the
// scope is chosen in the preferences.
void MultiunitDialog::buildFrontIOControls()
{
    frontIOCaption = new QLabel(this);
    firstUnitOnlyLabel = new FlipSwitchLabel(this);
    allUnitsLabel = new FlipSwitchLabel(this);
    frontIOCheckBox = new QCheckBox(this);
    frontIOCheckBox->setObjectName(QStringLiteral("frontIOCheckBox"));
    frontIOCheckBox->setStyleSheet(
        QStringLiteral("QCheckBox::indicator {width: %1px; height: %2px;}"
                       "QCheckBox::indicator:unchecked {image: url(:/images/trigger_off.png);}"
                       "QCheckBox::indicator:checked {image: url(:/images/trigger_on.png);}")
            .arg(scaledSize(21))
            .arg(scaledSize(10)));
    static_cast<FlipSwitchLabel *>(firstUnitOnlyLabel)
        ->setBuddyCheckBox(frontIOCheckBox, Qt::Unchecked);
    static_cast<FlipSwitchLabel *>(allUnitsLabel)->setBuddyCheckBox(frontIOCheckBox, Qt::Checked);
    for (QWidget *widget :
         {static_cast<QWidget *>(frontIOCaption), static_cast<QWidget *>(firstUnitOnlyLabel),
          static_cast<QWidget *>(allUnitsLabel), static_cast<QWidget *>(frontIOCheckBox)})
        widget->hide();
}

void MultiunitDialog::onFrontIOToggled(int state)
{
    workingList->setIsFirstUnitFrontIO(state == Qt::Unchecked);
}

QDialog *MultiunitDialog::makePopup(const QSize &size)
{
    auto *popup = new QDialog(this, Qt::Popup | Qt::FramelessWindowHint);
    popup->setAttribute(Qt::WA_TranslucentBackground);
    popup->resize(size);
    auto *background = new QWidget(popup);
    background->setObjectName(QStringLiteral("popupBackground"));
    background->setGeometry(popup->rect());
    background->setStyleSheet(
        QStringLiteral("border-radius: %1px;background: rgba(25,26,28,237);").arg(scaledSize(5)));
    // Closed other than by a choice (a click outside it): the dialog stays
    // open over the dimmed window.
    connect(popup, &QDialog::finished, this, [] { setMainWindowBackmask(); });
    return popup;
}

void MultiunitDialog::buildRowPopups(Row &row, int index)
{
    const QFont font = FontContainer::Instance()->fonts[17];

    row.modelPopup = makePopup(QSize(scaledSize(126), scaledSize(220)));
    row.modelPopup->setObjectName(QStringLiteral("modelPopup%1").arg(index + 1));
    row.modelList = new QListWidget(row.modelPopup);
    row.modelList->setGeometry(row.modelPopup->rect().adjusted(scaledSize(5), scaledSize(5),
                                                               -scaledSize(5), -scaledSize(5)));
    row.modelList->setFont(font);
    row.modelList->setStyleSheet(
        QStringLiteral("QListWidget {background: transparent; border: none; outline: none;}"));
    row.modelList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    static const struct
    {
        const char *text;
        const char *icon;
        int ioCount;
    } MODELS[] = {
        {QT_TR_NOOP("No Model"), QT_TR_NOOP(":/images/NoModelSelected no padding.png"), 0},
        {"ORBIK", ":/images/ORBIK no padding.png", 32},
        {"ORBIK KE", ":/images/ORBIK KE no padding.png", 16},
        {"ORBIK RA", ":/images/ORBIK RA no padding.png", 64},
        {"ORBIK ZO", ":/images/ORBIK ZO no padding.png", 96},
    };
    for (const auto &model : MODELS)
        new QListWidgetItem(QIcon(tr(model.icon)), tr(model.text), row.modelList,
                            QListWidgetItem::UserType + model.ioCount);
    connect(row.modelList, &QListWidget::itemClicked, row.modelList, &QListWidget::itemActivated);
    connect(
        row.modelList, &QListWidget::itemActivated, this,
        [this, index](QListWidgetItem *item) { onModelSelected(index, item); },
        Qt::DirectConnection);

    row.passPopup = makePopup(QSize(scaledSize(146), scaledSize(100)));
    row.passPopup->setObjectName(QStringLiteral("passPopup%1").arg(index + 1));
    row.passList = new QListWidget(row.passPopup);
    row.passList->setObjectName(QStringLiteral("passList%1").arg(index + 1));
    // Stems snapped to whole pixels: at the small sizes of a 96 dpi screen
    // the narrow letters that open most pass names (I, U) otherwise blur
    // into a grey block. The text starts clear of the popup's rounded edge,
    // as on the pass button.
    QFont passFont = font;
    passFont.setHintingPreference(QFont::PreferFullHinting);
    row.passList->setFont(passFont);
    row.passList->setStyleSheet(
        QStringLiteral(
            "QListWidget {background: transparent; border: none; outline: none; color: #c5c5c5; "
            "padding-left: %1px;}"
            "QListWidget::item {height: 18px; margin-top: 2px; margin-bottom: 2px; color: #c5c5c5;}"
            "QListWidget::item:selected, QListWidget::item:hover {background: rgba(84,87,92,220); "
            "color: #ffffff;}")
            .arg(scaledSize(4)));
    // A bare handle, without arrow buttons. The bar's own sheet: the
    // dialog's sheet for every widget would otherwise style it as a plain
    // box with empty arrow boxes.
    row.passList->verticalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical {width: 8px; margin: 0px; border: none; background: transparent;}"
        "QScrollBar::handle:vertical {background: #6c6c6c; border: none; border-radius: 4px; "
        "min-height: 20px;}"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical {height: 0px; border: none; "
        "background: none;}"
        "QScrollBar::up-arrow:vertical, QScrollBar::down-arrow:vertical {width: 0px; height: 0px; "
        "border: none; background: none;}"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical {background: none;}"));
    connect(row.passList, &QListWidget::itemClicked, row.passList, &QListWidget::itemActivated);
    connect(
        row.passList, &QListWidget::itemActivated, this, [this, index] { onPassSelected(index); },
        Qt::DirectConnection);

    row.colorPopup = makePopup(QSize(scaledSize(126), scaledSize(20)));
    row.colorPopup->setObjectName(QStringLiteral("colorPopup%1").arg(index + 1));
    row.colorPopup->setFixedSize(scaledSize(126), scaledSize(20));
    auto *colours = new QHBoxLayout(row.colorPopup);
    colours->setContentsMargins(scaledSize(3), scaledSize(1), scaledSize(3), scaledSize(1));
    colours->setSpacing(scaledSize(1));
    const QVector<UnitColorSet> &palette = Unit::multiUnitColors();
    for (int k = 0; k < palette.size(); ++k) {
        auto *choice = new QPushButton(row.colorPopup);
        choice->setObjectName(QStringLiteral("colour%1").arg(k));
        choice->setFixedSize(scaledSize(9), scaledSize(9));
        choice->setStyleSheet(QStringLiteral("QPushButton {background: %1; border-radius: %2px;}"
                                             "QPushButton:disabled {background: gray;}")
                                  .arg(palette.at(k)[4].name())
                                  .arg(scaledSize(4)));
        colours->addWidget(choice);
        connect(
            choice, &QPushButton::clicked, this, [this, index, k] { onColorSelected(index, k); },
            Qt::DirectConnection);
        row.colorChoices.append(choice);
    }
}

void MultiunitDialog::populateUnits()
{
    const QFont font = FontContainer::Instance()->fonts[17];
    const QFont small = FontContainer::Instance()->fonts[5];
    const QVector<Unit *> &units = workingList->list();
    for (int i = 0; i < units.size(); ++i) {
        auto *rowWidget = new QWidget(this);
        rowWidget->setGeometry(scaledSize(10), scaledSize(40 + i * 44), scaledSize(466),
                               scaledSize(50));
        rowWidget->setStyleSheet(
            QStringLiteral("background: transparent; color: rgb(197,197,197);"));

        auto caption = [&](const QString &text, int x, QWidget *parentWidget) {
            auto *label = new QLabel(text, parentWidget);
            label->setFont(font);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setGeometry(scaledSize(x), 0, scaledSize(122), scaledSize(12));
            return label;
        };
        // Set once: a language change leaves it as built.
        caption(tr("MODEL"), 25, rowWidget);

        Row row;
        row.block = new DragWidget(rowWidget);
        row.block->setObjectName(QStringLiteral("dragBlock%1").arg(i + 1));
        row.block->setGeometry(0, scaledSize(12), scaledSize(151), scaledSize(38));
        row.block->setCursor(Qt::ArrowCursor);

        row.numberBadge = new QLabel(QString::number(i + 1), row.block);
        row.numberBadge->setGeometry(0, scaledSize(2), scaledSize(20), scaledSize(20));
        row.numberBadge->setAlignment(Qt::AlignCenter);
        row.numberBadge->setFont(FontContainer::Instance()->fonts[19]);
        row.numberBadge->setStyleSheet(
            QStringLiteral(
                "background:none; border-radius: %1px; border: 2px solid #505456; color: #505456;")
                .arg(scaledSize(10)));
        fitTextInRing(row.numberBadge, 2);

        row.handle = new DragWidget(row.block);
        row.handle->setObjectName(QStringLiteral("dragHandle%1").arg(i + 1));
        row.handle->setGeometry(row.numberBadge->geometry());
        row.handle->setMaster(row.block);
        row.handle->hoverItem(row.numberBadge);
        row.handle->setAttribute(Qt::WA_Hover);

        row.modelButton = new QPushButton(row.block);
        row.modelButton->setObjectName(QStringLiteral("modelButton%1").arg(i + 1));
        row.modelButton->setGeometry(scaledSize(25), 0, scaledSize(101), scaledSize(20));
        row.modelArrow = new QPushButton(row.block);
        row.modelArrow->setGeometry(row.modelButton->geometry().right() + 1 + scaledSize(3), 0,
                                    scaledSize(25), scaledSize(25));
        row.modelArrow->setStyleSheet(
            QStringLiteral("QPushButton {background: none; border: none; "
                           "border-image: url(:/images/drop-down-arrow-dark.png);}"));
        connect(row.modelArrow, &QPushButton::clicked, row.modelButton, &QPushButton::clicked);

        row.snCaption = new QLabel(row.block);
        row.snCaption->setGeometry(scaledSize(25), scaledSize(20), scaledSize(18), scaledSize(14));
        row.snCaption->setFont(small);
        // At the top of their line, under the model button: centred, the
        // text would touch the next row's "MODEL" caption.
        row.snCaption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        row.serialLabel = new QLabel(row.block);
        row.serialLabel->setObjectName(QStringLiteral("serialLabel%1").arg(i + 1));
        row.serialLabel->setGeometry(scaledSize(43), scaledSize(20), scaledSize(151 - 43),
                                     scaledSize(14));
        row.serialLabel->setFont(small);
        row.serialLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        row.serialLabel->setStyleSheet(QStringLiteral("color: #1c7bf0;"));

        row.passCaption = caption(QString(), 180, rowWidget);
        row.passButton = new ListButton(rowWidget);
        row.passButton->setObjectName(QStringLiteral("passButton%1").arg(i + 1));
        row.passButton->setGeometry(scaledSize(180), scaledSize(14), scaledSize(146),
                                    scaledSize(20));
        row.passButton->setFont(font);
        row.passButton->setStyleSheet(QString::fromLatin1(BUTTON_STYLE)
                                          .arg(scaledSize(4))
                                          .arg(scaledSize(18))
                                          .arg(scaledSize(5)));
        addDropDownArrow(row.passButton);

        row.colorCaption = caption(QString(), 342, rowWidget);
        row.colorButton = new ListButton(rowWidget);
        row.colorButton->setObjectName(QStringLiteral("colorButton%1").arg(i + 1));
        row.colorButton->setGeometry(scaledSize(340), scaledSize(14), scaledSize(126),
                                     scaledSize(20));
        row.colorButton->setFont(font);
        row.colorButton->setStyleSheet(row.passButton->styleSheet());
        addDropDownArrow(row.colorButton);
        row.colorIndicator = new QWidget(row.colorButton);
        row.colorIndicator->setGeometry(scaledSize(40), scaledSize(4), scaledSize(12),
                                        scaledSize(12));

        buildRowPopups(row, i);
        connect(row.modelButton, &QPushButton::clicked, this, [this, i] { showModelPopup(i); });
        connect(row.passButton, &QPushButton::clicked, this, [this, i] { showPassPopup(i); });
        connect(row.colorButton, &QPushButton::clicked, this, [this, i] { showColorPopup(i); });

        row.block->setLabel(row.serialLabel, this, units.at(i), workingList);
        row.handle->setLabel(row.serialLabel, this, units.at(i), workingList);
        rows.append(row);
    }
    showRegistrySerials();
    frontIOCheckBox->setChecked(!workingList->isFirstUnitFrontIO());
    connect(frontIOCheckBox, &QCheckBox::stateChanged, this, &MultiunitDialog::onFrontIOToggled);
    applyChainRule();
    updateRackWidgets();
}

void MultiunitDialog::applyChainRule()
{
    for (Unit *unit : qAsConst(workingList->list())) {
        updateReturnPassForTheNextUnit(unit);
        setUnitEnabled(unit->number() - 1, unit->isEnabled());
    }
}

void MultiunitDialog::showRegistrySerials()
{
    const QStringList current = registry ? registry->currentSerials() : QStringList();
    const QStringList remembered = registry ? registry->sortedSerials() : QStringList();
    for (int i = 0; i < rows.size(); ++i) {
        // A slot whose unit is away stands for that unit: its SAVE keeps the
        // unit's place, so the unit comes back there (unless it registered
        // elsewhere meanwhile).
        QString serial = current.value(i);
        if (serial.isEmpty() && !current.contains(remembered.value(i)))
            serial = remembered.value(i);
        rows.at(i).serialLabel->setText(serial);
    }
}

// The working list, the front-I/O switch and the serial labels back in step
// with the unit list and the registry; no unit changes.
void MultiunitDialog::showUnitList()
{
    // A copy of its own (see UnitList's copy constructor).
    workingList->list() = unitList->list();
    workingList->list().detach();
    workingList->setIsFirstUnitFrontIO(unitList->isFirstUnitFrontIO());
    frontIOCheckBox->blockSignals(true);
    frontIOCheckBox->setChecked(!workingList->isFirstUnitFrontIO());
    frontIOCheckBox->blockSignals(false);
    showRegistrySerials();
}

// A later opening: the units may have changed since the last close (a unit
// connected, a routing file read), so the rows start from what is there now.
void MultiunitDialog::refreshFromUnits()
{
    showUnitList();
    applyChainRule();
    updateRackWidgets();
}

void MultiunitDialog::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!editing) {
        beginEditing();
        refreshFromUnits();
    }
}

// Closed from outside, not by SAVE or the close button (both hide the
// dialog first): a cancel all the same.
void MultiunitDialog::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted() && editing)
        reject();
}

Unit *MultiunitDialog::unitAt(int index) const
{
    return workingList->list().value(index);
}

void MultiunitDialog::updateRackWidgets()
{
    const QVector<Unit *> &units = workingList->list();
    for (int i = 0; i < rows.size() && i < units.size(); ++i) {
        Unit *unit = units.at(i);
        const Row &row = rows.at(i);
        row.block->rebind(unit);
        row.handle->rebind(unit);
        const QString modelLook = modelStyle(unit->getNumIO());
        if (!modelLook.isEmpty())
            row.modelButton->setStyleSheet(modelLook);
        row.passButton->setText(unit->passName());
        // A drop moves units between rows: the controls follow the unit shown.
        for (QPushButton *button :
             {row.passButton, row.colorButton, row.modelButton, row.modelArrow})
            button->setEnabled(unit->isEnabled());
        setInidcatorColor(row.colorIndicator, unit);
    }
}

void MultiunitDialog::updateReturnPassForTheNextUnit(Unit *unit)
{
    const int n = unit->number();
    if (n < 1 || n >= workingList->list().size())
        return;
    workingList->updateReturnPassForTheNextUnit(n - 1);
    setUnitEnabled(n, unit->sendPassIndex() >= 1);
}

void MultiunitDialog::setUnitEnabled(int index, bool enabled)
{
    Unit *unit = unitAt(index);
    if (!unit || index >= rows.size())
        return;
    workingList->setUnitEnabled(index, enabled);
    const Row &row = rows.at(index);
    for (QPushButton *button : {row.passButton, row.colorButton, row.modelButton})
        button->setEnabled(enabled);
    if (!enabled) {
        // A row that stands for no unit is cleared; one whose unit is
        // connected or away keeps its model and pass, so the unit after it
        // may stay enabled.
        if (row.serialLabel->text().isEmpty()) {
            row.modelButton->setStyleSheet(modelStyle(0));
            unit->setNumIO(0);
            unit->setSendPassIndex(0);
            row.passButton->setText(unit->passName());
        }
        updateReturnPassForTheNextUnit(unit);
    }
    row.modelArrow->setEnabled(enabled);
    setInidcatorColor(row.colorIndicator, unit);
}

void MultiunitDialog::showModelPopup(int index)
{
    const Row &row = rows.at(index);
    // The model of a connected unit comes from the unit; a slot whose unit
    // is away takes the user's choice.
    if (!unitAt(index)->getSerialNumber().isEmpty()) {
        updateRackWidgets();
        return;
    }
    QListWidget *list = row.modelList;
    bool built = false;
    int total = 0;
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem *item = list->item(i);
        if (!list->itemWidget(item)) {
            // The picture across the list's width with the name below it,
            // under a transparent button that chooses the item.
            auto *cell = new QWidget;
            auto *layout = new QVBoxLayout(cell);
            layout->setContentsMargins(0, scaledSize(2), 0, scaledSize(2));
            layout->setSpacing(0);
            const QPixmap picture =
                item->icon().pixmap(QSize(list->viewport()->width(), scaledSize(40)));
            auto *image = new QLabel(cell);
            image->setPixmap(picture);
            image->setAlignment(Qt::AlignCenter);
            auto *name = new QLabel(item->text(), cell);
            name->setFont(FontContainer::Instance()->fonts[5]);
            name->setStyleSheet(QStringLiteral("color: rgba(197,197,197,255);"));
            name->setAlignment(Qt::AlignCenter);
            layout->addWidget(image);
            layout->addWidget(name);
            auto *cover = new QPushButton(cell);
            cover->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
            connect(cover, &QPushButton::clicked, list, [list, item] {
                list->setCurrentItem(item);
                emit list->itemActivated(item);
            });
            cell->adjustSize();
            cover->setGeometry(cell->rect());
            item->setIcon(QIcon());
            item->setText(QString());
            item->setSizeHint(cell->sizeHint());
            list->setItemWidget(item, cell);
            built = true;
        }
        total += item->sizeHint().height();
    }
    if (built) {
        list->setFixedHeight(total + 2);
        row.modelPopup->resize(row.modelPopup->width(), list->height() + scaledSize(10));
        row.modelPopup->findChild<QWidget *>(QStringLiteral("popupBackground"))
            ->setGeometry(row.modelPopup->rect());
    }
    row.modelPopup->move(
        row.passButton->parentWidget()->mapToGlobal(QPoint(scaledSize(25), scaledSize(37))));
    shapePopupToContent(row.modelPopup);
    row.modelPopup->show();
}

void MultiunitDialog::onModelSelected(int index, QListWidgetItem *item)
{
    Unit *unit = unitAt(index);
    const Row &row = rows.at(index);
    const int ioCount = item->type() - QListWidgetItem::UserType;
    const int before = unit->getNumIO();
    if (!modelStyle(ioCount).isEmpty()) {
        row.modelButton->setStyleSheet(modelStyle(ioCount));
        if (unit->setNumIO(ioCount))
            modelsChosen.insert(unit);
    }
    if (ioCount != before) {
        // Another model: its passes differ, so the send pass starts over.
        row.passList->clear();
        row.passList->addItems(unit->passNames());
        if (row.passList->count() > 0) {
            row.passList->setCurrentRow(0);
            emit row.passList->itemActivated(row.passList->item(0));
        }
    }
    row.modelPopup->hide();
    setMainWindowBackmask();
}

void MultiunitDialog::showPassPopup(int index)
{
    Unit *unit = unitAt(index);
    const Row &row = rows.at(index);
    row.passList->clear();
    const QStringList names = unit->passNames();
    row.passList->addItems(names);
    const int lineHeight = QFontMetrics(FontContainer::Instance()->fonts[17]).height();
    const int shown = qMin(row.passList->count(), 10);
    // As wide as its widest row needs, up to the dialog's edge, where a
    // family draws the rows wider than the DIN face; rows still too wide
    // there take a narrower cut of the list's font.
    const QPoint at =
        row.passButton->parentWidget()->mapToGlobal(QPoint(scaledSize(180), scaledSize(37)));
    const int margin =
        row.passList->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, row.passList) + 1;
    const int chrome = scaledSize(4) + 2 * margin + 8;
    const QFont design = designFont(row.passList);
    int widest = 0;
    QString widestName;
    for (const QString &name : names) {
        if (textWidthNeeded(design, name) > widest) {
            widest = textWidthNeeded(design, name);
            widestName = name;
        }
    }
    const int limit =
        qMax(scaledSize(146), mapToGlobal(QPoint(width(), 0)).x() - scaledSize(5) - at.x());
    const int popupWidth = qBound(scaledSize(146), widest + chrome, limit);
    setOwnerFittedFont(row.passList, design,
                       fontNarrowedToPlace(design, widestName, popupWidth - chrome + 4));
    row.passPopup->resize(popupWidth, static_cast<int>((2 / scaleFactor) * shown * lineHeight + 4));
    row.passPopup->findChild<QWidget *>(QStringLiteral("popupBackground"))
        ->setGeometry(row.passPopup->rect());
    row.passList->setGeometry(row.passPopup->rect());
    updateReturnPassForTheNextUnit(unit);
    row.passPopup->move(at);
    shapePopupToContent(row.passPopup);
    row.passPopup->show();
}

void MultiunitDialog::onPassSelected(int index)
{
    Unit *unit = unitAt(index);
    const Row &row = rows.at(index);
    row.passPopup->hide();
    unit->setSendPassIndex(row.passList->currentRow());
    row.passButton->setText(unit->passName());
    updateReturnPassForTheNextUnit(unit);
    updateRackWidgets();
    setMainWindowBackmask();
}

void MultiunitDialog::showColorPopup(int index)
{
    Unit *own = unitAt(index);
    const Row &row = rows.at(index);
    for (QPushButton *choice : row.colorChoices)
        choice->setEnabled(true);
    // Colours of the other enabled units are taken.
    for (const Unit *unit : qAsConst(workingList->list())) {
        if (unit != own && unit->isEnabled() && unit->colorIndex() >= 0
            && unit->colorIndex() < row.colorChoices.size())
            row.colorChoices.at(unit->colorIndex())->setEnabled(false);
    }
    row.colorPopup->move(
        row.colorButton->parentWidget()->mapToGlobal(QPoint(scaledSize(340), scaledSize(37))));
    shapePopupToContent(row.colorPopup);
    row.colorPopup->show();
}

void MultiunitDialog::onColorSelected(int index, int colour)
{
    Unit *unit = unitAt(index);
    const Row &row = rows.at(index);
    row.colorPopup->hide();
    unit->setColorIndex(colour);
    setInidcatorColor(row.colorIndicator, unit);
    setMainWindowBackmask();
}

void MultiunitDialog::setInidcatorColor(QWidget *indicator, const Unit *unit)
{
    QColor colour = unit->color()[4]; // the unit colour
    colour.setAlpha(255);
    indicator->setStyleSheet(
        QStringLiteral("background: qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 %1, stop:1 %1);"
                       "border-radius: %2px; border-image: none;")
            .arg(colour.name(), QString::number(scaleFactor * 5.5, 'g', 6)));
    indicator->setVisible(unit->isEnabled());
}

QStringList MultiunitDialog::serialLabelTexts() const
{
    QStringList texts;
    for (const Row &row : rows)
        texts << row.serialLabel->text();
    return texts;
}

void MultiunitDialog::accept()
{
    unitList->assignUnits(workingList->list());
    unitList->setIsFirstUnitFrontIO(workingList->isFirstUnitFrontIO());
    if (registry) {
        registry->putNewOrderedSerialNumbers(serialLabelTexts(), true);
        // A model chosen for an away unit's slot outlives a restart while
        // the unit stays away: the start gives such a slot what the unit
        // order remembers.
        for (int i = 0; i < rows.size(); ++i) {
            const Unit *unit = unitAt(i);
            if (unit && modelsChosen.contains(unit) && unit->getSerialNumber().isEmpty())
                registry->setRememberedModel(rows.at(i).serialLabel->text(), unit->getNumIO());
        }
    }
    emit finished();
    emit accepted();
}

void MultiunitDialog::reject()
{
    // The units as the opening found them. Not re-read from the store: it
    // may hold no setup yet (its defaults are no setup) or an older one.
    for (const auto &opening : unitsAtOpening)
        opening.first->restoreSetupState(opening.second);
    showUnitList();
    updateRackWidgets();
    emit finished();
    emit rejected();
}

void MultiunitDialog::closeWithFade()
{
    QPropertyAnimation *fade = fadeOutWidget(this);
    connect(fade, &QAbstractAnimation::finished, this, [this] {
        hide();
        reject();
    });
}

void MultiunitDialog::saveWithFade()
{
    QPropertyAnimation *fade = fadeOutWidget(this);
    connect(fade, &QAbstractAnimation::finished, this, [this] {
        hide();
        accept();
    });
}

// A child widget passes the keys it leaves to its parent, and the window's
// shortcuts fire wherever in the window the focus is: the dimmed window
// behind would act on them (undo, MUTE ALL, a bank step, the hardware
// search). The dialog takes every key press instead; the releases it leaves
// go on, so that the window sees a Shift, Ctrl or Alt let go.
bool MultiunitDialog::event(QEvent *event)
{
    return takeShortcutOverride(event) || QWidget::event(event);
}

// Tab and Shift+Tab go round the dialog's own controls.
bool MultiunitDialog::focusNextPrevChild(bool next)
{
    return focusNextPrevWithin(this, next) || QWidget::focusNextPrevChild(next);
}

void MultiunitDialog::keyPressEvent(QKeyEvent *event)
{
    if (!pressFocusedButton(this, event))
        clickForDialogKey(event, saveButton, closeButton);
    event->accept();
}

void MultiunitDialog::focusInEvent(QFocusEvent *event)
{
    setMainWindowBackmask();
    QWidget::focusInEvent(event);
}

void MultiunitDialog::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

// The colour dot follows COLOR and the serial number follows SN#: where a
// family draws the caption wider than the DIN face, they move right to stay
// clear of it, and SN# gets the room it needs.
void MultiunitDialog::placeAfterCaptions(const Row &row)
{
    const int captionWidth = textWidthNeeded(row.snCaption->font(), row.snCaption->text());
    const QRect caption = row.snCaption->geometry();
    row.snCaption->resize(qMax(scaledSize(18), captionWidth + scaledSize(4)), caption.height());
    const QRect serial = row.serialLabel->geometry();
    const int serialX = qMax(scaledSize(43), caption.x() + captionWidth + scaledSize(5));
    row.serialLabel->setGeometry(serialX, serial.y(), scaledSize(151) - serialX, serial.height());
    const int colourWidth = textWidthNeeded(row.colorButton->font(), row.colorButton->text());
    row.colorIndicator->move(qMax(scaledSize(40), scaledSize(4) + colourWidth + scaledSize(4)),
                             row.colorIndicator->y());
}

void MultiunitDialog::retranslate()
{
    setWindowTitle(tr("Dialog"));
    captionLabel->setText(tr("MULTI-UNIT SETUP"));
    saveButton->setText(tr("SAVE"));
    for (const Row &row : qAsConst(rows)) {
        row.colorButton->setText(tr("COLOR"));
        row.snCaption->setText(tr("SN#"));
        row.passCaption->setText(tr("INPUT/OUTPUT PASSES"));
        row.colorCaption->setText(tr("UNIT COLOR ASSIGNMENT"));
        placeAfterCaptions(row);
    }
    frontIOCaption->setText(tr("FRONT I/O TOGGLE CONTROLS"));
    firstUnitOnlyLabel->setText(tr("ORBIK #1 UNIT (ONLY)"));
    allUnitsLabel->setText(tr("ALL UNITS"));
}
