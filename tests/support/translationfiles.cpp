/*
 * Reads the program's translation sources for tests. readTs walks a .ts file's XML and collects
 * each current message with its context. readPendingTranslations parses the tab-separated pending
 * lists kept beside those files. Both return Message values, and a file that cannot be opened adds
 * nothing.
 */
#include "translationfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

QString translationsDir()
{
    // Resolved from this source file's compile-time path, two levels up to the checkout.
    return QFileInfo(QString::fromUtf8(__FILE__)).absolutePath()
           + "/../../src/resources/translations";
}

QList<Message> readTs(const QString &path)
{
    QList<Message> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            // Each message starts afresh in the last context seen, so no field carries over from
            // the one before.
            message = Message{context, QString(), QString(), QString(), false};
        } else if (xml.name() == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("comment")) {
            message.comment = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            // The message is stored when its translation is read, so its source and comment must
            // come first. Any type attribute (unfinished, say) clears finished, and vanished or
            // obsolete messages are dropped.
            const QStringRef type = xml.attributes().value("type");
            const bool current =
                type != QLatin1String("vanished") && type != QLatin1String("obsolete");
            message.finished = type.isEmpty();
            message.translation = xml.readElementText();
            if (current)
                messages << message;
        }
    }
    return messages;
}

QList<Message> readPendingTranslations()
{
    QList<Message> lines;
    for (const QFileInfo &info :
         QDir(translationsDir() + "/pending").entryInfoList({"*.tsv"}, QDir::Files)) {
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QString &line : QString::fromUtf8(file.readAll()).split('\n')) {
            const QStringList fields = line.split('\t');
            if (fields.size() != 3)
                continue;
            Message message;
            message.context = fields.at(0);
            // The two characters backslash and n become a line break.
            message.source = QString(fields.at(1)).replace("\\n", "\n");
            message.translation = QString(fields.at(2)).replace("\\n", "\n");
            message.finished = true;
            lines << message;
        }
    }
    return lines;
}
