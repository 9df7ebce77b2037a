/*
 * Copies a collection's category files and a names file into a temporary folder, then renames that
 * folder to the backup's name. A return before the rename lets QTemporaryDir delete what was
 * written, so the error paths need no cleanup of their own. error is written without a check and
 * must not be null.
 */
#include "store/backupwriter.h"

#include "platform/wholefile.h"
#include "store/backupnames.h"
#include "store/categoryfile.h"

#include <QDir>
#include <QTemporaryDir>

namespace backupwriter {

QString write(const QString &dataFolder, const namesfile::Categories &categories, const QString &name,
              QString *error)
{
    // Encoded before the disk is touched, so a name that cannot be stored leaves nothing behind.
    const std::optional<QByteArray> names = namesfile::encode(categories);
    if (!names) {
        *error = QStringLiteral("A category name holds a line break.");
        return {};
    }
    const QString backups = backupnames::folder(dataFolder);
    if (!QDir().mkpath(backups)) {
        *error = QStringLiteral("The folder %1 could not be made.").arg(backups);
        return {};
    }
    // Made inside the backups folder, so that the final rename only changes a name there and
    // copies no data.
    QTemporaryDir unfinished(backups + u'/' + backupnames::unfinishedTemplate());
    if (!unfinished.isValid()) {
        *error = QStringLiteral("%1: %2").arg(backups, unfinished.errorString());
        return {};
    }
    for (const namesfile::Category &category : categories) {
        const QString from = categoryfile::path(dataFolder, category.file);
        QString reason;
        const std::optional<QByteArray> bytes = platform::readWholeFile(from, &reason);
        if (!bytes) {
            *error = QStringLiteral("%1: %2").arg(from, reason);
            return {};
        }
        const QString to = categoryfile::path(unfinished.path(), category.file);
        if (!platform::writeWholeFile(to, *bytes, &reason)) {
            *error = QStringLiteral("%1: %2").arg(to, reason);
            return {};
        }
    }
    QString reason;
    if (!platform::writeWholeFile(namesfile::path(unfinished.path()), *names, &reason)) {
        *error = QStringLiteral("%1: %2").arg(namesfile::path(unfinished.path()), reason);
        return {};
    }
    // Never over another backup: a name that is taken fails the rename.
    const QString path = backups + u'/' + name;
    if (!QDir().rename(unfinished.path(), path)) {
        *error = QStringLiteral("The backup could not be named %1.").arg(path);
        return {};
    }
    // The folder has its final name and is the backup now; unfinished must no longer remove
    // anything.
    unfinished.setAutoRemove(false);
    return path;
}

} // namespace backupwriter
