#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Files that are replaced as a whole (a category file, the export) are never
// left half written, empty or lost: not by a full disk, a kill or a file that
// could not be read.
namespace platform {

// Replaces the file at path by bytes, or leaves it as it was. The bytes are
// written unbuffered and synced to disk before the new file takes the old
// one's place. False, with the reason in error, when any step failed.
bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *error);

// The bytes of the file at path; a missing file has none. std::nullopt,
// with the reason in error, when it exists and cannot be read.
std::optional<QByteArray> readWholeFile(const QString &path, QString *error);

// Adds bytes at the end of the file at path, creating it when missing, or
// leaves it as it was: unbuffered, checked and synced to disk, and cut back
// to its old size when the disk took only part. False, with the reason in
// error, when the bytes are not all there.
bool appendWhole(const QString &path, const QByteArray &bytes, QString *error);

// Keeps the file at path beside it under the first free name of path +
// suffix, path + suffix + "-2", ..., without reading it when the file system
// allows. The name it was kept under; empty, with the reason in error, when
// it could not be kept. A file that does not exist has nothing to keep:
// empty, with error empty.
QString keepBeside(const QString &path, const QString &suffix, QString *error);

// Gives the file at from the name to in one step, replacing a file of that
// name: a kill leaves either name, never both gone. False when it could not.
bool replaceFile(const QString &from, const QString &to);

// Removes from folder what whole-file writes left behind when they were
// interrupted before the new file took the old one's place. finalNames is
// a regular expression for the names of the files written whole.
void removeInterruptedWrites(const QString &folder, const QString &finalNames);

} // namespace platform
