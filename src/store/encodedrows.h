#pragma once

#include "store/categoryfile.h"

#include <QByteArrayView>

#include <optional>
#include <span>

class FoldedSearch;

// The rows of a category in the bytes of its file, searched there without
// decoding them. The file holds the last row first, so the first row that
// holds a text, top to bottom, is where its last occurrence in the bytes
// lies: the bytes are scanned backwards and no further than that.
class EncodedRows final
{
public:
    // The bytes of a file, indexed (see categoryfile::index) only once the
    // text is found in them.
    explicit EncodedRows(QByteArrayView file);
    // Bytes indexed already: where each row's link item and note item begin.
    EncodedRows(QByteArrayView file, std::span<const qsizetype> links, std::span<const qsizetype> notes);

    // The first row from row from on whose link (inLinks) or note (inNotes)
    // holds the text; -1 when none. Only the text of one item of its kind
    // counts: not a match across items, nor one in the bytes behind the
    // part of a damaged file that is read whole.
    int firstRow(const FoldedSearch &searched, bool inLinks, bool inNotes, int from);

private:
    void indexOnce();
    int rowCount() const { return static_cast<int>(m_links.size()); }
    // The row whose record holds the byte at offset.
    int rowAt(qsizetype offset) const;
    // Whether the text of the item that begins at item holds length bytes
    // from offset on.
    bool holds(qsizetype item, qsizetype offset, qsizetype length) const;
    qsizetype textLength(qsizetype item) const;

    QByteArrayView m_file;
    std::optional<categoryfile::Index> m_index;
    bool m_indexed = false;
    std::span<const qsizetype> m_links;
    std::span<const qsizetype> m_notes;
};
