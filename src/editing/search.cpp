#include "editing/search.h"

#include "platform/messages.h"
#include "store/linkstore.h"

#include <QStringList>
#include <QStringMatcher>

namespace {

// An empty text holds nothing, not even an empty search text.
bool holds(const QString &text, const QStringMatcher &searched)
{
    return !text.isEmpty() && searched.indexIn(text) >= 0;
}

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
    // Built once per step: its skip table serves every row.
    const QStringMatcher searched(text, Qt::CaseInsensitive);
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
            if ((inLink && holds(links.at(row), searched)) || (inNote && holds(notes.at(row), searched))) {
                found(category, row, static_cast<int>(links.size()));
                return;
            }
        }
    }
    notFound(shownCategory, shownRow);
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
