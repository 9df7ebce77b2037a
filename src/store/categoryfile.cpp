#include "store/categoryfile.h"

#include "platform/codepage.h"

namespace categoryfile {

QString path(const QString &folder, int category)
{
    return folder + QStringLiteral("/Cat") + QString::number(category) + QStringLiteral(".dat");
}

namespace {

quint16 readUInt16(const char *p)
{
    return static_cast<quint16>(static_cast<unsigned char>(p[0]) | (static_cast<unsigned char>(p[1]) << 8));
}

void appendUInt16(QByteArray &out, quint16 value)
{
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>(value >> 8));
}

// The text bytes of the item at pos, moving pos past it; false, with text
// untouched, when the bytes end before it is whole.
bool readItem(QByteArrayView bytes, qsizetype &pos, QByteArrayView &text)
{
    if (bytes.size() - pos < 4)
        return false;
    const char *head = bytes.data() + pos;
    if (readUInt16(head) != kStringTag)
        return false;
    const quint16 length = readUInt16(head + 2);
    if (bytes.size() - pos - 4 < length)
        return false;
    text = QByteArrayView(head + 4, length);
    pos += 4 + length;
    return true;
}

// Hands the link and the note of each record, first on disk first, to
// visit; a note that is cut off is empty. Returns where reading stopped.
template <typename Visit>
qsizetype readRecords(QByteArrayView bytes, Visit visit)
{
    qsizetype pos = 0;
    QByteArrayView link;
    while (readItem(bytes, pos, link)) {
        QByteArrayView note;
        readItem(bytes, pos, note);
        visit(link, note);
    }
    return pos;
}

bool appendItem(QByteArray &out, const QString &text)
{
    if (text.size() > kMaxTextBytes)
        return false;
    appendUInt16(out, kStringTag);
    appendUInt16(out, static_cast<quint16>(text.size()));
    return platform::appendWindows1252(out, text);
}

} // namespace

Entries decode(const QByteArray &bytes)
{
    // Counted first, so that each row is decoded straight into its place:
    // the record of the last row comes first.
    qsizetype rows = 0;
    readRecords(bytes, [&rows](QByteArrayView, QByteArrayView) { ++rows; });
    Entries entries;
    entries.links.resize(rows);
    entries.notes.resize(rows);
    QString *link = entries.links.data() + rows;
    QString *note = entries.notes.data() + rows;
    const qsizetype end = readRecords(bytes, [&](QByteArrayView linkBytes, QByteArrayView noteBytes) {
        *--link = platform::decodeWindows1252(linkBytes);
        *--note = platform::decodeWindows1252(noteBytes);
    });
    entries.whole = end == bytes.size();
    return entries;
}

std::optional<QByteArray> encode(const QStringList &links, const QStringList &notes)
{
    // One byte per character and four per item: the exact size when every
    // text is Windows-1252.
    qsizetype size = 0;
    for (qsizetype row = 0; row < links.size(); ++row)
        size += 8 + links.at(row).size() + notes.value(row).size();
    QByteArray out;
    out.reserve(size);
    for (qsizetype row = links.size() - 1; row >= 0; --row) {
        if (!appendItem(out, links.at(row)) || !appendItem(out, notes.value(row)))
            return std::nullopt;
    }
    return out;
}

std::optional<QByteArray> encodeRecord(const QString &link, const QString &note)
{
    return encode(QStringList{link}, QStringList{note});
}

bool fitsItem(const QString &text)
{
    return text.size() <= kMaxTextBytes && platform::firstUnencodable(text) < 0;
}

} // namespace categoryfile
