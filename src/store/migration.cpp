/*
 * Renames a folder's single old data file so that it becomes category 0.
 */
#include "store/migration.h"

#include "platform/logging.h"

#include <QFile>
#include <QFileInfo>

void migrateOldDataFile(const QString &folder)
{
    QFile oldFile(folder + QStringLiteral("/quillboxd.dat"));
    if (!QFileInfo(oldFile).isFile())
        return;
    // QFile::rename never replaces an existing "Cat0.dat".
    const QString category0 = folder + QStringLiteral("/Cat0.dat");
    if (!oldFile.rename(category0)) {
        // The failure is only logged: the function returns nothing, so the caller cannot tell, and
        // the old file is looked for again at the next call.
        qCWarning(lcStore, "cannot rename %ls to %ls: %ls", qUtf16Printable(oldFile.fileName()),
                  qUtf16Printable(category0), qUtf16Printable(oldFile.errorString()));
    }
}
