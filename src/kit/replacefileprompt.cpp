/*
 * Asks over parent, with a REPLACE/CANCEL prompt, whether an existing target may be overwritten; a
 * missing target, or one whose absolute path equals the chosen file's, passes unasked.
 */
#include "kit/replacefileprompt.h"

#include "kit/promptdialog.h"

#include <QCoreApplication>
#include <QFileInfo>

bool mayReplaceFileOfChosenName(const QString &chosen, const QString &target, QWidget *parent)
{
    const QFileInfo file(target);
    if (!file.exists() || QFileInfo(chosen).absoluteFilePath() == file.absoluteFilePath())
        return true;
    PromptDialog prompt(
        QCoreApplication::translate("ReplaceFilePrompt", "OVERWRITE EXISTING FILE"),
        QCoreApplication::translate("ReplaceFilePrompt",
                                    "A FILE NAMED %1 ALREADY EXISTS.\nDO YOU WANT TO REPLACE IT?")
            .arg(file.fileName()),
        QCoreApplication::translate("ReplaceFilePrompt", "REPLACE"),
        QCoreApplication::translate("ReplaceFilePrompt", "CANCEL"), parent);
    // Only REPLACE counts; CANCEL (0) and the close button or Escape (1001) refuse.
    return prompt.exec() == 1;
}
