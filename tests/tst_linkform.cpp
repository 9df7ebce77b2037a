/*
 * Tests two functions that work on a link's text alone: comparableLink(), which gives two
 * spellings of one link the same form, and isBrowserOnlyLink(), which tells links that only a
 * browser should handle. Both tests run over tables of strings and keep no state between rows.
 */
#include "store/linkform.h"

#include <QTest>

// A new case is a new row. The values after newRow() must come in the order and the types of the
// addColumn() calls, and QFETCH looks them up by column name.
class TestLinkForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Case is ignored in the scheme and the host and nowhere else, and one trailing slash is
    // dropped. User name, path, query and plain text keep their case, since they may mean
    // something different in another case.
    void linksCompareByTheirComparableForm_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("same");
        QTest::newRow("one trailing slash") << "http://example.com/a/" << "http://example.com/a" << true;
        QTest::newRow("slash after the host") << "https://example.com/" << "https://example.com" << true;
        // "a//" loses one slash and becomes "a/", which still differs from "a".
        QTest::newRow("only one slash goes") << "http://example.com/a//" << "http://example.com/a" << false;
        QTest::newRow("scheme case") << "HTTP://example.com/a" << "http://example.com/a" << true;
        QTest::newRow("host case") << "http://WWW.Example.COM/a" << "http://www.example.com/a" << true;
        // The host lies between the at sign and the port, so only Files.Example.com is compared
        // without case; Me is the same on both sides.
        QTest::newRow("host case with user and port")
            << "ftp://Me@Files.Example.com:21/x" << "ftp://Me@files.example.com:21/x" << true;
        QTest::newRow("user case kept") << "ftp://Me@files.example.com/x" << "ftp://me@files.example.com/x" << false;
        QTest::newRow("path case kept") << "http://example.com/Page" << "http://example.com/page" << false;
        QTest::newRow("query case kept") << "http://example.com/?q=A" << "http://example.com/?q=a" << false;
        // Without a path the host ends at the question mark, so the Q after it keeps its case.
        QTest::newRow("host ends at the query") << "http://Example.com?Q=1" << "http://example.com?Q=1" << true;
        QTest::newRow("different hosts") << "http://example.com" << "http://example.org" << false;
        QTest::newRow("angle brackets") << "<http://example.com/>" << "http://example.com" << true;
        // An address without a scheme counts as a mailto link.
        QTest::newRow("bare mail address") << "me@example.com" << "MAILTO:me@example.com" << true;
        QTest::newRow("mail in brackets") << "<me@Example.com>" << "mailto:me@example.com" << true;
        QTest::newRow("mail domain case") << "mailto:me@EXAMPLE.com" << "MailTo:me@example.com" << true;
        QTest::newRow("mail user case kept") << "mailto:Me@example.com" << "mailto:me@example.com" << false;
        QTest::newRow("mail query case kept")
            << "mailto:me@example.com?subject=Hi" << "mailto:me@example.com?subject=hi" << false;
        QTest::newRow("file path, trailing slash") << "/home/me/Docs/" << "/home/me/Docs" << true;
        QTest::newRow("file path case kept") << "/home/me/Docs" << "/home/me/docs" << false;
        QTest::newRow("file URL path case kept") << "file:///home/Me" << "FILE:///home/me" << false;
        QTest::newRow("file URL scheme case") << "file:///home/Me/" << "FILE:///home/Me" << true;
        QTest::newRow("plain text case kept") << "Some Text" << "some text" << false;
        // This at sign is in the path. Taken for the end of a user name, it would make Example.com
        // part of that name and keep its case; taken for a mail address, it would bring in the
        // mailto form.
        QTest::newRow("a web link with an at sign, host case")
            << "https://Example.com/@Me/Post" << "https://example.com/@Me/Post" << true;
        QTest::newRow("a web link with an at sign, path case kept")
            << "https://example.com/@Me/Post" << "https://example.com/@me/post" << false;
    }

    void linksCompareByTheirComparableForm()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, same);
        // Compares two truth values, so rows that must differ are checked by the same line as rows
        // that must match.
        QCOMPARE(comparableLink(first) == comparableLink(second), same);
    }

    // What a browser would run or open on its own, however the scheme is
    // disguised by what a browser drops from a URL.
    void browserOnlyLinksAreJudgedAsABrowserReadsThem_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("browserOnly");
        QTest::newRow("javascript") << "javascript:alert(1)" << true;
        QTest::newRow("upper case") << "JavaScript:alert(1)" << true;
        // A browser removes tabs, line feeds and carriage returns wherever they stand in a URL, so
        // this still reads as javascript.
        QTest::newRow("a tab inside") << "java\tscript:alert(4)" << true;
        QTest::newRow("a line feed inside") << "java\nscript:alert(5)" << true;
        QTest::newRow("CR LF inside") << "javascrip\r\nt:alert(5)" << true;
        // Control characters and spaces are dropped at the front. In such literals \x takes every
        // hex digit that follows, so the next character must not be 0 to 9 or a to f; j ends it
        // here.
        QTest::newRow("a leading control character") << "\x01javascript:alert(2)" << true;
        QTest::newRow("leading spaces and controls") << " \x1f\t javascript:x" << true;
        QTest::newRow("vbscript") << "vbscript:msgbox(6)" << true;
        QTest::newRow("data") << "data:text/html,<script>x</script>" << true;
        QTest::newRow("place") << "place:parent=menu" << true;
        QTest::newRow("in angle brackets") << "<javascript:alert(1)>" << true;
        QTest::newRow("with an at sign, made a mail link only when opened") << "javascript:alert('a@b')" << true;
        // Other control characters are dropped only at the edges; within the name this one stays
        // and breaks the scheme.
        QTest::newRow("a control inside is no scheme") << "java\x01script:alert(3)" << false;
        // A no-break space is neither a control character nor the plain space, so it stays in
        // front and no scheme is found.
        QTest::newRow("a no-break space in front is no edge") << "\u00a0javascript:x" << false;
        // Only the text before the first colon is the scheme, here https; the same word later in
        // the link does not count.
        QTest::newRow("web") << "https://example.com/javascript:x" << false;
        QTest::newRow("a word before the scheme's name") << "myjavascript:x" << false;
        QTest::newRow("no colon") << "javascript" << false;
        QTest::newRow("a file path") << "/home/me/data:x" << false;
        QTest::newRow("mail") << "mailto:javascript@example.org" << false;
    }

    void browserOnlyLinksAreJudgedAsABrowserReadsThem()
    {
        QFETCH(QString, link);
        QFETCH(bool, browserOnly);
        QCOMPARE(isBrowserOnlyLink(link), browserOnly);
    }
};

// Runs with a QCoreApplication, since nothing here needs a display.
QTEST_GUILESS_MAIN(TestLinkForm)
#include "tst_linkform.moc"
