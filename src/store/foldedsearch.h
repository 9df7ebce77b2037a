#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringMatcher>
#include <QStringView>

#include <array>

// A search text found letter case aside, exactly where
// QStringMatcher(text, Qt::CaseInsensitive) finds it in the decoded text,
// but in the Windows-1252 bytes themselves: each byte stands for the case
// fold of the character it decodes to, and the bytes whose characters fold
// alike are one class. A search character whose fold no byte has is in no
// Windows-1252 text, only in a decoded row that holds more.
class FoldedSearch final
{
public:
    explicit FoldedSearch(QStringView text);

    bool isEmpty() const { return m_size == 0; }
    qsizetype size() const { return m_size; }

    // Whether a row holds the text. An empty row holds nothing, not even an
    // empty text; a non-empty row holds an empty text.
    bool isIn(QByteArrayView row) const;
    // The same for a row decoded already: a character outside Windows-1252
    // matches what its fold matches.
    bool isIn(QStringView row) const;

    // Where the last occurrence in bytes begins; -1 when there is none, the
    // size of bytes for an empty text.
    qsizetype lastIndexIn(QByteArrayView bytes) const;

private:
    // Whether the text begins at bytes.
    bool beginsAt(const uchar *bytes) const;

    qsizetype m_size = 0;
    // The class of each search character; empty when one has none.
    QByteArray m_classes;
    // For decoded rows, when a search character has no class.
    QStringMatcher m_beyondClasses;
    // The bytes of the classes of the first and the last search character.
    std::array<uchar, 2> m_firstBytes{};
    std::array<uchar, 2> m_lastBytes{};
    // Horspool's shifts for decoded text, scanning backwards: how far the
    // window may move down when its first character is of a class.
    std::array<quint8, 256> m_shift{};
};
