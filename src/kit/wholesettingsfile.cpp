/*
 * Fills a scratch INI file beside the target through QSettings, then copies its bytes into a
 * QSaveFile that replaces the target only on commit; the fault hook can fail any step.
 */
#include "kit/wholesettingsfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryFile>

bool writeSettingsFileWhole(const QString &path, const QString &scratchPrefix,
                            const std::function<bool(QSettings &)> &fill,
                            const SettingsFileFault &fails)
{
    const auto stepFails = [&fails](SettingsFileStep step) { return fails && fails(step); };
    QTemporaryFile scratch(
        QFileInfo(path).absoluteDir().filePath(scratchPrefix + QStringLiteral("XXXXXX")));
    if (!scratch.open() || stepFails(SettingsFileStep::Scratch))
        return false;
    // Closed so QSettings can open it by name; the scratch file is still removed when scratch
    // leaves scope.
    scratch.close();
    bool written = false;
    {
        QSettings s(scratch.fileName(), QSettings::IniFormat);
        written = fill(s);
        s.sync();
        QSettings::Status status = s.status();
        if (stepFails(SettingsFileStep::Settings)) {
            QFile::resize(scratch.fileName(), QFileInfo(scratch.fileName()).size() / 2);
            status = QSettings::AccessError;
        }
        // A scratch file the settings could not fill holds part of the file
        // at best: it must never replace it.
        written = written && status == QSettings::NoError;
    }
    if (!written)
        return false;
    QFile content(scratch.fileName());
    QSaveFile out(path);
    if (!content.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = content.readAll();
    const QByteArray sent =
        stepFails(SettingsFileStep::Write) ? bytes.left(bytes.size() / 2) : bytes;
    // Compared with the full size, so a halved Write fault counts as a short write.
    if (out.write(sent) != bytes.size())
        return false;
    if (stepFails(SettingsFileStep::Replace))
        out.cancelWriting(); // commit() then refuses, as a failed rename does
    // Without a successful commit QSaveFile discards its data, so the target keeps its old bytes.
    return out.commit();
}
