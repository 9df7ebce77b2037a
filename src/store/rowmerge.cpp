#include "store/rowmerge.h"

#include <QHash>

#include <utility>

namespace rowmerge {

namespace {

using Key = std::pair<QString, QString>;

Key keyOf(const Rows &rows, qsizetype row)
{
    return {rows.links.at(row), rows.notes.at(row)};
}

// Row numbers by a text of theirs, each list from the last row to the first,
// so that takeLast() hands out the first row not yet taken.
template<typename K>
class Unused
{
public:
    void add(const K &key, qsizetype row) { m_rows[key].prepend(row); }

    // The first row under key for which taken is false, marked taken; -1 for
    // none.
    qsizetype take(const K &key, QList<bool> &taken)
    {
        const auto rows = m_rows.find(key);
        if (rows == m_rows.end())
            return -1;
        while (!rows->isEmpty()) {
            const qsizetype row = rows->takeLast();
            if (!taken.at(row)) {
                taken[row] = true;
                return row;
            }
        }
        return -1;
    }

private:
    QHash<K, QList<qsizetype>> m_rows;
};

// How one side's rows stand to the base's.
struct Alignment
{
    // For each base row: the side's row that keeps it as it was or edited,
    // -1 when the side deleted it.
    QList<qsizetype> rowOfBase;
    QList<bool> edited;
    // For each row of the side: the base row it keeps or edits, -1 for a row
    // the side added.
    QList<qsizetype> baseOfRow;
};

void pair(Alignment &alignment, qsizetype baseRow, qsizetype row, bool edited)
{
    alignment.rowOfBase[baseRow] = row;
    alignment.edited[baseRow] = edited;
    alignment.baseOfRow[row] = baseRow;
}

Alignment align(const Rows &base, const Rows &side)
{
    const qsizetype baseCount = base.links.size();
    const qsizetype count = side.links.size();
    Alignment alignment{QList<qsizetype>(baseCount, -1), QList<bool>(baseCount, false), QList<qsizetype>(count, -1)};
    QList<bool> taken(baseCount, false);

    // Rows whose link and note are both as they were, repeated rows in turn.
    Unused<Key> byKey;
    for (qsizetype row = 0; row < baseCount; ++row)
        byKey.add(keyOf(base, row), row);
    for (qsizetype row = 0; row < count; ++row) {
        if (const qsizetype baseRow = byKey.take(keyOf(side, row), taken); baseRow >= 0)
            pair(alignment, baseRow, row, false);
    }

    // Then edits: a new row that kept a gone row's link, or else its note.
    Unused<QString> byLink;
    Unused<QString> byNote;
    for (qsizetype row = 0; row < baseCount; ++row) {
        if (taken.at(row))
            continue;
        byLink.add(base.links.at(row), row);
        if (!base.notes.at(row).isEmpty())
            byNote.add(base.notes.at(row), row);
    }
    for (const bool onLink : {true, false}) {
        for (qsizetype row = 0; row < count; ++row) {
            if (alignment.baseOfRow.at(row) >= 0)
                continue;
            const qsizetype baseRow =
                onLink ? byLink.take(side.links.at(row), taken)
                       : (side.notes.at(row).isEmpty() ? -1 : byNote.take(side.notes.at(row), taken));
            if (baseRow >= 0)
                pair(alignment, baseRow, row, true);
        }
    }
    return alignment;
}

void append(Rows &to, const Rows &from, qsizetype row)
{
    to.links.append(from.links.at(row));
    to.notes.append(from.notes.at(row));
}

} // namespace

Rows merge(const Rows &base, const Rows &ours, const Rows &theirs)
{
    // A side that changed nothing takes the other's rows as they are, in
    // their order too.
    if (ours == base)
        return theirs;
    if (theirs == base)
        return ours;
    const Alignment our = align(base, ours);
    const Alignment their = align(base, theirs);
    const qsizetype ourCount = ours.links.size();

    // A row both sides added alike is ours already.
    QHash<Key, qsizetype> oursAdded;
    for (qsizetype row = 0; row < ourCount; ++row) {
        if (our.baseOfRow.at(row) < 0)
            ++oursAdded[keyOf(ours, row)];
    }

    // What only theirs brings, by the place it goes: before our row n (ours
    // on top of it), or at the end for n == ourCount.
    QList<QList<qsizetype>> theirsBefore(ourCount + 1);
    for (qsizetype row = 0; row < theirs.links.size(); ++row) {
        const qsizetype baseRow = their.baseOfRow.at(row);
        if (baseRow >= 0) {
            // An edit of theirs goes where the row was only when we deleted it.
            if (!their.edited.at(baseRow) || our.rowOfBase.at(baseRow) >= 0)
                continue;
        } else if (const auto same = oursAdded.find(keyOf(theirs, row)); same != oursAdded.end() && *same > 0) {
            --*same;
            continue;
        }
        // Behind the nearest row above it that we still have, and behind
        // whatever we added right under that one.
        qsizetype place = 0;
        for (qsizetype above = row - 1; above >= 0; --above) {
            const qsizetype aboveBase = their.baseOfRow.at(above);
            if (aboveBase >= 0 && our.rowOfBase.at(aboveBase) >= 0) {
                place = our.rowOfBase.at(aboveBase) + 1;
                break;
            }
        }
        while (place < ourCount && our.baseOfRow.at(place) < 0)
            ++place;
        theirsBefore[place].append(row);
    }

    Rows merged;
    for (qsizetype row = 0; row <= ourCount; ++row) {
        for (const qsizetype theirRow : std::as_const(theirsBefore.at(row)))
            append(merged, theirs, theirRow);
        if (row == ourCount)
            break;
        const qsizetype baseRow = our.baseOfRow.at(row);
        if (baseRow < 0) {
            append(merged, ours, row);
            continue;
        }
        const qsizetype theirRow = their.rowOfBase.at(baseRow);
        if (!our.edited.at(baseRow)) {
            // Untouched here: theirs decides.
            if (theirRow < 0)
                continue;
            append(merged, their.edited.at(baseRow) ? theirs : ours, their.edited.at(baseRow) ? theirRow : row);
            continue;
        }
        append(merged, ours, row);
        if (theirRow >= 0 && their.edited.at(baseRow) && keyOf(theirs, theirRow) != keyOf(ours, row))
            append(merged, theirs, theirRow);
    }
    return merged;
}

Rows withMissing(const Rows &rows, const Rows &other)
{
    // The rows both hold, as the base both grew from: nothing is then
    // deleted, and what each holds alone is an addition.
    QHash<Key, qsizetype> inOther;
    for (qsizetype row = 0; row < other.links.size(); ++row)
        ++inOther[keyOf(other, row)];
    Rows common;
    for (qsizetype row = 0; row < rows.links.size(); ++row) {
        const auto same = inOther.find(keyOf(rows, row));
        if (same != inOther.end() && *same > 0) {
            --*same;
            append(common, rows, row);
        }
    }
    return merge(common, rows, other);
}

} // namespace rowmerge
