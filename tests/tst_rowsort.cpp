/*
 * Checks rowsort::sortRows, which reorders two parallel string lists in place by the UTF-16 code
 * units of the first and returns whether a row changed place. The data table gives the texts,
 * their expected order, the expected order of the companion list and the expected return value.
 * The test slot numbers the companions from 0 before it sorts, so the third column reads as the
 * old index of the row now at that position. This makes the order among equal texts visible, which
 * the texts alone cannot show.
 */
#include "store/rowsort.h"

#include <QTest>

class TestRowSort : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sortOrdersByCharacterCodes_data()
    {
        QTest::addColumn<QStringList>("visible");
        QTest::addColumn<QStringList>("sorted");
        QTest::addColumn<QStringList>("hiddenAfter");
        QTest::addColumn<bool>("moved");
        QTest::newRow("upper case first") << QStringList{"b", "B", "a", "A"} << QStringList{"A", "B", "a", "b"}
                                          << QStringList{"3", "1", "2", "0"} << true;
        QTest::newRow("shorter prefix first") << QStringList{"ab", "a", "abc"} << QStringList{"a", "ab", "abc"}
                                              << QStringList{"1", "0", "2"} << true;
        QTest::newRow("beyond ASCII after z") << QStringList{"\u00e9", "z", "Z"} << QStringList{"Z", "z", "\u00e9"}
                                              << QStringList{"2", "1", "0"} << true;
        QTest::newRow("a long shared beginning") << QStringList{"https://x.org/b", "https://x.org/c", "https://x.org/a"}
                                                 << QStringList{"https://x.org/a", "https://x.org/b", "https://x.org/c"}
                                                 << QStringList{"2", "0", "1"} << true;
        // All three share just the "x", and the digits behind the deciding letter run the other
        // way: a comparison starting one character too late would give xc0, xb1, xa2.
        QTest::newRow("different right after the shared beginning")
            << QStringList{"xb1", "xc0", "xa2"} << QStringList{"xa2", "xb1", "xc0"} << QStringList{"2", "0", "1"} << true;
        // All three share "pre-", but rows 0 and 2 go on alike up to "pre-1234" and differ in the
        // ninth character, so looking a few characters past the shared part does not settle them.
        QTest::newRow("equal well past the shared beginning")
            << QStringList{"pre-1234b", "pre-5", "pre-1234a"} << QStringList{"pre-1234a", "pre-1234b", "pre-5"}
            << QStringList{"2", "0", "1"} << true;
        // The first and the last text share more than the others do.
        QTest::newRow("a text between shares less")
            << QStringList{"https://x.org/b", "https://a", "ftp://z", "https://x.org/a"}
            << QStringList{"ftp://z", "https://a", "https://x.org/a", "https://x.org/b"}
            << QStringList{"2", "1", "3", "0"} << true;
        // Rows 0 and 2 share "abcdef", six characters, while row 1 has three. A shared length
        // taken from the outer rows alone would reach past the end of "abc".
        QTest::newRow("a text between is shorter than the shared beginning")
            << QStringList{"abcdef2", "abc", "abcdef1"} << QStringList{"abc", "abcdef1", "abcdef2"}
            << QStringList{"1", "2", "0"} << true;
        // A comparison that stops at NUL, or pads the shorter text with zeros, would call these
        // equal and leave them in place; the length has to decide.
        QTest::newRow("a NUL character sorts after the end")
            << QStringList{QString("a") + QChar(0), "a"} << QStringList{"a", QString("a") + QChar(0)}
            << QStringList{"1", "0"} << true;
        // Code units compare as unsigned: as signed 16-bit numbers, 0x8000 and 0xffff would be
        // negative and come before "z".
        QTest::newRow("high code units after low ones") << QStringList{"\uffff", "\u8000", "z"}
                                                        << QStringList{"z", "\u8000", "\uffff"}
                                                        << QStringList{"2", "1", "0"} << true;
        QTest::newRow("each row one place down") << QStringList{"b", "c", "a"} << QStringList{"a", "b", "c"}
                                                 << QStringList{"2", "0", "1"} << true;
        // The sort is stable, and a tie does not count as a move, so the result is false.
        QTest::newRow("equal texts keep their order") << QStringList{"x", "x"} << QStringList{"x", "x"}
                                                      << QStringList{"0", "1"} << false;
        QTest::newRow("all equal") << QStringList{"same", "same", "same", "same", "same"}
                                   << QStringList{"same", "same", "same", "same", "same"}
                                   << QStringList{"0", "1", "2", "3", "4"} << false;
        QTest::newRow("mostly empty") << QStringList{"", "b", "", "a", "", ""} << QStringList{"", "", "", "", "a", "b"}
                                      << QStringList{"0", "2", "4", "5", "3", "1"} << true;
        QTest::newRow("mostly empty, in order") << QStringList{"", "", "", "a", "b"}
                                                << QStringList{"", "", "", "a", "b"}
                                                << QStringList{"0", "1", "2", "3", "4"} << false;
        QTest::newRow("already ascending") << QStringList{"A", "a", "b"} << QStringList{"A", "a", "b"}
                                           << QStringList{"0", "1", "2"} << false;
        QTest::newRow("already ascending with repeats")
            << QStringList{"A", "A", "a", "b", "b"} << QStringList{"A", "A", "a", "b", "b"}
            << QStringList{"0", "1", "2", "3", "4"} << false;
        // The old rows 1 and 3 hold "a" and the old rows 0, 2 and 4 hold "b"; each group keeps its
        // ascending numbers.
        QTest::newRow("repeats move as a block, in their order")
            << QStringList{"b", "a", "b", "a", "b"} << QStringList{"a", "a", "b", "b", "b"}
            << QStringList{"1", "3", "0", "2", "4"} << true;
        QTest::newRow("one row") << QStringList{"z"} << QStringList{"z"} << QStringList{"0"} << false;
        QTest::newRow("empty") << QStringList{} << QStringList{} << QStringList{} << false;
        // Row i goes to 8 - i, so the middle row 4 stays put while the result is still true.
        QTest::newRow("descending nine") << QStringList{"9", "8", "7", "6", "5", "4", "3", "2", "1"}
                                         << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9"}
                                         << QStringList{"8", "7", "6", "5", "4", "3", "2", "1", "0"} << true;
    }

    void sortOrdersByCharacterCodes()
    {
        QFETCH(QStringList, visible);
        QFETCH(QStringList, sorted);
        QFETCH(QStringList, hiddenAfter);
        QFETCH(bool, moved);
        QStringList hidden;
        for (int i = 0; i < visible.size(); ++i)
            hidden << QString::number(i);
        // Both lists are changed in place, so this call has to come before the comparisons below.
        QCOMPARE(rowsort::sortRows(visible, hidden), moved);
        QCOMPARE(visible, sorted);
        QCOMPARE(hidden, hiddenAfter);
    }
};

QTEST_GUILESS_MAIN(TestRowSort)
#include "tst_rowsort.moc"
