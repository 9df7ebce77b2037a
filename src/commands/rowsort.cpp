#include "commands/rowsort.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace rowsort {

namespace {

// Row i of both lists takes the entry that was at row order[i], moved along
// the cycles of the permutation: no text is copied and no list is built
// anew. order is used up on the way.
void reorder(QStringList &visible, QStringList &hidden, std::vector<qsizetype> &order)
{
    QString *shown = visible.data();
    QString *other = hidden.data();
    for (qsizetype start = 0; start < qsizetype(order.size()); ++start) {
        if (order[start] == start)
            continue;
        QString shownHeld = std::move(shown[start]);
        QString otherHeld = std::move(other[start]);
        qsizetype to = start;
        for (qsizetype from = order[to]; from != start; from = order[to]) {
            shown[to] = std::move(shown[from]);
            other[to] = std::move(other[from]);
            order[to] = to;
            to = from;
        }
        shown[to] = std::move(shownHeld);
        other[to] = std::move(otherHeld);
        order[to] = to;
    }
}

} // namespace

bool sortRows(QStringList &visible, QStringList &hidden)
{
    if (std::is_sorted(visible.cbegin(), visible.cend()))
        return false;
    // The rows' numbers are sorted, not the rows: each comparison reads two
    // texts, and both lists then take the order in one pass.
    std::vector<qsizetype> order(visible.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&visible](qsizetype a, qsizetype b) { return visible.at(a) < visible.at(b); });
    reorder(visible, hidden, order);
    return true;
}

} // namespace rowsort
