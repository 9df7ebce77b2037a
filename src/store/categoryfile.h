#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The category file format: a sequence of records (link item, note item);
// an item is the tag 8 (uint16 LE), the length L (uint16 LE), L bytes of
// Windows-1252 text. The record of the last row comes first on disk.
namespace categoryfile {

constexpr quint16 kStringTag = 8;
constexpr int kMaxTextBytes = 0xFFFF;

struct Entries
{
    QStringList links;
    QStringList notes;
    // False when bytes were left unread: an item that is cut short or not a
    // string item, and everything behind it.
    bool whole = true;
};

// The file of category index in folder: "Cat" + index + ".dat".
QString path(const QString &folder, int category);
// The number n of a file named "Cat<n>.dat" (n written without leading
// zeros, below 100); -1 for any other name.
int fileNumber(const QString &fileName);

// Where each row's link item and note item begin in the bytes of a file,
// rows top to bottom, read by the rules of decode; -1 for a note that is cut
// off. What decode does in one go, in two steps: the texts can then be
// decoded when they are first needed.
struct Index
{
    std::vector<qsizetype> links;
    std::vector<qsizetype> notes;
    bool whole = true;
};
Index index(QByteArrayView bytes);

// The text of the item that begins at offset, an offset from index of the
// same bytes; empty for -1.
QString decodeItem(QByteArrayView bytes, qsizetype offset);

// The same text as it stands in the file, in Windows-1252.
QByteArrayView itemBytes(QByteArrayView bytes, qsizetype offset);

// Rows top to bottom, from the bytes of a file. What is whole is kept: a
// link read whole always gets a note row (empty when the note is cut off);
// reading stops at the first item that is incomplete or not a string item.
Entries decode(QByteArrayView bytes);

// The file bytes for rows top to bottom; std::nullopt when a text cannot go
// into an item (see fitsItem).
std::optional<QByteArray> encode(const QStringList &links, const QStringList &notes);

// One record (link item, note item), as appended at the end of a file.
std::optional<QByteArray> encodeRecord(const QString &link, const QString &note);

// True when text fits one string item: Windows-1252 and at most 65,535 bytes.
bool fitsItem(const QString &text);

} // namespace categoryfile
