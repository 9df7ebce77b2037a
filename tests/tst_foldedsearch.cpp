#include "platform/codepage.h"
#include "store/categoryfile.h"
#include "store/encodedrows.h"
#include "store/foldedsearch.h"

#include <QRandomGenerator>
#include <QStringMatcher>
#include <QTest>

namespace {

QByteArray windows1252(const QString &text)
{
    return platform::encodeWindows1252(text).value();
}

// Where QStringMatcher, letter case aside, last finds text in decoded; -1
// when nowhere.
qsizetype lastMatch(const QString &text, const QString &decoded)
{
    const QStringMatcher matcher(text, Qt::CaseInsensitive);
    qsizetype last = -1;
    for (qsizetype at = matcher.indexIn(decoded); at >= 0 && at < decoded.size(); at = matcher.indexIn(decoded, at + 1))
        last = at;
    return last;
}

} // namespace

class TestFoldedSearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every character as a search text, against every byte: the byte scan
    // and the scan of decoded text find what QStringMatcher finds.
    void oneCharacterAgreesWithQStringMatcherForEveryByte()
    {
        QList<QByteArray> bytes;
        QStringList decoded;
        for (int b = 0; b < 256; ++b) {
            bytes.append(QByteArray(1, static_cast<char>(b)));
            decoded.append(platform::decodeWindows1252(bytes.last()));
        }
        int mismatches = 0;
        for (int c = 0; c < 0x10000; ++c) {
            const QString text(QChar(static_cast<char16_t>(c)));
            const QStringMatcher matcher(text, Qt::CaseInsensitive);
            const FoldedSearch searched(text);
            for (int b = 0; b < 256; ++b) {
                const bool expected = matcher.indexIn(decoded.at(b)) >= 0;
                if (searched.isIn(QByteArrayView(bytes.at(b))) != expected
                    || searched.isIn(QStringView(decoded.at(b))) != expected) {
                    if (++mismatches <= 10)
                        qWarning("U+%04X against byte %02X: QStringMatcher says %d", c, b, expected);
                }
            }
        }
        QCOMPARE(mismatches, 0);
    }

    // A decoded row may hold any character (an unsaved edit): every
    // character as a row, against every byte's character as a search text.
    void decodedRowsAgreeWithQStringMatcherForEveryCharacter()
    {
        int mismatches = 0;
        for (int b = 0; b < 256; ++b) {
            const QString text = platform::decodeWindows1252(QByteArray(1, static_cast<char>(b)));
            const QStringMatcher matcher(text, Qt::CaseInsensitive);
            const FoldedSearch searched(text);
            for (int c = 0; c < 0x10000; ++c) {
                const QChar row(static_cast<char16_t>(c));
                const bool expected = matcher.indexIn(QStringView(&row, 1)) >= 0;
                if (searched.isIn(QStringView(&row, 1)) != expected && ++mismatches <= 10)
                    qWarning("byte %02X against U+%04X: QStringMatcher says %d", b, c, expected);
            }
        }
        QCOMPARE(mismatches, 0);
    }

    // Texts and rows drawn from letters that fold alike, and from ones that
    // nearly do, long enough for the scan's blocks: the last occurrence in
    // the bytes is where QStringMatcher last finds the text in the decoded
    // row, and the decoded row holds it exactly when QStringMatcher says so.
    void randomTextsAgreeWithQStringMatcher()
    {
        // Characters a file can hold, and some that fold like them.
        const QString encodable = QStringLiteral("aA\u00e0\u00c0eE\u00e9\u00c9\u00b5sSkK\u0160\u0161\u0152\u0153"
                                                 "\u017d\u017e\u0178\u00ff\u00bf\u00df\u0081\u008d\u008f\u0090"
                                                 "\u009d\u20ac\u2018\u2019\u201c\u201d\u2013\u2014 ~\u0008");
        const QString any = encodable + QStringLiteral("\u03bc\u039c\u017f\u212a\u1e9e\u0080\u0416\u0436");
        QRandomGenerator random(20261217);
        const auto draw = [&random](const QString &alphabet, qsizetype length) {
            QString text;
            for (qsizetype i = 0; i < length; ++i)
                text.append(alphabet.at(random.bounded(alphabet.size())));
            return text;
        };
        int mismatches = 0;
        int found = 0;
        for (int round = 0; round < 20000; ++round) {
            const QString text = draw(any, 1 + random.bounded(4));
            // Mostly rows a file holds; some that only a decoded row holds.
            const QString row = draw(round % 4 != 0 ? encodable : any, random.bounded(200));
            const FoldedSearch searched(text);
            const qsizetype expected = lastMatch(text, row);
            found += expected >= 0;
            if (searched.isIn(QStringView(row)) != (expected >= 0)) {
                if (++mismatches <= 10)
                    qWarning() << "decoded" << text << "in" << row << "QStringMatcher:" << expected;
            }
            if (const std::optional<QByteArray> bytes = platform::encodeWindows1252(row)) {
                if (searched.lastIndexIn(*bytes) != expected && ++mismatches <= 10)
                    qWarning() << "bytes" << text << "in" << row << "QStringMatcher:" << expected;
            }
        }
        QCOMPARE(mismatches, 0);
        // Both outcomes are common, or the comparison would prove little.
        QVERIFY2(found > 2000 && found < 18000, qPrintable(QString::number(found)));
    }

    void matching_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("searched");
        QTest::addColumn<bool>("found");
        QTest::newRow("accented capitals find small letters")
            << "caf\u00e9 na\u00efve" << "CAF\u00c9 NA\u00cfVE" << true;
        QTest::newRow("accented small letters find capitals") << "\u00c0 LA \u00c7A" << "\u00e0 la \u00e7a" << true;
        QTest::newRow("an accent is no plain letter") << "cafe" << "caf\u00e9" << false;
        QTest::newRow("S caron") << "\u0160koda" << "\u0161KODA" << true;
        QTest::newRow("OE ligature") << "c\u0153ur" << "C\u0152UR" << true;
        QTest::newRow("Z caron") << "\u017dilina" << "\u017eILINA" << true;
        QTest::newRow("Y diaeresis") << "\u0178" << "\u00ff" << true;
        QTest::newRow("y diaeresis is not the inverted question mark") << "\u00bf" << "\u00ff" << false;
        QTest::newRow("micro sign finds Greek mu") << "5 \u00b5m" << "\u03bcM" << true;
        QTest::newRow("Greek capital mu finds the micro sign") << "5 \u00b5m" << "\u039c" << true;
        QTest::newRow("sharp s finds only itself") << "stra\u00dfe" << "STRASSE" << false;
        QTest::newRow("capital sharp s finds sharp s") << "stra\u00dfe" << "STRA\u1e9eE" << true;
        QTest::newRow("undefined 81") << "a\u0081b" << "A\u0081B" << true;
        QTest::newRow("undefined 8D") << "\u008d" << "\u008d" << true;
        QTest::newRow("undefined 8F") << "x\u008f" << "\u008f" << true;
        QTest::newRow("undefined 90") << "\u0090y" << "\u0090Y" << true;
        QTest::newRow("undefined 9D") << "\u009d" << "\u009d" << true;
        QTest::newRow("control 80 is not the euro") << "\u20ac" << "\u0080" << false;
        QTest::newRow("euro") << "10 \u20ac" << "\u20ac" << true;
        QTest::newRow("single quotes") << "\u2018it\u2019s\u2019" << "IT\u2019S" << true;
        QTest::newRow("a straight quote is no curly one") << "it\u2019s" << "it's" << false;
        QTest::newRow("double quotes") << "\u201cquoted\u201d" << "\u201cQUOTED\u201d" << true;
        QTest::newRow("en dash") << "1\u20132" << "1\u20132" << true;
        QTest::newRow("em dash is no en dash") << "1\u20142" << "1\u20132" << false;
        QTest::newRow("a character outside Windows-1252") << "abc" << "\u4e2d" << false;
        QTest::newRow("outside the basic plane") << "abc" << "\U0001F600" << false;
        QTest::newRow("empty text in a non-empty row") << "x" << "" << true;
        QTest::newRow("empty text in an empty row") << "" << "" << false;
        QTest::newRow("nothing in an empty row") << "" << "a" << false;
        QTest::newRow("longer than a block, at the start")
            << "\u00c9t\u00e9" + QString(100, u'x') << "\u00e9T\u00c9" << true;
        QTest::newRow("longer than a block, near the end")
            << QString(100, u'x') + "\u00c9t\u00e9!" << "\u00e9T\u00c9" << true;
    }

    void matching()
    {
        QFETCH(QString, row);
        QFETCH(QString, searched);
        QFETCH(bool, found);
        // As QStringMatcher has it, an empty row aside.
        QCOMPARE(!row.isEmpty() && QStringMatcher(searched, Qt::CaseInsensitive).indexIn(row) >= 0, found);
        const FoldedSearch search(searched);
        QCOMPARE(search.isIn(QByteArrayView(windows1252(row))), found);
        QCOMPARE(search.isIn(QStringView(row)), found);
    }

    // Rows as a category file holds them: the first row from a row on, top
    // to bottom, that holds the text in a searched item, whole.
    void firstRow_data()
    {
        QTest::addColumn<QStringList>("links");
        QTest::addColumn<QStringList>("notes");
        QTest::addColumn<QString>("searched");
        QTest::addColumn<bool>("inLinks");
        QTest::addColumn<bool>("inNotes");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("row");
        const QStringList links = {"http://a.example/", "http://bank.example/", "x", "http://BANK.example/"};
        const QStringList notes = {"my bank", "", "Bank holiday", "b"};
        QTest::newRow("both: the top row") << links << notes << "bank" << true << true << 0 << 0;
        QTest::newRow("links: past a note") << links << notes << "bank" << true << false << 0 << 1;
        QTest::newRow("notes: past links") << links << notes << "bank" << false << true << 1 << 2;
        QTest::newRow("links from row 2") << links << notes << "bank" << true << false << 2 << 3;
        QTest::newRow("nothing from the last row on") << links << notes << "holiday" << true << true << 3 << -1;
        QTest::newRow("beyond the rows") << links << notes << "b" << true << true << 4 << -1;
        // Bytes that are in the file but in no row: an item's tag and length,
        // and the texts on either side of them.
        QTest::newRow("across a link and its note")
            << QStringList{"ab"} << QStringList{"cd"} << QStringLiteral(u"b\u0008\u0000\u0002\u0000c") << true
            << true << 0 << -1;
        QTest::newRow("across a note and the next row's link")
            << QStringList{"ab", "cd"} << QStringList{"ef", "gh"} << QStringLiteral(u"h\u0008\u0000\u0002\u0000a")
            << true << true << 0 << -1;
        QTest::newRow("a length that reads as a letter")
            << QStringList{QString(0x41, u'x')} << QStringList{""} << "a" << true << true << 0 << -1;
        QTest::newRow("the tag")
            << QStringList{"x"} << QStringList{"y"} << QString("\u0008") << true << true << 0 << -1;
        QTest::newRow("empty text: the first row with a link")
            << QStringList{"", "", "l"} << QStringList{"n", "", ""} << "" << true << false << 0 << 2;
        QTest::newRow("empty text: the first row with a note")
            << QStringList{"", "l", ""} << QStringList{"", "", "n"} << "" << false << true << 0 << 2;
        QTest::newRow("empty text: no row with text")
            << QStringList{"", ""} << QStringList{"", ""} << "" << true << true << 0 << -1;
        QTest::newRow("a search character no byte has") << links << notes << "\u4e2d" << true << true << 0 << -1;
    }

    void firstRow()
    {
        QFETCH(QStringList, links);
        QFETCH(QStringList, notes);
        QFETCH(QString, searched);
        QFETCH(bool, inLinks);
        QFETCH(bool, inNotes);
        QFETCH(int, from);
        QFETCH(int, row);
        const QByteArray file = categoryfile::encode(links, notes).value();
        const FoldedSearch search(searched);
        // Indexed once the text is found, and indexed from the start.
        QCOMPARE(EncodedRows(file).firstRow(search, inLinks, inNotes, from), row);
        const categoryfile::Index index = categoryfile::index(file);
        QCOMPARE(EncodedRows(file, index.links, index.notes).firstRow(search, inLinks, inNotes, from), row);
    }

    // What a damaged file holds beyond its whole part is in no row: a note
    // cut short, bytes that are no item.
    void damagedFileMatchesInItsWholePartOnly_data()
    {
        QTest::addColumn<QByteArray>("tail");
        QTest::addColumn<bool>("inLinks");
        QTest::addColumn<int>("row");
        // A whole link, then a note that claims 32 bytes.
        QTest::newRow("a note cut short")
            << QByteArray("\x08\x00\x04\x00link\x08\x00\x20\x00hit", 15) << false << -1;
        QTest::newRow("a link cut short") << QByteArray("\x08\x00\x20\x00hit", 7) << true << 1;
        QTest::newRow("not an item") << QByteArray("\x09\x00\x03\x00hit", 7) << true << 1;
    }

    void damagedFileMatchesInItsWholePartOnly()
    {
        QFETCH(QByteArray, tail);
        QFETCH(bool, inLinks);
        QFETCH(int, row);
        // The whole part: rows "x" and "hit", links; the tail follows, and
        // a "hit" there would be claimed by row 0.
        const QByteArray file = categoryfile::encode({"x", "hit"}, {"", ""}).value() + tail;
        const categoryfile::Index index = categoryfile::index(file);
        QVERIFY(!index.whole);
        QCOMPARE(EncodedRows(file).firstRow(FoldedSearch(QStringLiteral("HIT")), inLinks, !inLinks, 0), row);
    }
};

QTEST_GUILESS_MAIN(TestFoldedSearch)
#include "tst_foldedsearch.moc"
