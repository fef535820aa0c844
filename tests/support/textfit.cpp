#include "textfit.h"

#include "givenfonts.h"

#include "kit/elidedlabel.h"
#include "kit/fittedfont.h"
#include "kit/mylistwidget.h"
#include "kit/namebutton.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTextDocument>

namespace {

// A channel that differs by more than this between a widget's drawings
// with and without its text is the text's. A glyph drawn alone counts
// where it is more than half drawn.
constexpr int kDrawn = 12;
constexpr int kHalfDrawn = 127;
// How near a text comes to an edge its widget draws is judged between the
// pixels each draws clearly: more than this apart from what is under them
// (antialiased fringes blend into the gap).
constexpr int kClearlyDrawn = 127;
// Where a text drawn alone starts.
constexpr int kAloneLeft = 20;
// The nearest a text drawn otherwise than given may come to an edge its
// widget draws, and to a neighbour's text.
constexpr int kBorderGap = 2;
constexpr int kNeighbourGap = 4;
// Capitals with a flat top and foot: their ink is the height of capitals.
const QString kFlatCapitals = QStringLiteral("BDEFHIKLMNPRTUVWXZ");

bool differs(QRgb a, QRgb b, int by)
{
    return qAbs(qRed(a) - qRed(b)) > by || qAbs(qGreen(a) - qGreen(b)) > by
           || qAbs(qBlue(a) - qBlue(b)) > by || qAbs(qAlpha(a) - qAlpha(b)) > by;
}

QImage blank(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// A blank image at the screen's font resolution, where a font's points are
// as many pixels as in a window.
QImage blankForText(const QSize &size)
{
    QImage image = blank(size);
    const int dotsPerMeter =
        qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY() / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

// What the widget draws itself: no children, no parent's background.
QImage drawing(QWidget *widget)
{
    QImage image = blank(widget->size());
    widget->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// The box of the pixels in which two drawings differ.
QRect differingBox(const QImage &image, const QImage &other)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(other.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (differs(a[x], b[x], kDrawn))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// The box of the pixels more than half drawn.
QRect inkBox(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) > kHalfDrawn)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// `text` drawn alone in `font`, white, laid out as a widget would: with its
// shortcut marks as Qt draws them, broken between words within `wrap`
// pixels where that is given.
QImage textAlone(const QFont &font, const QString &text, bool mnemonic, int wrap = 0)
{
    const QFontMetrics metrics(font);
    const int width = wrap > 0 ? wrap : 4 * metrics.horizontalAdvance(text) + 40;
    const int lines = text.count(QLatin1Char('\n')) + 1;
    QImage image =
        blankForText(QSize(width + 40, (wrap > 0 ? 40 : lines + 2) * metrics.height() + 40));
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::white);
    const int flags = Qt::AlignLeft | Qt::AlignTop | (mnemonic ? Qt::TextShowMnemonic : 0)
                      | (wrap > 0 ? Qt::TextWordWrap : 0);
    painter.drawText(QRect(kAloneLeft, 20, width, image.height() - 40), flags, text);
    painter.end();
    return image;
}

QRect inkAlone(const QFont &font, const QString &text, bool mnemonic, int wrap = 0)
{
    return inkBox(textAlone(font, text, mnemonic, wrap));
}

// The children a widget shows over itself.
QList<QRect> childrenOver(const QWidget *widget)
{
    QList<QRect> over;
    for (QObject *object : widget->children()) {
        auto *child = qobject_cast<QWidget *>(object);
        if (child && !child->isWindow() && !child->isHidden() && !child->size().isEmpty())
            over.append(child->geometry());
    }
    return over;
}

// The height of the capitals `font` draws of those with a flat top and
// foot in `text`, or 0 where it has none.
int capitalsOf(const QFont &font, const QString &text)
{
    QString flat;
    for (const QChar c : text) {
        if (kFlatCapitals.contains(c) && !flat.contains(c))
            flat.append(c);
    }
    if (flat.isEmpty())
        return 0;
    const QFontMetrics metrics(font);
    QImage image =
        blankForText(QSize(4 * metrics.horizontalAdvance(flat) + 40, 3 * metrics.height()));
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(10, 2 * metrics.height(), flat);
    painter.end();
    return inkBox(image).height();
}

// The text as the widget has it, whether an "&" marks a shortcut in it,
// and whether it breaks between words; false where the widget shows none.
bool textOf(QWidget *widget, QString &text, bool &mnemonic, bool &wraps)
{
    mnemonic = false;
    wraps = false;
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        // Rich text (links, in the about box) lays itself out.
        if (label->textFormat() == Qt::RichText
            || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
            return false;
        auto *elided = qobject_cast<ElidedLabel *>(widget);
        text = elided ? elided->fullText() : label->text();
        mnemonic = label->buddy() != nullptr;
        wraps = label->wordWrap();
    } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        text = button->text();
        mnemonic = true;
    } else {
        return false;
    }
    return !text.trimmed().isEmpty();
}

void setTextOf(QWidget *widget, const QString &text)
{
    if (auto *elided = qobject_cast<ElidedLabel *>(widget))
        elided->setText(text);
    else if (auto *label = qobject_cast<QLabel *>(widget))
        label->setText(text);
    else
        static_cast<QAbstractButton *>(widget)->setText(text);
}

QRect inWindow(QWidget *widget, const QRect &rect)
{
    QRect clipped = rect;
    for (QWidget *w = widget; w && !w->isWindow(); w = w->parentWidget())
        clipped = clipped.translated(w->pos()) & w->parentWidget()->rect();
    return clipped;
}

// Whether an ancestor cuts what the widget draws at `ink` (its own
// coordinates): a parent narrower than the text. A scroll area's view cuts
// its rows as it scrolls them, on purpose.
bool cutByAncestor(const QWidget *widget, const QRect &ink)
{
    QRect rect = ink;
    for (const QWidget *w = widget; w && !w->isWindow(); w = w->parentWidget()) {
        const QWidget *parent = w->parentWidget();
        rect.translate(w->pos());
        if (parent->objectName() == QLatin1String("qt_scrollarea_viewport"))
            return false;
        if (!parent->rect().contains(rect))
            return true;
    }
    return false;
}

QString where(const QRect &r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Whether two fonts draw a text alike: the same face, size, width, weight
// and spacing (whatever else they ask for).
bool sameLook(const QFont &a, const QFont &b)
{
    const QFontInfo x(a);
    const QFontInfo y(b);
    return x.family() == y.family() && x.pixelSize() == y.pixelSize() && x.weight() == y.weight()
           && (a.stretch() > 0 ? a.stretch() : 100) == (b.stretch() > 0 ? b.stretch() : 100)
           && a.letterSpacing() == b.letterSpacing()
           && a.letterSpacingType() == b.letterSpacingType();
}

QString describe(const QFont &font)
{
    return QStringLiteral("%1 %2 px at %3 %")
        .arg(QFontInfo(font).family())
        .arg(QFontInfo(font).pixelSize())
        .arg(font.stretch() > 0 ? font.stretch() : 100);
}

} // namespace

QString widgetPath(const QWidget *widget)
{
    QStringList path;
    for (const QWidget *w = widget; w; w = w->parentWidget())
        path.prepend(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                               : w->objectName());
    return path.join('/');
}

TextFit::TextFit(const QString &screen, Capitals *din, bool dinFace)
    : screen(screen), din(din), dinFace(dinFace)
{}

void TextFit::check(QWidget *root)
{
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    QList<Drawn> drawn;
    for (QWidget *w : qAsConst(widgets)) {
        // A drop-down's list is looked at whether it is open or not.
        if (qobject_cast<QListWidget *>(w)) {
            if (!w->size().isEmpty() && (w->isVisibleTo(root) || w->window() != root->window()))
                checkRows(w);
            continue;
        }
        if (w == root || w->isVisibleTo(root))
            checkText(w, drawn);
    }
    checkNeighbours(drawn);
}

void TextFit::checkCapitals(const QString &place, const QString &text, int capitals)
{
    if (capitals <= 0 || !din)
        return;
    const QString key = screen + QLatin1Char('|') + place + QLatin1Char('|') + text;
    if (dinFace) {
        din->insert(key, capitals);
        return;
    }
    if (!din->contains(key))
        return;
    const int dinCapitals = din->value(key);
    const int floor = qMax(dinCapitals - 2, qMin(5, dinCapitals));
    if (capitals < floor)
        faults << QStringLiteral("tiny: %1 \"%2\": capitals %3 px, the DIN face's %4")
                      .arg(place, text)
                      .arg(capitals)
                      .arg(dinCapitals);
}

void TextFit::checkElision(const QString &place, const QString &text, const QFont &given, int room)
{
    if (dinFace || !din)
        return;
    const QString key = screen + QLatin1Char('|') + place + QLatin1Char('|') + text;
    if (!din->contains(key))
        return;
    const int dinCapitals = din->value(key);
    const int floor = qMax(dinCapitals - 2, qMin(5, dinCapitals));
    // The narrowest cut a fit takes (three quarters of the face's own
    // width: an owner may have given the name a narrower cut already), at
    // each size whose capitals keep the floor.
    QFont candidate = given;
    candidate.setStretch(75);
    for (int size = QFontInfo(given).pixelSize(); size >= 4; --size) {
        candidate.setPixelSize(size);
        if (capitalsOf(candidate, text) < floor)
            return;
        if (QFontMetrics(candidate).horizontalAdvance(text) <= room - 2 * kBorderGap) {
            faults << QStringLiteral("elided: %1 \"%2\": whole in %3")
                          .arg(place, text, describe(candidate));
            return;
        }
    }
}

void TextFit::checkText(QWidget *widget, QList<Drawn> &drawn)
{
    QString text;
    bool mnemonic = false;
    bool wraps = false;
    if (!textOf(widget, text, mnemonic, wraps) || widget->width() <= 0 || widget->height() <= 0)
        return;
    ++seen;
    const QString place = widgetPath(widget);
    const auto fault = [&](const char *kind, const QString &what) {
        faults << QStringLiteral("%1: %2 \"%3\": %4").arg(QLatin1String(kind), place, text, what);
    };
    const QFont font = widget->font();
    const QFont given = GivenFonts::of(widget);
    const bool otherwise = !sameLook(font, given);

    // The widget's drawing with and without its text: the ink is where
    // they differ.
    const QImage full = drawing(widget);
    setTextOf(widget, QString());
    const QImage backdrop = drawing(widget);
    setTextOf(widget, text);
    const QRect ink = differingBox(full, backdrop);
    if (ink.isEmpty()) {
        fault("hidden", QStringLiteral("nothing drawn"));
        return;
    }
    drawn.append({widget, text, inWindow(widget, ink), otherwise || !dinFace});
    if (cutByAncestor(widget, ink))
        fault("cut",
              QStringLiteral("drawn %1, cut by the edge of a widget it lies in").arg(where(ink)));

    const auto *elidedLabel = qobject_cast<ElidedLabel *>(widget);
    const auto *nameButton = qobject_cast<NameButton *>(widget);
    const bool elides = elidedLabel || nameButton;
    if (elides) {
        // A name elided where the DIN face showed it whole in as wide a
        // place: it had the room for a narrower cut, or for smaller
        // capitals within the floor.
        const bool elided = nameButton
                                ? nameButton->shownText() != text
                                : QFontMetrics(font).horizontalAdvance(text) > widget->width();
        if (elided)
            checkElision(place, text, given,
                         nameButton ? widget->contentsRect().width() : widget->width());
    } else {
        const int wrapWidth = wraps ? widget->contentsRect().width() : 0;
        const QRect alone = inkAlone(font, text, mnemonic, wrapWidth);
        // Glyphs placed on fractions of a pixel draw a pixel or two
        // narrower or wider than alone; a cut loses at least a stroke.
        if (ink.width() < alone.width() - 3 || ink.height() < alone.height() - 2)
            fault("cut", QStringLiteral("drawn %1, needs %2x%3")
                             .arg(where(ink))
                             .arg(alone.width())
                             .arg(alone.height()));
    }
    if (!wraps)
        checkCapitals(place, text, capitalsOf(font, text));

    // Children drawn over the text.
    for (const QRect &child : childrenOver(widget)) {
        if (child.intersects(ink))
            fault("hidden", QStringLiteral("under a child %1").arg(where(child)));
    }

    // Edges the widget draws: where its drawing without text differs from
    // what it draws under the middle of the text.
    const QRgb fill = backdrop.pixel(ink.center());
    // Two blank pixels between a text and an edge, across or along; a
    // corner two pixels off both ways is clear.
    const auto clearEdge = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < backdrop.width() && y < backdrop.height()
               && differs(backdrop.pixel(x, y), fill, kClearlyDrawn);
    };
    const auto nearEdge = [&](int x, int y, int gap) {
        for (int dy = -gap; dy <= gap; ++dy) {
            for (int dx = -gap; dx <= gap; ++dx) {
                if (dx * dx + dy * dy < 2 * gap * gap && clearEdge(x + dx, y + dy))
                    return true;
            }
        }
        return false;
    };
    if (otherwise || !dinFace) {
        bool near = false;
        for (int y = ink.top(); y <= ink.bottom() && !near; ++y) {
            for (int x = ink.left(); x <= ink.right() && !near; ++x)
                near = differs(full.pixel(x, y), backdrop.pixel(x, y), kClearlyDrawn)
                       && nearEdge(x, y, kBorderGap);
        }
        if (near)
            fault("border", QStringLiteral("drawn %1 within %2 px of an edge of %3")
                                .arg(where(ink))
                                .arg(kBorderGap)
                                .arg(where(widget->rect())));
    }

    if (!otherwise || elides)
        return;
    // Would the font it was given, or the next size up or the next wider
    // cut of the font it is drawn in, be whole there too: drawn in the same
    // place (centred on the text's middle, or from its start), inside the
    // widget and 2 px clear of its edges and children?
    // What may not be drawn on: the children, and the siblings stacked
    // over the widget (a caption's close button).
    QList<QRect> over = childrenOver(widget);
    if (QWidget *parent = widget->parentWidget()) {
        const QObjectList siblings = parent->children();
        for (int i = siblings.indexOf(widget) + 1; i < siblings.size(); ++i) {
            auto *sibling = qobject_cast<QWidget *>(siblings.at(i));
            if (sibling && !sibling->isWindow() && !sibling->isHidden()
                && sibling->geometry().intersects(widget->geometry())
                && !sibling->geometry().contains(widget->geometry()))
                over.append(sibling->geometry().translated(-widget->pos()));
        }
    }
    Qt::Alignment alignment = Qt::AlignHCenter;
    if (auto *label = qobject_cast<QLabel *>(widget))
        alignment = label->alignment() & Qt::AlignHorizontal_Mask;
    else if (qAbs(ink.center().x() - widget->rect().center().x()) > 3)
        alignment = Qt::AlignLeft;
    // The program measures a text by its advance and its metrics, the test
    // by what is drawn: a font judged to fit must fit 1 px clearer than the
    // 2 px the program keeps.
    const int gap = kBorderGap + 1;
    const auto fitsThere = [&](const QFont &candidate) {
        const QImage alone = textAlone(candidate, text, mnemonic);
        const QRect box = inkBox(alone);
        QPoint shift(0, ink.center().y() - box.center().y());
        if (alignment & Qt::AlignLeft)
            shift.setX(ink.left() - box.left());
        else if (alignment & Qt::AlignRight)
            shift.setX(ink.right() - box.right());
        else
            shift.setX(ink.center().x() - box.center().x());
        const QRect inside = widget->rect().adjusted(gap, gap, -gap, -gap);
        const auto clear = [&](const QPoint &at) {
            if (!inside.contains(at) || nearEdge(at.x(), at.y(), gap))
                return false;
            for (const QRect &child : over) {
                if (child.adjusted(-gap, -gap, gap, gap).contains(at))
                    return false;
            }
            return true;
        };
        // Qt lays a text out by its advance: its ends, at the text's middle
        // height, are the text's too.
        const int advance =
            QFontMetrics(candidate).size(mnemonic ? Qt::TextShowMnemonic : 0, text).width();
        const int middle = box.center().y() + shift.y();
        if (!clear(QPoint(kAloneLeft + shift.x(), middle))
            || !clear(QPoint(kAloneLeft + advance - 1 + shift.x(), middle)))
            return false;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                if (qAlpha(alone.pixel(x, y)) > kHalfDrawn && !clear(QPoint(x, y) + shift))
                    return false;
            }
        }
        return true;
    };
    if (fitsThere(given)) {
        fault("refit", QStringLiteral("drawn in %1 though its own font %2 fits")
                           .arg(describe(font), describe(given)));
        return;
    }
    QFont larger = font;
    if (font.pointSizeF() > 0)
        larger.setPointSizeF(font.pointSizeF() + 1);
    else
        larger.setPixelSize(font.pixelSize() + 1);
    QFont wider = font;
    const int stretch = font.stretch() > 0 ? font.stretch() : 100;
    const int givenStretch = given.stretch() > 0 ? given.stretch() : 100;
    wider.setStretch(qMin(givenStretch, stretch + givenStretch * 6 / 100));
    const bool largerFits =
        QFontInfo(larger).pixelSize() <= QFontInfo(given).pixelSize() && fitsThere(larger);
    const bool widerFits = stretch < givenStretch && fitsThere(wider);
    if (largerFits || widerFits)
        fault("refit", QStringLiteral("drawn in %1, but %2 fits")
                           .arg(describe(font), describe(largerFits ? larger : wider)));
}

void TextFit::checkRows(QWidget *widget)
{
    auto *list = static_cast<QListWidget *>(widget);
    list->doItemsLayout();
    // The routings list shows names: a name too long for its row elides.
    const bool names = qobject_cast<MyListWidget *>(list) != nullptr;
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    const int viewRight = list->viewport()->width() - 1;
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem *item = list->item(i);
        if (item->isHidden() || list->itemWidget(item) || item->text().trimmed().isEmpty())
            continue;
        ++seen;
        const QFont font = item->font().resolve(list->font());
        // The text's room as the style lays the row out: after its mark,
        // within the view.
        QStyleOptionViewItem option;
        option.initFrom(list->viewport());
        option.rect = list->visualItemRect(item);
        // A name elides within the view; a row wider than the view is cut
        // by it (and scrolls sideways).
        const bool pastView = option.rect.right() > viewRight;
        option.rect.setRight(qMin(option.rect.right(), viewRight));
        option.features = QStyleOptionViewItem::HasDisplay;
        option.text = item->text();
        option.font = font;
        if (!item->icon().isNull()) {
            option.features |= QStyleOptionViewItem::HasDecoration;
            option.icon = item->icon();
            option.decorationSize = item->icon().actualSize(list->iconSize());
        }
        const int room =
            list->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, list).width()
            - 2 * margin;
        const int needed = QFontMetrics(font).horizontalAdvance(item->text());
        const QString place = widgetPath(list) + QStringLiteral("[%1]").arg(i);
        if (room > 0 && needed > room) {
            if (names && !pastView)
                checkElision(place, item->text(), GivenFonts::of(list), room);
            else
                faults << QStringLiteral("rows: %1 \"%2\" needs %3 px, has %4")
                              .arg(place, item->text())
                              .arg(needed)
                              .arg(room);
        }
        checkCapitals(place, item->text(), capitalsOf(font, item->text()));
    }
}

void TextFit::checkNeighbours(const QList<Drawn> &drawn)
{
    for (int i = 0; i < drawn.size(); ++i) {
        for (int j = i + 1; j < drawn.size(); ++j) {
            const Drawn &a = drawn.at(i);
            const Drawn &b = drawn.at(j);
            if (a.widget->window() != b.widget->window() || a.widget->isAncestorOf(b.widget)
                || b.widget->isAncestorOf(a.widget))
                continue;
            const bool apart = a.otherwise || b.otherwise;
            const QRect reach =
                apart ? a.ink.adjusted(-kNeighbourGap + 1, 0, kNeighbourGap - 1, 0) : a.ink;
            if (!reach.intersects(b.ink))
                continue;
            faults << QStringLiteral("%1: %2 \"%3\" %4 and %5 \"%6\" %7")
                          .arg(a.ink.intersects(b.ink) ? QStringLiteral("overlapping")
                                                       : QStringLiteral("close"),
                               widgetPath(a.widget), a.text, where(a.ink), widgetPath(b.widget),
                               b.text, where(b.ink));
        }
    }
}
