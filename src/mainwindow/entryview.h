#pragma once

#include <QTableView>

// The list of a category's links: one column of rows of one height. A table
// finds a row's place from that height alone, where a list view lays out
// every row before it paints or selects the first, which a category of tens
// of thousands of entries would wait for at each switch.
class EntryView final : public QTableView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EntryView)

public:
    explicit EntryView(QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;
    // Home and End go to the first and last row, as in a list.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    void fitRowHeight();
};
