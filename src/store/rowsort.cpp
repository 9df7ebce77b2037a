#include "store/rowsort.h"

#include <algorithm>
#include <vector>

namespace rowsort {

namespace {

// A row to sort: its number and, as one number, the four characters of its
// visible text that follow the beginning every text shares (zeros past its
// end). Links of one site share a long beginning, which every comparison of
// two texts would read again; most comparisons end on these numbers instead.
struct Row
{
    quint64 key;
    qsizetype row;
};

qsizetype sharedBeginning(const QStringList &texts)
{
    if (texts.isEmpty())
        return 0;
    const QString &first = texts.first();
    qsizetype shared = first.size();
    for (const QString &text : texts) {
        qsizetype i = 0;
        while (i < shared && i < text.size() && text.at(i) == first.at(i))
            ++i;
        shared = i;
    }
    return shared;
}

// Orders as the texts from position from on do, as far as four characters
// tell: a text that ends there sorts before any that goes on.
quint64 keyAt(const QString &text, qsizetype from)
{
    quint64 key = 0;
    for (qsizetype i = from; i < from + 4; ++i)
        key = key << 16 | (i < text.size() ? text.at(i).unicode() : 0u);
    return key;
}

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
    const qsizetype shared = sharedBeginning(visible);
    std::vector<Row> rows(visible.size());
    for (qsizetype row = 0; row < visible.size(); ++row)
        rows[row] = {keyAt(visible.at(row), shared), row};
    // Rows with equal texts are ordered by their numbers: they keep their order.
    std::sort(rows.begin(), rows.end(), [&visible](const Row &a, const Row &b) {
        if (a.key != b.key)
            return a.key < b.key;
        const int order = QString::compare(visible.at(a.row), visible.at(b.row), Qt::CaseSensitive);
        return order < 0 || (order == 0 && a.row < b.row);
    });
    std::vector<qsizetype> order(rows.size());
    std::transform(rows.begin(), rows.end(), order.begin(), [](const Row &row) { return row.row; });
    reorder(visible, hidden, order);
    return true;
}

} // namespace rowsort
