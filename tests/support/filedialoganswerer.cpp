#include "filedialoganswerer.h"

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

FileDialogAnswerer::FileDialogAnswerer(const QStringList &paths, QObject *parent)
    : QObject(parent), timer(new QTimer(this))
{
    for (const QString &path : paths)
        answers.enqueue(path);
    timer->setInterval(5);
    connect(timer, &QTimer::timeout, this, &FileDialogAnswerer::poll);
    timer->start();
}

void FileDialogAnswerer::poll()
{
    auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible())
        return;
    if (beforeAnswer)
        beforeAnswer();
    QString path;
    if (answers.isEmpty())
        ++unexpectedCount;
    else
        path = answers.dequeue();
    answeredTitles << dialog->windowTitle();
    if (path.isEmpty()) {
        dialog->reject();
        return;
    }
    // Straight to the result: the dialog's own accept() would ask before
    // replacing a file, as the platform's dialog does for the user.
    dialog->selectFile(path);
    QMetaObject::invokeMethod(dialog, "done", Q_ARG(int, QDialog::Accepted));
}
