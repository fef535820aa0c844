#pragma once

#include <QString>

class QWidget;

// Whether a file chosen in a save dialog may be written at `target`, the
// path the program made of the chosen name (its extension added). The
// dialog asks before replacing only the file named as typed; an existing
// file that only the added extension names is asked about here, with a
// PromptDialog over `parent`. A target that is the chosen file, or that
// does not exist, needs no question.
bool mayReplaceFileOfChosenName(const QString &chosen, const QString &target, QWidget *parent);
