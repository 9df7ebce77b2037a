#pragma once

#include <QAbstractListModel>
#include <QStringList>

// One of the two lists of a category's entries: a list of texts as a model.
// Unlike QStringListModel it can rewrite every row in place, which views take
// as changed data: they keep their layout and their selection instead of
// laying out tens of thousands of rows again.
class EntryList final : public QAbstractListModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EntryList)

public:
    using QAbstractListModel::QAbstractListModel;

    const QStringList &stringList() const { return m_rows; }
    void setStringList(QStringList rows);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    void insertText(int row, const QString &text);
    void setText(int row, const QString &text);
    void removeText(int row);

    // Lets rearrange move rows within both lists, which have as many rows
    // each and keep that number. When it reports a move, views see every
    // row's data change. Returns what rearrange returned.
    static bool rearrangeTogether(EntryList &first, EntryList &second,
                                  bool (*rearrange)(QStringList &, QStringList &));

private:
    void allRowsChanged();

    QStringList m_rows;
};
