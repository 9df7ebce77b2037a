#pragma once

#include <QStringList>

// "So&rt the list": a Shell sort of the rows by their visible texts, each
// exchange made in both lists so that entries stay whole. Ordinal and
// case-sensitive (every upper-case letter before every lower-case one).
// Equal texts are exchanged too, so their order may change.
namespace rowsort {

// True when any two rows were exchanged.
bool shellSort(QStringList &visible, QStringList &hidden);

} // namespace rowsort
