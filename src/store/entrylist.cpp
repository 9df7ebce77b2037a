#include "store/entrylist.h"

void EntryList::setStringList(QStringList rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int EntryList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant EntryList::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    return m_rows.at(index.row());
}

void EntryList::insertText(int row, const QString &text)
{
    beginInsertRows({}, row, row);
    m_rows.insert(row, text);
    endInsertRows();
}

void EntryList::setText(int row, const QString &text)
{
    m_rows[row] = text;
    const QModelIndex changed = index(row);
    Q_EMIT dataChanged(changed, changed, {Qt::DisplayRole, Qt::EditRole});
}

void EntryList::removeText(int row)
{
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    endRemoveRows();
}

bool EntryList::rearrangeTogether(EntryList &first, EntryList &second,
                                  bool (*rearrange)(QStringList &, QStringList &))
{
    Q_ASSERT(first.m_rows.size() == second.m_rows.size());
    if (!rearrange(first.m_rows, second.m_rows))
        return false;
    first.allRowsChanged();
    second.allRowsChanged();
    return true;
}

void EntryList::allRowsChanged()
{
    if (m_rows.isEmpty())
        return;
    Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), {Qt::DisplayRole, Qt::EditRole});
}
