#include "store/encodedrows.h"

#include "store/foldedsearch.h"

#include <algorithm>

namespace {
// The tag and the length before an item's text.
constexpr qsizetype kItemHead = 4;
} // namespace

EncodedRows::EncodedRows(QByteArrayView file)
    : m_file(file)
{
}

EncodedRows::EncodedRows(QByteArrayView file, std::span<const qsizetype> links, std::span<const qsizetype> notes)
    : m_file(file)
    , m_indexed(true)
    , m_links(links)
    , m_notes(notes)
{
}

void EncodedRows::indexOnce()
{
    if (m_indexed)
        return;
    m_index = categoryfile::index(m_file);
    m_links = m_index->links;
    m_notes = m_index->notes;
    m_indexed = true;
}

int EncodedRows::rowAt(qsizetype offset) const
{
    // Records go down in row number as they go up in the file.
    const auto found =
        std::partition_point(m_links.begin(), m_links.end(), [offset](qsizetype link) { return link > offset; });
    return found == m_links.end() ? -1 : static_cast<int>(found - m_links.begin());
}

qsizetype EncodedRows::textLength(qsizetype item) const
{
    const auto *head = reinterpret_cast<const uchar *>(m_file.data() + item);
    return head[2] | head[3] << 8;
}

bool EncodedRows::holds(qsizetype item, qsizetype offset, qsizetype length) const
{
    return item >= 0 && offset >= item + kItemHead && offset + length <= item + kItemHead + textLength(item);
}

int EncodedRows::firstRow(const FoldedSearch &searched, bool inLinks, bool inNotes, int from)
{
    if (searched.isEmpty()) {
        // An empty text is in every row whose searched text is not empty.
        indexOnce();
        for (int row = from; row < rowCount(); ++row) {
            const bool link = inLinks && textLength(m_links[row]) > 0;
            const bool note = inNotes && m_notes[row] >= 0 && textLength(m_notes[row]) > 0;
            if (link || note)
                return row;
        }
        return -1;
    }
    // The rows from row from on are the bytes before row from - 1's record.
    qsizetype end = m_file.size();
    if (from > 0) {
        indexOnce();
        if (from >= rowCount())
            return -1;
        end = m_links[from - 1];
    }
    for (;;) {
        const qsizetype found = searched.lastIndexIn(m_file.first(end));
        if (found < 0)
            return -1;
        indexOnce();
        const int row = rowAt(found);
        if (row >= 0
            && ((inLinks && holds(m_links[row], found, searched.size()))
                || (inNotes && holds(m_notes[row], found, searched.size()))))
            return row;
        // An earlier occurrence may overlap this one.
        end = found + searched.size() - 1;
    }
}
