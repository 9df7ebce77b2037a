#include "commands/rowsort.h"

#include <algorithm>
#include <numeric>

namespace rowsort {

QList<qsizetype> sortedOrder(const QStringList &rows)
{
    QList<qsizetype> order(rows.size());
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::stable_sort(order.begin(), order.end(),
                     [&rows](qsizetype a, qsizetype b) { return rows.at(a) < rows.at(b); });
    return order;
}

} // namespace rowsort
