/*
 * Checks that linkHash() gives one value for a link whether it comes as text or as Windows-1252
 * bytes, and that two hashes are equal exactly when comparableLink() gives equal forms. It also
 * holds isNormalLink() to what NormalizeLink() does. The expected results are computed from those
 * functions and not written in the tables, so a row is just a link or a pair of links.
 */
#include "platform/codepage.h"
#include "store/linkform.h"
#include "store/linkhash.h"

#include <QTest>

// A category file's links are hashed from their Windows-1252 bytes, a typed
// link from its text: the two must agree on every form comparableLink
// tells apart, or the Link & Note dialog would miss a kept link or name one
// that is not kept.
class TestLinkHash : public QObject
{
    Q_OBJECT

    static quint64 hashOfBytes(const QString &link)
    {
        // A buffer that held a longer link before, as the file reader's does.
        QString buffer;
        // Its result is dropped; the call only fills the buffer. The links hashed next are mostly
        // shorter, so characters left over from this one would change their hash.
        linkHash(platform::encodeWindows1252(QStringLiteral("HTTPS://A.Longer.Link.Example/Before/It/")).value(),
                 buffer);
        // value() needs an encoded result, so a link in these tables may hold only characters that
        // Windows-1252 can carry.
        return linkHash(platform::encodeWindows1252(link).value(), buffer);
    }

private Q_SLOTS:
    // The rows cover the places where the two ways could part: finding the end of the host, adding
    // mailto, taking off brackets and slashes, and lowering letters outside ASCII.
    void bytesAndTextHashAlike_data()
    {
        QTest::addColumn<QString>("link");
        QTest::newRow("web") << "http://example.com/a";
        QTest::newRow("scheme and host in mixed case") << "HTTP://WWW.Example.COM/Path";
        QTest::newRow("trailing slash") << "https://Example.com/";
        QTest::newRow("two trailing slashes") << "https://example.com//";
        QTest::newRow("user and port") << "ftp://Me@Files.Example.com:21/x";
        QTest::newRow("host up to a query") << "http://Example.COM?Q=1";
        QTest::newRow("host up to a fragment") << "http://Example.COM#Top";
        QTest::newRow("an at sign in the path") << "https://Example.com/@Me/Post";
        QTest::newRow("mail link") << "MailTo:Me@EXAMPLE.com";
        QTest::newRow("mail link with a query") << "mailto:me@Example.com?subject=Hi";
        QTest::newRow("mail link without an at sign") << "MAILTO:Someone/";
        QTest::newRow("bare mail address") << "Me@Example.COM";
        QTest::newRow("angle brackets") << "<HTTP://Example.com/>";
        QTest::newRow("mail in angle brackets") << "<me@Example.com>";
        QTest::newRow("an opening bracket alone") << "<http://Example.com";
        // The shortest text with both brackets; taking them off leaves nothing.
        QTest::newRow("brackets alone") << "<>";
        QTest::newRow("accented host") << "https://www.ÀÉÎ-Ñoël.Example.org/Çà/Ü";
        // In Windows-1252 these letters lie between 80 and 9F, where the byte is not the Unicode
        // number, and lowering them takes pairs of its own: Š is 8A and š is 9A, while Ÿ is 9F and
        // ÿ is FF.
        QTest::newRow("letters from 80 to 9F in the host") << "http://ŠŽŸŒ.example/œš";
        QTest::newRow("accented bare mail address") << "Zoë@Ÿvette.Example";
        QTest::newRow("a control byte of 81") << "http://a\u0081B.example/";
        QTest::newRow("file URL") << "FILE:///home/Me/";
        QTest::newRow("file path") << "/home/Me/Docs/";
        QTest::newRow("plain text") << "Some Text É";
        // A scheme has to begin with a letter, so this is not one.
        QTest::newRow("no scheme before a colon") << "1http://X.example";
        QTest::newRow("a scheme without slashes") << "News:Comp.Lang";
        QTest::newRow("a slash alone") << "/";
        QTest::newRow("empty") << "";
    }

    void bytesAndTextHashAlike()
    {
        QFETCH(QString, link);
        QCOMPARE(hashOfBytes(link), linkHash(link));
    }

    // Two links hash alike exactly when their comparable forms are alike,
    // whichever way each comes.
    void hashesTellWhatComparableLinkTells_data()
    {
        // There is no column for the expected answer, because the test asks comparableLink() for
        // it.
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("trailing slash") << "http://example.com/a/" << "http://example.com/a";
        QTest::newRow("one slash only") << "http://example.com/a//" << "http://example.com/a";
        QTest::newRow("scheme case") << "HTTP://example.com" << "http://example.com";
        QTest::newRow("host case") << "http://WWW.Example.COM/a" << "http://www.example.com/a";
        // The host differs in case and the path does not, so this row tests lowering accented
        // letters in the host; the accented path row below is its opposite.
        QTest::newRow("accented host case") << "http://ÀÉ.Example/Ü" << "http://àé.example/Ü";
        QTest::newRow("host case from 80 to 9F") << "http://ŠŒ.example" << "http://šœ.example";
        QTest::newRow("path case") << "http://example.com/Page" << "http://example.com/page";
        QTest::newRow("accented path case") << "http://example.com/É" << "http://example.com/é";
        QTest::newRow("user case") << "ftp://Me@files.example.com/x" << "ftp://me@files.example.com/x";
        QTest::newRow("angle brackets") << "<http://Example.com/>" << "http://example.com";
        QTest::newRow("bare mail address") << "me@Example.com" << "MAILTO:me@example.com";
        QTest::newRow("mail in brackets") << "<me@Example.com>" << "mailto:me@example.com";
        QTest::newRow("mail user case") << "mailto:Me@example.com" << "mailto:me@example.com";
        QTest::newRow("different hosts") << "http://example.com" << "http://example.org";
        QTest::newRow("plain text case") << "Some Text" << "some text";
        QTest::newRow("empty and a slash") << "" << "/";
        QTest::newRow("empty and text") << "" << "a";
    }

    void hashesTellWhatComparableLinkTells()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        // A change to comparableLink() moves this expectation along with it, so linkHash() has to
        // be changed in step.
        const bool same = comparableLink(first) == comparableLink(second);
        // Text is compared with text, then bytes with text both ways round, since the two links of
        // a row are spelled differently and each has to go through the byte path once.
        QCOMPARE(linkHash(first) == linkHash(second), same);
        QCOMPARE(hashOfBytes(first) == linkHash(second), same);
        QCOMPARE(linkHash(first) == hashOfBytes(second), same);
    }

    // The way for links NormalizeLink leaves alone is taken only for those.
    void normalLinksAreThoseNormalizeLinkLeaves_data()
    {
        // Bare addresses and bracketed links are the forms that get rewritten; the at sign in a
        // web link and the single bracket look like them and test the borders.
        QTest::addColumn<QString>("link");
        QTest::newRow("web") << "http://example.com";
        QTest::newRow("mail link") << "mailto:me@example.com";
        QTest::newRow("bare mail address") << "me@example.com";
        QTest::newRow("an at sign in a web link") << "https://example.com/@me";
        QTest::newRow("angle brackets") << "<http://example.com>";
        QTest::newRow("mail in brackets") << "<mailto:me@example.com>";
        QTest::newRow("a closing bracket alone") << "http://example.com>";
        QTest::newRow("empty") << "";
    }

    void normalLinksAreThoseNormalizeLinkLeaves()
    {
        QFETCH(QString, link);
        // NormalizeLink() changes its argument in place, so it works on a copy and the original
        // stays for the comparison.
        QString normalized = link;
        NormalizeLink(normalized);
        // Holds both ways: a link wrongly called normal would skip a rewrite it needs, and one
        // wrongly called not normal fails here as well.
        QCOMPARE(isNormalLink(link), normalized == link);
    }
};

// No window is opened, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestLinkHash)
#include "tst_linkhash.moc"
