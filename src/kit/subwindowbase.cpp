/*
 * Lays out an in-window sub-window frame: a backdrop sized to the main window or the parent, a
 * panel centred on it, and inside the panel a title bar over a content area sized to the hosted
 * widget. All sizes come from font-table line heights and scaledSize, read anew at each layout.
 * reScale lays the frame out for a scale change or new content, and resizeEvent for a change of
 * the frame's size. Each first runs the host's matching hook so the host can size its content,
 * then fits the frame around content's size.
 */
#include "kit/subwindowbase.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>

#include "app/mainwindow.h"
#include "kit/fontcontainer.h"
#include "kit/popupstyles.h"
#include "kit/scaledsize.h"

namespace {
int lineHeight(int font)
{
    return QFontMetrics(FontContainer::Instance()->fonts[font]).height();
}
} // namespace

subWindowBase::subWindowBase(QWidget *parent)
    : QWidget(parent),
      backdrop(new QWidget(this)),
      panel(new QWidget(backdrop)),
      titleBar(new QWidget(panel)),
      contentArea(new QWidget(panel)),
      closeButton(new QPushButton(titleBar)),
      titleLabel(new QLabel(titleBar)),
      resizeCallback([]() {}),
      rescaleCallback([]() {}),
      content(contentArea)
{
    // Titles may carry names typed by users.
    titleLabel->setTextFormat(Qt::PlainText);
    // At this point content is still the content area itself, so the frame lays out around the
    // empty area until setContent brings in the host's widget.
    reScale();

    backdrop->setStyleSheet(QString::fromLatin1(POPUP_BACKDROP_STYLE));
    panel->setStyleSheet(QStringLiteral("background - color : rgba(1, 2, 34, 0);"));
    titleBar->setStyleSheet(QStringLiteral("background-color: rgba(32,33,35,255); border-radius: ") +
                            QString::number(scaledSize(5)) +
                            QStringLiteral("px; border-bottom-left-radius: 0px; "
                                           "border-bottom-right-radius: 0px;"));
    contentArea->setStyleSheet(
        QString::fromLatin1(POPUP_BODY_STYLE).arg(lineHeight(17) / 2.0));
    closeButton->setStyleSheet(
        QStringLiteral("background: transparent; border-image: url(:/images/close_popup.png);"));
    titleLabel->setStyleSheet(QStringLiteral("background: transparent; color: #c5c5c5;"));
    titleBar->setFont(FontContainer::Instance()->fonts[17]);

    connect(closeButton, &QPushButton::clicked, this, &subWindowBase::closed);
}

void subWindowBase::setContent(QWidget *newContent, std::function<void()> onResize,
                               std::function<void()> onRescale)
{
    // Qt hides a widget that is given a new parent, hence the explicit show.
    newContent->setParent(contentArea);
    newContent->show();
    content = newContent;
    // A host that passes an empty hook gets the do-nothing default.
    resizeCallback = onResize ? std::move(onResize) : []() {};
    rescaleCallback = onRescale ? std::move(onRescale) : []() {};
    reScale();
}

QRect subWindowBase::referenceRect() const
{
    // The frame covers the main window; before it exists (and in isolated
    // use) the widget the frame sits in stands for it.
    if (pMainWindow)
        return QRect(QPoint(0, 0), pMainWindow->size());
    if (parentWidget())
        return QRect(QPoint(0, 0), parentWidget()->size());
    return QRect(QPoint(0, 0), size());
}

void subWindowBase::placeTitleBarControls()
{
    const int fh18 = lineHeight(18);
    // A line height of 20 gives a 30-pixel square close button, 15 pixels in from the bar's
    // corner.
    const int inset = static_cast<int>(0.75 * fh18);
    const int side = static_cast<int>(1.5 * fh18);
    closeButton->setGeometry(inset, inset, side, side);

    const QFont font = FontContainer::Instance()->fonts[17];
    const QFontMetrics metrics(font);
    const int textWidth = metrics.horizontalAdvance(titleLabel->text());
    const int fh17 = metrics.height();
    titleLabel->setGeometry(titleBar->width() / 2 - textWidth / 2, titleBar->height() / 2 - fh17 / 2,
                            textWidth, fh17);
}

void subWindowBase::reScale()
{
    const QRect r = referenceRect();
    const QFont font17 = FontContainer::Instance()->fonts[17];
    titleLabel->setFont(font17);
    titleBar->setFont(font17);
    backdrop->setGeometry(r);

    // The bar and its controls are placed provisionally before the hook, so a rescale hook that
    // reads them sees this scale's geometry; the bar then takes its final height of three font-18
    // lines, and the controls are placed again.
    titleBar->setGeometry(0, 0, content->width(), scaledSize(30));
    placeTitleBarControls();
    rescaleCallback();

    titleBar->setGeometry(0, 0, content->width(), 3 * lineHeight(18));
    contentArea->setGeometry(0, titleBar->height(), content->width(), content->height());
    panel->setGeometry(0, 0, titleBar->width(), titleBar->height() + contentArea->height());
    // Centred on the content area alone, so the title bar sits above the centre: a 1000×800
    // reference with 400×300 content puts the panel at (300, 250).
    panel->move(r.width() / 2 - contentArea->width() / 2,
                r.height() / 2 - contentArea->height() / 2);
    placeTitleBarControls();
}

QSize subWindowBase::maxContentSize() const
{
    QScreen *screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    const double margin = 2.5 * titleBar->height();
    return QSize(static_cast<int>(available.width() - margin),
                 static_cast<int>(available.height() - margin));
}

void subWindowBase::resizeEvent(QResizeEvent *event)
{
    const int w = event->size().width();
    const int h = event->size().height();
    setGeometry(0, 0, w, h);
    backdrop->setGeometry(0, 0, w, h);
    // The host's hook runs first, so the frame below is fitted to the content's new size.
    resizeCallback();

    titleBar->setGeometry(0, 0, content->width(), 3 * lineHeight(17));
    contentArea->setGeometry(0, titleBar->height(), content->width(), content->height());
    panel->setGeometry(0, 0, titleBar->width(), titleBar->height() + contentArea->height());
    // Only re-centred: the label and the close button keep the sizes reScale gave them.
    titleLabel->move(titleBar->width() / 2 - titleLabel->width() / 2,
                     titleBar->height() / 2 - titleLabel->height() / 2);
    panel->move(w / 2 - contentArea->width() / 2, h / 2 - contentArea->height() / 2);
}
