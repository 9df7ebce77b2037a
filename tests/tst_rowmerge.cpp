/*
 * Checks how two changed lists of link and note rows are merged against their common base, and how
 * rows missing from one list are filled in from a copy when there is no base. The tables write
 * each row as text; rows() turns it into the two parallel lists that the merge takes, and
 * written() turns the result back for comparison. The merge table serves twice: once with its
 * expected result, and once to check that a side changed alone comes through exactly.
 */
#include "store/rowmerge.h"

#include <QTest>

using rowmerge::Rows;

namespace {

// Rows written "link|note", top row first.
Rows rows(const QStringList &written)
{
    Rows made;
    for (const QString &row : written) {
        // Only the first bar separates, so a note may contain more of them. Without a bar the
        // index is -1, for which left() returns the whole text, and the note is empty. Both lists
        // grow by one either way, which keeps them the same length.
        const qsizetype bar = row.indexOf(u'|');
        made.links.append(row.left(bar));
        made.notes.append(bar < 0 ? QString() : row.mid(bar + 1));
    }
    return made;
}

QStringList written(const Rows &made)
{
    // Reads the notes by the index of the links, so both lists must be equally long. The bar is
    // written even for an empty note: "a" would come back as "a|", so expected rows need their
    // bar.
    QStringList out;
    for (qsizetype row = 0; row < made.links.size(); ++row)
        out.append(made.links.at(row) + u'|' + made.notes.at(row));
    return out;
}

} // namespace

class TestRowMerge : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void merge_data()
    {
        QTest::addColumn<QStringList>("base");
        QTest::addColumn<QStringList>("ours");
        QTest::addColumn<QStringList>("theirs");
        QTest::addColumn<QStringList>("merged");
        const QStringList abc{"a|1", "b|2", "c|3"};
        QTest::newRow("nothing changed") << abc << abc << abc << abc;
        // Both additions sit above "a", so position alone cannot order them; the rule is that ours
        // comes first.
        QTest::newRow("added on both at the top, ours on top")
            << abc << QStringList{"x|9", "a|1", "b|2", "c|3"} << QStringList{"y|8", "a|1", "b|2", "c|3"}
            << QStringList{"x|9", "y|8", "a|1", "b|2", "c|3"};
        QTest::newRow("theirs added in the middle")
            << abc << abc << QStringList{"a|1", "b|2", "y|8", "c|3"} << QStringList{"a|1", "b|2", "y|8", "c|3"};
        QTest::newRow("added on both at one place in the middle")
            << abc << QStringList{"a|1", "b|2", "x|9", "c|3"} << QStringList{"a|1", "b|2", "y|8", "c|3"}
            << QStringList{"a|1", "b|2", "x|9", "y|8", "c|3"};
        QTest::newRow("theirs added at the end") << abc << abc << QStringList{"a|1", "b|2", "c|3", "y|8"}
                                                 << QStringList{"a|1", "b|2", "c|3", "y|8"};
        QTest::newRow("the same row added on both comes once")
            << abc << QStringList{"x|9", "a|1", "b|2", "c|3"} << QStringList{"x|9", "a|1", "b|2", "c|3"}
            << QStringList{"x|9", "a|1", "b|2", "c|3"};
        QTest::newRow("deleted by us, untouched by them")
            << abc << QStringList{"a|1", "c|3"} << abc << QStringList{"a|1", "c|3"};
        QTest::newRow("deleted by them, untouched by us")
            << abc << abc << QStringList{"a|1", "c|3"} << QStringList{"a|1", "c|3"};
        QTest::newRow("deleted on both") << abc << QStringList{"a|1", "c|3"} << QStringList{"a|1", "c|3"}
                                         << QStringList{"a|1", "c|3"};
        QTest::newRow("their note edit, untouched by us")
            << abc << abc << QStringList{"a|1", "b|2 read", "c|3"} << QStringList{"a|1", "b|2 read", "c|3"};
        QTest::newRow("our link edit, untouched by them")
            << abc << QStringList{"a|1", "b2|2", "c|3"} << abc << QStringList{"a|1", "b2|2", "c|3"};
        // The two edits turn one base row into two different rows. Neither side is dropped, and
        // both stand where "b|2" was.
        QTest::newRow("edited on both keeps both, ours first")
            << abc << QStringList{"a|1", "b|ours", "c|3"} << QStringList{"a|1", "b|theirs", "c|3"}
            << QStringList{"a|1", "b|ours", "b|theirs", "c|3"};
        QTest::newRow("edited alike on both comes once")
            << abc << QStringList{"a|1", "b|same", "c|3"} << QStringList{"a|1", "b|same", "c|3"}
            << QStringList{"a|1", "b|same", "c|3"};
        // Link and note are not merged separately: the result holds both edited rows and no
        // combined "b2|2 ours".
        QTest::newRow("link edited there, note edited here")
            << abc << QStringList{"a|1", "b|2 ours", "c|3"} << QStringList{"a|1", "b2|2", "c|3"}
            << QStringList{"a|1", "b|2 ours", "b2|2", "c|3"};
        // An edit outweighs a deletion, whichever side made it; the next row has the sides
        // exchanged. Only a row the other side left untouched disappears.
        QTest::newRow("deleted by us, edited by them keeps the edit")
            << abc << QStringList{"a|1", "c|3"} << QStringList{"a|1", "b|edited", "c|3"}
            << QStringList{"a|1", "b|edited", "c|3"};
        QTest::newRow("edited by us, deleted by them keeps the edit")
            << abc << QStringList{"a|1", "b|edited", "c|3"} << QStringList{"a|1", "c|3"}
            << QStringList{"a|1", "b|edited", "c|3"};
        // The base order is c, a, b and ours is a, b, c. Their new row stood directly after "c",
        // so it follows "c" in our order and ends up last.
        QTest::newRow("sorted by us, added by them after a row")
            << QStringList{"c|3", "a|1", "b|2"} << abc << QStringList{"c|3", "y|8", "a|1", "b|2"}
            << QStringList{"a|1", "b|2", "c|3", "y|8"};
        // Both sides changed something, so the order comes from ours, while their edit of "b"
        // still replaces the row in its place.
        QTest::newRow("sorted by them, added by us: our order stays, their edit comes")
            << QStringList{"c|3", "a|1", "b|2"} << QStringList{"x|9", "c|3", "a|1", "b|2"}
            << QStringList{"a|1", "b|two", "c|3"} << QStringList{"x|9", "c|3", "a|1", "b|two"};
        // Equal rows are counted: two in the base, less one deleted here, plus one added there,
        // makes two.
        QTest::newRow("a repeated row deleted once here, added once there")
            << QStringList{"a|1", "a|1"} << QStringList{"a|1"} << QStringList{"a|1", "a|1", "a|1"}
            << QStringList{"a|1", "a|1"};
        // Their empty list deletes a, b and c, which we had left alone. "x|9" was never in the
        // base, so its absence there is no deletion.
        QTest::newRow("everything deleted by them, ours added kept")
            << abc << QStringList{"x|9", "a|1", "b|2", "c|3"} << QStringList{} << QStringList{"x|9"};
        QTest::newRow("from nothing, both added")
            << QStringList{} << QStringList{"x|9"} << QStringList{"y|8", "z|7"} << QStringList{"x|9", "y|8", "z|7"};
        // The row above "y|8" on their side is gone from ours, so it takes the place after "a|1",
        // the nearest remaining row above.
        QTest::newRow("their addition under a row we deleted goes where that row was")
            << abc << QStringList{"a|1", "c|3"} << QStringList{"a|1", "b|2", "y|8", "c|3"}
            << QStringList{"a|1", "y|8", "c|3"};
    }

    void merge()
    {
        QFETCH(QStringList, base);
        QFETCH(QStringList, ours);
        QFETCH(QStringList, theirs);
        QFETCH(QStringList, merged);
        // The order of the arguments matters: exchanging ours and theirs would put their additions
        // on top.
        QCOMPARE(written(rowmerge::merge(rows(base), rows(ours), rows(theirs))), merged);
    }

    // Whichever side changed, merging with an unchanged other side gives the
    // changed side exactly.
    void mergeWithOneSideUnchanged_data() { merge_data(); }

    // The expected column of the shared table is not fetched, as the changed side is itself the
    // expected result. That includes its order: a list sorted only by them must come out in their
    // order, although our order wins when both sides changed.
    void mergeWithOneSideUnchanged()
    {
        QFETCH(QStringList, base);
        QFETCH(QStringList, ours);
        QFETCH(QStringList, theirs);
        QCOMPARE(written(rowmerge::merge(rows(base), rows(ours), rows(base))), ours);
        QCOMPARE(written(rowmerge::merge(rows(base), rows(base), rows(theirs))), theirs);
    }

    // There is no base here, so a row the copy lacks cannot be told from a deleted one and always
    // stays. For the same reason an edited row counts as a separate row, and both versions are
    // kept.
    void withMissing_data()
    {
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<QStringList>("copy");
        QTest::addColumn<QStringList>("merged");
        QTest::newRow("a row only the copy has, in its place")
            << QStringList{"a|1", "b|2"} << QStringList{"a|1", "x|9", "b|2"} << QStringList{"a|1", "x|9", "b|2"};
        QTest::newRow("rows the copy lacks stay") << QStringList{"a|1", "b|2", "c|3"} << QStringList{"b|2"}
                                                  << QStringList{"a|1", "b|2", "c|3"};
        QTest::newRow("into an empty category") << QStringList{} << QStringList{"a|1", "b|2"}
                                                << QStringList{"a|1", "b|2"};
        QTest::newRow("both added at the top, ours on top")
            << QStringList{"x|9", "a|1"} << QStringList{"y|8", "a|1"} << QStringList{"x|9", "y|8", "a|1"};
        QTest::newRow("the copy's edit comes beside ours")
            << QStringList{"a|1", "b|ours"} << QStringList{"a|1", "b|theirs"}
            << QStringList{"a|1", "b|ours", "b|theirs"};
        // Repeats are filled up to the copy's count and not added together: one here and two in
        // the copy give two, not three.
        QTest::newRow("a row the copy holds twice") << QStringList{"a|1"} << QStringList{"a|1", "a|1"}
                                                    << QStringList{"a|1", "a|1"};
        QTest::newRow("the same rows") << QStringList{"a|1", "b|2"} << QStringList{"a|1", "b|2"}
                                       << QStringList{"a|1", "b|2"};
    }

    void withMissing()
    {
        QFETCH(QStringList, kept);
        QFETCH(QStringList, copy);
        QFETCH(QStringList, merged);
        QCOMPARE(written(rowmerge::withMissing(rows(kept), rows(copy))), merged);
    }
};

// Runs with a QCoreApplication only, since merging rows needs no display.
QTEST_GUILESS_MAIN(TestRowMerge)
#include "tst_rowmerge.moc"
