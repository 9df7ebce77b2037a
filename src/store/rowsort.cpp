#include "store/rowsort.h"

#include <algorithm>
#include <vector>

namespace rowsort {

namespace {

// A row to sort: its number and, as one number, the four characters of its
// visible text that follow the beginning every text shares (zeros past its
// end). Links of one site share a long beginning, which every comparison of
// two texts would read again; most comparisons end on these numbers instead.
// A text that ends within those four characters is whole in the key and its
// length, so equal texts, such as the many empty notes after a swap, are
// told equal without reading them again.
struct Row
{
    quint64 key;
    int row;
    // The text's length when it ends within the key; -1 when it goes on.
    int keptLength;
};

// How many characters text shares with the first length characters of
// beginning.
qsizetype sharedLength(QStringView text, QStringView beginning, qsizetype length)
{
    qsizetype i = 0;
    const qsizetype end = std::min(length, text.size());
    while (i < end && text[i] == beginning[i])
        ++i;
    return i;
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

// Row i of both lists takes the entry that was at row rows[i].row. Each
// list is gathered anew in order, whose reads do not wait on one another as
// following the permutation's cycles would. The texts are moved out of a
// list of its own; one shared with a holder (the rows kept to undo the
// sort) is read, not copied whole first.
void reorder(QStringList &visible, QStringList &hidden, const std::vector<Row> &rows)
{
    for (QStringList *list : {&visible, &hidden}) {
        QStringList sorted;
        sorted.reserve(list->size());
        if (list->isDetached()) {
            QString *texts = list->data();
            for (const Row &row : rows)
                sorted.append(std::move(texts[row.row]));
        } else {
            for (const Row &row : rows)
                sorted.append(list->at(row.row));
        }
        *list = std::move(sorted);
    }
}

} // namespace

bool sortRows(QStringList &visible, QStringList &hidden)
{
    if (std::is_sorted(visible.cbegin(), visible.cend()))
        return false;
    std::vector<Row> rows(visible.size());
    // The beginning every text shares, first guessed from the first and the
    // last text and checked on each text as its key is taken, which reads
    // every text once. A text that shares less shortens it; the keys are
    // then taken again from there.
    const QString &first = visible.first();
    qsizetype shared = sharedLength(visible.last(), first, first.size());
    const auto takeKeys = [&](bool check) {
        bool shortened = false;
        for (qsizetype row = 0; row < visible.size(); ++row) {
            const QString &text = visible.at(row);
            if (check && !QStringView(text).startsWith(QStringView(first).first(shared))) {
                shared = sharedLength(text, first, shared);
                shortened = true;
            }
            const qsizetype keyEnd = shared + 4;
            rows[row] = {keyAt(text, shared), int(row), text.size() <= keyEnd ? int(text.size()) : -1};
        }
        return shortened;
    };
    if (takeKeys(true))
        takeKeys(false);
    // Rows with equal texts are ordered by their numbers: they keep their order.
    std::sort(rows.begin(), rows.end(), [&visible](const Row &a, const Row &b) {
        if (a.key != b.key)
            return a.key < b.key;
        int order = 0;
        if (a.keptLength < 0 || a.keptLength != b.keptLength)
            order = QString::compare(visible.at(a.row), visible.at(b.row), Qt::CaseSensitive);
        return order < 0 || (order == 0 && a.row < b.row);
    });
    reorder(visible, hidden, rows);
    return true;
}

} // namespace rowsort
