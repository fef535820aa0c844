#pragma once

// What the screenshot tools share: the language, letting the fades and
// layouts settle, grabbing a part of the screen into a PNG file, and giving
// a widget the keyboard focus as a user does.

#include "app/startupsettings.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <QSettings>
#include <QString>
#include <QTextStream>
#include <QTimer>
#include <QTranslator>
#include <QWidget>

inline void settle(int ms = 300)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

inline bool shoot(const QRect &area, const QString &path)
{
    settle();
    const bool ok = QGuiApplication::primaryScreen()
                        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                        .save(path);
    QTextStream(ok ? stdout : stderr) << (ok ? "wrote " : "cannot write ") << path << "\n";
    return ok;
}

// Gives target the keyboard focus with Tab presses, as a user does (the
// window then shows where the focus is); false when they never reach it.
inline bool tabTo(QWidget *target)
{
    target->window()->activateWindow();
    settle();
    for (int presses = 0; presses < 200 && !target->hasFocus(); ++presses) {
        QWidget *focus = QApplication::focusWidget();
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(focus ? focus : target->window(), &tab);
    }
    if (!target->hasFocus())
        QTextStream(stderr) << "the keyboard focus did not reach " << target->objectName() << "\n";
    return target->hasFocus();
}

// ORBIK_SHOT_FONT names the rack font family to show the screens in, as the
// font preference does ("ARIAL", "TIMES"); the DIN face without it.
inline QString shotFontFamily()
{
    const QString family = qEnvironmentVariable("ORBIK_SHOT_FONT");
    return family.isEmpty() ? QStringLiteral("DIN Alternate") : family;
}

// Writes the shot's rack font and language into the program's settings
// store, which the main window reads as it is built, so that a window built
// after it shows them as the preferences would. A tool that is not run in
// a scratch home calls it in Qt's test mode (QStandardPaths).
inline void storeShotPreferences()
{
    QSettings store(QStringLiteral("Tarsel Audio"), QStringLiteral("TarselOrbik"));
    store.setValue(QStringLiteral("Preferences/rackFontFamily"), shotFontFamily());
    store.setValue(QStringLiteral("Preferences/language"),
                   qEnvironmentVariable("ORBIK_SHOT_LANGUAGE"));
}

// ORBIK_SHOT_LANGUAGE names a translation in the resources (orbik_fr.qm) to
// show the screens in, as the language preference does, Qt's own texts
// included where they are installed; English without it. Call once the
// application object exists.
inline void installShotLanguage()
{
    static QTranslator qtTranslator;
    static QTranslator translator;
    const QString language = qEnvironmentVariable("ORBIK_SHOT_LANGUAGE");
    if (StartupSettings::loadQtTranslation(qtTranslator, language,
                                           QLibraryInfo::location(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTranslator);
    if (!language.isEmpty() && translator.load(QStringLiteral(":/") + language))
        QCoreApplication::installTranslator(&translator);
}
