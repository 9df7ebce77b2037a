/*
 * Pins down the text form of the category list: a heading line, then one line per category with
 * its file name, a tab and its name. encode() and decode() are run against the same bytes in both
 * directions, then each is given input it must refuse. freeFile() is checked last, as the source
 * of a file number for a list that may have gaps.
 */
#include "store/namesfile.h"

#include <QTest>

using namesfile::Categories;

Q_DECLARE_METATYPE(namesfile::Categories)

class TestNamesFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row serves both directions, so the bytes must be exactly what encode() writes: CR LF
    // after every line, the last one included, and the categories in list order, not sorted by
    // number.
    void roundTrip_data()
    {
        QTest::addColumn<Categories>("categories");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("one") << Categories{{QStringLiteral("Category 0"), 0}}
                             << QByteArray("Quillbox categories\r\nCat0.dat\tCategory 0\r\n");
        QTest::newRow("files out of order, as deletes leave them")
            << Categories{{QStringLiteral("Work"), 3}, {QStringLiteral("Home"), 0}, {QStringLiteral("Later"), 19}}
            << QByteArray("Quillbox categories\r\nCat3.dat\tWork\r\nCat0.dat\tHome\r\nCat19.dat\tLater\r\n");
        // Only the first tab on a line separates file from name. The later tab and the space at
        // the end belong to the name and must survive.
        QTest::newRow("names beyond ASCII, a tab and spaces kept")
            << Categories{{QStringLiteral("Lecture \u00e0 faire\tvite "), 1}, {QStringLiteral("\u65e5\u672c"), 2}}
            << QByteArray("Quillbox categories\r\nCat1.dat\tLecture \xc3\xa0 faire\tvite \r\n"
                          "Cat2.dat\t\xe6\x97\xa5\xe6\x9c\xac\r\n");
        // QString compares a null string equal to an empty one, so it does not matter which of the
        // two decode() returns.
        QTest::newRow("an empty name") << Categories{{QString(), 4}}
                                       << QByteArray("Quillbox categories\r\nCat4.dat\t\r\n");
    }

    void roundTrip()
    {
        QFETCH(Categories, categories);
        QFETCH(QByteArray, bytes);
        // A refusal becomes a text that no row expects, so it shows up as a readable mismatch. The
        // empty list below does the same job for decode(), since every row has at least one
        // category.
        QCOMPARE(namesfile::encode(categories).value_or("(refused)"), bytes);
        QString error;
        QCOMPARE(namesfile::decode(bytes, &error).value_or(Categories{}), categories);
        QVERIFY(error.isEmpty());
    }

    // Bare line feeds are accepted, and so is a last line that has no line end at all.
    void decodeTakesLinesWithoutCarriageReturns()
    {
        QString error;
        QCOMPARE(namesfile::decode("Quillbox categories\nCat2.dat\tWork\nCat0.dat\tHome", &error)
                     .value_or(Categories{}),
                 (Categories{{QStringLiteral("Work"), 2}, {QStringLiteral("Home"), 0}}));
    }

    void decodeRefuses_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        const QString notALine = QStringLiteral("is not a category file, a tab and a name in UTF-8.");
        const QString count = QStringLiteral("it must name 1 to 20, each file once.");
        QTest::newRow("empty") << QByteArray() << QStringLiteral("It does not begin");
        QTest::newRow("another file") << QByteArray("Work\r\nHome\r\n") << QStringLiteral("It does not begin");
        QTest::newRow("no category") << QByteArray("Quillbox categories\r\n") << count;
        QTest::newRow("no tab") << QByteArray("Quillbox categories\r\nCat0.dat Work\r\n")
                                << QStringLiteral("Line 2 ") + notALine;
        QTest::newRow("not a category file") << QByteArray("Quillbox categories\r\nCat0.dat\tA\r\nnotes.txt\tB\r\n")
                                             << QStringLiteral("Line 3 ") + notALine;
        // Cat20.dat has the right shape but a number beyond 19, so it is reported under the count
        // rule. Cat01.dat in the next row fails as a line, because a number has only one accepted
        // spelling.
        QTest::newRow("a file past the last") << QByteArray("Quillbox categories\r\nCat20.dat\tA\r\n") << count;
        QTest::newRow("a leading zero") << QByteArray("Quillbox categories\r\nCat01.dat\tA\r\n")
                                        << QStringLiteral("Line 2 ") + notALine;
        // Blank lines are not skipped, even between two good ones.
        QTest::newRow("a blank line") << QByteArray("Quillbox categories\r\nCat0.dat\tA\r\n\r\nCat1.dat\tB\r\n")
                                      << QStringLiteral("Line 3 ") + notALine;
        QTest::newRow("one file twice") << QByteArray("Quillbox categories\r\nCat0.dat\tA\r\nCat0.dat\tB\r\n")
                                        << count;
        QTest::newRow("not UTF-8") << QByteArray("Quillbox categories\r\nCat0.dat\tCaf\xe9\r\n")
                                   << QStringLiteral("Line 2 ") + notALine;
        // Twenty lines, Cat0 to Cat19, use up every number. The extra line must therefore repeat
        // one, so this row breaks the limit and the no-duplicates rule together.
        QByteArray many = "Quillbox categories\r\n";
        for (int file = 0; file < 20; ++file)
            many += "Cat" + QByteArray::number(file) + ".dat\tA\r\n";
        QTest::newRow("twenty-one") << many + "Cat0.dat\tA\r\n" << count;
    }

    void decodeRefuses()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        QString said;
        QVERIFY(!namesfile::decode(bytes, &said));
        QVERIFY2(said.contains(error), qPrintable(said));
    }

    void encodeRefuses_data()
    {
        QTest::addColumn<Categories>("categories");
        QTest::newRow("none") << Categories{};
        // Written out, this name would spill onto a second line, "b", which has no file and no
        // tab, and decode() would refuse the result.
        QTest::newRow("a line break in a name") << Categories{{QStringLiteral("a\nb"), 0}};
        QTest::newRow("a carriage return in a name") << Categories{{QStringLiteral("a\rb"), 0}};
        QTest::newRow("one file twice") << Categories{{QStringLiteral("a"), 1}, {QStringLiteral("b"), 1}};
        QTest::newRow("a file past the last") << Categories{{QStringLiteral("a"), 20}};
    }

    void encodeRefuses()
    {
        QFETCH(Categories, categories);
        QVERIFY(!namesfile::encode(categories));
    }

    void freeFileIsTheLowestUnused()
    {
        QCOMPARE(namesfile::freeFile({{QStringLiteral("a"), 0}, {QStringLiteral("b"), 2}}), 1);
        QCOMPARE(namesfile::freeFile({{QStringLiteral("a"), 1}}), 0);
        // Filled from 19 down to 0, so the answer cannot depend on the list being sorted. With no
        // number left the result is -1, which callers must check before building a file name.
        Categories full;
        for (int file = 19; file >= 0; --file)
            full.append({QStringLiteral("a"), file});
        QCOMPARE(namesfile::freeFile(full), -1);
    }
};

QTEST_GUILESS_MAIN(TestNamesFile)
#include "tst_namesfile.moc"
