/*
 * Picks a free name for a new backup, has backupwriter write it, and clears out the backups past
 * their time. make() calls removeOld() only after a write that succeeded, so a failing backup does
 * not cost an old one. The folder names alone tell whether a day has its backup and how old a
 * finished one is.
 */
#include "store/backupkeeping.h"

#include "platform/logging.h"
#include "store/backupnames.h"
#include "store/backupwriter.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace backupkeeping {

bool madeOn(const QString &dataFolder, QDate day)
{
    return QFileInfo(backupnames::folder(dataFolder) + u'/' + backupnames::firstOfDay(day)).isDir();
}

QString make(const QString &dataFolder, const namesfile::Categories &categories, const QDateTime &now,
             QString *error)
{
    QString name = madeOn(dataFolder, now.date()) ? backupnames::later(now) : backupnames::firstOfDay(now.date());
    const QString backups = backupnames::folder(dataFolder);
    // Two backups in one second want the same name: when 2026-12-17-101500 is taken, the next
    // tries end in -2 and then -3.
    for (int n = 2; QFileInfo::exists(backups + u'/' + name); ++n)
        name = backupnames::later(now) + QStringLiteral("-%1").arg(n);
    const QString path = backupwriter::write(dataFolder, categories, name, error);
    if (!path.isEmpty())
        removeOld(dataFolder, now);
    return path;
}

void removeOld(const QString &dataFolder, const QDateTime &now)
{
    static const QRegularExpression unfinished(QStringLiteral("^\\.unfinished-[A-Za-z0-9]{6}$"));
    // On 2026-12-17 this is 2026-12-02: that day's backup stays, the one of 2026-12-01 goes.
    const QDate oldestKept = now.date().addDays(-kDaysKept);
    // Hidden is needed to see the unfinished folders, whose names begin with a dot.
    const QFileInfoList folders = QDir(backupnames::folder(dataFolder))
                                      .entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot
                                                     | QDir::NoSymLinks);
    for (const QFileInfo &folder : folders) {
        const std::optional<QDate> day = backupnames::dayOf(folder.fileName());
        // Another machine may be writing a backup into a synced folder now.
        const bool old = day ? *day < oldestKept
                             : unfinished.match(folder.fileName()).hasMatch()
                                   && folder.lastModified() < now.addDays(-1);
        if (old && !QDir(folder.filePath()).removeRecursively())
            qCWarning(lcStore) << "An old backup could not be removed:" << folder.filePath();
    }
}

} // namespace backupkeeping
