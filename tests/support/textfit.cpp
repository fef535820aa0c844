#include "textfit.h"

#include "kit/elidedlabel.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>

namespace {

// The room a line needs in `metrics`: its advance, as the windows lay their
// texts out (the antialiased edge of a last letter may reach a pixel past it).
int widthNeeded(const QFontMetrics &metrics, const QString &line)
{
    return metrics.horizontalAdvance(line);
}

int widestLine(const QFontMetrics &metrics, const QString &text)
{
    int widest = 0;
    for (const QString &line : text.split('\n'))
        widest = qMax(widest, widthNeeded(metrics, line));
    return widest;
}

struct ShownText
{
    QWidget *widget;
    QString text;
    QRect ink; // in its window's coordinates, clipped as it is drawn
};

// The widget's rect in its window, cut by every ancestor in between.
QRect clippedInWindow(QWidget *widget, QRect rect)
{
    for (QWidget *w = widget; w && !w->isWindow(); w = w->parentWidget()) {
        rect = rect.translated(w->pos()) & w->parentWidget()->rect();
    }
    return rect;
}

QRect buttonRoom(QAbstractButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<QCheckBox *>(button))
        element = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<QRadioButton *>(button))
        element = QStyle::SE_RadioButtonContents;
    else if (!qobject_cast<QPushButton *>(button))
        return button->contentsRect();
    QRect room = button->style()->subElementRect(element, &option, button);
    if (element == QStyle::SE_PushButtonContents && !button->icon().isNull())
        room.setLeft(room.left() + button->iconSize().width() + 4);
    return room;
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

void TextFit::check(QWidget *root)
{
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    QList<ShownText> shown;
    const auto tooNarrow = [this](QWidget *w, const QString &text, int needed, int room) {
        cut << QStringLiteral("%1: \"%2\" needs %3 px, has %4")
                   .arg(widgetPath(w), text)
                   .arg(needed)
                   .arg(room);
    };
    for (QWidget *w : qAsConst(widgets)) {
        if (w != root && !w->isVisibleTo(root))
            continue;
        const QFontMetrics metrics = w->fontMetrics();
        if (auto *list = qobject_cast<QListWidget *>(w)) {
            // Popup lists are measured whether they are open or not.
            list->doItemsLayout();
            const int margin =
                list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
            for (int i = 0; i < list->count(); ++i) {
                QListWidgetItem *item = list->item(i);
                if (item->isHidden() || list->itemWidget(item) || item->text().isEmpty())
                    continue;
                ++seen;
                const QFontMetrics itemMetrics(item->font().resolve(list->font()));
                const int room = list->visualItemRect(item).width() - 2 * margin;
                const int needed = widestLine(itemMetrics, item->text());
                if (room > 0 && needed > room)
                    tooNarrow(w, item->text(), needed, room);
            }
            continue;
        }
        QString text;
        QRect room;
        Qt::Alignment alignment = Qt::AlignCenter;
        bool elides = false;
        bool wraps = false;
        if (auto *label = qobject_cast<QLabel *>(w)) {
            auto *elided = qobject_cast<ElidedLabel *>(w);
            text = elided ? elided->fullText() : label->text();
            elides = elided != nullptr;
            // Rich text (links, in the about box) lays itself out.
            if (label->textFormat() == Qt::RichText
                || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
                continue;
            wraps = label->wordWrap();
            const int margin = label->margin();
            room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
            if (label->indent() > 0)
                room.setLeft(room.left() + label->indent());
            alignment = label->alignment();
            if (elided && elided->centerEnabled())
                alignment = Qt::AlignCenter;
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            text = button->text().replace(QStringLiteral("&&"), QStringLiteral("&"));
            room = buttonRoom(button);
            if (!qobject_cast<QPushButton *>(w))
                alignment = Qt::AlignLeft | Qt::AlignVCenter;
        } else {
            continue;
        }
        if (text.trimmed().isEmpty())
            continue;
        ++seen;
        int needed = 0;
        if (wraps) {
            // A wrapping label breaks between words, never inside one.
            for (const QString &word :
                 text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                needed = qMax(needed, widthNeeded(metrics, word));
            if (needed > room.width())
                tooNarrow(w, text, needed, room.width());
            const QRect block = metrics.boundingRect(room, int(alignment) | Qt::TextWordWrap, text);
            shown.append({w, text, clippedInWindow(w, block & w->rect())});
            continue;
        }
        needed = widestLine(metrics, text);
        if (needed > room.width() && !elides)
            tooNarrow(w, text, needed, room.width());
        const int lines = text.count('\n') + 1;
        const QSize ink(qMin(needed, room.width()), qMin(lines * metrics.height(), room.height()));
        const QRect inkRect = QStyle::alignedRect(w->layoutDirection(), alignment, ink, room);
        shown.append({w, text, clippedInWindow(w, inkRect & w->rect())});
    }
    for (int i = 0; i < shown.size(); ++i) {
        for (int j = i + 1; j < shown.size(); ++j) {
            const ShownText &a = shown.at(i);
            const ShownText &b = shown.at(j);
            if (a.widget->window() != b.widget->window() || a.widget->isAncestorOf(b.widget)
                || b.widget->isAncestorOf(a.widget) || !a.ink.intersects(b.ink))
                continue;
            const auto where = [](const QRect &r) {
                return QStringLiteral("(%1,%2 %3x%4)")
                    .arg(r.x())
                    .arg(r.y())
                    .arg(r.width())
                    .arg(r.height());
            };
            overlapping << QStringLiteral("%1 \"%2\" %3 over %4 \"%5\" %6")
                               .arg(widgetPath(a.widget), a.text, where(a.ink),
                                    widgetPath(b.widget), b.text, where(b.ink));
        }
    }
}

QString TextFit::report() const
{
    QStringList lines;
    if (!cut.isEmpty())
        lines << QStringLiteral("cut:") << cut;
    if (!overlapping.isEmpty())
        lines << QStringLiteral("overlapping:") << overlapping;
    return lines.join('\n');
}
