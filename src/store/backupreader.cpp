/*
 * Loads backups from disk and judges whether they are whole. read() goes from the names file to
 * the category files it lists, and stops at the first thing wrong, with the reason in damage.
 * list() calls read() for each folder with a backup's name, so listing loads the files in full
 * even though only their counts are kept.
 */
#include "store/backupreader.h"

#include "platform/wholefile.h"
#include "store/backupnames.h"
#include "store/categoryfile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace backupreader {

Backup read(const QString &path)
{
    Backup backup;
    backup.path = path;
    // A folder whose name is no backup's gets a null day; that alone is not damage.
    backup.day = backupnames::dayOf(QFileInfo(path).fileName()).value_or(QDate());
    const QString namesPath = namesfile::path(path);
    if (!QFileInfo::exists(namesPath)) {
        backup.damage = QStringLiteral("Its list of categories, %1, is missing.").arg(namesPath);
        return backup;
    }
    QString reason;
    const std::optional<QByteArray> names = platform::readWholeFile(namesPath, &reason);
    std::optional<namesfile::Categories> categories;
    if (names)
        categories = namesfile::decode(*names, &reason);
    if (!categories) {
        backup.damage = QStringLiteral("Its list of categories, %1, cannot be read: %2").arg(namesPath, reason);
        return backup;
    }
    backup.categories = *categories;
    for (const namesfile::Category &category : std::as_const(backup.categories)) {
        const QString file = categoryfile::path(path, category.file);
        // A backup holds every file it lists, an empty category too.
        std::optional<QByteArray> bytes;
        // Checked before the read, so that a missing file counts as damage with a reason of its
        // own.
        if (QFileInfo::exists(file))
            bytes = platform::readWholeFile(file, &reason);
        else
            reason = QStringLiteral("It is missing.");
        if (!bytes) {
            backup.damage = QStringLiteral("%1 cannot be read: %2").arg(file, reason);
            // files is all or nothing, so a damaged backup cannot be used in part. categories
            // stays filled, and list() then shows its categories with 0 entries.
            backup.files.clear();
            return backup;
        }
        backup.files.append(*bytes);
    }
    return backup;
}

QList<Listed> list(const QString &dataFolder)
{
    QList<Listed> listed;
    const QFileInfoList folders =
        QDir(backupnames::folder(dataFolder)).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo &folder : folders) {
        if (!backupnames::dayOf(folder.fileName()))
            continue;
        const Backup backup = read(folder.filePath());
        Listed item{backup.path, backup.day, int(backup.categories.size()), 0, backup.damage};
        for (const QByteArray &bytes : backup.files)
            item.entries += entryCount(bytes);
        listed.append(item);
    }
    // The names sort as the times they were made, the day's first before
    // the later ones of that day.
    std::sort(listed.begin(), listed.end(), [](const Listed &a, const Listed &b) {
        // A name that begins another sorts below it, so in this descending order 2026-12-17-101500
        // comes before 2026-12-17.
        return QFileInfo(a.path).fileName() > QFileInfo(b.path).fileName();
    });
    return listed;
}

int entryCount(const QByteArray &bytes)
{
    return int(categoryfile::index(bytes).links.size());
}

} // namespace backupreader
