#include "dialogs/multiunitdialog.h"

#include "app/mainwindow.h"
#include "dialogs/dragwidget.h"
#include "dialogs/dialoghelpers.h"
#include "kit/filefunctions.h"
#include "kit/fontcontainer.h"
#include "kit/globals.h"
#include "kit/scaledsize.h"
#include "link/dispatcher.h"
#include "link/serialnumbersregistry.h"
#include "link/unit.h"
#include "link/unitlist.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSettings>
#include <QThread>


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
        {0, ":/images/NoModelSelected.png", ":/images/NoModelSelected Disabled.png"},
        {16, ":/images/OrbikKE.png", ":/images/OrbikKE Disabled.png"},
        {32, ":/images/Orbik.png", ":/images/Orbik Disabled.png"},
        {64, ":/images/OrbikRA.png", ":/images/OrbikRA Disabled.png"},
        {96, ":/images/OrbikZO.png", ":/images/OrbikZO Disabled.png"},
    };
    for (const auto &model : MODELS) {
        if (model.ioCount == ioCount)
            return QStringLiteral("QPushButton {border-image: url(\"%1\"); background: none;} "
                                  "QPushButton:disabled {border-image: url(\"%2\");}")
                .arg(QLatin1String(model.normal), QLatin1String(model.disabled));
    }
    return QString();
}

const char BUTTON_STYLE[] = "QPushButton {text-align: left; background: rgb(25,26,28); color: #c5c5c5; "
                            "padding-left: 4px; border-radius: 5px;} QPushButton:disabled {color: #808080;}";

} // namespace

MultiunitDialog::MultiunitDialog(UnitList *units, SerialNumbersRegistry *serials, Dispatcher *dispatcher,
                                 QWidget *parent)
    : QWidget(parent), unitList(units), workingList(new UnitList(*units)), registry(serials),
      captionLabel(new QLabel(this)), closeButton(makeCloseButton(this)), saveButton(new QPushButton(this))
{
    pauseScanning(dispatcher);

    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowModality(Qt::WindowModal);
    resize(scaledSize(490), scaledSize(490));
    if (parent)
        move((parent->width() - width()) / 2, (parent->height() - height()) / 2);
    setFont(FontContainer::Instance()->fonts[17]);
    setStyleSheet(QStringLiteral("background: transparent; color: white; border-image: none; border-radius: 1px;"));

    auto *background = new QWidget(this);
    background->setObjectName(QStringLiteral("centralWidget"));
    background->setGeometry(rect());
    background->setStyleSheet(QStringLiteral("QWidget#centralWidget {background-color: rgba(49,52,54,204); border-radius: %1px;}")
                                  .arg(scaledSize(5)));

    closeButton->move(scaledSize(6), scaledSize(6));
    captionLabel->setObjectName(QStringLiteral("captionLabel"));
    captionLabel->setGeometry(0, 0, width(), scaledSize(30));
    captionLabel->setAlignment(Qt::AlignCenter);
    saveButton->setObjectName(QStringLiteral("saveButton"));
    saveButton->setGeometry(width() - scaledSize(60), scaledSize(5), scaledSize(54), scaledSize(20));
    saveButton->setStyleSheet(QStringLiteral("background: rgba(119,119,120,128); color: #c5c5c5; border-radius: 3px;"));
    saveButton->setAutoDefault(true);
    saveButton->setDefault(true);
    connect(closeButton, &QPushButton::clicked, this, &MultiunitDialog::closeWithFade);
    connect(saveButton, &QPushButton::clicked, this, &MultiunitDialog::saveWithFade);

    populateUnits();
    retranslate();
    setFocusPolicy(Qt::StrongFocus);
}

MultiunitDialog::~MultiunitDialog()
{
    delete workingList;
}

void MultiunitDialog::pauseScanning(Dispatcher *dispatcher)
{
    if (!dispatcher)
        return;
    // The dispatcher lives in its own thread: both calls reach it queued.
    connect(this, &MultiunitDialog::pauseDispatcher, dispatcher, &Dispatcher::onPauseScanning);
    connect(this, &MultiunitDialog::finished, dispatcher, &Dispatcher::onResumeScanning);
    emit pauseDispatcher();

    // No unit may register while the rows read the serial numbers: wait,
    // with the GUI still served, until the dispatcher has paused.
    const QPointer<Dispatcher> alive(dispatcher);
    while (alive && !dispatcher->isPaused()) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
}

void MultiunitDialog::populateUnits()
{
    const QFont font = FontContainer::Instance()->fonts[17];
    const QFont small = FontContainer::Instance()->fonts[5];
    const QVector<Unit *> &units = workingList->list();
    for (int i = 0; i < units.size(); ++i) {
        auto *rowWidget = new QWidget(this);
        rowWidget->setGeometry(scaledSize(10), scaledSize(40 + i * 44), scaledSize(466), scaledSize(50));
        rowWidget->setStyleSheet(QStringLiteral("color: rgb(197,197,197);"));

        Row row;
        row.block = new DragWidget(rowWidget);
        row.block->setObjectName(QStringLiteral("dragBlock%1").arg(i + 1));
        row.block->setGeometry(0, scaledSize(12), scaledSize(151), scaledSize(38));
        row.block->setCursor(Qt::ArrowCursor);

        row.numberBadge = new QLabel(QString::number(i + 1), row.block);
        row.numberBadge->setGeometry(0, scaledSize(2), scaledSize(20), scaledSize(20));
        row.numberBadge->setAlignment(Qt::AlignCenter);
        row.numberBadge->setFont(FontContainer::Instance()->fonts[19]);
        row.numberBadge->setStyleSheet(QStringLiteral("background:none; border-radius: %1px; border: 2px solid #505456; color: #505456;")
                                           .arg(scaledSize(10)));

        row.handle = new DragWidget(row.block);
        row.handle->setObjectName(QStringLiteral("dragHandle%1").arg(i + 1));
        row.handle->setGeometry(row.numberBadge->geometry());
        row.handle->setMaster(row.block);
        row.handle->hoverItem(row.numberBadge);
        row.handle->setAttribute(Qt::WA_Hover);

        row.modelButton = new QPushButton(row.block);
        row.modelButton->setGeometry(scaledSize(25), 0, scaledSize(101), scaledSize(20));

        auto *snCaption = new QLabel(QStringLiteral("SN#"), row.block);
        snCaption->setGeometry(scaledSize(25), scaledSize(20), scaledSize(18), scaledSize(14));
        snCaption->setFont(small);
        row.serialLabel = new QLabel(row.block);
        row.serialLabel->setObjectName(QStringLiteral("serialLabel%1").arg(i + 1));
        row.serialLabel->setGeometry(scaledSize(45), scaledSize(20), scaledSize(151 - 45), scaledSize(14));
        row.serialLabel->setFont(small);
        row.serialLabel->setStyleSheet(QStringLiteral("color: #1c7bf0;"));

        row.passButton = new QPushButton(rowWidget);
        row.passButton->setGeometry(scaledSize(180), scaledSize(14), scaledSize(146), scaledSize(20));
        row.passButton->setFont(font);
        row.passButton->setStyleSheet(QLatin1String(BUTTON_STYLE));

        row.colorButton = new QPushButton(rowWidget);
        row.colorButton->setGeometry(scaledSize(340), scaledSize(14), scaledSize(126), scaledSize(20));
        row.colorButton->setFont(font);
        row.colorButton->setStyleSheet(QLatin1String(BUTTON_STYLE));
        row.colorIndicator = new QWidget(row.colorButton);
        row.colorIndicator->setGeometry(scaledSize(40), scaledSize(4), scaledSize(12), scaledSize(12));

        row.block->setLabel(row.serialLabel, this, units.at(i), workingList);
        row.handle->setLabel(row.serialLabel, this, units.at(i), workingList);
        rows.append(row);
    }
    showRegistrySerials();
    for (Unit *unit : units)
        updateReturnPassForTheNextUnit(unit);
    updateRackWidgets();
}

void MultiunitDialog::showRegistrySerials()
{
    const QStringList serials = registry ? registry->currentSerials() : QStringList();
    for (int i = 0; i < rows.size(); ++i)
        rows.at(i).serialLabel->setText(serials.value(i));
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
        const bool enabled = unit->isEnabled();
        row.modelButton->setEnabled(enabled);
        row.passButton->setEnabled(enabled);
        row.colorButton->setEnabled(enabled);
        setInidcatorColor(row.colorIndicator, unit);
    }
}

void MultiunitDialog::updateReturnPassForTheNextUnit(Unit *unit)
{
    const int n = unit->number();
    if (n < 1 || n >= workingList->list().size())
        return;
    workingList->updateReturnPassForTheNextUnit(n - 1);
}

void MultiunitDialog::setInidcatorColor(QWidget *indicator, const Unit *unit)
{
    QColor colour = unit->color()[4]; // the unit colour
    colour.setAlpha(255);
    indicator->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 %1, stop:1 %1);"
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
    if (registry)
        registry->putNewOrderedSerialNumbers(serialLabelTexts(), true);
    emit finished();
    emit accepted();
}

void MultiunitDialog::reject()
{
    workingList->list() = unitList->list();
    workingList->setIsFirstUnitFrontIO(unitList->isFirstUnitFrontIO());
    QVector<Unit *> &units = unitList->list();
    for (int i = 0; i < units.size(); ++i)
        units.at(i)->setNumber(i + 1);
    if (pMainWindow && pMainWindow->getSettings()) {
        for (Unit *unit : qAsConst(units))
            unit->readSettings(*pMainWindow->getSettings());
    }
    for (Unit *unit : qAsConst(workingList->list()))
        updateReturnPassForTheNextUnit(unit);
    showRegistrySerials();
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

void MultiunitDialog::keyPressEvent(QKeyEvent *event)
{
    if (!clickForDialogKey(event, saveButton, closeButton))
        QWidget::keyPressEvent(event);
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

void MultiunitDialog::retranslate()
{
    setWindowTitle(tr("Dialog"));
    captionLabel->setText(tr("MULTI-UNIT SETUP"));
    saveButton->setText(tr("SAVE"));
    for (const Row &row : qAsConst(rows))
        row.colorButton->setText(tr("COLOR"));
}
