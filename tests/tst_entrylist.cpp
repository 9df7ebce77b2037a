/*
 * Checks that a list filled with encoded rows gives the same texts whichever row is read first,
 * takes edits before everything is decoded, and forgets old rows on a reload. Each test goes
 * through load(), which encodes plain strings and hands the bytes to the list with their index.
 */
#include "store/categoryfile.h"
#include "store/entrylist.h"

#include <QSignalSpy>
#include <QTest>

// Rows loaded from a file stay encoded until read; whatever is read or
// changed first, the list holds the file's rows and the change.
class TestEntryList : public QObject
{
    Q_OBJECT

    static void load(EntryList &list, const QStringList &rows)
    {
        // Pairs each row with an empty note, since encode() is given links and notes in equal
        // number.
        const QByteArray bytes = categoryfile::encode(rows, QStringList(rows.size(), QString())).value();
        list.setEncodedRows(bytes, categoryfile::index(bytes).links);
    }

private Q_SLOTS:
    void readsEachRowAsDecoded_data()
    {
        QTest::addColumn<int>("readFirst");
        QTest::newRow("nothing read before") << -1;
        QTest::newRow("the top row read before") << 0;
        QTest::newRow("the last row read before") << 2;
    }

    void readsEachRowAsDecoded()
    {
        QFETCH(int, readFirst);
        // An empty row and characters outside ASCII are the cases where a wrong offset or a wrong
        // decoding would show.
        const QStringList rows{"first", "", "caf\u00e9 \u20ac"};
        EntryList list;
        load(list, rows);
        QCOMPARE(list.rowCount(), 3);
        // With -1 this reads before the first row and must give an empty string, as must row 3,
        // past the end, below.
        QCOMPARE(list.text(readFirst), readFirst < 0 ? QString() : rows.at(readFirst));
        for (int row = 0; row < rows.size(); ++row)
            QCOMPARE(list.data(list.index(row)).toString(), rows.at(row));
        QCOMPARE(list.stringList(), rows);
        QCOMPARE(list.text(3), QString());
    }

    void changesApplyToTheLoadedRows_data()
    {
        // 0 inserts, 1 replaces and 2 removes; the last two act on row 1, "b".
        QTest::addColumn<int>("change");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("insert at the top") << 0 << QStringList{"new", "a", "b", "c"};
        QTest::newRow("replace a row") << 1 << QStringList{"a", "new", "c"};
        QTest::newRow("remove a row") << 2 << QStringList{"a", "c"};
    }

    void changesApplyToTheLoadedRows()
    {
        QFETCH(int, change);
        QFETCH(QStringList, after);
        EntryList list;
        load(list, {"a", "b", "c"});
        // One row already read, as a view showing it would.
        QCOMPARE(list.text(2), QString("c"));
        if (change == 0)
            list.insertTexts(0, {"new"});
        else if (change == 1)
            list.setText(1, "new");
        else
            list.removeText(1);
        QCOMPARE(list.stringList(), after);
        QCOMPARE(list.rowCount(), after.size());
    }

    void reloadingDropsTheRowsReadBefore()
    {
        EntryList list;
        load(list, {"old 0", "old 1"});
        QCOMPARE(list.text(1), QString("old 1"));
        // Attached after the first load, so the count of 1 belongs to the reload alone.
        QSignalSpy reset(&list, &QAbstractItemModel::modelReset);
        load(list, {"new 0", "new 1", "new 2"});
        QCOMPARE(reset.size(), 1);
        // Row 1 was read before the reload, so a text kept from then would show up here as "old
        // 1".
        QCOMPARE(list.text(1), QString("new 1"));
        QCOMPARE(list.stringList(), QStringList({"new 0", "new 1", "new 2"}));
    }
};

QTEST_GUILESS_MAIN(TestEntryList)
#include "tst_entrylist.moc"
