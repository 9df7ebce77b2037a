#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QStringList>

#include <span>
#include <vector>

// One of the two lists of a category's entries: a list of texts as a model.
// Unlike QStringListModel it can rewrite every row in place, which views take
// as changed data: they keep their selection instead of starting afresh.
// Rows loaded from a file may stay encoded there until they are first read:
// a view reads only the rows it shows.
class EntryList final : public QAbstractListModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EntryList)

public:
    using QAbstractListModel::QAbstractListModel;

    // Every row, decoded.
    const QStringList &stringList() const;
    void setStringList(QStringList rows);
    // Row r is the item that begins at items[r] in the bytes of a category
    // file (see categoryfile::index), decoded when first read.
    void setEncodedRows(QByteArray file, std::vector<qsizetype> items);

    QString text(int row) const;

    // While the rows are still encoded: the bytes given to setEncodedRows
    // and where each row's item begins in them. No items once decoded.
    struct Encoded
    {
        QByteArrayView file;
        std::span<const qsizetype> items;
    };
    Encoded encodedRows() const { return {m_file, m_items}; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // texts become rows row, row + 1, ... in their order.
    void insertTexts(int row, const QStringList &texts);
    void setText(int row, const QString &text);
    void removeText(int row);

    // Lets rearrange move rows within both lists, which have as many rows
    // each and keep that number. When it reports a move, views see every
    // row's data change. Returns what rearrange returned.
    static bool rearrangeTogether(EntryList &first, EntryList &second,
                                  bool (*rearrange)(QStringList &, QStringList &));

    // Decodes the rows still encoded and lets go of their file.
    void decodeAll() const;

private:
    bool encoded() const { return !m_items.empty(); }
    void allRowsChanged();

    // The rows, once none is left encoded.
    mutable QStringList m_rows;
    mutable QByteArray m_file;
    mutable std::vector<qsizetype> m_items;
    // The encoded rows read so far.
    mutable QHash<int, QString> m_decoded;
};
