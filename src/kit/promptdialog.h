#pragma once

#include <QDialog>
#include <QString>

// First version: the interface every caller compiles against. The full
// prompt (form, fades, backmask, "DO NOT SHOW AGAIN") replaces the body.
class PromptDialog : public QDialog
{
    Q_OBJECT
public:
    PromptDialog(const QString &title, const QString &text, const QString &yesText,
                 const QString &noText, const QString &key, QWidget *parent);
    PromptDialog(const QString &title, const QString &text, const QString &yesText,
                 const QString &noText, QWidget *parent);
    ~PromptDialog() override;

    bool shouldShow() const { return !dontShow; }
    void setText(QString text);

protected slots:
    void cancel();

private:
    bool dontShow = false;
};
