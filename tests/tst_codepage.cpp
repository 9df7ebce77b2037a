/*
 * Exercises the Windows-1252 conversions in both directions and the way they refuse text. Decoding
 * gives one character for one byte, so text made from bytes encodes back to the same bytes.
 * Encoding returns an empty optional as soon as one character has no byte, and firstUnencodable
 * gives the index of that character, or -1. The data tables pin the special characters, the
 * refusals and the positions in a long text.
 */
#include "platform/codepage.h"

#include <QTest>

class TestCodePage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyByteSurvivesADecodeAndAnEncode()
    {
        QByteArray all;
        // The counter is an int because a char would wrap before it reached 256.
        for (int b = 0; b < 256; ++b)
            all.append(static_cast<char>(b));
        const QString text = platform::decodeWindows1252(all);
        QCOMPARE(text.size(), 256);
        QCOMPARE(platform::encodeWindows1252(text), std::optional<QByteArray>(all));
    }

    void characters_data()
    {
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("character");
        QTest::newRow("A") << 0x41 << 0x41;
        QTest::newRow("euro") << 0x80 << 0x20AC;
        // 81, 8D, 8F, 90 and 9D have no character in the code page. They decode to the control
        // character of the same number; without that, the round trip of the 256 bytes above would
        // fail.
        QTest::newRow("undefined 81") << 0x81 << 0x81;
        QTest::newRow("low quote") << 0x82 << 0x201A;
        QTest::newRow("undefined 8D") << 0x8D << 0x8D;
        QTest::newRow("undefined 8F") << 0x8F << 0x8F;
        QTest::newRow("undefined 90") << 0x90 << 0x90;
        QTest::newRow("en dash") << 0x96 << 0x2013;
        QTest::newRow("trade mark") << 0x99 << 0x2122;
        QTest::newRow("undefined 9D") << 0x9D << 0x9D;
        QTest::newRow("Y diaeresis") << 0x9F << 0x0178;
        QTest::newRow("no-break space") << 0xA0 << 0xA0;
        QTest::newRow("e acute") << 0xE9 << 0xE9;
        QTest::newRow("y diaeresis") << 0xFF << 0xFF;
    }

    void characters()
    {
        QFETCH(int, byte);
        QFETCH(int, character);
        const QByteArray bytes(1, static_cast<char>(byte));
        QCOMPARE(platform::decodeWindows1252(bytes), QString(QChar(character)));
        QCOMPARE(platform::encodeWindows1252(QString(QChar(character))), std::optional<QByteArray>(bytes));
    }

    // Nothing is ever written in place of a character the code page lacks.
    void foreignCharactersAreRefused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("at");
        // Byte 80 decodes to U+20AC, so writing U+0080 as that byte would bring back a euro.
        // U+0081 is accepted above because its byte has no other meaning.
        QTest::newRow("control 80, whose byte is the euro") << QString("a\u0080") << 1;
        QTest::newRow("CJK") << QString("ab\u4e2d") << 2;
        QTest::newRow("replacement character") << QString("\ufffd") << 0;
        // The index counts UTF-16 units: the emoji takes units 1 and 2, and the first of them is
        // reported.
        QTest::newRow("outside the basic plane") << QString("x\U0001F600y") << 1;
        QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << 0;
    }

    void foreignCharactersAreRefused()
    {
        QFETCH(QString, text);
        QFETCH(int, at);
        QCOMPARE(platform::encodeWindows1252(text), std::nullopt);
        QCOMPARE(platform::firstUnencodable(text), at);
    }

    // Long texts go through the code page in wide steps; a byte or character
    // that needs the table must be seen wherever it stands.
    void oneSpecialCharacterAnywhereInALongText_data()
    {
        QTest::addColumn<int>("at");
        // The positions lie at both ends of the text and on both sides of 8, 16 and 32. With steps
        // of 8, 16 or 32, the last whole step ends at 96, so 98 and 99 fall in the remainder.
        for (int at : {0, 1, 7, 8, 15, 16, 17, 31, 32, 63, 98, 99})
            QTest::addRow("at %d", at) << at;
    }

    void oneSpecialCharacterAnywhereInALongText()
    {
        QFETCH(int, at);
        QByteArray bytes(100, 'a');
        bytes[at] = static_cast<char>(0x80);
        QString text(100, QLatin1Char('a'));
        text[at] = QChar(0x20AC);
        QCOMPARE(platform::decodeWindows1252(bytes), text);
        QCOMPARE(platform::encodeWindows1252(text), std::optional<QByteArray>(bytes));
        text[at] = QChar(0x4E2D);
        QCOMPARE(platform::encodeWindows1252(text), std::nullopt);
    }

    void aRefusedAppendLeavesTheBytesAsTheyWere()
    {
        QByteArray bytes("kept");
        // The first three characters have bytes of their own, so an append that wrote as it went
        // would leave "keptabc" behind.
        QVERIFY(!platform::appendWindows1252(bytes, QString("abc\u4e2d")));
        QCOMPARE(bytes, QByteArray("kept"));
        QVERIFY(platform::appendWindows1252(bytes, QString("\u20ac!")));
        // The exclamation mark is no hex digit, so it ends the \x80 escape. A letter from a to f
        // there would become part of the number.
        QCOMPARE(bytes, QByteArray("kept\x80!"));
    }

    void encodableTextHasNoForeignCharacter()
    {
        QCOMPARE(platform::firstUnencodable(QString("caf\u00e9 \u20ac \u2013")), -1);
        QCOMPARE(platform::firstUnencodable(QString()), -1);
    }
};

QTEST_MAIN(TestCodePage)
#include "tst_codepage.moc"
