#pragma once

#include <QObject>
#include <QQueue>
#include <QStringList>

#include <functional>

class PromptDialog;
class QTimer;

// Answers modal PromptDialogs the way a person would, so that no test waits
// on a prompt. Arm it before the code that runs exec(); each prompt that is
// up in its own event loop gets the next queued answer, given through the
// real buttons or keys. Prompts beyond the queue are cancelled with Escape
// and counted in unexpected().
//
//   PromptAnswerer answerer({PromptAnswerer::ClickYes});
//   const int result = prompt.exec();            // 1
//   QCOMPARE(answerer.titles(), {"CLEAR ALL PATHS WARNING"});
class PromptAnswerer : public QObject
{
    Q_OBJECT
public:
    enum Answer {
        ClickYes,    // the first button ("yesButton")
        ClickNo,     // the second button ("noButton")
        ClickClose,  // the caption's close button ("closeButton")
        PressReturn, // Return on the prompt
        PressEscape, // Escape on the prompt
    };

    explicit PromptAnswerer(QList<Answer> answers, QObject *parent = nullptr);
    ~PromptAnswerer() override;

    void enqueue(Answer answer);
    // Runs while each prompt is up, before it is answered: for looking at
    // what the program has done by then. It may wait (QTest::qWaitFor).
    void setBeforeAnswer(std::function<void()> look) { beforeAnswer = std::move(look); }
    int answered() const { return answeredTitles.size(); }
    int unexpected() const { return unexpectedCount; }
    // Caption and body texts of the prompts answered, in order.
    QStringList titles() const { return answeredTitles; }
    QStringList texts() const { return answeredTexts; }

    // The prompt up in its exec() loop, or null.
    static PromptDialog *activePrompt();

private:
    void poll();

    QQueue<Answer> answers;
    QStringList answeredTitles;
    QStringList answeredTexts;
    int unexpectedCount = 0;
    bool looking = false;
    int baseLoopLevel = 0;
    std::function<void()> beforeAnswer;
    QTimer *timer;
};
