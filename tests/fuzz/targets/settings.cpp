// The settings store as the program reads it at start-up: the main window
// is built over a store whose file holds the input, so its constructor reads
// "Units", "Devices", "Serials", "Globals", "Preferences" (and the groups
// read beside them) from arbitrary INI bytes, as it does from a store that
// another version, a crash or a hand edit left behind.
//
// Input: the bytes of the store's file.

#include "fuzzsupport.h"

#include "app/mainwindow.h"
#include "kit/applicationfonts.h"
#include "kit/globals.h"
#include "link/metatypes.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::application();
    static const QString path = [] {
        // What main() does before the window.
        loadApplicationFonts();
        registerIntListType();
        const QString name = QSettings(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("Tarsel Audio"), QStringLiteral("TarselOrbik"))
                                 .fileName();
        QDir().mkpath(QFileInfo(name).absolutePath());
        return name;
    }();
    if (!fuzz::writeFile(path, data, size))
        qFatal("cannot write %s", qPrintable(path));

    // Process-wide state a previous window left: as at a program start.
    scaleFactor = 1.0f;
    IS_MASTER_48V_ON = true;
    IS_SHOW_RACK_NUMBERS = false;
    SHOW_ANIMATIONS = true;
    {
        MainWindow window;
        fuzz::drainEvents();
    }
    fuzz::drainEvents();
    return 0;
}
