/*
 * Builds the program's frameless, translucent, application-modal prompt on the hand-laid
 * Ui_PromptDialog form. Its buttons go to accept, reject and a cancel that ends with result 1001.
 * With a key, the constructor loads the box's stored state from the Globals group, and each change
 * is written back at once; a stored Checked state marks the prompt as not to be shown. A prompt
 * that is to be seen fades in and sets the main window's backmask while it is built; cancel, the
 * destructor and focus changes lift or restore that mask. Two file-wide values, a stop flag and a
 * count of open StillAsking scopes, decide for every prompt whether exec() returns 1001 without
 * waiting.
 */
#include "kit/promptdialog.h"

#include "app/mainwindow.h"
#include "kit/filefunctions.h"
#include "kit/globals.h"
#include "kit/promptdialogform.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSettings>

namespace {
const QString kGroup = QStringLiteral("Globals");
// A stop was requested, and how many StillAsking scopes are open.
bool stopRequested = false;
// A count, not a flag, so StillAsking scopes can nest: the stop takes hold again only when the
// outermost one ends.
int stillAskingDepth = 0;
} // namespace

PromptDialog::PromptDialog(const QString &title, const QString &text, const QString &yesText,
                           const QString &noText, const QString &key, QWidget *parent)
    : QDialog(parent), ui(new Ui_PromptDialog), key(key)
{
    ui->setupUi(title, text, yesText, noText, this);

    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowModality(Qt::ApplicationModal);

    connect(ui->closeButton, &QPushButton::clicked, this, &PromptDialog::cancel);
    ui->closeButton->raise();
    connect(ui->yesButton, &QPushButton::clicked, this, &QDialog::accept);
    dontShow = false;
    if (!noText.isNull())
        connect(ui->noButton, &QPushButton::clicked, this, &QDialog::reject);

    if (!key.isNull()) {
        QSettings settings;
        settings.beginGroup(kGroup);
        // Stored 0, the default when the key is missing, leaves the box clear; stored 2
        // (Qt::Checked) sets dontShow, so the prompt is neither faded in nor dims the window.
        const int state = settings.value(key, 0).toInt();
        settings.endGroup();
        ui->checkBox->setCheckState(static_cast<Qt::CheckState>(state));
        dontShow = state == Qt::Checked;
        connect(ui->checkBox, &QCheckBox::stateChanged, this, &PromptDialog::storeCheckState);
    } else {
        ui->checkBox->hide();
        const int capH = ui->captionWidget->height();
        const QRect yes = ui->yesButton->geometry();
        // Without the box the prompt ends 10 design pixels below the first button, whose y is
        // measured within the central widget, hence capH added: capH 30, y 60 and height 25 at
        // scale 1 give a height of 125.
        resize(width(), capH + yes.y() + yes.height() + static_cast<int>(10.0f * scaleFactor));
        ui->centralWidget->resize(width(), height() - capH);
    }

    // Centred over the parent where it is on the screen: the parent may be a
    // child widget (the hardware setup), whose position is its window's.
    if (parent) {
        const QPoint origin = parent->mapToGlobal(QPoint(0, 0));
        move(origin.x() + (parent->width() - width()) / 2,
             origin.y() + (parent->height() - height()) / 2);
    }

    if (!dontShow && !answersAsEscape()) {
        hide();
        fadeInWidget(this);
        if (pMainWindow)
            pMainWindow->setBackmask();
    }
}

PromptDialog::PromptDialog(const QString &title, const QString &text, const QString &yesText,
                           const QString &noText, QWidget *parent)
    : PromptDialog(title, text, yesText, noText, QString(), parent)
{}

PromptDialog::~PromptDialog()
{
    if (pMainWindow)
        pMainWindow->removeBackmask();
    delete ui;
}

void PromptDialog::setText(QString text)
{
    ui->label->setText(text);
}

void PromptDialog::storeCheckState(int state)
{
    // Stored at once, so the choice holds whichever way the prompt closes.
    QSettings settings;
    settings.beginGroup(kGroup);
    settings.setValue(key, state);
    settings.endGroup();
}

void PromptDialog::cancel()
{
    QPropertyAnimation *fade = fadeOutWidget(this);
    connect(fade, &QAbstractAnimation::finished, this, &QWidget::hide);
    if (pMainWindow)
        pMainWindow->removeBackmask();
    done(1001);
}

void PromptDialog::cancelAllOpen()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *prompt = qobject_cast<PromptDialog *>(widget);
        if (prompt && prompt->isVisible())
            prompt->cancel();
    }
}

void PromptDialog::setAnsweringAsEscape(bool on)
{
    stopRequested = on;
}

bool PromptDialog::answersAsEscape()
{
    return stopRequested && stillAskingDepth == 0;
}

PromptDialog::StillAsking::StillAsking()
{
    ++stillAskingDepth;
}

PromptDialog::StillAsking::~StillAsking()
{
    --stillAskingDepth;
}

int PromptDialog::exec()
{
    if (answersAsEscape()) {
        // done() as well, so result() also reads 1001 for callers that ask for it afterwards.
        done(1001);
        return 1001;
    }
    return QDialog::exec();
}

void PromptDialog::keyPressEvent(QKeyEvent *event)
{
    // Through cancel rather than QDialog's default, which would reject with 0 like the second
    // button; here Escape gives 1001 and lifts the backmask.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        cancel();
        return;
    }
    QDialog::keyPressEvent(event);
}

void PromptDialog::focusInEvent(QFocusEvent *event)
{
    QDialog::focusInEvent(event);
    // Another popup may have lifted the backmask while this prompt waited.
    if (!dontShow && pMainWindow)
        pMainWindow->setBackmask();
}

void PromptDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}
