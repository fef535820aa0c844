#include "kit/filefunctions.h"

#include "kit/globals.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QStandardPaths>
#include <QWidget>

const QString TARSEL_DIR_NAME = QStringLiteral("Tarsel Audio ORBIK");
const FileTypes ROUTINGS = {QStringLiteral("routings"), QStringLiteral("tarsel")};
const FileTypes HARDWARES = {QStringLiteral("hardwares"), QStringLiteral("tarselhw")};
const FileTypes MODULES = {QStringLiteral("modules"), QStringLiteral("omu")};
const QString TOP_MENU_LIST_EMPTY = QStringLiteral("EMPTY");
const QString TOP_MENU_LIST_DEFAULT = QStringLiteral("DEFAULT");

QString getStandardDirName(const QString &sub)
{
    const QString path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/"
        + TARSEL_DIR_NAME + "/" + sub;
    QDir().mkpath(path);
    return path;
}

QString getAbsoluteFilePath(QString name, const FileTypes &type)
{
    const QDir folder(getStandardDirName(type.dir));
    if (QFileInfo(name).suffix() != type.extension)
        name += "." + type.extension;
    if (QDir::isAbsolutePath(name))
        return QFileInfo(name).absoluteFilePath();
    // A typed routing name is a file name, never a path out of the folder.
    name.replace('/', '_');
    name.replace('\\', '_');
    return QFileInfo(folder, name).absoluteFilePath();
}

bool deleteTarselDataDir()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (base.isEmpty()) {
        qDebug() << "deleteTarselDataDir: no application-data location";
        return false;
    }
    const QString path = QDir::cleanPath(getStandardDirName(QString()));
    const QFileInfo info(path);
    if (info.fileName() != TARSEL_DIR_NAME || QDir::cleanPath(info.path()) != QDir::cleanPath(base)
        || info.isSymLink() || !info.isDir()) {
        qDebug() << "deleteTarselDataDir: refusing to remove" << path;
        return false;
    }
    return QDir(path).removeRecursively();
}

namespace {
int fadeDuration(int ms)
{
    return SHOW_ANIMATIONS ? 1 : ms;
}

QPropertyAnimation *startOpacityAnimation(QGraphicsOpacityEffect *effect, qreal from, qreal to,
                                          int ms)
{
    // Owned by the effect: a later fade replaces (deletes) the effect, which
    // takes this animation with it before it can report that it finished.
    auto *animation = new QPropertyAnimation(effect, "opacity", effect);
    animation->setDuration(fadeDuration(ms));
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    return animation;
}
} // namespace

void fadeInWidget(QWidget *w, int ms)
{
    const qreal start = w->isVisible() ? 1.0 : 0.0;
    auto *effect = new QGraphicsOpacityEffect(w);
    w->show();
    w->setGraphicsEffect(effect);
    startOpacityAnimation(effect, start, 1.0, ms);
}

void fadeInWidget(QWidget *w)
{
    fadeInWidget(w, 500);
}

QPropertyAnimation *fadeOutWidget(QWidget *w, int ms)
{
    auto *effect = new QGraphicsOpacityEffect(w);
    w->setGraphicsEffect(effect);
    return startOpacityAnimation(effect, 1.0, 0.0, ms);
}

QPropertyAnimation *fadeOutWidget(QWidget *w)
{
    return fadeOutWidget(w, 500);
}
