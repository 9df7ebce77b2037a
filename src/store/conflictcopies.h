#pragma once

#include <QList>
#include <QString>

// The copies of a category file that file-sync engines leave beside it when
// two machines changed it at once: "Cat3.sync-conflict-20261217-101500-
// ABCDEFG.dat" (Syncthing), "Cat3 (conflicted copy 2026-12-17 101500).dat"
// (Nextcloud), "Cat3 (Anna's conflicted copy 2026-12-17).dat" (Dropbox).
// Their partial and temporary files (hidden, "~" names, ".tmp", ".part")
// are none of these.
namespace conflictcopies {

struct Copy
{
    int category = -1;
    QString path;
};

// The category whose conflict copy a file of this name is; -1 for any other
// name.
int categoryOf(const QString &fileName);

// The conflict copies in folder, oldest name first within a category.
QList<Copy> find(const QString &folder);

// Where merged copies go: "merged" in the folder.
QString mergedFolder(const QString &folder);

// Moves a merged copy into mergedFolder, under its own name or, when that is
// taken, a numbered one: never over another file. The new path; empty, with
// error set, when it could not be moved.
QString moveAside(const QString &folder, const QString &path, QString *error);

} // namespace conflictcopies
