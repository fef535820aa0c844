#include "kit/fittedfont.h"

#include "kit/applicationfonts.h"
#include "kit/elidedlabel.h"
#include "kit/namebutton.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineF>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QVariant>

#include <iterator>
#include <utility>

namespace {
// Where fitText() keeps the font a widget was given, the one it set, and
// what it fitted (text and room), so that an unchanged text is not measured
// again.
const char *const kDesignFont = "fittedFontDesign";
const char *const kShownFont = "fittedFontShown";
const char *const kFitted = "fittedTextAndRoom";
// Set on a widget whose owner fits its text (setOwnerFittedFont).
const char *const kOwnerFits = "fittedByOwner";

// The smallest size a text is drawn in, in points (pixels).
constexpr qreal kSmallestSize = 4;
// The DIN face steps down as the screens were drawn.
constexpr qreal kDinStep = 0.5;
// The space, in pixels, a text drawn otherwise leaves on each side: a
// neighbour's text or a button's border may start right there.
constexpr int kFitGap = 2;
// The narrower cuts tried before a smaller size, in percent of the font's
// own width.
constexpr int kStretches[] = {100, 94, 88, 82, 76};

// Inside fitText()'s own setFont: the font change that follows is its own.
bool gSettingFont = false;

// The text as Qt draws it with mnemonics: "&" before a letter is not drawn,
// "&&" is one "&".
QString drawnText(const QString &text, bool mnemonic)
{
    if (!mnemonic || !text.contains(QLatin1Char('&')))
        return text;
    QString drawn;
    drawn.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && ++i == text.size())
            break;
        drawn.append(text.at(i));
    }
    return drawn;
}

int widestLine(const QFontMetrics &metrics, const QString &text)
{
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return widest;
}

qreal sizeOf(const QFont &font)
{
    return font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize();
}

void setSize(QFont &font, qreal size)
{
    if (font.pointSizeF() > 0)
        font.setPointSizeF(size);
    else
        font.setPixelSize(qRound(size));
}

bool drawnInDinFace(const QFont &font)
{
    const QString din = dinFontFamily();
    return !din.isEmpty() && QFontInfo(font).family() == din;
}

// The DIN face's way: the largest smaller size in which the text fits.
template <typename Fits> QFont smallerSize(const QFont &font, const Fits &fits)
{
    QFont fitted = font;
    for (qreal size = sizeOf(font); size > kSmallestSize && !fits(fitted);) {
        size -= kDinStep;
        setSize(fitted, size);
    }
    return fitted;
}

// Every other family's: at each size, from the font's own down, the widest
// of the narrower cuts in which the text fits.
template <typename Fits> QFont narrowerThenSmaller(const QFont &font, const Fits &fits)
{
    const int stretch = font.stretch() > 0 ? font.stretch() : 100;
    const qreal design = sizeOf(font);
    QFont fitted = font;
    for (int step = 0; design - step >= kSmallestSize; ++step) {
        QFont sized = font;
        if (step > 0)
            setSize(sized, design - step);
        for (int percent : kStretches) {
            fitted = sized;
            if (percent != 100)
                fitted.setStretch(stretch * percent / 100);
            if (fits(fitted))
                return fitted;
        }
    }
    return fitted;
}

// The widest of the narrower cuts of `font` in which the text fits, or the
// narrowest.
template <typename Fits> QFont narrower(const QFont &font, const Fits &fits)
{
    const int stretch = font.stretch() > 0 ? font.stretch() : 100;
    QFont fitted = font;
    for (int percent : kStretches) {
        fitted = font;
        if (percent != 100)
            fitted.setStretch(stretch * percent / 100);
        if (fits(fitted))
            break;
    }
    return fitted;
}

// `text` drawn white in `font`, centred in an image of `size` at the font
// resolution `dpi` (a font's points are as many pixels as where it is
// shown), by default the screen's.
QImage drawnCentred(const QFont &font, const QString &text, const QSize &size, qreal dpi = 0)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (dpi <= 0 && screen)
        dpi = screen->logicalDotsPerInchY();
    if (dpi > 0) {
        const int dotsPerMeter = qRound(dpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
    }
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    return image;
}

// The first and last rows of `image` with a pixel more than half drawn;
// the first is past the last where there is none.
std::pair<int, int> inkRows(const QImage &image)
{
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) > 127) {
                top = qMin(top, y);
                bottom = y;
                break;
            }
        }
    }
    return {top, bottom};
}

// The height of the capitals `font` draws, as drawn (an "H"), by its key.
int capitalsHeight(const QFont &font)
{
    static QHash<QString, int> known;
    const QString key = font.key();
    const auto found = known.constFind(key);
    if (found != known.constEnd())
        return *found;
    const QFontMetrics metrics(font);
    const QSize size(metrics.horizontalAdvance(QLatin1Char('H')) + 8, 2 * metrics.height() + 4);
    const auto [top, bottom] = inkRows(drawnCentred(font, QStringLiteral("H"), size));
    const int height = bottom < top ? 0 : bottom - top + 1;
    known.insert(key, height);
    return height;
}

// The shortest capitals a name drawn in `font` may have: the DIN face's at
// that size, less 2 px, and not under 5 px unless the DIN face's are.
int capitalsFloor(const QFont &font)
{
    QFont din = font;
    if (!dinFontFamily().isEmpty())
        din.setFamily(dinFontFamily());
    din.setStretch(QFont::Unstretched);
    const int dinCapitals = capitalsHeight(din);
    return qMax(dinCapitals - 2, qMin(5, dinCapitals));
}

// Whether the ink of `text` in `font`, centred in a box `height` pixels
// tall as a button centres it, keeps 2 px from the box's top and foot: an
// accent on a capital reaches higher in some faces. Measured as drawn: the
// metrics' boxes of some faces are a pixel off the glyphs.
bool inkWithinHeight(const QFont &font, const QString &text, int height)
{
    const QSize size(widestLine(QFontMetrics(font), text) + 8, height);
    const auto [top, bottom] = inkRows(drawnCentred(font, text, size));
    return bottom < top || (top >= kFitGap && bottom < height - kFitGap);
}

template <typename Fits> QFont fittingFont(const QFont &font, const Fits &fits)
{
    if (fits(font))
        return font;
    return drawnInDinFace(font) ? smallerSize(font, fits) : narrowerThenSmaller(font, fits);
}

QStringList wordsOf(const QString &text)
{
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// The text the widget shows; whether it breaks between words, and whether
// an "&" marks a shortcut.
struct ShownText
{
    QString text;
    bool wraps = false;
    bool mnemonic = false;
    Qt::Alignment alignment = Qt::AlignCenter;
};

bool shownText(const QWidget *widget, ShownText &shown)
{
    if (auto *label = qobject_cast<const QLabel *>(widget)) {
        if (qobject_cast<const ElidedLabel *>(widget) || label->textFormat() == Qt::RichText
            || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
            return false;
        shown.text = label->text();
        shown.wraps = label->wordWrap();
        shown.mnemonic = label->buddy() != nullptr;
        shown.alignment = label->alignment();
        return true;
    }
    if (auto *button = qobject_cast<const QAbstractButton *>(widget)) {
        shown.text = button->text();
        shown.mnemonic = true;
        // A style sheet may set a push button's text to the left; check
        // boxes and radio buttons draw it after their indicator.
        if (!qobject_cast<const QPushButton *>(widget)
            || button->styleSheet().contains(
                QRegularExpression(QStringLiteral("text-align\\s*:\\s*left"),
                                   QRegularExpression::CaseInsensitiveOption)))
            shown.alignment = Qt::AlignLeft;
        return true;
    }
    return false;
}

// The rect a label or button lays its text out in, before its children.
QRect contentsRoom(const QWidget *widget)
{
    if (auto *label = qobject_cast<const QLabel *>(widget)) {
        QRect room = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                    -label->margin(), -label->margin());
        if (label->indent() > 0)
            room.setLeft(room.left() + label->indent());
        return room;
    }
    auto *button = qobject_cast<const QAbstractButton *>(widget);
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox *>(widget))
        element = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton *>(widget))
        element = QStyle::SE_RadioButtonContents;
    else if (!qobject_cast<const QPushButton *>(widget))
        return widget->contentsRect();
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QRect room = button->style()->subElementRect(element, &option, button);
    if (element == QStyle::SE_PushButtonContents && !button->icon().isNull())
        room.setLeft(room.left() + button->iconSize().width() + 4);
    return room;
}

// The width the text may take: its layout rect, up to the children drawn
// over it on the side the text grows to (a centred text grows to both).
int textRoom(const QWidget *widget, Qt::Alignment alignment)
{
    const QRect room = contentsRoom(widget);
    int left = room.left();
    int right = room.right();
    const int centre = room.center().x();
    for (QObject *object : widget->children()) {
        if (!object->isWidgetType())
            continue;
        auto *child = static_cast<QWidget *>(object);
        const QRect over = child->geometry();
        if (child->isWindow() || child->isHidden() || over.bottom() < room.top()
            || over.top() > room.bottom())
            continue;
        if (over.left() > centre)
            right = qMin(right, over.left() - 1);
        else if (over.right() < centre)
            left = qMax(left, over.right() + 1);
    }
    if (alignment & Qt::AlignLeft)
        return right - room.left() + 1;
    if (alignment & Qt::AlignRight)
        return room.right() - left + 1;
    return room.width() - 2 * qMax(left - room.left(), room.right() - right);
}

bool placedByOwner(const QWidget *widget)
{
    return widget->property(kOwnerFits).toBool();
}

// Whether `layout` or one of the layouts in it manages `widget` (asked by
// index: a main window's layout counts no items).
bool inLayout(const QLayout *layout, const QWidget *widget)
{
    if (layout->indexOf(const_cast<QWidget *>(widget)) >= 0)
        return true;
    for (const QLayout *inner : layout->findChildren<QLayout *>()) {
        if (inner->indexOf(const_cast<QWidget *>(widget)) >= 0)
            return true;
    }
    return false;
}

// Whether the program sets the widget's place itself: a label or button
// no layout manages and no owner fits.
bool placedByProgram(const QWidget *widget)
{
    if (!qobject_cast<const QLabel *>(widget) && !qobject_cast<const QAbstractButton *>(widget))
        return false;
    if (placedByOwner(widget) || widget->isWindow())
        return false;
    const QLayout *layout = widget->parentWidget()->layout();
    return !layout || !inLayout(layout, widget);
}

bool sameFont(const QFont &a, const QFont &b)
{
    return a.family() == b.family() && a.pointSizeF() == b.pointSizeF()
           && a.pixelSize() == b.pixelSize() && a.stretch() == b.stretch()
           && a.weight() == b.weight() && a.italic() == b.italic();
}

void setFontQuietly(QWidget *widget, const QFont &font)
{
    gSettingFont = true;
    widget->setFont(font);
    gSettingFont = false;
}

void applyFont(QWidget *widget, const QFont &design, const QFont &fitted, const QString &key)
{
    // A sheet applied since an earlier fit draws that fit's font in part:
    // the font the widget was given before it is the one to go back to.
    const QVariant earlier = widget->property(kDesignFont);
    const QFont given = earlier.isValid() ? earlier.value<QFont>() : design;
    widget->setProperty(kDesignFont, design);
    widget->setProperty(kFitted, key);
    if (!sameFont(fitted, widget->font()))
        setFontQuietly(widget, fitted);
    if (!sameFont(fitted, widget->font())) {
        // A style sheet sets the font: it stands as the sheet has it (a fit
        // it overrides in part would be the start of the next one, narrower
        // at every turn).
        setFontQuietly(widget, given);
        widget->setProperty(kDesignFont, given);
    }
    widget->setProperty(kShownFont, widget->font());
}

class TextFitter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::FontChange:
            if (gSettingFont)
                break;
            Q_FALLTHROUGH();
        case QEvent::Show:
        case QEvent::Resize:
        case QEvent::StyleChange:
            if (watched->isWidgetType())
                fitPlaced(static_cast<QWidget *>(watched));
            break;
        case QEvent::LayoutRequest:
            // A label or button outside a layout whose text changed asks
            // its parent for one.
            if (watched->isWidgetType()) {
                for (QObject *child : watched->children()) {
                    if (child->isWidgetType() && !static_cast<QWidget *>(child)->isHidden())
                        fitPlaced(static_cast<QWidget *>(child));
                }
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    static void fitPlaced(QWidget *widget)
    {
        if (placedByProgram(widget))
            fitText(widget);
    }
};

TextFitter *gFitter = nullptr;
} // namespace

int textWidthNeeded(const QFont &font, const QString &text, bool mnemonic)
{
    return widestLine(QFontMetrics(font), drawnText(text, mnemonic));
}

QFont fontFittingWidth(const QFont &font, const QString &text, int width, bool mnemonic)
{
    const QString drawn = drawnText(text, mnemonic);
    if (width <= 0 || drawn.isEmpty())
        return font;
    return fittingFont(font, [&](const QFont &candidate) {
        return widestLine(QFontMetrics(candidate), drawn) <= width;
    });
}

QFont fontFittingPlace(const QFont &font, const QString &text, int room, bool mnemonic)
{
    // The DIN face's screens were drawn with a text fitting by its advance;
    // in another family a text keeps clear of its place's edges as one
    // drawn otherwise does.
    if (drawnInDinFace(font) && textWidthNeeded(font, text, mnemonic) <= room)
        return font;
    return fontFittingWidth(font, text, room - 2 * kFitGap, mnemonic);
}

void fitTextInRing(QLabel *label, int border)
{
    // The text drawn as the label draws it, centred: every pixel more than
    // half drawn keeps 2 px inside the ring (its middle a little more).
    const QSize size = label->size();
    const QString text = label->text();
    const QPointF centre(size.width() / 2.0, size.height() / 2.0);
    const qreal limit = qMin(size.width(), size.height()) / 2.0 - border - kFitGap - 0.25;
    const auto inside = [&](const QFont &candidate) {
        const QImage image = drawnCentred(candidate, text, size, label->logicalDpiY());
        for (int y = 0; y < image.height(); ++y) {
            const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(row[x]) > 127
                    && QLineF(centre, QPointF(x + 0.5, y + 0.5)).length() > limit)
                    return false;
            }
        }
        return true;
    };
    const QFont design = designFont(label);
    setOwnerFittedFont(label, design,
                       text.trimmed().isEmpty() ? design : fittingFont(design, inside));
}

QFont fontNarrowedToPlace(const QFont &font, const QString &text, int room)
{
    if (text.isEmpty() || room <= 0 || drawnInDinFace(font))
        return font;
    return narrower(font, [&](const QFont &candidate) {
        return widestLine(QFontMetrics(candidate), text) <= room - 2 * kFitGap;
    });
}

QFont fontForName(const QFont &font, const QString &text, int room)
{
    if (text.isEmpty() || room <= 0 || drawnInDinFace(font))
        return font;
    const auto fits = [&](const QFont &candidate) {
        return widestLine(QFontMetrics(candidate), text) <= room - 2 * kFitGap;
    };
    if (fits(font))
        return font;
    // The sizes whose capitals keep the floor, from the font's own down.
    const int floor = capitalsFloor(font);
    const int stretch = font.stretch() > 0 ? font.stretch() : 100;
    QFont smallest = font;
    for (qreal size = sizeOf(font); size >= kSmallestSize; size -= 1) {
        QFont sized = font;
        setSize(sized, size);
        if (capitalsHeight(sized) < floor)
            break;
        smallest = sized;
        const QFont cut = narrower(sized, fits);
        if (fits(cut))
            return cut;
    }
    QFont narrowest = smallest;
    narrowest.setStretch(stretch * kStretches[std::size(kStretches) - 1] / 100);
    return narrowest;
}

QFont fontFittingBlock(const QFont &font, const QString &text, int width, int height)
{
    const QString words = wordsOf(text).join(QLatin1Char('\n'));
    if (width <= 0 || words.isEmpty())
        return font;
    // The DIN face's screens were drawn with its words fitted alone.
    const bool din = drawnInDinFace(font);
    return fittingFont(font, [&](const QFont &candidate) {
        const QFontMetrics metrics(candidate);
        if (widestLine(metrics, words) > width)
            return false;
        return din || height <= 0
               || metrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text).height()
                      <= height;
    });
}

void fitText(QWidget *widget)
{
    ShownText shown;
    if (!shownText(widget, shown))
        return;
    // A font set since the last fit is the widget's font from now on.
    QFont design = widget->font();
    const QVariant last = widget->property(kShownFont);
    if (last.isValid() && last.value<QFont>() == design)
        design = widget->property(kDesignFont).value<QFont>();
    const QString text = drawnText(shown.text, shown.mnemonic);
    const QRect contents = contentsRoom(widget);
    const int room = textRoom(widget, shown.alignment);
    const QString key = QStringLiteral("%1|%2|%3|%4")
                            .arg(room)
                            .arg(contents.height())
                            .arg(design.key(), shown.text);
    if (last.isValid() && last.value<QFont>() == widget->font()
        && widget->property(kFitted).toString() == key)
        return;
    if (text.trimmed().isEmpty()) {
        applyFont(widget, design, design, key);
        return;
    }
    QFont fitted = design;
    if (shown.wraps) {
        // The DIN face's screens were drawn with its words fitted alone, by
        // their advance.
        const QString words = wordsOf(text).join(QLatin1Char('\n'));
        if (!drawnInDinFace(design) || widestLine(QFontMetrics(design), words) > room)
            fitted = fontFittingBlock(design, text, room - 2 * kFitGap, contents.height());
    } else if (qobject_cast<const NameButton *>(widget)) {
        fitted = fontForName(design, text, room);
    } else {
        fitted = fontFittingPlace(design, text, room);
        // In another family than the DIN face a text drawn taller than the
        // inside of the frame round it (an accented capital under a
        // button's border) is fitted to both.
        const bool framed = contents.top() > 0 && contents.bottom() < widget->height() - 1;
        if (framed && !drawnInDinFace(design) && !inkWithinHeight(fitted, text, contents.height()))
            fitted = narrowerThenSmaller(design, [&](const QFont &candidate) {
                return widestLine(QFontMetrics(candidate), text) <= room - 2 * kFitGap
                       && inkWithinHeight(candidate, text, contents.height());
            });
    }
    applyFont(widget, design, fitted, key);
}

QFont designFont(const QWidget *widget)
{
    const QVariant last = widget->property(kShownFont);
    if (last.isValid() && last.value<QFont>() == widget->font())
        return widget->property(kDesignFont).value<QFont>();
    return widget->font();
}

void setOwnerFittedFont(QWidget *widget, const QFont &design, const QFont &fitted)
{
    widget->setProperty(kOwnerFits, true);
    widget->setFont(fitted);
    widget->setProperty(kDesignFont, design);
    widget->setProperty(kShownFont, widget->font());
}

void fitTextsWhereShown()
{
    if (gFitter || !QCoreApplication::instance())
        return;
    gFitter = new TextFitter(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(gFitter);
}

void stopFittingTextsWhereShown()
{
    delete gFitter;
    gFitter = nullptr;
}
