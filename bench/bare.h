#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The bare work that the program's operations are measured against, written
// here without any of the program's code: a byte-table decode and encode of
// the category file format, a plain read, and a synced write of a temporary
// file renamed into place. Whatever makes the program's own format code
// slow therefore shows in the ratios.
namespace bare {

struct Rows
{
    QStringList links;
    QStringList notes;
};

// The rows of a category file, top row first (the file holds it last).
// Reading stops at the first item that is not whole.
Rows decode(const QByteArray &bytes);

// The bytes of a category file for rows top to bottom; std::nullopt when a
// text has no Windows-1252 byte or is longer than a length field holds.
std::optional<QByteArray> encode(const QStringList &links, const QStringList &notes);

// The whole file; std::nullopt when it cannot be read.
std::optional<QByteArray> readFile(const QString &path);

// Writes bytes to a temporary file beside path, syncs it and renames it
// over path; false when any step failed.
bool writeSynced(const QString &path, const QByteArray &bytes);

} // namespace bare
