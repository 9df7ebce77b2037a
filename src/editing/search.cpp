#include "editing/search.h"

#include "desktop/messages.h"
#include "store/linkstore.h"

#include <QStringList>
#include <QStringMatcher>

#include <array>

namespace {

// Whether a text holds the search text, letter case aside, as QStringMatcher
// finds it. The rows are nearly always ASCII, and so is what is searched:
// there folding the case is lower-casing, and a search with a table for it
// takes half the time of one through the Unicode tables.
class Searched final
{
public:
    explicit Searched(const QString &text)
        : m_matcher(text, Qt::CaseInsensitive)
    {
        const QString folded = text.toCaseFolded();
        if (folded.isEmpty() || !isAscii(folded))
            return;
        for (const QChar c : folded)
            m_ascii.append(static_cast<char>(c.unicode()));
        // Horspool's shifts: how far the window may move when its last
        // character is c, in either case.
        m_shift.fill(static_cast<quint8>(qMin<qsizetype>(m_ascii.size(), 255)));
        for (qsizetype i = 0; i + 1 < m_ascii.size(); ++i) {
            const auto shift = static_cast<quint8>(qMin<qsizetype>(m_ascii.size() - 1 - i, 255));
            const auto c = static_cast<unsigned char>(m_ascii.at(i));
            m_shift[c] = shift;
            if (c >= 'a' && c <= 'z')
                m_shift[c - 0x20] = shift;
        }
    }

    // An empty text holds nothing, not even an empty search text.
    bool isIn(const QString &text) const
    {
        if (text.isEmpty())
            return false;
        if (!m_ascii.isEmpty() && isAscii(text))
            return isInAscii(text);
        return m_matcher.indexIn(text) >= 0;
    }

private:
    // Without an early exit, which lets the compiler use vector instructions.
    static bool isAscii(QStringView text)
    {
        const char16_t *c = text.utf16();
        char16_t all = 0;
        for (qsizetype i = 0; i < text.size(); ++i)
            all |= c[i];
        return all < 0x80;
    }

    static char lower(char16_t c) { return static_cast<char>(c >= u'A' && c <= u'Z' ? c + 0x20 : c); }

    bool isInAscii(QStringView text) const
    {
        const char16_t *c = text.utf16();
        const qsizetype length = m_ascii.size();
        const char last = m_ascii.back();
        for (qsizetype end = length - 1; end < text.size(); end += m_shift[c[end]]) {
            if (lower(c[end]) != last)
                continue;
            qsizetype matched = 1;
            while (matched < length && lower(c[end - matched]) == m_ascii.at(length - 1 - matched))
                ++matched;
            if (matched == length)
                return true;
        }
        return false;
    }

    QStringMatcher m_matcher;
    // The folded search text when it is ASCII; empty otherwise.
    QByteArray m_ascii;
    std::array<quint8, 128> m_shift{};
};

// One axis of the placement, in single precision as the layout was drawn.
float besideOnAxis(float dialogStart, float dialogLength, float ownerLength, float screenLength)
{
    constexpr float kOverlap = 500;
    const float before = dialogStart + kOverlap - ownerLength;
    if (before > 0)
        return before;
    const float after = dialogStart + dialogLength - kOverlap;
    if (after + ownerLength < screenLength)
        return after;
    return (screenLength - ownerLength) / 2;
}

} // namespace

SearchEngine::SearchEngine(LinkStore &store)
    : LastCat(store.NbCat() - 1)
    , m_store(store)
{
}

void SearchEngine::setRange(bool allCategories)
{
    StartRow = 0;
    m_allCategories = allCategories;
    if (allCategories) {
        StartCat = 0;
        LastCat = m_store.NbCat() - 1;
    } else {
        StartCat = m_store.CurCat();
        LastCat = m_store.CurCat();
    }
}

void SearchEngine::newSearch(const QString &text, SearchIn where, bool allCategories)
{
    OccurrenceCount = 0;
    m_wasFound.clear();
    m_lastOccurrenceShown = false;
    setRange(allCategories);
    FindNext(text, where);
}

void SearchEngine::FindNext(const QString &text, SearchIn where)
{
    const int shownCategory = m_store.CurCat();
    const int shownRow = m_store.selectedRow();
    const bool inLink = where != SearchIn::Note;
    const bool inNote = where != SearchIn::Link;
    // Built once per step: its tables serve every row.
    const Searched searched(text);
    for (int category = StartCat; category <= LastCat; ++category) {
        if (category != m_store.CurCat()) {
            // The shown category could not be saved: the store has told the
            // user, nothing switched, and the step goes no further.
            if (!m_store.selectCategory(category))
                return;
            StartRow = 0;
        }
        const QStringList links = m_store.linkList().stringList();
        const QStringList notes = m_store.noteList().stringList();
        for (int row = StartRow; row < links.size(); ++row) {
            if ((inLink && searched.isIn(links.at(row))) || (inNote && searched.isIn(notes.at(row)))) {
                found(category, row, static_cast<int>(links.size()));
                return;
            }
        }
    }
    notFound(shownCategory, shownRow);
}

void SearchEngine::categoriesInserted()
{
    // New categories come last, and empty.
    if (m_allCategories)
        LastCat = m_store.NbCat() - 1;
}

void SearchEngine::categoriesRemoved(int first, int last)
{
    const int count = last - first + 1;
    if (StartCat > last) {
        StartCat -= count;
    } else if (StartCat >= first) {
        // The next step starts at the top of the category behind the gone ones.
        StartCat = first;
        StartRow = 0;
    }
    if (LastCat > last)
        LastCat -= count;
    else if (LastCat >= first)
        LastCat = first - 1;
}

void SearchEngine::found(int category, int row, int rowCount)
{
    ++OccurrenceCount;
    m_store.selectRow(row);
    if (row == rowCount - 1) {
        StartRow = 0;
        StartCat = category + 1;
    } else {
        StartRow = row + 1;
        StartCat = category;
    }
    m_nextEnabled = true;
    m_wasFound = QStringLiteral("Occurrence #") + QString::number(OccurrenceCount) + QStringLiteral(" found");
    m_lastOccurrenceShown = false;
}

void SearchEngine::notFound(int shownCategory, int shownRow)
{
    platform::beep();
    if (m_store.CurCat() != shownCategory)
        m_store.selectCategory(shownCategory);
    m_store.selectRow(shownRow);
    m_nextEnabled = false;
    if (OccurrenceCount > 0)
        m_lastOccurrenceShown = true;
    else
        m_wasFound = QStringLiteral("Text not found!");
}

QPointF PlaceOwnerBesideDialog(const QRectF &dialog, const QSizeF &owner, const QSizeF &screen)
{
    const float left = besideOnAxis(static_cast<float>(dialog.left()), static_cast<float>(dialog.width()),
                                    static_cast<float>(owner.width()), static_cast<float>(screen.width()));
    const float top = besideOnAxis(static_cast<float>(dialog.top()), static_cast<float>(dialog.height()),
                                   static_cast<float>(owner.height()), static_cast<float>(screen.height()));
    return {left, top};
}
