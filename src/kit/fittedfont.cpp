#include "kit/fittedfont.h"

#include "kit/elidedlabel.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QVariant>

namespace {
// Where fitText() keeps the font a widget was given and the one it set.
const char *const kDesignFont = "fittedFontDesign";
const char *const kShownFont = "fittedFontShown";

// The smallest size a text is drawn in, in points (pixels).
constexpr qreal kSmallestSize = 4;
constexpr qreal kStep = 0.5;
// The space, in pixels, a shrunk text leaves on each side.
constexpr int kFitGap = 2;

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

// The text the widget shows, and whether it breaks between words.
bool shownText(const QWidget *widget, QString &text, bool &wraps)
{
    wraps = false;
    if (auto *label = qobject_cast<const QLabel *>(widget)) {
        if (qobject_cast<const ElidedLabel *>(widget) || label->textFormat() == Qt::RichText
            || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
            return false;
        text = label->text();
        wraps = label->wordWrap();
        return true;
    }
    if (auto *button = qobject_cast<const QAbstractButton *>(widget)) {
        text = button->text().replace(QStringLiteral("&&"), QStringLiteral("&"));
        return true;
    }
    return false;
}
} // namespace

int textWidthNeeded(const QFont &font, const QString &text)
{
    return widestLine(QFontMetrics(font), text);
}

QFont fontFittingWidth(const QFont &font, const QString &text, int width)
{
    QFont fitted = font;
    if (width <= 0 || text.isEmpty())
        return fitted;
    for (qreal size = sizeOf(font);
         size > kSmallestSize && widestLine(QFontMetrics(fitted), text) > width;) {
        size -= kStep;
        setSize(fitted, size);
    }
    return fitted;
}

int textRoom(const QWidget *widget)
{
    if (auto *label = qobject_cast<const QLabel *>(widget))
        return label->contentsRect().width() - 2 * label->margin() - qMax(0, label->indent());
    auto *button = qobject_cast<const QAbstractButton *>(widget);
    if (!button)
        return widget->contentsRect().width();
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox *>(button))
        element = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton *>(button))
        element = QStyle::SE_RadioButtonContents;
    else if (!qobject_cast<const QPushButton *>(button))
        return button->contentsRect().width();
    int room = button->style()->subElementRect(element, &option, button).width();
    if (element == QStyle::SE_PushButtonContents && !button->icon().isNull())
        room -= button->iconSize().width() + 4;
    return room;
}

void fitText(QWidget *widget)
{
    QString text;
    bool wraps = false;
    if (!shownText(widget, text, wraps) || text.trimmed().isEmpty())
        return;
    // A font set since the last fit is the widget's font from now on.
    QFont design = widget->font();
    const QVariant shown = widget->property(kShownFont);
    if (shown.isValid() && shown.value<QFont>() == design)
        design = widget->property(kDesignFont).value<QFont>();
    if (wraps)
        text = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)
                   .join(QLatin1Char('\n'));
    // A text drawn smaller keeps a little space from its place's edges: a
    // neighbour's text may start right there.
    int room = textRoom(widget);
    if (textWidthNeeded(design, text) > room)
        room -= 2 * kFitGap;
    const QFont fitted = fontFittingWidth(design, text, room);
    widget->setProperty(kDesignFont, design);
    widget->setProperty(kShownFont, fitted);
    if (!(fitted == widget->font()))
        widget->setFont(fitted);
}

namespace {
class TextFitter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Resize:
        case QEvent::Paint:
            if (watched->isWidgetType()
                && (qobject_cast<QLabel *>(watched) || qobject_cast<QAbstractButton *>(watched)))
                fitText(static_cast<QWidget *>(watched));
            break;
        default:
            break;
        }
        return false;
    }
};
} // namespace

void fitTextsWhereShown()
{
    static TextFitter *fitter = nullptr;
    if (fitter || !QCoreApplication::instance())
        return;
    fitter = new TextFitter(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(fitter);
}

void fitTexts(QWidget *root)
{
    fitText(root);
    for (QWidget *child : root->findChildren<QWidget *>())
        fitText(child);
}
