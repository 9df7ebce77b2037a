#include "store/linkform.h"

#include <QTest>

class TestLinkForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void linksCompareByTheirComparableForm_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("same");
        QTest::newRow("one trailing slash") << "http://example.com/a/" << "http://example.com/a" << true;
        QTest::newRow("slash after the host") << "https://example.com/" << "https://example.com" << true;
        QTest::newRow("only one slash goes") << "http://example.com/a//" << "http://example.com/a" << false;
        QTest::newRow("scheme case") << "HTTP://example.com/a" << "http://example.com/a" << true;
        QTest::newRow("host case") << "http://WWW.Example.COM/a" << "http://www.example.com/a" << true;
        QTest::newRow("host case with user and port")
            << "ftp://Me@Files.Example.com:21/x" << "ftp://Me@files.example.com:21/x" << true;
        QTest::newRow("user case kept") << "ftp://Me@files.example.com/x" << "ftp://me@files.example.com/x" << false;
        QTest::newRow("path case kept") << "http://example.com/Page" << "http://example.com/page" << false;
        QTest::newRow("query case kept") << "http://example.com/?q=A" << "http://example.com/?q=a" << false;
        QTest::newRow("host ends at the query") << "http://Example.com?Q=1" << "http://example.com?Q=1" << true;
        QTest::newRow("different hosts") << "http://example.com" << "http://example.org" << false;
        QTest::newRow("angle brackets") << "<http://example.com/>" << "http://example.com" << true;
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
        QCOMPARE(comparableLink(first) == comparableLink(second), same);
    }
};

QTEST_GUILESS_MAIN(TestLinkForm)
#include "tst_linkform.moc"
