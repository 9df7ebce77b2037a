// The parts of LinkStore that back the collection up and restore it.

#include "store/linkstore.h"

#include "platform/logging.h"
#include "store/backupkeeping.h"
#include "store/backupnames.h"
#include "store/backupreader.h"
#include "store/backuprestore.h"
#include "store/categoryfile.h"
#include "store/conflictcopies.h"
#include "store/syncedfolder.h"

#include <QFileInfo>

// Copies the whole collection, as it stands on disk, into a backup before something may destroy
// part of it, and puts such a backup back in the collection's place. Both ways of backing up hand
// backupkeeping::make() the list from collection() and the time from m_clock; one reports a
// failure so that its caller can stop, the other only logs it. A restore saves and backs up the
// present state first, then writes the category files, then the names, and changes what is shown
// only after both were written. That first backup is also what putBack() writes again when a step
// fails.
void LinkStore::setClock(std::function<QDateTime()> clock)
{
    m_clock = std::move(clock);
}

namesfile::Categories LinkStore::collection() const
{
    // With a names file a category's file number need not equal its row, so the kept list is used.
    // Without one, row n is in file n: three names give the files 0, 1 and 2.
    if (m_synced)
        return m_categories;
    namesfile::Categories categories;
    const QStringList names = categoryNames();
    for (qsizetype n = 0; n < names.size(); ++n)
        categories.append({names.at(n), int(n)});
    return categories;
}

QString LinkStore::backUp(const QString &what)
{
    QString error;
    const QString path = backupkeeping::make(m_folder, collection(), m_clock(), &error);
    if (path.isEmpty()) {
        Q_EMIT failed(QStringLiteral("Quillbox could not back up your links before %1:\n%2\n\n"
                                     "Nothing was changed. Free some disk space or make %3 writable, and try "
                                     "again.")
                          .arg(what, error, backupnames::folder(m_folder)));
    }
    return path;
}

bool LinkStore::backUpBefore(const QString &what)
{
    return !backUp(what).isEmpty();
}

void LinkStore::backUpFirstChangeOfDay()
{
    // One reading of the clock serves both the check and the backup, so a call around midnight
    // cannot check one day and date the backup by the next.
    const QDateTime now = m_clock();
    if (backupkeeping::madeOn(m_folder, now.date()))
        return;
    QString error;
    if (backupkeeping::make(m_folder, collection(), now, &error).isEmpty())
        qCWarning(lcStore) << "The daily backup could not be made in" << backupnames::folder(m_folder) << ":" << error;
}

bool LinkStore::restoreBackup(const QString &path)
{
    // After a delete stopped part-way, names and files do not match, so a backup of the present
    // state would pair them wrongly.
    if (refusedUntilDeleteFinished())
        return false;
    const backupreader::Backup backup = backupreader::read(path);
    if (backup.damaged()) {
        Q_EMIT failed(QStringLiteral("The backup %1 is damaged, so it cannot be restored:\n%2\n\nNothing was changed.")
                          .arg(path, backup.damage));
        return false;
    }
    // Unsaved changes are part of what is backed up first.
    if (!SaveCategory())
        return false;
    const QString present = backUp(QStringLiteral("restoring the backup %1").arg(path));
    if (present.isEmpty())
        return false;
    // Taken after the save and before the first write. Comparing the two lists tells which files
    // are in the way now and which are left over afterwards.
    const namesfile::Categories before = collection();
    const namesfile::Categories restored = backuprestore::placed(backup, keepsNamesFile());
    if (!keepAsideFilesInTheWay(path, before, restored))
        return false;
    // The names last: until they are written, the names listed stay those
    // of the files that were there.
    QString error;
    bool done = backuprestore::writeFiles(m_folder, backup, restored, &error);
    // The names are tried only when the files succeeded, so error holds the reason of the one step
    // that failed.
    if (done && m_synced)
        done = m_synced->write(restored, &error);
    if (!done) {
        QString putBackError;
        const QString outcome =
            putBack(present, before, restored, &putBackError)
                ? QStringLiteral("Your links were put back as they were.")
                : QStringLiteral("Not every file could be put back as it was (%1). Your links as they were are in "
                                 "the backup %2: restore it once the disk has room.")
                      .arg(putBackError, present);
        Q_EMIT failed(QStringLiteral("Quillbox could not restore the backup %1:\n%2\n\n%3").arg(path, error, outcome));
        return false;
    }
    // Waits until no step can fail any more. With files 0, 1 and 2 before and 0 and 1 restored,
    // file 2 goes.
    backuprestore::removeLeftOver(m_folder, before, restored);
    if (m_synced)
        m_categories = restored;
    QStringList names;
    for (const namesfile::Category &category : restored)
        names.append(category.name);
    // The switch below saves unsaved rows first, and those in memory are from before the restore.
    m_listDirty = false;
    setCategoryNames(names);
    namesToSettings();
    // With -1 even category 0 counts as a change, so its restored file is read although 0 may have
    // been shown already.
    m_selectedCategory = -1;
    selectCategory(0);
    Q_EMIT collectionReplaced();
    Q_EMIT noticed(QStringLiteral("The backup %1 was restored. Your links as they were before are in the backup "
                                  "%2: restore that one to go back.")
                       .arg(path, present));
    return true;
}

bool LinkStore::putBack(const QString &present, const namesfile::Categories &before,
                        const namesfile::Categories &restored, QString *error)
{
    const backupreader::Backup kept = backupreader::read(present);
    if (kept.damaged()) {
        *error = kept.damage;
        return false;
    }
    // The names are not written here, since the restore writes them as its last step.
    if (!backuprestore::writeFiles(m_folder, kept, before, error))
        return false;
    backuprestore::removeLeftOver(m_folder, restored, before);
    return true;
}

bool LinkStore::keepAsideFilesInTheWay(const QString &backup, const namesfile::Categories &before,
                                       const namesfile::Categories &restored)
{
    for (const namesfile::Category &category : restored) {
        const QString file = categoryfile::path(m_folder, category.file);
        // A file that before lists is in the backup just made and may be written over. One that no
        // category lists is in no such backup.
        if (namesfile::indexOfFile(before, category.file) >= 0 || !QFileInfo::exists(file))
            continue;
        QString error;
        if (conflictcopies::moveAside(m_folder, file, &error).isEmpty()) {
            Q_EMIT failed(QStringLiteral("Quillbox could not restore the backup %1: %2, which no category lists, is "
                                         "in the way and could not be moved into %3:\n%4\n\nYour links were not "
                                         "changed.")
                              .arg(backup, file, conflictcopies::mergedFolder(m_folder), error));
            return false;
        }
    }
    return true;
}
