#pragma once

#include <QList>
#include <QStringList>

// "So&rt the list": the rows ordered by their visible texts, ordinal and
// case-sensitive (every upper-case letter before every lower-case one).
// Equal texts keep their order.
namespace rowsort {

// Row i of the sorted list is row order[i] of rows.
QList<qsizetype> sortedOrder(const QStringList &rows);

} // namespace rowsort
