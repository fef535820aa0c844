/*
 * Builds a translucent popup panel with a logo, the version text, a hardware details button and
 * three note lines, and makes it wide enough for the widest note. showCentered() places the panel
 * and fades it in. Gaining focus dims the main window, and closing lifts the dimming unless
 * opening the hardware details menu set keepBackmask. retranslate() sets the texts at construction
 * and again on each language change.
 */
#include "dialogs/aboutdialog.h"

#include "dialogs/hardwaredetailsmenu.h"
#include "dialogs/dialoghelpers.h"
#include "kit/filefunctions.h"
#include "kit/fontcontainer.h"
#include "kit/globals.h"
#include "kit/scaledsize.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>

AboutDialog::AboutDialog(QWidget *parent)
    : QWidget(parent), versionLabel(new QLabel(this)), closeButton(makeCloseButton(this)),
      detailsButton(new QPushButton(this))
{
    setObjectName(QStringLiteral("AboutDialog"));
    // A popup is a top-level window, so its position is in global screen coordinates.
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(QStringLiteral("background: transparent; color: rgb(234, 234, 0); border-image: none;"));
    const QFont *fonts = FontContainer::Instance()->fonts;
    // The notes under the button; the panel widens to fit the longest.
    QFont noteFont = fonts[16];
    noteFont.setPointSizeF(noteFont.pointSizeF() * 0.8);
    for (int i = 0; i < 3; ++i) {
        auto *note = new QLabel(this);
        note->setObjectName(QStringLiteral("noteLabel%1").arg(i + 1));
        note->setFont(noteFont);
        note->setAlignment(Qt::AlignCenter);
        note->setStyleSheet(QStringLiteral("color: rgb(140, 140, 140);"));
        noteLabels.append(note);
    }
    // Runs before the width is measured, because the width comes from the note texts.
    retranslate();
    int widest = scaledSize(333);
    // Each note needs its text width plus 20 units: at a scale of one, a 400 px note makes the
    // panel 420 px wide, above the 333 minimum.
    for (QLabel *note : qAsConst(noteLabels))
        widest = qMax(widest, QFontMetrics(noteFont).horizontalAdvance(note->text()) + scaledSize(20));
    resize(widest, scaledSize(236));

    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("centralWidget"));
    // Set after resize() so the rounded background covers the whole final panel.
    body->setGeometry(rect());
    body->setStyleSheet(QStringLiteral(
        "QWidget#centralWidget {background-color: rgba(49, 52, 54, 204); border-radius: 5px;}"));
    // Lowered beneath every sibling, including the note labels made before it.
    body->lower();

    // The maker's mark and the product name near the top.
    auto *mark = new QLabel(this);
    mark->setObjectName(QStringLiteral("markImage"));
    mark->setGeometry((width() - scaledSize(44)) / 2, scaledSize(12), scaledSize(44), scaledSize(44));
    mark->setStyleSheet(QStringLiteral("border-image: url(\":/images/Tarsel Logo.png\");"));
    auto *product = new QLabel(this);
    product->setObjectName(QStringLiteral("productImage"));
    product->setGeometry((width() - scaledSize(180)) / 2, scaledSize(62), scaledSize(180), scaledSize(34));
    product->setStyleSheet(QStringLiteral("border-image: url(\":/images/ORBIK ZO no padding.png\");"));

    versionLabel->setObjectName(QStringLiteral("versionLabel"));
    versionLabel->setGeometry(0, scaledSize(100), width(), scaledSize(30));
    versionLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    versionLabel->setFont(fonts[16]);
    versionLabel->setStyleSheet(QStringLiteral("color: #1c7bf0;"));

    closeButton->move(scaledSize(6), scaledSize(6));

    detailsButton->setObjectName(QStringLiteral("hardwareDetailsButton"));
    detailsButton->setGeometry((width() - scaledSize(120)) / 2, scaledSize(132.5f), scaledSize(120), scaledSize(20));
    QFont detailsFont = fonts[16];
    detailsFont.setPointSizeF(detailsFont.pointSizeF() * 0.9);
    detailsButton->setFont(detailsFont);
    detailsButton->setStyleSheet(QStringLiteral(
        "text-align: center;background-color: rgba(19,19,21,230); color: #b1b1b1; border-radius: 8px;"));

    // The notes sit one under another at 162, 182 and 202 units, below the details button.
    for (int i = 0; i < noteLabels.size(); ++i)
        noteLabels.at(i)->setGeometry(0, scaledSize(162 + 20 * i), width(), scaledSize(18));

    connect(closeButton, &QPushButton::clicked, this, &AboutDialog::closeWithFade);
    connect(detailsButton, &QPushButton::clicked, this, &AboutDialog::showHardwareDetails);

    // Stays hidden until showCentered() is called.
    hide();
}

AboutDialog::~AboutDialog() = default;

void AboutDialog::setVersion(const QString &appVersion, const QString &firmware)
{
    version = appVersion;
    hardware = firmware;
    versionLabel->setText(tr("VERSION %1").arg(version));
}

void AboutDialog::showCentered()
{
    if (QWidget *parent = parentWidget()) {
        const QPoint origin = parent->mapToGlobal(QPoint(0, 0));
        // Example: an 800 by 600 parent and a 333 by 236 panel put the panel at 233, 182 from the
        // parent's global origin.
        move(origin + QPoint((parent->width() - width()) / 2, (parent->height() - height()) / 2));
    }
    fadeInWidget(this);
    // Taking the focus runs focusInEvent(), which dims the main window.
    setFocus(Qt::OtherFocusReason);
}

void AboutDialog::focusInEvent(QFocusEvent *event)
{
    setMainWindowBackmask();
    QWidget::focusInEvent(event);
}

void AboutDialog::closeEvent(QCloseEvent *event)
{
    // keepBackmask works once: every close clears it, so only the close that follows opening the
    // hardware details keeps the dimming.
    if (!keepBackmask)
        removeMainWindowBackmask();
    keepBackmask = false;
    QWidget::closeEvent(event);
}

void AboutDialog::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void AboutDialog::retranslate()
{
    setWindowTitle(tr("About"));
    versionLabel->setText(tr("VERSION %1").arg(version));
    detailsButton->setText(tr("HARDWARE DETAILS"));
    const QStringList notes = {tr("ORBIK SERIES CONTROL SOFTWARE"), tr("DESIGNED AND BUILT BY TARSEL AUDIO"),
                               tr("ALL RIGHTS RESERVED")};
    // Bounded by both lists, so labels beyond the notes list keep their text.
    for (int i = 0; i < noteLabels.size() && i < notes.size(); ++i)
        noteLabels.at(i)->setText(notes.at(i));
}

void AboutDialog::closeWithFade()
{
    // The dimming is lifted at once; the real close waits for the fade animation's finished
    // signal.
    removeMainWindowBackmask();
    QPropertyAnimation *fade = fadeOutWidget(this);
    connect(fade, &QAbstractAnimation::finished, this, &QWidget::close);
}

void AboutDialog::showHardwareDetails()
{
    // Set before the modal menu opens, so a close of this panel during that time leaves the main
    // window dimmed behind the menu.
    keepBackmask = true;
    HardwareDetailsMenu menu(this);
    // geometry() of a top-level window is in global coordinates, so this centres the menu over the
    // panel.
    const QPoint centre = geometry().topLeft() + QPoint(width() / 2, height() / 2);
    menu.move(centre - QPoint(menu.width() / 2, menu.height() / 2));
    setMainWindowBackmask();
    // exec() blocks until the menu closes; the menu lives on the stack and is destroyed on return.
    menu.exec();
}
