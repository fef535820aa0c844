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
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(QStringLiteral("background: transparent; color: rgb(234, 234, 0); border-image: none;"));
    resize(scaledSize(333), scaledSize(236));

    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("centralWidget"));
    body->setGeometry(rect());
    body->setStyleSheet(QStringLiteral(
        "QWidget#centralWidget {background-color: rgba(49, 52, 54, 204); border-radius: 5px;}"));
    body->lower();

    const QFont *fonts = FontContainer::Instance()->fonts;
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

    connect(closeButton, &QPushButton::clicked, this, &AboutDialog::closeWithFade);
    connect(detailsButton, &QPushButton::clicked, this, &AboutDialog::showHardwareDetails);

    retranslate();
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
        move(origin + QPoint((parent->width() - width()) / 2, (parent->height() - height()) / 2));
    }
    fadeInWidget(this);
    setFocus(Qt::OtherFocusReason);
}

void AboutDialog::focusInEvent(QFocusEvent *event)
{
    setMainWindowBackmask();
    QWidget::focusInEvent(event);
}

void AboutDialog::closeEvent(QCloseEvent *event)
{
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
}

void AboutDialog::closeWithFade()
{
    removeMainWindowBackmask();
    QPropertyAnimation *fade = fadeOutWidget(this);
    connect(fade, &QAbstractAnimation::finished, this, &QWidget::close);
}

void AboutDialog::showHardwareDetails()
{
    keepBackmask = true;
    HardwareDetailsMenu menu(this);
    const QPoint centre = geometry().topLeft() + QPoint(width() / 2, height() / 2);
    menu.move(centre - QPoint(menu.width() / 2, menu.height() / 2));
    setMainWindowBackmask();
    menu.exec();
}
