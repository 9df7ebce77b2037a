#include "commands/rowsort.h"

namespace rowsort {

bool shellSort(QStringList &visible, QStringList &hidden)
{
    bool exchanged = false;
    const qsizetype rows = visible.size();
    for (qsizetype gap = rows / 2; gap >= 1; gap /= 2) {
        for (qsizetype p = 0; p + gap < rows; ++p) {
            for (qsizetype q = p; q >= 0 && !(visible.at(q) < visible.at(q + gap)); q -= gap) {
                visible.swapItemsAt(q, q + gap);
                hidden.swapItemsAt(q, q + gap);
                exchanged = true;
            }
        }
    }
    return exchanged;
}

} // namespace rowsort
