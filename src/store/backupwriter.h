#pragma once

#include "store/namesfile.h"

#include <QString>

// Writes one backup: a copy of every category file of a collection and a
// names file that lists them (see namesfile.h), so that a backup tells by
// itself what it holds. It is written into a hidden folder and takes its
// name only when whole: a full disk or a kill never leaves half a backup
// under a backup's name.
namespace backupwriter {

// Copies the files of categories (in dataFolder; a missing file is an empty
// category) into the folder name in the backups folder, each written as a
// category file is. The backup's path; empty, with the reason in error,
// when it could not be written whole, and then nothing of it is left.
QString write(const QString &dataFolder, const namesfile::Categories &categories, const QString &name,
              QString *error);

} // namespace backupwriter
