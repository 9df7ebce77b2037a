/*
 * Shows a source model's data and changes to views, while the write calls overridden here return
 * false without passing anything on to the source.
 */
#include "store/readonlylist.h"

ReadOnlyList::ReadOnlyList(QAbstractItemModel *source, QObject *parent)
    : QIdentityProxyModel(parent)
{
    setSourceModel(source);
}

Qt::ItemFlags ReadOnlyList::flags(const QModelIndex &index) const
{
    // Without these flags views offer no editor, drag or drop; the refusals below also cover code
    // that calls the model without asking for flags.
    return QIdentityProxyModel::flags(index) & ~(Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled);
}

bool ReadOnlyList::setData(const QModelIndex &, const QVariant &, int)
{
    return false;
}

bool ReadOnlyList::setItemData(const QModelIndex &, const QMap<int, QVariant> &)
{
    return false;
}

bool ReadOnlyList::insertRows(int, int, const QModelIndex &)
{
    return false;
}

bool ReadOnlyList::removeRows(int, int, const QModelIndex &)
{
    return false;
}

bool ReadOnlyList::moveRows(const QModelIndex &, int, int, const QModelIndex &, int)
{
    return false;
}

bool ReadOnlyList::dropMimeData(const QMimeData *, Qt::DropAction, int, int, const QModelIndex &)
{
    return false;
}
