#include "store/categoryfile.h"

#include "platform/codepage.h"

#include <QRegularExpression>

#include <algorithm>

namespace categoryfile {

QString path(const QString &folder, int category)
{
    return folder + QStringLiteral("/Cat") + QString::number(category) + QStringLiteral(".dat");
}

int fileNumber(const QString &fileName)
{
    static const QRegularExpression name(QStringLiteral("^Cat(0|[1-9][0-9]?)\\.dat$"));
    const QRegularExpressionMatch match = name.match(fileName);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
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

// Moves pos past the whole string item that begins there; false, with pos
// untouched, when the bytes end before it is whole or it is not one.
bool skipItem(QByteArrayView bytes, qsizetype &pos)
{
    if (bytes.size() - pos < 4)
        return false;
    const char *head = bytes.data() + pos;
    if (readUInt16(head) != kStringTag)
        return false;
    const quint16 length = readUInt16(head + 2);
    if (bytes.size() - pos - 4 < length)
        return false;
    pos += 4 + length;
    return true;
}

bool appendItem(QByteArray &out, const QString &text)
{
    if (text.size() > kMaxTextBytes)
        return false;
    appendUInt16(out, kStringTag);
    appendUInt16(out, static_cast<quint16>(text.size()));
    return platform::appendWindows1252(out, text);
}

// About how many rows bytes holds, somewhat more rather than less, judged
// from the records at its beginning.
size_t expectedRows(QByteArrayView bytes)
{
    constexpr size_t kSample = 64;
    size_t rows = 0;
    qsizetype pos = 0;
    while (rows < kSample && skipItem(bytes, pos) && skipItem(bytes, pos))
        ++rows;
    if (rows < kSample)
        return rows + 1;
    return size_t(bytes.size() / (pos / qsizetype(rows))) * 5 / 4;
}

} // namespace

Index index(QByteArrayView bytes)
{
    // One pass in file order, then turned round: the record of the top row
    // comes last. The lists are made once at about their size: new memory
    // costs a fault a page, and a list grown step by step touches twice its
    // size.
    Index found;
    const size_t expected = expectedRows(bytes);
    found.links.reserve(expected);
    found.notes.reserve(expected);
    qsizetype pos = 0;
    for (qsizetype link = pos; skipItem(bytes, pos); link = pos) {
        found.links.push_back(link);
        const qsizetype note = pos;
        const bool noteWhole = skipItem(bytes, pos);
        found.notes.push_back(noteWhole ? note : -1);
        if (!noteWhole)
            break;
    }
    std::reverse(found.links.begin(), found.links.end());
    std::reverse(found.notes.begin(), found.notes.end());
    found.whole = pos == bytes.size();
    return found;
}

QString decodeItem(QByteArrayView bytes, qsizetype offset)
{
    return platform::decodeWindows1252(itemBytes(bytes, offset));
}

QByteArrayView itemBytes(QByteArrayView bytes, qsizetype offset)
{
    if (offset < 0)
        return {};
    return bytes.sliced(offset + 4, readUInt16(bytes.data() + offset + 2));
}

Entries decode(QByteArrayView bytes)
{
    const Index found = index(bytes);
    Entries entries;
    entries.links.reserve(qsizetype(found.links.size()));
    entries.notes.reserve(qsizetype(found.notes.size()));
    for (size_t row = 0; row < found.links.size(); ++row) {
        entries.links.append(decodeItem(bytes, found.links[row]));
        entries.notes.append(decodeItem(bytes, found.notes[row]));
    }
    entries.whole = found.whole;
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
