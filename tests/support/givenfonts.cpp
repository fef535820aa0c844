#include "givenfonts.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QPair>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace {
// Events the application's fit handles; a font set while one of them is
// between the two watchers is the fit's.
bool fitMayHandle(QEvent::Type type)
{
    switch (type) {
    case QEvent::FontChange:
    case QEvent::Show:
    case QEvent::Resize:
    case QEvent::StyleChange:
    case QEvent::LayoutRequest:
        return true;
    default:
        return false;
    }
}

int gInsideFit = 0;
QHash<const QWidget *, QPair<QPointer<const QWidget>, QFont>> gGiven;

bool seen(const QWidget *widget)
{
    const auto found = gGiven.constFind(widget);
    return found != gGiven.constEnd() && found->first;
}

// The outer watcher, installed after the fit: application filters run the
// last installed first, so it sees each event before the fit.
class Before : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched->isWidgetType()) {
            auto *widget = static_cast<const QWidget *>(watched);
            // Outside the fit, the form or the owner sets the font; an
            // owner that fits its text itself (it marks the widget) sets
            // the given font first and its fits after.
            const bool owned = watched->property("fittedByOwner").toBool() && seen(widget);
            if (gInsideFit == 0 && !owned
                && (event->type() == QEvent::FontChange
                    || (event->type() == QEvent::Polish && !seen(widget))))
                gGiven.insert(widget, {widget, widget->font()});
        }
        if (fitMayHandle(event->type()))
            ++gInsideFit;
        return false;
    }
};

// The inner watcher, installed before the fit: it runs after it.
class After : public QObject
{
protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (fitMayHandle(event->type()) && gInsideFit > 0)
            --gInsideFit;
        return false;
    }
};
} // namespace

namespace {
// One watcher of each kind, for the application's life.
template <typename Watcher> void watchOnce()
{
    static Watcher *watcher = nullptr;
    if (watcher)
        return;
    watcher = new Watcher;
    watcher->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(watcher);
}
} // namespace

void GivenFonts::watchBeforeFit()
{
    watchOnce<After>();
}

void GivenFonts::watchAfterFit()
{
    watchOnce<Before>();
}

QFont GivenFonts::of(const QWidget *widget)
{
    return seen(widget) ? gGiven.value(widget).second : widget->font();
}

void GivenFonts::forget(const QWidget *widget)
{
    gGiven.remove(widget);
}
