#pragma once

#include "store/namesfile.h"

#include <QDate>
#include <QDateTime>
#include <QString>

// When backups are made and how long they are kept. The day's first backup
// is the daily one; every other one that day gets a name of its own. A
// backup is kept for kDaysKept days after the day it was made.
namespace backupkeeping {

constexpr int kDaysKept = 15;

// Whether the day's first backup is there.
bool madeOn(const QString &dataFolder, QDate day);

// Backs up categories (see backupwriter.h) at now: as the day's first
// backup when there is none yet, otherwise under a name of its own; then
// removes the backups that are too old. The backup's path; empty, with the
// reason in error, when it could not be made.
QString make(const QString &dataFolder, const namesfile::Categories &categories, const QDateTime &now,
             QString *error);

// Removes the backups made more than kDaysKept days before now, and what
// backups cut short by a kill left more than a day ago; nothing else in the
// backups folder.
void removeOld(const QString &dataFolder, const QDateTime &now);

} // namespace backupkeeping
