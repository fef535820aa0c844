/*
 * Answers PromptDialog prompts from a 5 ms poll timer. The constructor queues answers and notes
 * the current loop level. poll answers the active prompt only inside a deeper loop: it records
 * caption and body, runs beforeAnswer, then clicks a named button or sends a key.
 */
#include "promptanswerer.h"

#include "kit/promptdialog.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTest>
#include <QThread>
#include <QTimer>

PromptAnswerer::PromptAnswerer(QList<Answer> list, QObject *parent)
    : QObject(parent), timer(new QTimer(this))
{
    for (Answer a : list)
        answers.enqueue(a);
    // A prompt shows itself when built, before exec(): answer only once its
    // own event loop runs, or exec() would show it again and wait.
    baseLoopLevel = QThread::currentThread()->loopLevel();
    timer->setInterval(5);
    connect(timer, &QTimer::timeout, this, &PromptAnswerer::poll);
    timer->start();
}

PromptAnswerer::~PromptAnswerer() = default;

void PromptAnswerer::enqueue(Answer answer)
{
    answers.enqueue(answer);
}

PromptDialog *PromptAnswerer::activePrompt()
{
    // Only a visible PromptDialog that is the active modal widget counts; other modal windows are
    // ignored.
    if (auto *modal = qobject_cast<PromptDialog *>(QApplication::activeModalWidget()))
        return modal->isVisible() ? modal : nullptr;
    return nullptr;
}

// Built at loop level 0, the answerer acts only once exec() has entered level 1 or deeper.
void PromptAnswerer::poll()
{
    // A look that waits runs the event loop: the prompt it looks at is not
    // answered meanwhile.
    if (looking || QThread::currentThread()->loopLevel() <= baseLoopLevel)
        return;
    PromptDialog *prompt = activePrompt();
    if (!prompt)
        return;

    // With the queue empty the prompt still gets Escape, and unexpectedCount rises.
    Answer answer = PressEscape;
    if (answers.isEmpty())
        ++unexpectedCount;
    else
        answer = answers.dequeue();
    const auto *caption = prompt->findChild<QLabel *>(QStringLiteral("captionLabel"));
    const auto *body = prompt->findChild<QLabel *>(QStringLiteral("label"));
    // A missing label records an empty string, so titles and texts stay aligned with answered().
    answeredTitles << (caption ? caption->text() : QString());
    answeredTexts << (body ? body->text() : QString());
    if (beforeAnswer) {
        // While the hook runs, even if it waits, looking stays true and nested polls return early;
        // the rollback restores it afterwards.
        const QScopedValueRollback<bool> busy(looking, true);
        beforeAnswer();
    }

    // Keys go to the prompt's focus widget, or to the prompt itself when none has focus.
    QWidget *keyTarget = prompt->focusWidget() ? prompt->focusWidget() : prompt;
    switch (answer) {
    case ClickYes:
        QTest::mouseClick(prompt->findChild<QPushButton *>(QStringLiteral("yesButton")), Qt::LeftButton);
        break;
    case ClickNo:
        QTest::mouseClick(prompt->findChild<QPushButton *>(QStringLiteral("noButton")), Qt::LeftButton);
        break;
    case ClickClose:
        QTest::mouseClick(prompt->findChild<QPushButton *>(QStringLiteral("closeButton")), Qt::LeftButton);
        break;
    case PressReturn:
        QTest::keyClick(keyTarget, Qt::Key_Return);
        break;
    case PressEscape:
        QTest::keyClick(keyTarget, Qt::Key_Escape);
        break;
    }
}
