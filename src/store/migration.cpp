#include "store/migration.h"

#include <QFile>
#include <QFileInfo>

void migrateOldDataFile(const QString &folder)
{
    const QString oldFile = folder + QStringLiteral("/quillboxd.dat");
    if (!QFileInfo(oldFile).isFile())
        return;
    // QFile::rename never replaces an existing "Cat0.dat".
    QFile::rename(oldFile, folder + QStringLiteral("/Cat0.dat"));
}
