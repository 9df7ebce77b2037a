/*
 * Checks the HTML page made from a link collection byte for byte, and that exporting leaves the
 * collection as the user had it. A Collection is built from category names and Rows, one list for
 * each category with links and notes in turn. The expected page is kHead, a block for each
 * category, then kTail. Later tests cover what surrounds the page: unsaved rows, the selection put
 * back, progress, a write that fails and leftovers of an interrupted export.
 */
#include "collectionfixture.h"
#include "store/htmlexport.h"
#include "store/linkstore.h"
#include "store/settings.h"
#include "testenv.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

namespace {

// Three lines here, one in kTail and two for a category without links make the six lines that
// oneEmptyCategoryIsSixLines counts.
const QByteArray kHead = "<HTML>\r\n<H1>My Quillbox Links &amp; Notes</H1>\r\n<HR ALIGN=LEFT SIZE=2><DL>\r\n";
const QByteArray kTail = "</DL></HTML>\r\n";

} // namespace

class TestHtmlExport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { testenv::reset(); }

    void page_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QByteArray>("body");
        // Names without a matching list in Rows stand for empty categories.
        QTest::newRow("one empty category: six lines")
            << QStringList{"General"} << Rows{} << QByteArray("<DT><H3>General</H3><DL>\r\n</DL>\r\n");
        // The empty list in the middle keeps Mail's entries in third place. A bare mail address
        // gets MAILTO: in its HREF but is shown without it, while a host name without a scheme is
        // written as it is.
        QTest::newRow("an empty category among full ones")
            << QStringList{"Web", "Empty", "Mail"}
            << Rows{{"http://a.example/", "A", "ftp.example.org", "B"}, {}, {"me@example.org", "Me"}}
            << QByteArray("<DT><H3>Web</H3><DL>\r\n"
                          "<DT><A HREF=\"http://a.example/\">A</A> (http://a.example/)\r\n"
                          "<DT><A HREF=\"ftp.example.org\">B</A> (ftp.example.org)\r\n"
                          "</DL>\r\n"
                          "<DT><H3>Empty</H3><DL>\r\n</DL>\r\n"
                          "<DT><H3>Mail</H3><DL>\r\n"
                          "<DT><A HREF=\"MAILTO:me@example.org\">Me</A> (me@example.org)\r\n"
                          "</DL>\r\n");
        // The brackets are dropped from the HREF, where they would break the address, but kept in
        // the visible text, so the link can be read back as it was stored.
        QTest::newRow("a mail address in angle brackets")
            << QStringList{"Friends"} << Rows{{"<ann@example.org>", "Ann"}}
            << QByteArray("<DT><H3>Friends</H3><DL>\r\n"
                          "<DT><A HREF=\"MAILTO:ann@example.org\">Ann</A> (&lt;ann@example.org&gt;)\r\n"
                          "</DL>\r\n");
        // Quotes are escaped as well as the ampersand and angle brackets: a bare quote in a link
        // would end the HREF attribute early.
        QTest::newRow("markup in a name, a note and a link is text")
            << QStringList{"Tom & <Jerry>"}
            << Rows{{"http://x.example/?a=1&b=\"2\"", "<script>alert(\"&\")</script>"}}
            << QByteArray("<DT><H3>Tom &amp; &lt;Jerry&gt;</H3><DL>\r\n"
                          "<DT><A HREF=\"http://x.example/?a=1&amp;b=&quot;2&quot;\">"
                          "&lt;script&gt;alert(&quot;&amp;&quot;)&lt;/script&gt;</A> "
                          "(http://x.example/?a=1&amp;b=&quot;2&quot;)\r\n"
                          "</DL>\r\n");
        QTest::newRow("Windows-1252 bytes, a line break as stored")
            << QStringList{"Caf\u00e9 \u20ac"} << Rows{{"C:\\x", "one\r\ntwo"}}
            << QByteArray("<DT><H3>Caf\xe9 \x80</H3><DL>\r\n"
                          "<DT><A HREF=\"C:\\x\">one\r\ntwo</A> (C:\\x)\r\n"
                          "</DL>\r\n");
        // Such links get an empty HREF and keep their text, so a click does nothing and the entry
        // is not lost. A tab or line feed inside the scheme, a control character before it,
        // capitals or angle brackets do not hide it. The last link starts with the same letters
        // but has no colon after the scheme's name, so it stays a link.
        QTest::newRow("links that would run script stay text")
            << QStringList{"Scripts"}
            << Rows{{"java\tscript:alert(4)", "tab", "java\nscript:alert(5)", "line feed",
                     "\x01javascript:alert(2)", "control", "vbscript:msgbox(6)", "vb", "DATA:text/html,x", "data",
                     "place:sort=8", "place", "<javascript:alert(1)>", "brackets", "javascript-like.example", "plain"}}
            << QByteArray("<DT><H3>Scripts</H3><DL>\r\n"
                          "<DT><A HREF=\"\">tab</A> (java\tscript:alert(4))\r\n"
                          "<DT><A HREF=\"\">line feed</A> (java\nscript:alert(5))\r\n"
                          "<DT><A HREF=\"\">control</A> (\x01javascript:alert(2))\r\n"
                          "<DT><A HREF=\"\">vb</A> (vbscript:msgbox(6))\r\n"
                          "<DT><A HREF=\"\">data</A> (DATA:text/html,x)\r\n"
                          "<DT><A HREF=\"\">place</A> (place:sort=8)\r\n"
                          "<DT><A HREF=\"\">brackets</A> (&lt;javascript:alert(1)&gt;)\r\n"
                          "<DT><A HREF=\"javascript-like.example\">plain</A> (javascript-like.example)\r\n"
                          "</DL>\r\n");
        // What the code page lacks is written as a decimal character reference: U+03A9 is 937 and
        // U+1F600 is 128512.
        QTest::newRow("a name Windows-1252 cannot hold")
            << QStringList{"\u03a9 \U0001F600"} << Rows{}
            << QByteArray("<DT><H3>&#937; &#128512;</H3><DL>\r\n</DL>\r\n");
    }

    void page()
    {
        QFETCH(QStringList, names);
        QFETCH(Rows, rows);
        QFETCH(QByteArray, body);
        Collection collection(names, rows);
        // Taken before the export and compared after it, since writing the page must leave the
        // collection's own files untouched.
        const QStringList before = collection.files();
        QCOMPARE(collection.exported(), kHead + body + kTail);
        QCOMPARE(collection.files(), before);
        QVERIFY(testenv::reports().isEmpty());
    }

    void oneEmptyCategoryIsSixLines()
    {
        Collection collection({"General"}, {});
        // The page ends in a line feed, so split gives one empty piece more than there are lines.
        QCOMPARE(collection.exported().split('\n').size() - 1, 6);
    }

    void swappedViewGivesTheSamePage()
    {
        const Rows rows{{"http://a.example/", "Note A", "b@example.org", "Note B"}, {"c.txt", ""}};
        Collection plain({"One", "Two"}, rows);
        const QByteArray expected = plain.exported();
        // The second collection starts from a reset environment too; the first one's page is kept
        // in expected.
        testenv::reset();
        Collection swapped({"One", "Two"}, rows);
        QVERIFY(swapped.store.swapRoles());
        // Confirms that the swap took effect and the first list now shows notes. Without this,
        // equal pages would prove nothing.
        QCOMPARE(swapped.store.Liste(0).stringList().value(0), "Note A");
        const QStringList before = swapped.files();
        QCOMPARE(swapped.exported(), expected);
        QCOMPARE(swapped.files(), before);
    }

    void unsavedChangesAreSavedAndExported()
    {
        Collection collection({"One", "Two"}, {{"old.example", "Old"}}, 0);
        // The row is added but not saved, so the category is dirty when the export starts. The new
        // row is expected above the old one.
        testenv::addRows(collection.store, {"new.example"}, {"New"});
        QVERIFY(collection.store.ListDirty());
        QVERIFY(collection.exported().contains("<DT><A HREF=\"new.example\">New</A> (new.example)\r\n"
                                               "<DT><A HREF=\"old.example\">Old</A> (old.example)\r\n"));
        QVERIFY(!collection.store.ListDirty());
        // Reads the file itself, to show that the row reached the disk and not just the page.
        QCOMPARE(categoryfile::decode(testenv::readFile(collection.store.categoryFile(0))).links,
                 QStringList({"new.example", "old.example"}));
    }

    void categoryAndRowAreSelectedAgain_data()
    {
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("row");
        // The row is an index into the category; -1 means that nothing was selected, and that
        // state must come back too.
        QTest::newRow("middle category, third row") << 1 << 2;
        QTest::newRow("last category, first row") << 2 << 0;
        QTest::newRow("first category, no row") << 0 << -1;
    }

    void categoryAndRowAreSelectedAgain()
    {
        QFETCH(int, category);
        QFETCH(int, row);
        const QStringList three{"l1", "n1", "l2", "n2", "l3", "n3"};
        Collection collection({"A", "B", "C"}, {three, three, three}, category);
        collection.store.selectRow(row);
        QList<int> shown;
        // Connected after the collection is set up, so the list holds the categories shown during
        // the export alone.
        connect(&collection.store, &LinkStore::categorySelected, this, [&](int c) { shown << c; });
        QVERIFY(!collection.exported().startsWith("failed"));
        QCOMPARE(collection.store.CurCat(), category);
        QCOMPARE(collection.store.selectedRow(), row);
        QVERIFY(!collection.store.ListDirty());
        // Every category was shown on the way, and the remembered one last.
        QVERIFY(shown.contains(0) || category == 0);
        QVERIFY(shown.contains(1) && shown.contains(2));
        QCOMPARE(shown.last(), category);
    }

    void progressCountsTheCategories()
    {
        Collection collection({"A", "B", "C"}, {});
        QList<QPair<int, int>> steps;
        QString error;
        QVERIFY(htmlexport::exportAll(collection.store, [&](int done, int total) { steps.append({done, total}); },
                                      &error));
        // The count is reported after the work on each category, from 1 up to the total, so the
        // last call reads as complete.
        QCOMPARE(steps, (QList<QPair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
    }

    void failedWriteKeepsTheOldPage()
    {
        Collection collection({"A", "B"}, {{"a.example", "A", "b.example", "B"}, {"c.example", "C"}}, 1);
        collection.store.selectRow(0);
        const QString page = htmlexport::filePath(collection.store.folder());
        testenv::writeFile(page, "old page");
        const QStringList before = collection.files();
        QString error;
        {
            // Twenty bytes are fewer than kHead needs, so the write must fail part way. The block
            // ends the limit before the test touches files again.
            const testenv::FileSizeLimit limit(20);
            QVERIFY(!htmlexport::exportAll(collection.store, {}, &error));
        }
        QVERIFY(!error.isEmpty());
        QCOMPARE(testenv::readFile(page), "old page");
        // A failed export has the same duties as a successful one: the files are unchanged, and
        // the category and row are selected again.
        QCOMPARE(collection.files(), before);
        QCOMPARE(collection.store.CurCat(), 1);
        QCOMPARE(collection.store.selectedRow(), 0);
        // The pattern would also match a half-written file with a suffix after the page's name, so
        // this shows that none was left.
        QCOMPARE(QDir(collection.store.folder()).entryList({"Quillbox.html*"}, QDir::Files), {"Quillbox.html"});
    }

    void interruptedExportIsRemoved()
    {
        const QString folder = testenv::dataFolder();
        testenv::writeFile(folder + "/Quillbox.html.Ab12Cd", "half");
        testenv::writeFile(folder + "/Quillbox.html", "whole");
        testenv::writeFile(folder + "/Cat0.dat.Ab12Cd", "not ours");
        // Just the page's name followed by a further suffix is cleared away. The finished page
        // stays, and so does another file's leftover with the same kind of suffix.
        htmlexport::removeInterruptedExports(folder);
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList({"Cat0.dat.Ab12Cd", "Quillbox.html"}));
    }
};

QTEST_MAIN(TestHtmlExport)
#include "tst_htmlexport.moc"
