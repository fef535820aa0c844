#pragma once

#include <QDialog>
#include <QString>

class Ui_PromptDialog;

// The standard prompt: caption strip with a close button, a centred body
// text, one or two buttons and, with a key, a "DO NOT SHOW AGAIN" box whose
// state lives in "Globals"/key of the settings store (0 or 2). It shows with
// a fade-in and dims the main window as soon as it is built; exec() then
// returns 1 for the first button or Return, 0 for the second button and 1001
// for the close button or Escape. A prompt whose key is stored as 2 never
// shows: callers check shouldShow() and act as on the first button.
class PromptDialog : public QDialog
{
    Q_OBJECT
public:
    // A null noText leaves the second button out; an empty one keeps a blank
    // second button. A null key hides the box.
    PromptDialog(const QString &title, const QString &text, const QString &yesText,
                 const QString &noText, const QString &key, QWidget *parent = nullptr);
    PromptDialog(const QString &title, const QString &text, const QString &yesText,
                 const QString &noText, QWidget *parent = nullptr);
    ~PromptDialog() override;

    bool shouldShow() const { return !dontShow; }
    // Replaces the body text; the layout stays as built.
    void setText(QString text);
    // Closes every prompt that is up as Escape would (result 1001): the
    // program is told to end and nobody may be there to answer.
    static void cancelAllOpen();
    // From a stop request on, no prompt waits: exec() answers as Escape
    // would (1001) at once and the prompt never shows, until the stop is
    // withdrawn (set false) or while a StillAsking lives.
    static void setAnsweringAsEscape(bool on);
    static bool answersAsEscape();

    // While one lives, prompts ask as ever during a stop: the close's own
    // saving, where a studio's work is at stake, is the user's to decide.
    class StillAsking
    {
    public:
        StillAsking();
        ~StillAsking();
        StillAsking(const StillAsking &) = delete;
        StillAsking &operator=(const StillAsking &) = delete;
    };

    int exec() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

protected slots:
    void cancel();

private:
    void storeCheckState(int state);

    Ui_PromptDialog *ui;
    bool dontShow = false;
    QString key;
};
