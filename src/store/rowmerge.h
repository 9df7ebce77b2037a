#pragma once

#include <QStringList>

// Merging the versions of one category that two machines wrote, row by row.
// A row is its link and its note together; rows carry no identity of their
// own, so a row is the same row in two versions when both its texts are, and
// a row gone from one version is taken as edited into a new one there when
// the new row keeps its link (else its note).
namespace rowmerge {

struct Rows
{
    QStringList links;
    QStringList notes;

    bool operator==(const Rows &) const = default;
};

// The three-way merge of base (the rows as both sides last had them) with
// ours (the rows in memory) and theirs (the rows now on disk): a side that
// changed nothing gives the other side's rows; otherwise in ours' order:
// - a row added on either side is kept: ours where we put it, theirs after
//   the row that came before it there (after our own rows added at the same
//   place, so ours stay on top); a row both sides added alike comes once;
// - a row deleted on one side and untouched on the other is deleted;
// - a row edited on one side and untouched on the other takes the edit;
// - a row edited on both sides keeps both versions, ours first (once when
//   both made the same edit);
// - a row deleted on one side and edited on the other keeps the edit: what
//   someone changed is never dropped.
Rows merge(const Rows &base, const Rows &ours, const Rows &theirs);

// The rows of other that rows lacks added to rows, each after the row that
// came before it in other: how a sync engine's conflict copy comes back into
// its category. Nothing of rows is dropped.
Rows withMissing(const Rows &rows, const Rows &other);

} // namespace rowmerge
