/*
 * Serves a list of texts to views from one of two stores: decoded strings, or the bytes of a file
 * with the offset of each row's item. Whether offsets are held decides which store counts. Reading
 * one row decodes that row alone and caches it, while an edit or a request for the whole list
 * first decodes everything.
 */
#include "store/entrylist.h"

#include "store/categoryfile.h"

#include <algorithm>

const QStringList &EntryList::stringList() const
{
    decodeAll();
    return m_rows;
}

void EntryList::setStringList(QStringList rows)
{
    beginResetModel();
    m_file.clear();
    m_items.clear();
    m_decoded.clear();
    m_rows = std::move(rows);
    endResetModel();
}

// With no items the list counts as decoded and has no rows. The cache must be emptied, since it is
// keyed by row number alone.
void EntryList::setEncodedRows(QByteArray file, std::vector<qsizetype> items)
{
    beginResetModel();
    m_rows.clear();
    m_decoded.clear();
    m_file = std::move(file);
    m_items = std::move(items);
    endResetModel();
}

// Texts and row count stay the same, so no model signal is needed, and const readers may call
// this.
void EntryList::decodeAll() const
{
    if (!encoded())
        return;
    // The few rows read so far are decoded again: cheaper than looking up
    // every row among them.
    m_rows.reserve(qsizetype(m_items.size()));
    for (const qsizetype item : m_items)
        m_rows.append(categoryfile::decodeItem(m_file, item));
    // The items go only after the loop has read them; emptying them is what makes encoded() false.
    m_file.clear();
    m_items = {};
    m_decoded.clear();
}

QString EntryList::text(int row) const
{
    if (row < 0 || row >= rowCount())
        return {};
    if (!encoded())
        return m_rows.at(row);
    auto decoded = m_decoded.find(row);
    if (decoded == m_decoded.end())
        decoded = m_decoded.insert(row, categoryfile::decodeItem(m_file, m_items[row]));
    return *decoded;
}

int EntryList::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return int(encoded() ? m_items.size() : m_rows.size());
}

QVariant EntryList::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    return text(index.row());
}

void EntryList::insertTexts(int row, const QStringList &texts)
{
    if (texts.isEmpty())
        return;
    decodeAll();
    // The last row is inclusive: two texts at row 3 announce rows 3 to 4.
    beginInsertRows({}, row, row + int(texts.size()) - 1);
    // One move of the rows behind, however many come in.
    m_rows.insert(row, texts.size(), QString());
    std::copy(texts.cbegin(), texts.cend(), m_rows.begin() + row);
    endInsertRows();
}

void EntryList::setText(int row, const QString &text)
{
    // The row must exist; unlike text(), this does not check it.
    decodeAll();
    m_rows[row] = text;
    const QModelIndex changed = index(row);
    Q_EMIT dataChanged(changed, changed, {Qt::DisplayRole, Qt::EditRole});
}

void EntryList::removeText(int row)
{
    decodeAll();
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    endRemoveRows();
}

bool EntryList::rearrangeTogether(EntryList &first, EntryList &second,
                                  bool (*rearrange)(QStringList &, QStringList &))
{
    first.decodeAll();
    second.decodeAll();
    Q_ASSERT(first.m_rows.size() == second.m_rows.size());
    if (!rearrange(first.m_rows, second.m_rows))
        return false;
    first.allRowsChanged();
    second.allRowsChanged();
    return true;
}

void EntryList::allRowsChanged()
{
    // An empty list has no first or last index to report.
    if (m_rows.isEmpty())
        return;
    Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), {Qt::DisplayRole, Qt::EditRole});
}
