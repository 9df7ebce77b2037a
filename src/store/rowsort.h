#pragma once

#include <QStringList>

// "So&rt the list": the rows in ascending order of their visible texts, each
// row moved in both lists so that entries stay whole. Ordinal and
// case-sensitive (every upper-case letter before every lower-case one; a
// text that begins another sorts first). Rows with equal visible texts keep
// their order, so sorting a sorted list moves nothing.
namespace rowsort {

// True when any row moved.
bool sortRows(QStringList &visible, QStringList &hidden);

} // namespace rowsort
