// A hardware-list file imported by the hardware setup dialog: its "Devices"
// and "Units" groups read over the ten unit slots and their 1,920 devices,
// then the dialog's row list rebuilt from what was read (the dialog is not
// shown: painting it would take most of each run). A refused file is told
// to the user by a prompt, answered here.
//
// Input: the file's bytes.

#include "fuzzsupport.h"

#include "devicesfixture.h"
#include "dialogs/hardwaresetupdialog.h"
#include "kit/filefunctions.h"
#include "promptanswerer.h"

#include <QDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::application();
    // Made once: building 1,920 devices for every input would be most of the
    // run. Every import reads every device and unit slot again.
    static DevicesFixture *fixture = new DevicesFixture;
    static const QString path = getStandardDirName(HARDWARES.dir) + QStringLiteral("/fuzz.")
                                + HARDWARES.extension;
    if (!fuzz::writeFile(path, data, size))
        qFatal("cannot write %s", qPrintable(path));
    {
        PromptAnswerer answerer({});
        auto *dialog = new HardwareSetupDialog(&fixture->list);
        dialog->importHardwareListFrom(path);
        fuzz::drainEvents();
        delete dialog;
    }
    fuzz::drainEvents();
    return 0;
}
