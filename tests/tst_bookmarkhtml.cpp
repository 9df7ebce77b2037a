#include "store/bookmarkhtml.h"
#include "store/htmlimport.h"
#include "testenv.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// A bookmark as "folder/folder|link|title|description".
QStringList flat(const bookmarkhtml::Page &page)
{
    QStringList rows;
    for (const bookmarkhtml::Bookmark &b : page.bookmarks)
        rows << b.folders.join('/') + '|' + b.link + '|' + b.title + '|' + b.description;
    return rows;
}

const QByteArray kFirefox =
    "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
    "<!-- This is an automatically generated file.\n"
    "     It will be read and overwritten.\n"
    "     DO NOT EDIT! -->\n"
    "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
    "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'self'; script-src 'none'\">\n"
    "<TITLE>Bookmarks</TITLE>\n"
    "<H1>Bookmarks Menu</H1>\n"
    "\n"
    "<DL><p>\n"
    "    <DT><A HREF=\"https://loose.example/\" ADD_DATE=\"1\" LAST_MODIFIED=\"2\">Loose</A>\n"
    "    <DT><A HREF=\"place:parent=menu&amp;sort=8\">Recent</A>\n"
    "    <HR>"
    "    <DT><H3 ADD_DATE=\"1\" LAST_MODIFIED=\"2\" PERSONAL_TOOLBAR_FOLDER=\"true\">Bookmarks Toolbar</H3>\n"
    "    <DL><p>\n"
    "        <DT><A HREF=\"https://www.example.org/a?x=1&amp;y=2\" ICON=\"data:image/png;base64,AAAA\">A &amp; B</A>\n"
    "        <DD>Described here\n"
    "        <DT><H3>Dev</H3>\n"
    "        <DL><p>\n"
    "            <DT><H3>Qt</H3>\n"
    "            <DL><p>\n"
    "                <DT><A HREF=\"https://doc.qt.io/\">Qt docs</A>\n"
    "            </DL><p>\n"
    "            <DT><A HREF=\"https://cmake.org/\">CMake</A>\n"
    "        </DL><p>\n"
    "    </DL><p>\n"
    "    <DT><H3 ADD_DATE=\"1\" UNFILED_BOOKMARKS_FOLDER=\"true\">Other Bookmarks</H3>\n"
    "    <DL><p>\n"
    "        <DT><H3>Reading</H3>\n"
    "        <DL><p>\n"
    "            <DT><A HREF=\"https://read.example/\">Read</A>\n"
    "        </DL><p>\n"
    "        <DT><A HREF=\"https://later.example/\">Later</A>\n"
    "    </DL><p>\n"
    "    <DT><H3>Empty</H3>\n"
    "    <DL><p>\n"
    "    </DL><p>\n"
    "</DL>\n";

// Chromium's shape: its bar first, its other roots after it, unmarked.
const QByteArray kChromium = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<meta charset='utf-8'>\n<title>Bookmarks</title>\n"
                             "<h1>Bookmarks</h1>\n<dl><p>\n"
                             "<dt><h3 add_date=\"1\" personal_toolbar_folder=\"true\">Bookmarks bar</h3>\n<dl><p>\n"
                             "<dt><a icon='data:x' add_date=1 Href='https://b.example/?q=\"x\"'>B\xe2\x82\xac</a>\n"
                             "<dt><h3>Work</h3>\n<dl><p>\n<dt><a href=\"https://w.example/\">W</a>\n</dl><p>\n"
                             "</dl><p>\n"
                             "<dt><h3 add_date=\"2\">Other bookmarks</h3>\n<dl><p>\n"
                             "<dt><h3>Music</h3>\n<dl><p>\n<dt><h3>Jazz</h3>\n<dl><p>\n"
                             "<dt><a href=\"https://j.example/\">J</a>\n</dl><p>\n</dl><p>\n"
                             "</dl><p>\n</dl><p>\n";

const QByteArray kQuillbox = "<HTML>\r\n<H1>My Quillbox Links &amp; Notes</H1>\r\n<HR ALIGN=LEFT SIZE=2><DL>\r\n"
                             "<DT><H3>Tom &amp; Jerry</H3><DL>\r\n"
                             "<DT><A HREF=\"MAILTO:a@example.org\">  two\r\nlines &lt;b&gt; </A> (&lt;a@example.org&gt;)\r\n"
                             "<DT><A HREF=\"x\">Caf\xe9</A> (x (1)\r\nand more)\r\n"
                             "</DL>\r\n"
                             "<DT><H3>Empty</H3><DL>\r\n</DL>\r\n"
                             "</DL></HTML>\r\n";

} // namespace

class TestBookmarkHtml : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("root");
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QStringList>("bookmarks");
        QTest::newRow("Firefox-style, nested folders, a description, a place: link")
            << kFirefox << "Bookmarks Menu"
            << QStringList{"Bookmarks Toolbar", "Dev", "Reading", "Other Bookmarks", "Empty"}
            << QStringList{"|https://loose.example/|Loose|", "|place:parent=menu&sort=8|Recent|",
                           "Bookmarks Toolbar|https://www.example.org/a?x=1&y=2|A & B|Described here",
                           "Dev/Qt|https://doc.qt.io/|Qt docs|", "Dev|https://cmake.org/|CMake|",
                           "Reading|https://read.example/|Read|", "Other Bookmarks|https://later.example/|Later|"};
        QTest::newRow("Chromium-style: its roots unmarked but the bar, lower case, single quotes")
            << kChromium << "Bookmarks" << QStringList{"Bookmarks bar", "Work", "Music"}
            << QStringList{"Bookmarks bar|https://b.example/?q=\"x\"|B\u20ac|", "Work|https://w.example/|W|",
                           "Music/Jazz|https://j.example/|J|"};
        QTest::newRow("a marked folder after the page's own items is a root, the unmarked ones are not")
            << QByteArray("<H1>Menu</H1><DL><DT><H3>Mine</H3><DL><DT><A HREF=\"m\">M</A></DL>"
                          "<DT><H3 PERSONAL_TOOLBAR_FOLDER=\"true\">Bar</H3><DL><DT><H3>In bar</H3><DL>"
                          "<DT><H3 UNFILED_BOOKMARKS_FOLDER=\"true\">Deeper, no root</H3><DL><DT><A HREF=\"d\">D</A>"
                          "</DL></DL></DL><DT><H3>Also mine</H3><DL><DT><A HREF=\"a\">A</A></DL></DL>")
            << "Menu" << QStringList{"Mine", "In bar", "Also mine"}
            << QStringList{"Mine|m|M|", "In bar/Deeper, no root|d|D|", "Also mine|a|A|"};
        QTest::newRow("folders without a name, spaces around an HREF, line breaks, no HREF")
            << QByteArray("<DL><DT><H3> </H3><DL><DT><H3></H3><DL><DT><A HREF=\" \n https://s.example/ \t\">"
                          "one\ntwo\r\nthree\rfour</A><DD>d1\nd2</DL></DL>"
                          "<DT><A>no link</A><DT><A HREF=\"  \">spaces only</A></DL>")
            << "Bookmarks" << QStringList{"Untitled folder"}
            << QStringList{"Untitled folder/Untitled folder|https://s.example/|one\r\ntwo\r\nthree\r\nfour|d1\r\nd2",
                           "||no link|", "||spaces only|"};
        QTest::newRow("entities, numeric ones too, and unknown ones left alone")
            << QByteArray("<DL><DT><A HREF=\"h?a=1&amp;b=&#39;2&#39;\">&lt;i&gt; &quot;x&quot; &#x263A; &#65; "
                          "&apos; &nbsp;| &bogus; &#0; &#xD800; & ;</A></DL>")
            << "Bookmarks" << QStringList{}
            << QStringList{"|h?a=1&b='2'|<i> \"x\" \u263a A ' \u00a0| &bogus; \ufffd \ufffd & ;|"};
        QTest::newRow("the named references of HTML 4, letter case counting")
            << QByteArray("<DL><DT><A HREF=\"h\">&eacute;&Eacute; &mdash; &euro; &hellip; &copy; &iexcl;&yuml; "
                          "&Alpha;&omega;&sigmaf;&thetasym; &OElig;&Yuml; &rArr;&diams;&lang; &Euro; &eacute</A></DL>")
            << "Bookmarks" << QStringList{}
            << QStringList{"|h|\u00e9\u00c9 \u2014 \u20ac \u2026 \u00a9 \u00a1\u00ff \u0391\u03c9\u03c2\u03d1 "
                           "\u0152\u0178 \u21d2\u2666\u2329 &Euro; &eacute|"};
        QTest::newRow("UTF-8 without a charset")
            << QByteArray("<DL><DT><A HREF=\"u\">Caf\xc3\xa9 \xf0\x9f\x98\x80</A></DL>") << "Bookmarks" << QStringList{}
            << QStringList{"|u|Caf\u00e9 \U0001F600|"};
        QTest::newRow("Windows-1252 when the bytes are not UTF-8")
            << QByteArray("<DL><DT><A HREF=\"w\">Caf\xe9 \x80 \x9c</A></DL>") << "Bookmarks" << QStringList{}
            << QStringList{"|w|Caf\u00e9 \u20ac \u0153|"};
        QTest::newRow("the META charset wins over bytes that look like UTF-8")
            << QByteArray("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1252\">"
                          "<DL><DT><A HREF=\"m\">\xc3\xa9</A></DL>")
            << "Bookmarks" << QStringList{} << QStringList{"|m|\u00c3\u00a9|"};
        QTest::newRow("a byte-order mark")
            << QByteArray("\xef\xbb\xbf<DL><DT><A HREF=\"b\">\xc3\xa9</A></DL>") << "Bookmarks" << QStringList{}
            << QStringList{"|b|\u00e9|"};
        const QString utf16 = "<DL><DT><A HREF=\"w\">\u00e9\u20ac</A></DL>";
        QTest::newRow("UTF-16 with its byte-order mark")
            << "\xff\xfe" + QByteArray(reinterpret_cast<const char *>(utf16.utf16()), utf16.size() * 2) << "Bookmarks"
            << QStringList{} << QStringList{"|w|\u00e9\u20ac|"};
        QTest::newRow("a missing </DL> and a missing </A>")
            << QByteArray("<H1>Root</H1><DL><DT><H3>One</H3><DL><DT><A HREF=\"1\">first<DT><H3>Two</H3><DL>"
                          "<DT><A HREF=\"2\">second</A>")
            << "Root" << QStringList{"One"} << QStringList{"One|1|first|", "One/Two|2|second|"};
        QTest::newRow("too many </DL>, a comment with tags, a stray <, an anchor without HREF")
            << QByteArray("</DL></DL><DL><!-- <DT><A HREF=\"no\">no</A> --><DT><A NAME=x>anchor</A>"
                          "<DT><A HREF=x>a < b</A></DL></DL><DT><A HREF=y>after</A>")
            << "Bookmarks" << QStringList{} << QStringList{"||anchor|", "|x|a < b|", "|y|after|"};
        QTest::newRow("Quillbox's export: text as stored, the link in parentheses, empty categories")
            << kQuillbox << "My Quillbox Links & Notes" << QStringList{"Tom & Jerry", "Empty"}
            << QStringList{"Tom & Jerry|<a@example.org>|  two\r\nlines <b> |", "Tom & Jerry|x (1)\r\nand more|Caf\u00e9|"};
    }

    void parse()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, root);
        QFETCH(QStringList, folders);
        QFETCH(QStringList, bookmarks);
        const bookmarkhtml::Page page = bookmarkhtml::parse(bytes);
        QCOMPARE(page.rootName, root);
        QCOMPARE(page.topFolders, folders);
        QCOMPARE(flat(page), bookmarks);
        QCOMPARE(page.quillboxExport, bytes.startsWith("<HTML>\r\n<H1>My Quillbox"));
    }

    void endlessNestingKeepsPathsShort()
    {
        QByteArray bytes;
        for (int i = 0; i < 5000; ++i)
            bytes += "<DT><H3>f</H3><DL>";
        bytes += "<DT><A HREF=\"deep\">deep</A>";
        const bookmarkhtml::Page page = bookmarkhtml::parse(bytes);
        QCOMPARE(page.bookmarks.size(), 1);
        QCOMPARE(page.bookmarks.first().folders.size(), bookmarkhtml::kDeepestFolder);
    }

    // Seeded mutations of the pages above: cut, bytes flipped, spans
    // doubled or dropped, markup characters sprinkled. Every result must be
    // read to its end and make sense: no bookmark without a source in the
    // page, folders no deeper than allowed; and the import's plan over it
    // places every bookmark once, into at most 20 categories.
    void fuzz()
    {
        const QList<QByteArray> seeds{kFirefox, kQuillbox,
                                      "<DL><DT><H3>a</H3><DL><DT><A HREF='x'>t</A><DD>d</DL>&#x41;&amp;"};
        const QByteArray markup = "<>/\"'=&;#!-DTLAH3 \r\n\xc3\xe9\xff";
        const QStringList existing{"Bookmarks Toolbar", "Tom & Jerry", "a", "b", "c", "d", "e", "f", "g", "h",
                                   "i", "j", "k", "l", "m", "n", "o", "p", "q"};
        QRandomGenerator random(20261216);
        for (int round = 0; round < 5000; ++round) {
            QByteArray bytes = seeds.at(random.bounded(int(seeds.size())));
            const int changes = 1 + random.bounded(8);
            for (int c = 0; c < changes && !bytes.isEmpty(); ++c) {
                const int at = random.bounded(int(bytes.size()));
                const int span = 1 + random.bounded(qMin(40, int(bytes.size()) - at));
                switch (random.bounded(5)) {
                case 0:
                    bytes.truncate(at);
                    break;
                case 1:
                    bytes[at] = char(random.bounded(256));
                    break;
                case 2:
                    bytes.insert(at, bytes.mid(at, span).repeated(1 + random.bounded(4)));
                    break;
                case 3:
                    bytes.remove(at, span);
                    break;
                default:
                    bytes.insert(at, markup.at(random.bounded(int(markup.size()))));
                }
            }
            const bookmarkhtml::Page page = bookmarkhtml::parse(bytes);
            QVERIFY(!page.rootName.isEmpty());
            QVERIFY(page.bookmarks.size() <= bytes.count('<'));
            QVERIFY(page.topFolders.size() <= bytes.count('<'));
            for (const bookmarkhtml::Bookmark &b : page.bookmarks) {
                QVERIFY(b.folders.size() <= bookmarkhtml::kDeepestFolder);
                // A line break may become CR LF, no text grows more.
                QVERIFY(b.link.size() + b.title.size() + b.description.size() <= 2 * bytes.size());
            }
            const htmlimport::Plan plan = htmlimport::plan(page, existing, -1);
            qsizetype placed = plan.overflow.links.size() + plan.unstorable.size() + plan.leftOut.size()
                + plan.withoutLink.size();
            for (const htmlimport::Group &group : plan.groups) {
                QCOMPARE(group.links.size(), group.notes.size());
                placed += group.links.size();
            }
            QCOMPARE(placed, page.bookmarks.size());
            QVERIFY(existing.size() + plan.newCategories.size() <= 20);
        }
    }

    // Hostile shapes that would take quadratic time in a careless reader:
    // each is read in one pass (seconds, not hours, if it were not).
    void hostileShapesAreReadToTheEnd_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("unclosed quotes") << QByteArray("<A HREF=\"").repeated(200000);
        QTest::newRow("unclosed comments") << QByteArray("<!--").repeated(200000);
        QTest::newRow("META without end") << QByteArray("<meta charset").repeated(200000);
        QTest::newRow("ampersands without semicolons") << "<A HREF=x>" + QByteArray("&").repeated(2000000);
        QTest::newRow("folders never closed") << QByteArray("<DT><H3>f</H3><DL>").repeated(100000);
        QTest::newRow("many top-level folders") << "<DL>" + QByteArray("<DT><H3>f</H3><DL></DL>").repeated(100000);
    }

    void hostileShapesAreReadToTheEnd()
    {
        QFETCH(QByteArray, bytes);
        const bookmarkhtml::Page page = bookmarkhtml::parse(bytes);
        QVERIFY(page.topFolders.size() <= 1);
    }
};

QTEST_GUILESS_MAIN(TestBookmarkHtml)
#include "tst_bookmarkhtml.moc"
