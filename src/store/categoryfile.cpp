#include "store/categoryfile.h"

#include "platform/codepage.h"

#include <algorithm>

namespace categoryfile {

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

// Reads the item at pos; false when the bytes end before it is whole.
bool readItem(const QByteArray &bytes, qsizetype &pos, QString &text)
{
    if (bytes.size() - pos < 4)
        return false;
    const char *head = bytes.constData() + pos;
    if (readUInt16(head) != kStringTag)
        return false;
    const quint16 length = readUInt16(head + 2);
    if (bytes.size() - pos - 4 < length)
        return false;
    text = platform::decodeWindows1252(QByteArrayView(head + 4, length));
    pos += 4 + length;
    return true;
}

bool appendItem(QByteArray &out, const QString &text)
{
    const std::optional<QByteArray> bytes = platform::encodeWindows1252(text);
    if (!bytes || bytes->size() > kMaxTextBytes)
        return false;
    appendUInt16(out, kStringTag);
    appendUInt16(out, static_cast<quint16>(bytes->size()));
    out.append(*bytes);
    return true;
}

} // namespace

Entries decode(const QByteArray &bytes)
{
    Entries entries;
    qsizetype pos = 0;
    QString link;
    QString note;
    while (readItem(bytes, pos, link)) {
        if (!readItem(bytes, pos, note))
            note.clear();
        entries.links.append(link);
        entries.notes.append(note);
    }
    entries.whole = pos == bytes.size();
    // Disk order is last row first.
    std::reverse(entries.links.begin(), entries.links.end());
    std::reverse(entries.notes.begin(), entries.notes.end());
    return entries;
}

std::optional<QByteArray> encode(const QStringList &links, const QStringList &notes)
{
    QByteArray out;
    out.reserve(links.size() * 64);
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
