#pragma once

#include <QString>

// The single data file of earlier versions becomes category 0, unchanged.
// Nothing happens when "Cat0.dat" already exists: both files stay as they are.
void migrateOldDataFile(const QString &folder);
