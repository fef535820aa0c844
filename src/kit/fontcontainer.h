#pragma once

#include <QFont>
#include <QString>

// The process-wide table of the 20 fonts every window uses. Instance()
// refills the table on every call, so a widget that takes its font from it
// while laying itself out follows the current scaleFactor. GUI thread only.
class FontContainer
{
public:
    static constexpr int FONT_COUNT = 20;

    static FontContainer *Instance();
    // A second table with its own family; the main table is left alone.
    static FontContainer *Instance(QString family);

    void fill();
    static void setupFont(QFont &font, QString family, int size, int weight, bool italic);

    QString family;
    QFont fonts[FONT_COUNT];

    FontContainer();
};
