#pragma once

#include <QString>

class QWidget;
class QPropertyAnimation;

// A kind of file the program writes: its folder under the data directory and
// its extension (without the dot).
struct FileTypes
{
    QString dir;
    QString extension;
};

extern const QString TARSEL_DIR_NAME;
extern const FileTypes ROUTINGS;
extern const FileTypes HARDWARES;
extern const FileTypes MODULES;
extern const QString TOP_MENU_LIST_EMPTY;
extern const QString TOP_MENU_LIST_DEFAULT;

// Path of a sub-folder of the data directory, created if missing. An empty
// sub names the data directory itself (with a trailing slash).
QString getStandardDirName(const QString &sub);

// Absolute path of the file `name` of the given kind. An absolute name keeps
// its folder (it came from a file dialog); a relative one always lands inside
// the kind's folder, whatever separators or ".." it holds.
QString getAbsoluteFilePath(QString name, const FileTypes &type);

// Whether a routing or hardware-list file the user chose may be read at all:
// a readable plain file no bigger than a routing of ten units can be. Told
// from the directory entry alone, so a refusal never waits for a parse.
bool userFileAcceptable(const QString &path);

// Removes the data directory with everything in it. Refuses (returns false)
// unless the path really is our data folder and not a symbolic link.
bool deleteTarselDataDir();

// Shows w and fades it in (500 ms, or 1 ms while SHOW_ANIMATIONS is set);
// the fade's opacity effect leaves the widget when it ends. A widget already
// visible is shown whole at once: a fade-out still running on it stops
// without reporting its end.
void fadeInWidget(QWidget *w, int ms);
void fadeInWidget(QWidget *w);
// Fades w out and returns the running animation; does not hide w.
QPropertyAnimation *fadeOutWidget(QWidget *w, int ms);
QPropertyAnimation *fadeOutWidget(QWidget *w);
