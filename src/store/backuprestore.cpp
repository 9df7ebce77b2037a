/*
 * Puts a backup's category files into a data folder: placed() chooses the file numbers,
 * writeFiles() writes under them, and removeLeftOver() deletes files of the earlier categories
 * that are no longer listed. The first two rely on one order: entry n of placed belongs to entry n
 * of backup.files.
 */
#include "store/backuprestore.h"

#include "platform/logging.h"
#include "platform/wholefile.h"
#include "store/categoryfile.h"

#include <QFile>
#include <QFileInfo>

namespace backuprestore {

namesfile::Categories placed(const backupreader::Backup &backup, bool keepsNamesFile)
{
    namesfile::Categories categories = backup.categories;
    if (!keepsNamesFile) {
        // Files 3 and 7 of a backup become 0 and 1; their order stays.
        for (qsizetype n = 0; n < categories.size(); ++n)
            categories[n].file = int(n);
    }
    return categories;
}

bool writeFiles(const QString &folder, const backupreader::Backup &backup, const namesfile::Categories &placed,
                QString *error)
{
    for (qsizetype n = 0; n < placed.size(); ++n) {
        const QString path = categoryfile::path(folder, placed.at(n).file);
        QString reason;
        // value(n) gives empty bytes when files is shorter, as in a damaged backup, so damaged()
        // has to be asked before coming here.
        if (!platform::writeWholeFile(path, backup.files.value(n), &reason)) {
            *error = QStringLiteral("%1: %2").arg(path, reason);
            return false;
        }
    }
    return true;
}

void removeLeftOver(const QString &folder, const namesfile::Categories &before, const namesfile::Categories &after)
{
    for (const namesfile::Category &category : before) {
        // Compared by file number, not by category name, since a number still in use belongs to a
        // category in after.
        if (namesfile::indexOfFile(after, category.file) >= 0)
            continue;
        const QString path = categoryfile::path(folder, category.file);
        if (QFileInfo::exists(path) && !QFile::remove(path))
            qCWarning(lcStore) << "A category file the restored backup does not hold could not be removed:" << path;
    }
}

} // namespace backuprestore
