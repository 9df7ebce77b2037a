/*
 * Reads and writes category files as raw bytes, with a plain widget on top. An item is two 16-bit
 * numbers, low byte first, the value 8 and a length, then that many Windows-1252 bytes; items
 * alternate link and note. itemSize holds the bounds check: decode goes through it by way of item,
 * while index keeps the offsets it passed, so that textAt can decode single texts later.
 * ShownCategory keeps those offsets beside the bytes they point into and decodes as it paints.
 */
#include "bare.h"

#include <QFile>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace bare {

namespace {

// Windows-1252: byte b is character b, except for 80 to 9F.
constexpr std::array<char16_t, 256> kTable = [] {
    // 81, 8D, 8F, 90 and 9D stand for themselves here, so they come back unchanged from a decode
    // and an encode.
    constexpr char16_t high[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    std::array<char16_t, 256> table{};
    for (int b = 0; b < 256; ++b)
        table[b] = (b >= 0x80 && b < 0xA0) ? high[b - 0x80] : char16_t(b);
    return table;
}();

quint16 uint16At(const char *p)
{
    // Where char is signed, a byte from 80 up would otherwise widen to a negative number and set
    // the high bits. Bytes 2C 01 give 0x012C, 300.
    return static_cast<quint16>(static_cast<unsigned char>(p[0]) | static_cast<unsigned char>(p[1]) << 8);
}

// The bytes the whole item at pos takes, header included; 0 when it is not whole.
qsizetype itemSize(const QByteArray &bytes, qsizetype pos)
{
    // The room is tested first, as the header is read without any other check.
    if (bytes.size() - pos < 4 || uint16At(bytes.constData() + pos) != 8)
        return 0;
    const quint16 length = uint16At(bytes.constData() + pos + 2);
    // Even an empty text takes 4 bytes, so 0 can only mean not whole. With length 5, 9 bytes left
    // give 9, and 8 left give 0.
    return bytes.size() - pos - 4 < length ? 0 : 4 + length;
}

// The text of the item at pos, moving pos past it; false when it is not whole.
bool item(const QByteArray &bytes, qsizetype &pos, QString &text)
{
    const qsizetype size = itemSize(bytes, pos);
    if (size == 0)
        return false;
    text = textAt(bytes, pos);
    pos += size;
    return true;
}

// The byte for c, or -1 when Windows-1252 has none.
int byteOf(char16_t c)
{
    // U+0080 fails here, since byte 80 is the euro sign, and the search below then finds nothing
    // for it either: -1. The euro sign itself is found at 0x80.
    if (c < 0x100 && kTable[c] == c)
        return c;
    const auto found = std::find(kTable.begin() + 0x80, kTable.begin() + 0xA0, c);
    return found == kTable.begin() + 0xA0 ? -1 : static_cast<int>(found - kTable.begin());
}

// Writes the item for text at out, moving out past it; false when it cannot be one.
bool putItem(char *&out, const QString &text)
{
    if (text.size() > 0xFFFF)
        return false;
    *out++ = 8;
    *out++ = 0;
    *out++ = static_cast<char>(text.size() & 0xFF);
    *out++ = static_cast<char>(text.size() >> 8);
    for (const QChar c : text) {
        const int b = byteOf(c.unicode());
        // Surrogates are in no table entry, so a character beyond 16 bits ends here, with out
        // already moved and part of the item written.
        if (b < 0)
            return false;
        *out++ = static_cast<char>(b);
    }
    return true;
}

} // namespace

// Beyond the test for a negative offset nothing is checked: the caller must pass the start of an
// item that itemSize found whole.
QString textAt(const QByteArray &bytes, qsizetype offset)
{
    if (offset < 0)
        return {};
    const quint16 length = uint16At(bytes.constData() + offset + 2);
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.constData() + offset + 4);
    QString text(length, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    for (quint16 i = 0; i < length; ++i)
        out[i] = kTable[in[i]];
    return text;
}

Items index(const QByteArray &bytes)
{
    // One pass in file order, then turned round: the record of the top row
    // comes last.
    Items items;
    qsizetype pos = 0;
    for (qsizetype link = itemSize(bytes, pos); link > 0; link = itemSize(bytes, pos)) {
        items.links.push_back(pos);
        pos += link;
        // A note that is not whole has size 0, so pos stays and the next link fails at the same
        // place, ending the loop. Link "ab", note "c" and link "d" without a note give links 0, 11
        // and notes 6, -1, before the reversal.
        const qsizetype note = itemSize(bytes, pos);
        items.notes.push_back(note > 0 ? pos : -1);
        pos += note;
    }
    std::reverse(items.links.begin(), items.links.end());
    std::reverse(items.notes.begin(), items.notes.end());
    return items;
}

Rows decode(const QByteArray &bytes)
{
    Rows rows;
    qsizetype pos = 0;
    QString link;
    QString note;
    while (item(bytes, pos, link)) {
        // A failed item leaves note as it was, so without the clear this row would show the note
        // of the row read before it.
        if (!item(bytes, pos, note))
            note.clear();
        rows.links.append(link);
        rows.notes.append(note);
    }
    std::reverse(rows.links.begin(), rows.links.end());
    std::reverse(rows.notes.begin(), rows.notes.end());
    return rows;
}

std::optional<QByteArray> encode(const QStringList &links, const QStringList &notes)
{
    qsizetype size = 0;
    // Two headers of 4 bytes and one byte per UTF-16 unit: "ab" with "c" takes 11. putItem checks
    // no room, so this sum must match what it writes; notes needs an entry for each link.
    for (qsizetype row = 0; row < links.size(); ++row)
        size += 8 + links.at(row).size() + notes.at(row).size();
    QByteArray bytes(size, Qt::Uninitialized);
    char *out = bytes.data();
    for (qsizetype row = links.size() - 1; row >= 0; --row) {
        if (!putItem(out, links.at(row)) || !putItem(out, notes.at(row)))
            return std::nullopt;
    }
    return bytes;
}

std::optional<QByteArray> readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

bool writeSynced(const QString &path, const QByteArray &bytes)
{
    const QByteArray target = QFile::encodeName(path);
    const QByteArray temporary = target + ".new";
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    // The sync comes before the rename, so that path does not get its new name while the data may
    // still be unwritten. A short write counts as a failure.
    const bool written = ::write(fd, bytes.constData(), bytes.size()) == bytes.size() && ::fsync(fd) == 0;
    // close runs first, whatever happened before, so the descriptor is released on failure too;
    // the rename is reached only when all went well, and until then the old file stays as it was.
    return ::close(fd) == 0 && written && std::rename(temporary.constData(), target.constData()) == 0;
}

ShownCategory::ShownCategory(QSize list, QSize note)
    : m_list(list)
{
    // Qt then does not clear the background, so paintEvent has to fill every pixel itself, which
    // its list and note fills do together.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(list.width(), list.height() + note.height());
}

bool ShownCategory::open(const QString &path)
{
    std::optional<QByteArray> bytes = readFile(path);
    m_bytes = bytes ? std::move(*bytes) : QByteArray();
    // The offsets hold only for these bytes, so both are replaced together. After a failed read
    // the bytes are empty and so is the index.
    m_items = index(m_bytes);
    update();
    return bytes.has_value();
}

QString ShownCategory::link(int row) const
{
    return textAt(m_bytes, m_items.links.at(row));
}

void ShownCategory::paintEvent(QPaintEvent *)
{
    ++m_paints;
    QPainter painter(this);
    painter.fillRect(QRect(QPoint(0, 0), m_list), palette().base());
    const int rowHeight = fontMetrics().height();
    const int rows = int(m_items.links.size());
    m_rowsPainted = 0;
    // A row counts when its top lies inside the list: at height 100 and rows of 16, row 6 starts
    // at 96 and is drawn, 7 rows in all.
    for (int row = 0; row < rows && row * rowHeight < m_list.height(); ++row) {
        const QRect line(0, row * rowHeight, m_list.width(), rowHeight);
        if (row == 0)
            painter.fillRect(line, palette().highlight());
        painter.setPen(palette().color(row == 0 ? QPalette::HighlightedText : QPalette::Text));
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, link(row));
        ++m_rowsPainted;
    }
    const QRect note(0, m_list.height(), width(), height() - m_list.height());
    // Filled after the rows, since the last one may reach below the list; this covers what spills
    // over.
    painter.fillRect(note, palette().window());
    painter.setPen(palette().color(QPalette::WindowText));
    // front() needs a row to exist. A note that was cut off has offset -1 and paints as empty
    // text.
    if (rows > 0)
        painter.drawText(note, Qt::TextWordWrap, textAt(m_bytes, m_items.notes.front()));
}

} // namespace bare
