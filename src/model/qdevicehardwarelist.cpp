// QDevice: its hardware-list entry and its hardware setup copies.

#include "model/qdevice.h"

#include <QCheckBox>
#include <QDebug>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QSet>
#include <QSettings>
#include <QSignalBlocker>
#include <QTableWidget>

#include "app/mainwindow.h"
#include "kit/button48v.h"
#include "kit/elidedlabel.h"
#include "kit/fittedfont.h"
#include "kit/flipswitchlabel.h"
#include "kit/fontcontainer.h"
#include "kit/globals.h"
#include "kit/promptdialog.h"
#include "kit/scaledsize.h"
#include "link/unit.h"
#include "link/unitlist.h"
#include "model/devicelist.h"
#include "model/qdevice_p.h"
#include "model/routing.h"

using namespace qdevicedetail;

// ---------------------------------------------------------------------------
// Hardware-list entry

bool QDevice::needToHide() const
{
    // What the table may not hold is not offered.
    if (!mayBeInTable())
        return true;
    // Pass inputs never appear in the list.
    if (isInput() && isPassDevice())
        return true;
    if (pMainWindow && pMainWindow->shouldHideUnassigned())
        return displayName() == QLatin1String(kUnassigned);
    return false;
}

bool QDevice::isName(bool useListName) const
{
    QString text = searchEdit ? searchEdit->text() : QString();
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    if (text.isEmpty())
        return true;
    if (QString::number(displayId()).contains(text))
        return true;
    return (useListName ? listName : displayName()).contains(text, Qt::CaseInsensitive);
}

void QDevice::isThat()
{
    if (!hardwareList || id >= hardwareList->count())
        return;
    hardwareList->setRowHidden(id, needToHide() || !isName(false));
}

QPoint QDevice::getMenuPosition() const
{
    if (!hardwareList || id >= hardwareList->count())
        return QPoint();
    const QWidget *entry = const_cast<QDevice *>(this)->ensureHardwareListEntryWidget();
    return entry ? entry->pos() : QPoint();
}

void QDevice::initHardwareList()
{
    if (hardwareList)
        hardwareList->addItem(new QListWidgetItem);
}

int QDevice::groupSize() const
{
    int count = 1;
    for (int next = id + 2;; next += 2) {
        const QDevice *member = deviceAt(next);
        if (!member || !member->positionExists())
            break;
        ++count;
        if (!member->linkedDown)
            break;
    }
    return count;
}

void QDevice::redrawHardwareList(bool rebuild)
{
    const Unit *unit = parentUnit();
    if (!unit || !unit->isEnabled() || needToHide() || !isName(false)) {
        if (hardwareList && id < hardwareList->count())
            hardwareList->setRowHidden(id, true);
        if (!rebuild)
            return;
    }
    rebuildHardwareListEntry();
}

namespace {
// While set, entries are rebuilt once when it is cleared (see the header).
int g_deferListEntries = 0;
QVector<QPointer<QDevice>> g_deferredEntries;
QSet<const QDevice *> g_deferredEntrySet;
// What an entry was built from, on its list item: the same again builds
// nothing.
constexpr int kEntryKeyRole = Qt::UserRole + 1;
} // namespace

void QDevice::deferHardwareListEntries(bool defer)
{
    // Nested deferrals rebuild when the outermost ends.
    g_deferListEntries = qMax(0, g_deferListEntries + (defer ? 1 : -1));
    if (g_deferListEntries > 0)
        return;
    const QVector<QPointer<QDevice>> pending = std::move(g_deferredEntries);
    g_deferredEntries.clear();
    g_deferredEntrySet.clear();
    for (const QPointer<QDevice> &device : pending) {
        if (device)
            device->rebuildHardwareListEntry();
    }
}

namespace {
// The entry's own sheet: a placed device's entry is dimmed, a free one has
// the unit's gradient.
QString entryStyleSheet(bool used, const UnitColorSet &colours, const QString &height,
                        const QString &width, float s)
{
    if (used) {
        const QColor background = withValueDividedBy(colours[0], 2.2);
        const QColor border = withValueDividedBy(colours[5], 1.5);
        return (QStringLiteral("background: %1; height: ") + height + QStringLiteral("px; width: ")
                + width + QStringLiteral("px; border: 1px solid %2; border-radius: ")
                + styleNumber(5 * s) + QStringLiteral("px;"))
            .arg(background.name(), border.name());
    }
    return (QStringLiteral("background: qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 %1, stop:1 %2);"
                           "color: %4;height: ")
            + height + QStringLiteral("px; width: ") + width
            + QStringLiteral("px;border: 1px solid %3; border-radius: ") + styleNumber(3 * s)
            + QStringLiteral("px;"))
        .arg(colours[0].name(), colours[1].name(), colours[5].name(), colours[2].name());
}
} // namespace

QWidget *QDevice::ensureHardwareListEntryWidget()
{
    if (!hardwareList || id >= hardwareList->count())
        return nullptr;
    QListWidgetItem *item = hardwareList->item(id);
    if (QWidget *entry = hardwareList->itemWidget(item))
        return entry;
    // Made now even while entries are deferred: the caller needs it. A
    // deferred rebuild later finds it up to date.
    drawHardwareListEntry(true);
    return hardwareList->itemWidget(item);
}

void QDevice::drawHardwareListEntry(bool makeWidget)
{
    if (g_deferListEntries > 0 && !makeWidget) {
        if (!g_deferredEntrySet.contains(this)) {
            g_deferredEntrySet.insert(this);
            g_deferredEntries.append(this);
        }
        return;
    }
    QListWidgetItem *item =
        hardwareList && id < hardwareList->count() ? hardwareList->item(id) : nullptr;

    // Group terms: a paired group that moves together shows as one entry
    // headed by its top device, unless Shift splits it.
    const bool shiftStack = shiftHeldStack();
    const bool drawnAlone = shiftStack || (!linkedUp && !linkedDown) || !moveTogether;
    const QDevice *top = this;
    const bool shiftNow = shiftHeldNow();
    while (top && top->linkedUp && moveTogether && !shiftNow && top->positionExists())
        top = deviceAt(top->id - 2);
    const bool groupTop = top == this && !shiftStack && linkedDown && moveTogether;

    int count = 1;
    double extra = 0.0;
    if (groupTop) {
        count = groupSize();
        extra = count * 2.0 * scaleFactor - 2.0;
    }
    // The head of a group that Shift alone splits keeps its group's lines and
    // style sheet, and shows only its own line: Shift then only hides and
    // shows labels. Setting another sheet would polish the whole entry again
    // on every press, and a sheet's height does not size a plain widget (the
    // minimum height and the item's size hint do).
    const bool headSplitByShift =
        !groupTop && shiftStack && linkedDown && moveTogether && !(linkedUp && positionExists());
    const int lines = headSplitByShift ? groupSize() : count;

    const float s = scaleFactor;
    const Unit *unit = parentUnit();
    const UnitColorSet colours = unit ? unit->color() : UnitColorSet();
    const QString height = styleNumber(lines * 18 * s);
    const QString width = styleNumber(90 * s);

    listName = displayName();
    if (!item)
        return;

    // An entry without a widget is not in view yet: its widget is made from
    // what the device shows once it is.
    QWidget *container = hardwareList->itemWidget(item);
    const bool created = !container && makeWidget;
    QString key;
    if (container || created) {
        key = QStringLiteral("%1|%2/%3|%4|%5|%6|%7")
                  .arg(used)
                  .arg(count)
                  .arg(lines)
                  .arg(double(s))
                  .arg(FontContainer::Instance()->family, listName)
                  .arg(IS_SHOW_RACK_NUMBERS);
        for (const QColor &colour : colours.colors)
            key += QLatin1Char('|') + colour.name();
        for (int m = 1; m < lines; ++m) {
            if (const QDevice *member = deviceAt(id + 2 * m))
                key += QLatin1Char('|') + member->displayName();
        }
    }
    const bool drawn = container && item->data(kEntryKeyRole).toString() == key;
    // A placed device's entry can be neither selected nor dragged.
    item->setFlags(used ? Qt::ItemFlags(Qt::NoItemFlags)
                        : Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled);

    // An entry that shows something else is updated in place: Shift turns
    // group entries into single ones and back, and creating, polishing and
    // disposing of widget trees for that is what made the key slow.
    if (created) {
        // Created inside the list's viewport, where the list puts it anyway:
        // moving a styled widget tree there afterwards polishes it all again.
        container = new QWidget(hardwareList->viewport());
    }
    if (!drawn && container) {
        // Setting a style sheet polishes the widget and its children again,
        // so only a different one is set.
        const QString sheet = entryStyleSheet(used, colours, height, width, s);
        if (container->styleSheet() != sheet)
            container->setStyleSheet(sheet);
        container->setMinimumHeight(int(count * 18 * s + extra));
        updateEntryLines(container, lines, count);
    }
    item->setSizeHint(QSize(int(90 * s), int(count * s * 18 + extra)));

    bool hide;
    if (needToHide()) {
        hide = true;
    } else if (groupTop) {
        hide = !isName(false);
    } else {
        // A member of a group is shown inside its head's entry while that
        // entry is visible.
        const QDevice *head = this;
        while (head->linkedUp && head->id >= 2) {
            const QDevice *up = deviceAt(head->id - 2);
            if (!up)
                break;
            head = up;
        }
        hide = (head->isHidden() || drawnAlone) ? !isName(false) : true;
    }
    hardwareList->setRowHidden(id, hide);
    if (drawn || !container)
        return;
    item->setData(kEntryKeyRole, key);
    if (!created)
        return;
    hardwareList->setItemWidget(item, container);
    container->move(-100, -100);
}

void QDevice::updateEntryLines(QWidget *container, int lines, int shown)
{
    const float s = scaleFactor;
    FontContainer *fonts = FontContainer::Instance();
    const QFont rackFont = fonts->fonts[13];
    const QFont nameFont = fonts->fonts[14];
    const Unit *unit = parentUnit();
    const QString rackSheet = QStringLiteral("color: %1; background: none; border: none;")
                                  .arg(used ? QStringLiteral("#8f9eaa")
                                            : (unit ? unit->color() : UnitColorSet())[3].name());
    const QString nameSheet = QStringLiteral("background: none; border: none;");

    // The lines the entry has: a rack-number label and a name label each,
    // in the order they were made.
    QVector<QLabel *> racks;
    QVector<ElidedLabel *> names;
    for (QObject *child : container->children()) {
        if (auto *name = qobject_cast<ElidedLabel *>(child))
            names << name;
        else if (auto *rack = qobject_cast<QLabel *>(child))
            racks << rack;
    }
    // Lines a shorter entry no longer has go now, not later: the entry must
    // not show them even once more.
    while (racks.size() > lines)
        delete racks.takeLast();
    while (names.size() > lines)
        delete names.takeLast();

    for (int m = 0; m < lines; ++m) {
        const QDevice *member = m == 0 ? this : deviceAt(id + 2 * m);
        if (!member)
            break;
        const QString text = m == 0 ? listName : member->displayName();
        const int y = m == 0 ? 0 : int(m * 20 * s);
        QLabel *rack = m < racks.size() ? racks.at(m) : nullptr;
        if (!rack) {
            rack = new QLabel(container);
            rack->setTextFormat(Qt::PlainText);
            rack->setAlignment(Qt::AlignCenter);
        }
        const QString number = member->displayIdString();
        if (rack->text() != number)
            rack->setText(number);
        const QRect rackPlace(int(3 * s), y, int(14 * s), int(18 * s));
        const QFont rackShown = fontFittingPlace(rackFont, number, rackPlace.width());
        setOwnerFittedFont(rack, rackFont, rackShown);
        if (rack->styleSheet() != rackSheet)
            rack->setStyleSheet(rackSheet);
        rack->setGeometry(rackPlace);
        // Gear names come from users and files: ElidedLabel shows plain text.
        ElidedLabel *name = m < names.size() ? names.at(m) : nullptr;
        if (!name) {
            name = new ElidedLabel(text, container);
            name->setAlignment(Qt::AlignCenter);
            name->setStyleSheet(nameSheet);
        } else if (name->fullText() != text) {
            name->setText(text);
        }
        // The name, centred in its place, keeps 4 px from the number: one
        // that would come nearer starts that far after it. In a family
        // wider than the DIN face it follows the rule for names before it
        // elides.
        QRect namePlace(int(15 * s), y, int(60 * s), int(18 * s));
        QFont nameShown = fontForName(nameFont, text, namePlace.width());
        const int numberRight =
            rackPlace.x() + (rackPlace.width() + textWidthNeeded(rackShown, number)) / 2;
        const int nameLeft =
            namePlace.x() + qMax(0, namePlace.width() - textWidthNeeded(nameShown, text)) / 2;
        if (nameLeft < numberRight + int(4 * s)) {
            namePlace.setLeft(numberRight + int(4 * s));
            nameShown = fontForName(nameFont, text, namePlace.width());
        }
        setOwnerFittedFont(name, nameFont, nameShown);
        name->setGeometry(namePlace);
        // Set every time: labels made while the entry is on show wait for
        // an explicit show.
        rack->setVisible(m < shown);
        name->setVisible(m < shown);
    }
}

// ---------------------------------------------------------------------------
// Hardware setup: edited copies and commit

void QDevice::cancelChangesFromHardwareSetupMenu()
{
    nameDirty = name;
    allow48vDirty = allow48v;
    ioLockedDirty = ioLocked;
    linkedDownDirty = linkedDown;
    linkedUpDirty = linkedUp;
}

bool QDevice::hasHardwareSetupEdits() const
{
    return nameDirty != name || allow48vDirty != allow48v || ioLockedDirty != ioLocked
           || linkedDownDirty != linkedDown || linkedUpDirty != linkedUp;
}

void QDevice::resetDirtyVars()
{
    cancelChangesFromHardwareSetupMenu();
}

bool QDevice::hasHardwareSetupRow() const
{
    const Unit *unit = parentUnit();
    return isInput() && unit && unit->isEnabled() && position() < unit->getNumIO();
}

void QDevice::initHardwareListSetup(QListWidget *list)
{
    if (QListWidgetItem *item = addHardwareSetupItem(list))
        buildHardwareSetupRow(item);
}

QListWidgetItem *QDevice::addHardwareSetupItem(QListWidget *list)
{
    resetDirtyVars();
    // Any earlier row belonged to a list that has been cleared.
    inputNameEdit = nullptr;
    outputNameEdit = nullptr;
    inputPairBox = nullptr;
    outputPairBox = nullptr;
    if (!list || !hasHardwareSetupRow())
        return nullptr;
    auto *item = new QListWidgetItem;
    item->setFlags(Qt::NoItemFlags);
    item->setData(Qt::UserRole, id);
    item->setSizeHint(hardwareSetupRowSize());
    list->addItem(item);
    return item;
}

QSize QDevice::hardwareSetupRowSize()
{
    // Name fields on top, the PAIR boxes right below them.
    const float s = scaleFactor;
    return QSize(int(335 * s), int(18 * s) + int(s) + int(12 * s) + 1);
}

namespace {

// A PAIR box sits centred under its name field.
QCheckBox *addPairBox(QWidget *row, const QWidget *field, const QFont &font, float s, bool checked)
{
    const QString text = QDevice::tr("PAIR");
    auto *box = new QCheckBox(text, row);
    box->setFont(font);
    box->setStyleSheet(
        QStringLiteral("QCheckBox::indicator{width: ") + styleNumber(10 * s)
        + QStringLiteral("px;height: ") + styleNumber(10 * s)
        + QStringLiteral(
            "px;}QCheckBox::indicator:unchecked {image: url(:/images/PAIR_BTN_OFF.png);}"
            "QCheckBox::indicator:checked {image: url(:/images/PAIR_BTN_ON.png);}"
            "QCheckBox {color: #6e6e6e}QCheckBox {spacing: 3px}"));
    box->setGeometry(field->x() + field->width() / 2 - int(12 * s * 0.5), field->height() + int(s),
                     QFontMetrics(font).horizontalAdvance(text) + int(17 * s), int(12 * s));
    box->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    return box;
}

QLabel *addRackLabel(QWidget *row, const QString &text, const QFont &font, float s, int x)
{
    auto *label = new QLabel(row);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: #868686;"));
    label->setGeometry(int(x * s), int(5 * s), int(14 * s), int(14 * s));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// A name put into a field from outside (the row's build, the locked other
// side) shows its start: setText leaves the caret, and so the view, at its end.
void showName(QLineEdit *field, const QString &name)
{
    field->setText(name);
    field->setCursorPosition(0);
}

// A click into the default name selects it whole, so typing replaces it; a
// name the user gave keeps the caret where the click puts it. A name longer
// than the field shows its start whenever the field is not being typed in.
class NameField : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        QLineEdit::focusInEvent(event);
        selectOnClick =
            event->reason() == Qt::MouseFocusReason && text() == QLatin1String(kUnassigned);
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        QLineEdit::focusOutEvent(event);
        // As the line edit keeps its selection for these, so the caret.
        if (event->reason() != Qt::PopupFocusReason
            && event->reason() != Qt::ActiveWindowFocusReason)
            setCursorPosition(0);
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        QLineEdit::mousePressEvent(event);
        if (selectOnClick && event->button() == Qt::LeftButton)
            selectAll();
        else
            selectOnClick = false;
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        // The click that selected the name drags no other selection.
        if (!selectOnClick)
            QLineEdit::mouseMoveEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QLineEdit::mouseReleaseEvent(event);
        selectOnClick = false;
    }

private:
    bool selectOnClick = false;
};

QLineEdit *addNameField(QWidget *row, const QString &text, const QString &sheet, const QFont &font,
                        float s, int x, bool readOnly)
{
    auto *field = new NameField(row);
    field->setMaxLength(QDevice::kMaxNameLength);
    showName(field, text);
    field->setFont(font);
    field->setStyleSheet(sheet);
    field->setGeometry(int(x * s), 0, int(78 * s), int(18 * s));
    field->setAlignment(Qt::AlignCenter);
    field->setEnabled(!readOnly);
    return field;
}

FlipSwitchLabel *addSwitchCaption(QWidget *row, const QString &text, const QFont &font, float s,
                                  int x, int width)
{
    auto *label = new FlipSwitchLabel(text, row);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: #cccccc;"));
    label->setGeometry(int(x * s), int(4 * s), int(width * s), int(10 * s));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->hide();
    return label;
}

} // namespace

void QDevice::buildHardwareSetupRow(QListWidgetItem *item)
{
    QListWidget *list = item ? item->listWidget() : nullptr;
    QDevice *out = outputDevice();
    if (!list || !out || !hasHardwareSetupRow())
        return;

    const float s = scaleFactor;
    const QFont font = FontContainer::Instance()->fonts[14];
    const Unit *unit = parentUnit();
    const QString border = unit ? unit->color()[5].name() : QStringLiteral("#505456");

    // Made inside the viewport, where the list puts it anyway: reparenting a
    // styled widget tree afterwards polishes all of it again.
    auto *row = new QWidget(list->viewport());
    row->setStyleSheet(QStringLiteral("background: none;"));
    row->setMinimumHeight(hardwareSetupRowSize().height());

    FlipSwitchLabel *denyLabel = addSwitchCaption(row, tr("DENY"), font, s, 7, 21);
    auto *allow48vSwitch = new QCheckBox(row);
    allow48vSwitch->setObjectName(QStringLiteral("allow48vSwitch"));
    allow48vSwitch->setStyleSheet(
        QStringLiteral("QCheckBox::indicator{width: ") + styleNumber(30 * s)
        + QStringLiteral("px;height: ") + styleNumber(15 * s)
        + QStringLiteral(
            "px;}QCheckBox::indicator:unchecked {image: url(:/images/SWITCH_OFF 2.png);}"
            "QCheckBox::indicator:checked {image: url(:/images/SWITCH_ON 2.png);}"));
    allow48vSwitch->setGeometry(int(30 * s), int(2 * s), int(30 * s), int(16 * s));
    allow48vSwitch->setChecked(allow48v);
    denyLabel->setBuddyCheckBox(allow48vSwitch, Qt::Unchecked);
    FlipSwitchLabel *allowLabel = addSwitchCaption(row, tr("ALLOW"), font, s, 57, 27);
    allowLabel->setBuddyCheckBox(allow48vSwitch, Qt::Checked);

    const QString nameSheet =
        QStringLiteral("color: %2; background: #1a1c1e; border: 1px solid %1;")
            .arg(border, QStringLiteral("#d6d6d6"));
    addRackLabel(row, QString::number(displayId()), font, s, 70);
    inputNameEdit = addNameField(row, displayName(), nameSheet, font, s, 86,
                                 isInputDeviceTextEditMustBeReadOnly());

    inputPairBox = addPairBox(row, inputNameEdit, font, s, linkedDown);
    inputPairBox->setObjectName(QStringLiteral("inputPairBox"));

    auto *lockBox = new QCheckBox(row);
    lockBox->setObjectName(QStringLiteral("lockBox"));
    lockBox->setStyleSheet(QStringLiteral("QCheckBox::indicator{width: ") + styleNumber(59 * s)
                           + QStringLiteral("px;height: ")
                           + styleNumber(18 * s)
                           // The pictures carry their words: each language names its own.
                           + QStringLiteral("px;}QCheckBox::indicator:checked {image: url(")
                           + tr(":/images/lock.png")
                           + QStringLiteral(");}QCheckBox::indicator:unchecked {image: url(")
                           + tr(":/images/unlock.png") + QStringLiteral(");}"));
    lockBox->setGeometry(int(170 * s), 0, int(59 * s), int(18 * s));
    lockBox->setChecked(ioLocked);
    // The lock joins the two names: not where the system fixes one side's
    // name and not the other's, nor on a pass.
    const bool inputFixed = isInputDeviceTextEditMustBeReadOnly();
    const bool outputFixed = isOutputDeviceTextEditMustBeReadOnly();
    lockBox->setEnabled(inputFixed == outputFixed && !isDeviceSendPass() && !isDeviceReturnPass());

    addRackLabel(row, tr("%L1").arg(displayId()), font, s, 235);
    outputNameEdit = addNameField(row, ioLocked ? displayName() : out->displayName(), nameSheet,
                                  font, s, 251, outputFixed);

    outputPairBox = addPairBox(row, outputNameEdit, font, s, out->linkedDown);
    outputPairBox->setObjectName(QStringLiteral("outputPairBox"));

    // PAIR joins this position with the next one of the same unit, or the
    // last position of a 96-I/O unit with the first of the next enabled unit
    // (never past the last unit).
    const int last = 2 * DEVICES_PER_UNIT * UNITS_NUMBER - 2;
    const QDevice *next = deviceAt(qMin(id + 2, last));
    const Unit *nextUnit = next ? next->parentUnit() : nullptr;
    bool pairable = next && next->isInput() && nextUnit && nextUnit->isEnabled();
    if (pairable && unit)
        pairable = qMin(position(), DEVICES_PER_UNIT - 2) + 2 <= unit->getNumIO() && id < last;
    inputPairBox->setVisible(pairable);
    outputPairBox->setVisible(pairable);

    // Connected only now: building the row runs no handler.
    connect(allow48vSwitch, &QCheckBox::stateChanged, this, &QDevice::changeAllow48v);
    connect(inputNameEdit, &QLineEdit::textChanged, this, &QDevice::changeName);
    connect(inputPairBox, &QCheckBox::stateChanged, this, &QDevice::changeInputPair);
    connect(lockBox, &QCheckBox::stateChanged, this, &QDevice::changeIoLocked);
    connect(outputNameEdit, &QLineEdit::textChanged, this, &QDevice::changeOutputName);
    connect(outputPairBox, &QCheckBox::stateChanged, this, &QDevice::changeOutputPair);

    list->setItemWidget(item, row);
}

void QDevice::changeInputPair(int state)
{
    const bool paired = state == Qt::Checked;
    linkedDownDirty = paired;
    if (QDevice *next = deviceAt(id + 2))
        next->linkedUpDirty = paired;
    // A locked position pairs both sides at once.
    if (ioLockedDirty && inputPairBox && outputPairBox)
        outputPairBox->setCheckState(inputPairBox->checkState());
}

void QDevice::changeOutputPair(int state)
{
    const bool paired = state == Qt::Checked;
    if (QDevice *out = deviceAt(id + 1))
        out->linkedDownDirty = paired;
    if (QDevice *nextOut = deviceAt(id + 3))
        nextOut->linkedUpDirty = paired;
    if (ioLockedDirty && inputPairBox && outputPairBox)
        inputPairBox->setCheckState(outputPairBox->checkState());
}

void QDevice::saveChangesFromHardwareSetupMenu()
{
    bool changed = name != nameDirty || ioLocked != ioLockedDirty;
    name = nameDirty;
    ioLocked = ioLockedDirty;
    linkedDown = linkedDownDirty;
    linkedUp = linkedUpDirty;
    if (allow48v && !allow48vDirty && m_row == 1)
        set48vOff();
    if (allow48v != allow48vDirty) {
        changed = true;
        allow48v = allow48vDirty;
    }
    if (changed)
        modified = true;
    // Only an edit of the device itself (a name that makes it a pass) brings
    // its pass partner along: a commit moves no gear its edits do not move.
    placeAgain(changed);
}

void QDevice::changeAllow48v(int state)
{
    allow48vDirty = state == Qt::Checked;
}

void QDevice::changeIoLocked(int state)
{
    const bool locked = state == Qt::Checked;
    if (ioLockedDirty == locked)
        return;
    ioLockedDirty = locked;
    QDevice *out = outputDevice();
    if (out)
        out->ioLockedDirty = locked;
    if (isInputDeviceTextEditMustBeReadOnly() && inputNameEdit) {
        if (const QDevice *in = inputDevice())
            showName(inputNameEdit, in->displayName());
    }
    if (locked) {
        // The output takes the input's own name. The input's field may show
        // an engaged front jack's label ("FRONT IN 2") instead, which is no
        // gear's name: passed on through the output's handler it would
        // replace the names of both sides at SAVE.
        if (out && !out->isOutputDeviceTextEditMustBeReadOnly())
            out->nameDirty = nameDirty;
        if (outputNameEdit && inputNameEdit) {
            const QSignalBlocker quiet(outputNameEdit);
            showName(outputNameEdit, inputNameEdit->text());
        }
    } else if (isOutputDeviceTextEditMustBeReadOnly() && outputNameEdit && out) {
        showName(outputNameEdit, out->displayName());
    }
}

void QDevice::changeName(const QString &text)
{
    if (nameDirty == text || isInputDeviceTextEditMustBeReadOnly())
        return;
    nameDirty = text;
    if (ioLockedDirty) {
        if (QDevice *out = outputDevice())
            out->nameDirty = text;
        if (outputNameEdit)
            showName(outputNameEdit, text);
    }
}

void QDevice::changeOutputName(const QString &text)
{
    QDevice *out = outputDevice();
    if (!out || out->nameDirty == text || out->isOutputDeviceTextEditMustBeReadOnly())
        return;
    out->nameDirty = text;
    if (ioLockedDirty) {
        nameDirty = text;
        if (inputNameEdit)
            showName(inputNameEdit, text);
    }
}
