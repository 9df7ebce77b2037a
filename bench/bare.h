#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>
#include <vector>

// The bare work that the program's operations are measured against, written
// here without any of the program's code: a byte-table decode and encode of
// the category file format, an index of its items, a plain read, a synced
// write of a temporary file renamed into place, and a plain widget that
// paints the rows that fit. Whatever makes the program's own format code or
// its list slow therefore shows in the ratios.
namespace bare {

struct Rows
{
    QStringList links;
    QStringList notes;
};

// The rows of a category file, top row first (the file holds it last).
// Reading stops at the first item that is not whole.
Rows decode(const QByteArray &bytes);

// Where each row's link item and note item begin in the bytes of a category
// file, rows top to bottom; a note that is cut off is -1. Indexing stops at
// the first item that is not whole.
struct Items
{
    std::vector<qsizetype> links;
    std::vector<qsizetype> notes;
};
Items index(const QByteArray &bytes);

// The text of the whole item that begins at offset; empty for -1.
QString textAt(const QByteArray &bytes, qsizetype offset);

// The bytes of a category file for rows top to bottom; std::nullopt when a
// text has no Windows-1252 byte or is longer than a length field holds.
std::optional<QByteArray> encode(const QStringList &links, const QStringList &notes);

// The whole file; std::nullopt when it cannot be read.
std::optional<QByteArray> readFile(const QString &path);

// Writes bytes to a temporary file beside path, syncs it and renames it
// over path; false when any step failed.
bool writeSynced(const QString &path, const QByteArray &bytes);

// A category as a plain list shows it: the file read whole and indexed, the
// rows that fit the list painted from the top with the top row highlighted,
// and that row's note painted in the note area below; only the texts
// painted are decoded.
class ShownCategory final : public QWidget
{
public:
    // The list and the note area, stacked, make the widget.
    ShownCategory(QSize list, QSize note);

    // Reads and indexes the file at path and asks for a paint; false, with
    // nothing shown, when it cannot be read.
    bool open(const QString &path);

    int paints() const { return m_paints; }
    // The rows the last paint drew.
    int rowsPainted() const { return m_rowsPainted; }
    QString link(int row) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSize m_list;
    QByteArray m_bytes;
    Items m_items;
    int m_paints = 0;
    int m_rowsPainted = 0;
};

} // namespace bare
