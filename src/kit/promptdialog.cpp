#include "kit/promptdialog.h"

PromptDialog::PromptDialog(const QString &title, const QString &text, const QString &yesText,
                           const QString &noText, const QString &key, QWidget *parent)
    : QDialog(parent)
{
    Q_UNUSED(title)
    Q_UNUSED(text)
    Q_UNUSED(yesText)
    Q_UNUSED(noText)
    Q_UNUSED(key)
}

PromptDialog::PromptDialog(const QString &title, const QString &text, const QString &yesText,
                           const QString &noText, QWidget *parent)
    : PromptDialog(title, text, yesText, noText, QString(), parent)
{
}

PromptDialog::~PromptDialog() = default;

void PromptDialog::setText(QString text)
{
    Q_UNUSED(text)
}

void PromptDialog::cancel()
{
    done(1001);
}
