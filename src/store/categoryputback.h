#pragma once

#include "store/categorydeletion.h"

#include <QByteArray>
#include <QString>

#include <optional>

class Settings;

// Putting a deleted category back at its index: every category from that
// index on moves one index up, file and name alike, then the category's
// file is written from a copy of its entries (the backup made before the
// delete) and its name and the new count are stored. The moves run
// downwards from the last category: each one takes an index that the step
// before has just freed.
//
// As with a delete, the whole is recorded in the settings before anything
// changes, and each step records the next in the same write as its own
// keys, so a kill leaves a record that the next start finishes: the
// category comes back whole. When its copy cannot be read any more by
// then, the moves are undone instead (a delete of the index that stands
// free) and it stays deleted. Never is a category half back.
namespace categoryputback {

// The bytes of the file a category's entries are put back from;
// std::nullopt, with the reason in error, when it is missing (a missing
// category file is an empty category, but a missing copy is no copy) or
// cannot be read.
std::optional<QByteArray> entries(const QString &from, QString *error);

// Records that name goes back at category, of count categories, with its
// entries from the file from. False, and nothing recorded, when the
// settings could not be written.
bool begin(Settings &settings, int category, int count, const QString &name, const QString &from);

// Runs the next step of the recorded put-back on the category files in folder.
categorydeletion::Step step(const QString &folder, Settings &settings);

// Runs every step left of a recorded put-back. False when a step stopped
// it; finish() resumes it later.
bool finish(const QString &folder, Settings &settings);

} // namespace categoryputback
