#pragma once

#include <QObject>
#include <QQueue>
#include <QStringList>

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

    QStringList titles() const { return answeredTitles; }
    int unexpected() const { return unexpectedCount; }

private:
    void poll();

    QTimer *timer;
    QQueue<QString> answers;
    QStringList answeredTitles;
    int unexpectedCount = 0;
};
