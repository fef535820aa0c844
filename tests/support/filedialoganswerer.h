#pragma once

#include <QObject>
#include <QQueue>
#include <QStringList>

#include <functional>

class QTimer;

// Answers the file dialogs (QFileDialog::getSaveFileName and friends) that
// the code under test opens, in the order queued: a path chooses that file,
// an empty text cancels. Dialogs beyond the queue are cancelled and counted
// in unexpected(). Arm it before the code that opens the dialog.
//
//   FileDialogAnswerer files({dir + "/Mix.tarsel"});
//   window.newRoutingSlot();
//   QCOMPARE(files.titles(), QStringList{"Save as"});
class FileDialogAnswerer : public QObject
{
    Q_OBJECT
public:
    explicit FileDialogAnswerer(const QStringList &paths, QObject *parent = nullptr);

    // Runs while each dialog is up, before it is answered.
    void setBeforeAnswer(std::function<void()> look) { beforeAnswer = std::move(look); }
    QStringList titles() const { return answeredTitles; }
    int unexpected() const { return unexpectedCount; }

private:
    void poll();

    QTimer *timer;
    QQueue<QString> answers;
    std::function<void()> beforeAnswer;
    QStringList answeredTitles;
    int unexpectedCount = 0;
};
