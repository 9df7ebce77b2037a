#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

// Where the backups of a collection are kept and what their folders are
// called: "backups" in the data folder, one folder per backup, named after
// the day it was made ("2026-12-17") for the day's first one, with the time
// added ("2026-12-17-101500") for any other one that day.
namespace backupnames {

// "backups" in dataFolder.
QString folder(const QString &dataFolder);

// The name of the day's first backup.
QString firstOfDay(QDate day);
// The name of another backup made at time.
QString later(const QDateTime &time);

// The day a backup of this folder name was made; std::nullopt for a name
// that is not a backup's.
std::optional<QDate> dayOf(const QString &name);

// A backup's name as the user reads it: "2026-12-17", or with the time
// ("2026-12-17 10:15:00") for a later one that day.
QString shown(const QString &name);

// The name a backup is written under until it is whole: hidden, so that
// no listing takes it for a backup.
QString unfinishedTemplate();

} // namespace backupnames
