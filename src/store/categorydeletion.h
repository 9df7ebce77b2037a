#pragma once

#include <QString>

class Settings;

// Deleting a category: its file and its name go, and every later category
// moves one index down, file and name alike, so that indices run from 0 to
// NbCat - 1 without gaps. The moves run upwards: each one takes a name that
// the step before has just freed.
//
// A kill must not mix up the categories that stay. So the delete is recorded
// in the settings before anything changes, and every step records the next
// one in the same write of the settings as its own keys. A step whose record
// was not written runs again at the next start, and running it again does
// what it did the first time: a file that has already moved is not there to
// move twice. A step whose record could not be written stops the delete
// there: the files never move ahead of the record on disk.
namespace categorydeletion {

// Records that category, of count categories, is being deleted. False, and
// nothing recorded, when the settings could not be written.
bool begin(Settings &settings, int category, int count);

enum class Step {
    // It did its part and recorded the next one.
    Taken,
    // No delete is recorded, or this step ended it.
    None,
    // Its record did not reach the disk: the delete stops, and this step
    // runs again when it is resumed.
    Stopped,
};

// Runs the next step of the recorded delete on the category files in folder.
Step step(const QString &folder, Settings &settings);

// Runs every step left of a recorded delete: the whole delete, or the rest
// of one that a kill or a settings file that could not be written
// interrupted. False when a step stopped it; finish() resumes it later.
bool finish(const QString &folder, Settings &settings);

} // namespace categorydeletion
