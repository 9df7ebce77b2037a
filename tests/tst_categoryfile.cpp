/*
 * Checks the byte format of a category file by encoding lists of links and notes, decoding bytes,
 * and comparing both with hand-written hex. Each text is stored as the tag 08 00, a two-byte
 * length with the low byte first, and then its bytes; a row is its link followed by its note. The
 * cases cover exact output, round trips, input that is cut short or random, and text that must be
 * refused. They work on bytes in memory and share no state, so their order does not matter.
 */
#include "store/categoryfile.h"
#include "testenv.h"

#include <QTest>

class TestCategoryFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The eleven bytes are 4 of header and 3 of text for the link, then a header alone, with
    // length 0, for the empty note.
    void encodesTheElevenByteExample()
    {
        const auto bytes = categoryfile::encode({QStringLiteral("abc")}, {QString()});
        QVERIFY(bytes);
        QCOMPARE(bytes->toHex(' '), QByteArray("08 00 03 00 61 62 63 08 00 00 00"));
    }

    void writesTheLastRowFirst()
    {
        const QStringList links = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
        const QStringList notes = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
        const auto bytes = categoryfile::encode(links, notes);
        // QVERIFY leaves the test when encoding was refused, so the dereferences below always have
        // a value.
        QVERIFY(bytes);
        QCOMPARE(*bytes, QByteArray::fromHex("08000100 43 08000100 63"
                                             "08000100 42 08000100 62"
                                             "08000100 41 08000100 61"));
        // Decoding has to undo the reversal, so that row 0 is again the record written last.
        const categoryfile::Entries back = categoryfile::decode(*bytes);
        QCOMPARE(back.links, links);
        QCOMPARE(back.notes, notes);
    }

    void emptyCategoryIsEmptyFile()
    {
        // An empty list still encodes to a value, of no bytes; a refusal would hold no value and
        // make value() throw.
        QCOMPARE(categoryfile::encode({}, {}).value(), QByteArray());
        const categoryfile::Entries entries = categoryfile::decode({});
        QVERIFY(entries.links.isEmpty());
        QVERIFY(entries.notes.isEmpty());
    }

    void keepsWindows1252Text()
    {
        // The euro and the dash have no place in Latin-1, so a Latin-1 conversion would fail here.
        const QString text = QStringLiteral("caf\u00e9 \u20ac \u2013 \u00ff");
        const auto bytes = categoryfile::encode({text}, {QStringLiteral("n")});
        QVERIFY(bytes);
        // e-acute E9, euro 80, en dash 96, y-diaeresis FF: one byte each.
        QVERIFY(bytes->contains(QByteArray::fromHex("636166e9 2080 2096 20ff")));
        QCOMPARE(categoryfile::decode(*bytes).links, QStringList{text});
    }

    // The 24 bytes split into 7 + 5 for "old" and 7 + 5 for "new", so a cut at the end harms only
    // row 0. Cut by 7, 17 bytes remain and end after the "n" of "new": the row is dropped. Cut by
    // 5, the link is whole, and the row stays with an empty note.
    void truncatedFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("links");
        QTest::addColumn<QStringList>("notes");
        // Two whole records: row 0 is "new" (last on disk), row 1 is "old".
        const QByteArray whole = QByteArray::fromHex("08000300 6f6c64 08000100 78 08000300 6e6577 08000100 79");
        QTest::newRow("whole") << whole << QStringList{"new", "old"} << QStringList{"y", "x"};
        QTest::newRow("inside the last link text")
            << whole.left(whole.size() - 7) << QStringList{"old"} << QStringList{"x"};
        QTest::newRow("inside the last link header")
            << whole.left(whole.size() - 10) << QStringList{"old"} << QStringList{"x"};
        QTest::newRow("just before the last note")
            << whole.left(whole.size() - 5) << QStringList{"new", "old"} << QStringList{"", "x"};
        QTest::newRow("inside the last note text")
            << whole.left(whole.size() - 1) << QStringList{"new", "old"} << QStringList{"", "x"};
        QTest::newRow("inside the last note header")
            << whole.left(whole.size() - 3) << QStringList{"new", "old"} << QStringList{"", "x"};
        // The length ff ff claims 65535 bytes where 3 follow.
        QTest::newRow("a length past the end")
            << QByteArray::fromHex("0800ffff 616263") << QStringList{} << QStringList{};
        QTest::newRow("a foreign type tag stops reading")
            << whole + QByteArray::fromHex("02000500") << QStringList{"new", "old"} << QStringList{"y", "x"};
    }

    void truncatedFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, links);
        QFETCH(QStringList, notes);
        const categoryfile::Entries entries = categoryfile::decode(bytes);
        QCOMPARE(entries.links, links);
        QCOMPARE(entries.notes, notes);
    }

    void randomBytesNeverCrash()
    {
        // The fixed seed gives the same bytes on each run, so a failure can be repeated; round 0
        // decodes empty input.
        quint32 seed = 12345;
        for (int round = 0; round < 200; ++round) {
            QByteArray bytes(round * 7, '\0');
            for (char &b : bytes) {
                seed = seed * 1103515245 + 12345;
                b = static_cast<char>(seed >> 16);
                // Plenty of string tags so that parsing goes deep.
                if ((seed & 7) == 0)
                    b = 8;
            }
            const categoryfile::Entries entries = categoryfile::decode(bytes);
            // Links and notes are paired by index, so their counts must match whatever the input.
            QCOMPARE(entries.links.size(), entries.notes.size());
        }
    }

    void refusesTextLongerThanTheLengthField()
    {
        const QString longest(categoryfile::kMaxTextBytes, QLatin1Char('x'));
        QVERIFY(categoryfile::encode({longest}, {QString()}));
        QVERIFY(!categoryfile::encode({longest + QLatin1Char('x')}, {QString()}));
        QVERIFY(!categoryfile::encodeRecord(QStringLiteral("l"), longest + QLatin1Char('x')));
        QVERIFY(categoryfile::fitsItem(longest));
        QVERIFY(!categoryfile::fitsItem(longest + QLatin1Char('x')));
        // One character is well within the length; it is refused because Windows-1252 cannot hold
        // it.
        QVERIFY(!categoryfile::fitsItem(QStringLiteral("\u4e2d")));
    }
};

QTEST_GUILESS_MAIN(TestCategoryFile)
#include "tst_categoryfile.moc"
