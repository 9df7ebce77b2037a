#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

class FoldedSearch;
class LinkStore;

enum class SearchIn { Link, Note, Both };

// The search dialog's state and its steps, without the dialog: each
// occurrence is shown by switching the store to its category and selecting
// its row, one step at a time, without wrapping around. The categories on
// the way are searched in their files, without showing them.
class SearchEngine final
{
    Q_DISABLE_COPY_MOVE(SearchEngine)

public:
    // As the dialog loads: all categories from row 0, nothing found.
    explicit SearchEngine(LinkStore &store);

    // "Browse &All categories" ticked or unticked: the next step starts at
    // row 0 of the first category of the range.
    void setRange(bool allCategories);
    // "New &Search": counts from zero over the range, then one step.
    void newSearch(const QString &text, SearchIn where, bool allCategories);
    // One step from StartCat and StartRow, with the search text as it is now.
    void FindNext(const QString &text, SearchIn where);
    // Categories were created or deleted while the dialog is open: the range
    // and the next step follow them, so that no step goes to a category that
    // is gone or to one that took its index.
    void categoriesInserted();
    void categoriesRemoved(int first, int last);

    int StartCat = 0;
    int LastCat = 0;
    int StartRow = 0;
    int OccurrenceCount = 0;

    // What the dialog shows after a step.
    bool nextEnabled() const { return m_nextEnabled; }
    QString wasFound() const { return m_wasFound; }
    bool lastOccurrenceShown() const { return m_lastOccurrenceShown; }

private:
    // The first row from StartRow on of the shown category that holds the
    // text; -1 when none.
    int firstInShown(const FoldedSearch &searched, bool inLinks, bool inNotes) const;
    void found(int category, int row, int rowCount);
    // Nothing was switched: the main window still shows where the step began.
    void notFound();

    LinkStore &m_store;
    bool m_allCategories = true;
    bool m_nextEnabled = false;
    QString m_wasFound;
    bool m_lastOccurrenceShown = false;
};

// Where the owner window goes beside the dialog, both outer geometries in
// twips: above it or else below it, left of it or else right of it, each
// overlapping the dialog by 500 twips; centred on the screen along an axis
// where it fits on neither side. Returns the owner's new top-left.
QPointF PlaceOwnerBesideDialog(const QRectF &dialog, const QSizeF &owner, const QSizeF &screen);
