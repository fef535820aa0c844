/*
 * Drops each frame that is exactly "LO", "GZ" or "CL", keeping the rest in order.
 */
#include "framefilter.h"

QStringList commandsOnly(const QStringList &frames)
{
    QStringList out;
    for (const QString &frame : frames) {
        if (frame != QLatin1String("LO") && frame != QLatin1String("GZ")
            && frame != QLatin1String("CL"))
            out << frame;
    }
    return out;
}
