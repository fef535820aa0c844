#pragma once

#include <QList>
#include <QString>

// The program's translation sources as the tests read them.

// src/resources/translations of this checkout.
QString translationsDir();

struct Message
{
    QString context;
    QString source;
    QString comment;
    QString translation;
    bool finished = false;
};

// The current (not vanished) messages of a .ts file.
QList<Message> readTs(const QString &path);

// The lines of the pending lists (translationsDir()/pending/*.tsv), French
// waiting to be merged into orbik_fr.ts: context, source and French, with
// "\n" read as a line break. Lines without three fields are left out.
QList<Message> readPendingTranslations();
