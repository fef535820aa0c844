// A routing file read and recalled into the table, with ten 96-I/O units
// present: the file's rack spaces, units, diversions, path names, front I/O,
// mutes, solos and devices, then the routes sent to the units. A refused
// file is told to the user by a prompt, answered here. Every route a unit is
// told to connect must name positions the unit has.
//
// Input: the file's bytes.

#include "fuzzsupport.h"

#include "gridwindow.h"
#include "kit/applicationfonts.h"
#include "kit/filefunctions.h"
#include "link/metatypes.h"
#include "link/unit.h"
#include "link/unitlist.h"
#include "promptanswerer.h"

#include <QSettings>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::application();
    // One window for the run: building it takes seconds. Each recall
    // replaces the table, the units and the devices.
    static GridWindow *grid = [] {
        loadApplicationFonts();
        registerIntListType();
        QSettings().setValue(QStringLiteral("prefrences/dissableVN"), true);
        auto *made = new GridWindow({96, 96, 96, 96, 96, 96, 96, 96, 96, 96});
        for (Unit *unit : made->window.getUnitList()->list()) {
            QObject::connect(unit, &Unit::routeCommandSent, unit, [unit](int out, int in, bool on) {
                const int io = unit->getNumIO();
                if (on && (out < 1 || out > io || in < 1 || in > io))
                    qFatal("route %d <- %d sent to unit %d of %d positions", out, in,
                           unit->number(), io);
            });
        }
        return made;
    }();
    static const QString path =
        getStandardDirName(ROUTINGS.dir) + QStringLiteral("/Fuzz.") + ROUTINGS.extension;
    if (!fuzz::writeFile(path, data, size))
        qFatal("cannot write %s", qPrintable(path));
    {
        PromptAnswerer answerer({});
        grid->window.readRoutingsFromFile(path, true);
        fuzz::drainEvents();
    }
    return 0;
}
