#pragma once

#include "store/backupreader.h"
#include "store/namesfile.h"

#include <QString>

// Putting a backup's category files in place of a collection's. The names
// are the store's to write (the names file or the settings).
namespace backuprestore {

// Where a backup's categories go in a data folder: under the file numbers
// the backup lists when the folder keeps a names file (where a file keeps
// its category for good), else at their indices, as the settings number
// them.
namesfile::Categories placed(const backupreader::Backup &backup, bool keepsNamesFile);

// Writes the backup's category files into folder as placed (from placed())
// says, each one whole. False, with the reason in error, when one could not
// be written; the files written before it hold the backup's bytes.
bool writeFiles(const QString &folder, const backupreader::Backup &backup, const namesfile::Categories &placed,
                QString *error);

// Removes the files of the categories in before that after does not list.
void removeLeftOver(const QString &folder, const namesfile::Categories &before,
                    const namesfile::Categories &after);

} // namespace backuprestore
