#include "kit/promptdialogform.h"

#include "kit/fittedfont.h"
#include "kit/fontcontainer.h"
#include "kit/globals.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

namespace {
// Design size n at the current scale: single precision, truncated.
int S(int n)
{
    return static_cast<int>(static_cast<float>(n) * scaleFactor);
}
} // namespace

void Ui_PromptDialog::setupUi(const QString &title, const QString &text, const QString &yesText,
                              const QString &noText, QDialog *dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("PromptDialog"));
    dialog->resize(S(350), S(325));

    centralWidget = new QWidget(dialog);
    captionWidget = new QWidget(dialog);
    closeButton = new QPushButton(captionWidget);
    captionLabel = new QLabel(captionWidget);
    label = new QLabel(centralWidget);
    noButton = new QPushButton(centralWidget);
    yesButton = new QPushButton(centralWidget);
    checkBox = new QCheckBox(centralWidget);
    retranslateUi(dialog);

    const QFont font = FontContainer::Instance()->fonts[15];
    const QFontMetrics fm(font);
    const int fh = fm.height();

    dialog->setStyleSheet(QStringLiteral(
        "background: transparent; color:  #c5c5c5; border-image: none;QLabel {background: "
        "transparent; color: #c5c5c5;}"));
    const QString buttonStyle =
        QStringLiteral("background: rgba(19,19,21,230); color: #c5c5c5; border-radius: 5px;");
    yesButton->setStyleSheet(buttonStyle);
    noButton->setStyleSheet(buttonStyle);
    centralWidget->setStyleSheet(QStringLiteral(
        "QWidget#centralWidget {background-color: rgba(49,52,54,204); border-radius: 5px; "
        "border-top-left-radius: 0px; border-top-right-radius: 0px;}"));
    captionWidget->setStyleSheet(QStringLiteral(
        "background-color: rgba(38,40,42,191); border-radius: 5px; border-bottom-left-radius: "
        "0px; border-bottom-right-radius: 0px;"));
    closeButton->setStyleSheet(
        QStringLiteral("background: transparent; border-image: url(:/images/close_popup.png);"));
    captionLabel->setStyleSheet(QStringLiteral("background: transparent; color: #c5c5c5;"));
    checkBox->setStyleSheet(
        QStringLiteral("QCheckBox{color: #919191;}QCheckBox::indicator{width: ")
        + QString::number(S(10)) + QStringLiteral("px;height: ") + QString::number(S(10))
        + QStringLiteral("px;}QCheckBox::indicator:unchecked {image: "
                         "url(:/images/ICON1.png);}QCheckBox::indicator:checked {image: "
                         "url(:/images/ICON2 (ON).png);}"));

    captionLabel->setText(title);
    label->setText(text);
    yesButton->setText(yesText);
    noButton->setText(noText);
    for (QWidget *w : {static_cast<QWidget *>(captionLabel), static_cast<QWidget *>(label),
                       static_cast<QWidget *>(yesButton), static_cast<QWidget *>(noButton),
                       static_cast<QWidget *>(checkBox)})
        w->setFont(font);

    centralWidget->setObjectName(QStringLiteral("centralWidget"));
    captionWidget->setObjectName(QStringLiteral("captionWidget"));
    closeButton->setObjectName(QStringLiteral("closeButton"));
    captionLabel->setObjectName(QStringLiteral("captionLabel"));
    label->setObjectName(QStringLiteral("label"));
    noButton->setObjectName(QStringLiteral("noButton"));
    yesButton->setObjectName(QStringLiteral("yesButton"));
    closeButton->setEnabled(true);
    label->setAlignment(Qt::AlignCenter);
    captionLabel->setAlignment(Qt::AlignCenter);
    label->setWordWrap(false);
    // Titles and bodies may carry text from outside (notices, gear names):
    // never let it be read as markup.
    label->setTextFormat(Qt::PlainText);
    captionLabel->setTextFormat(Qt::PlainText);

    const int W = dialog->width();
    const int capH = S(30);
    captionWidget->setGeometry(0, 0, W, capH);
    closeButton->setGeometry(capH / 2 - fh / 2, capH / 2 - fh / 2, fh, fh);
    captionLabel->setGeometry(0, 0, W, capH);
    // The form fits its texts itself (each to the room it gives it). The
    // title is centred clear of the close button.
    setOwnerFittedFont(
        captionLabel, font,
        fontFittingPlace(font, title, W - 2 * (closeButton->geometry().right() + 1)));
    // Each button takes its half of the prompt beside the centre gap. Where
    // a caption is too wide for that, the two buttons share the prompt's
    // width within its margins, each as wide as its own caption, so that a
    // long caption is not drawn smaller than it must.
    const int buttonRoom = (noText.isNull() ? W : W / 2 - S(10)) - S(40);
    const QString captions = yesText + QLatin1Char('\n') + noText;
    const bool shared = !noText.isNull() && textWidthNeeded(font, captions, true) > buttonRoom;
    // Shared, a caption keeps half the padding on each side, and only the
    // longer one is drawn otherwise, in the room the shorter leaves it.
    const int padding = shared ? S(20) : S(40);
    QFont yesFont = fontFittingWidth(font, captions, buttonRoom, true);
    QFont noFont = yesFont;
    if (shared) {
        const bool yesLonger =
            textWidthNeeded(font, yesText, true) >= textWidthNeeded(font, noText, true);
        const QString &shorter = yesLonger ? noText : yesText;
        const QFont longer = fontFittingWidth(
            font, yesLonger ? yesText : noText,
            W - 2 * S(15) - S(20) - 2 * padding - textWidthNeeded(font, shorter, true), true);
        yesFont = yesLonger ? longer : font;
        noFont = yesLonger ? font : longer;
    }
    setOwnerFittedFont(yesButton, font, yesFont);
    setOwnerFittedFont(noButton, font, noFont);
    setOwnerFittedFont(checkBox, font, font);
    const int yesWidth = textWidthNeeded(yesFont, yesText, true) + padding;
    const int noWidth = textWidthNeeded(noFont, noText, true) + padding;
    const int bw = qMax(yesWidth, noWidth);
    centralWidget->setGeometry(0, capH, W, dialog->height() - capH);
    int th = fm.boundingRect(QRect(0, 0, 1000, 1000), Qt::TextWordWrap, text).height();
    if (textWidthNeeded(font, text) <= W) {
        setOwnerFittedFont(label, font, font);
        label->setGeometry(0, S(15), W, th);
    } else {
        // A line too long for the prompt breaks between words, clear of the
        // edges, and the prompt grows; a word too long for a line is drawn
        // smaller.
        const int room = W - 2 * S(15);
        const QStringList words =
            text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        setOwnerFittedFont(label, font,
                           fontFittingWidth(font, words.join(QLatin1Char('\n')), room));
        label->setWordWrap(true);
        th = QFontMetrics(label->font())
                 .boundingRect(QRect(0, 0, room, 10000), Qt::TextWordWrap | Qt::AlignHCenter, text)
                 .height();
        label->setGeometry(S(15), S(15), room, th);
    }
    const int buttonY = S(15) + th + S(15);
    const int buttonH = fh + S(10);
    if (shared) {
        const int left = (W - yesWidth - S(20) - noWidth) / 2;
        yesButton->setGeometry(left, buttonY, yesWidth, buttonH);
        noButton->setGeometry(left + yesWidth + S(20), buttonY, noWidth, buttonH);
    } else {
        yesButton->setGeometry(W / 2 - S(10) - bw, buttonY, bw, buttonH);
        noButton->setGeometry(W / 2 + S(10), buttonY, bw, buttonH);
    }
    const int boxW = fm.horizontalAdvance(checkBox->text()) + S(30);
    checkBox->setGeometry(W / 2 - boxW / 2, buttonY + buttonH, boxW, S(20));
    dialog->resize(W, capH + checkBox->y() + S(20));
    centralWidget->setGeometry(0, capH, W, dialog->height() - capH);
    if (noText.isNull()) {
        noButton->hide();
        yesButton->move((W - bw) / 2, buttonY);
    }

    yesButton->setDefault(true);
    QMetaObject::connectSlotsByName(dialog);
}

void Ui_PromptDialog::retranslateUi(QDialog *dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("PromptDialog", "Dialog"));
    checkBox->setText(QCoreApplication::translate("PromptDialog", "DO NOT SHOW AGAIN"));
}
