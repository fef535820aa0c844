#include "kit/filefunctions.h"

#include "kit/globals.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsOpacityEffect>
#include <QPointer>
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

bool userFileAcceptable(const QString &path)
{
    // No routing of ten units comes near this; a bigger file is not one.
    constexpr qint64 kMaxBytes = 64 * 1024 * 1024;
    const QFileInfo info(path);
    return info.isFile() && info.isReadable() && info.size() <= kMaxBytes;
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
    // Already on show, or fading out: whole again at once, and a running
    // fade goes with its effect without reporting its end.
    if (w->isVisible()) {
        w->setGraphicsEffect(nullptr);
        return;
    }
    auto *effect = new QGraphicsOpacityEffect(w);
    w->show();
    w->setGraphicsEffect(effect);
    QPropertyAnimation *fade = startOpacityAnimation(effect, 0.0, 1.0, ms);
    // Once whole, the widget drops the effect: Qt paints a widget under an
    // effect over the bounding box of each update of the window, also where
    // nothing beneath it is painted again, which darkens and covers what
    // lies there. Queued: the effect owns the animation that reports.
    const QPointer<QGraphicsEffect> fading(effect);
    QObject::connect(
        fade, &QAbstractAnimation::finished, w,
        [w, fading] {
            if (fading && w->graphicsEffect() == fading)
                w->setGraphicsEffect(nullptr);
        },
        Qt::QueuedConnection);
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
