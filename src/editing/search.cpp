#include "editing/search.h"

#include "desktop/messages.h"
#include "store/encodedrows.h"
#include "store/foldedsearch.h"
#include "store/linkstore.h"

#include <QFile>

#include <algorithm>

namespace {

// The bytes of a category's file, read into bytes, whose room serves one file
// after the other; empty when the file cannot be read.
void readCategory(const QString &path, QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        bytes.resize(0);
        return;
    }
    bytes.resize(file.size());
    bytes.resize(std::max<qint64>(file.read(bytes.data(), bytes.size()), 0));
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
    const bool inLinks = where != SearchIn::Note;
    const bool inNotes = where != SearchIn::Link;
    // Built once per step: its tables serve every row.
    const FoldedSearch searched(text);
    QByteArray file;
    for (int category = StartCat; category <= LastCat; ++category) {
        if (category != StartCat || category != shownCategory) {
            // Only the shown category that a step starts in goes on from
            // StartRow; every other is searched from its top. Going past the
            // shown category stores it first, as showing another would; when
            // it cannot be saved the user has been told and the step goes no
            // further.
            if (!m_store.SaveCategory())
                return;
            StartRow = 0;
        }
        int row = -1;
        if (category == shownCategory) {
            row = firstInShown(searched, inLinks, inNotes);
        } else {
            readCategory(m_store.categoryFile(category), file);
            row = EncodedRows(file).firstRow(searched, inLinks, inNotes, 0);
        }
        if (row < 0)
            continue;
        if (category != shownCategory && !m_store.selectCategory(category))
            return;
        found(category, row, m_store.rowCount());
        return;
    }
    notFound();
}

int SearchEngine::firstInShown(const FoldedSearch &searched, bool inLinks, bool inNotes) const
{
    const EntryList &links = m_store.linkList();
    const EntryList &notes = m_store.noteList();
    const EntryList::Encoded encodedLinks = links.encodedRows();
    const EntryList::Encoded encodedNotes = notes.encodedRows();
    // Rows loaded and not changed since are still the bytes of their file.
    if (!encodedLinks.items.empty() && !encodedNotes.items.empty()
        && encodedLinks.file.data() == encodedNotes.file.data())
        return EncodedRows(encodedLinks.file, encodedLinks.items, encodedNotes.items)
            .firstRow(searched, inLinks, inNotes, StartRow);
    const QStringList &linkTexts = links.stringList();
    const QStringList &noteTexts = notes.stringList();
    for (int row = StartRow; row < linkTexts.size(); ++row) {
        if ((inLinks && searched.isIn(linkTexts.at(row))) || (inNotes && searched.isIn(noteTexts.at(row))))
            return row;
    }
    return -1;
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

void SearchEngine::notFound()
{
    platform::beep();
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
