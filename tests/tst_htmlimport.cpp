/*
 * Checks how a browser's bookmark page is turned into categories and entries. The page goes
 * through three steps: bookmarkhtml::parse reads it, htmlimport::plan matches its folders to the
 * present categories, and htmlimport::apply files the entries and returns a Summary, from which
 * the user's message is made. Most cases are rows of import_data, each giving a collection, a
 * page, and the names, entries and message expected afterwards. The others cover the round trip
 * with the export, the limits on categories and rows, progress, and what is shown when the import
 * is done.
 */
#include "collectionfixture.h"
#include "store/bookmarkhtml.h"
#include "store/categoryfile.h"
#include "store/htmlexport.h"
#include "store/htmlimport.h"
#include "store/linkstore.h"
#include "store/settings.h"
#include "testenv.h"

#include <QTest>

namespace {

// A loose link in the root, a place: link, a toolbar folder with a category two levels deep, and a
// marked root folder with nothing in it. The progress test uses this page as well.
const QByteArray kFirefox = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
                            "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
                            "<TITLE>Bookmarks</TITLE>\n<H1>Bookmarks Menu</H1>\n<DL><p>\n"
                            "  <DT><A HREF=\"https://loose.example/\" ADD_DATE=\"1\">Loose</A>\n"
                            "  <DT><A HREF=\"place:parent=menu&amp;sort=8\">Recent</A>\n"
                            "  <DT><H3 PERSONAL_TOOLBAR_FOLDER=\"true\">Bookmarks Toolbar</H3>\n  <DL><p>\n"
                            "    <DT><A HREF=\"https://www.example.org/a?x=1&amp;y=2\">A &amp; B</A>\n"
                            "    <DD>Described here\n"
                            "    <DT><H3>Dev</H3>\n    <DL><p>\n"
                            "      <DT><H3>Qt</H3>\n      <DL><p>\n"
                            "        <DT><A HREF=\"https://doc.qt.io/\">Qt docs</A>\n"
                            "      </DL><p>\n"
                            "      <DT><A HREF=\"https://cmake.org/\">CMake</A>\n"
                            "    </DL><p>\n  </DL><p>\n"
                            "  <DT><H3 UNFILED_BOOKMARKS_FOLDER=\"true\">Other Bookmarks</H3>\n  <DL><p>\n  </DL><p>\n"
                            "</DL>\n";

} // namespace

class TestHtmlImport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { testenv::reset(); }

    void import_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<Rows>("rows");
        // The page is given as bytes and not as a QString, because working out its encoding is
        // part of what is tested.
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QStringList>("namesAfter");
        // Within a category the imported entries stand above those it had, in the order of the
        // page.
        QTest::addColumn<Rows>("rowsAfter");
        QTest::addColumn<QString>("summary");
        // The toolbar folder goes to the category of that name, and the loose link to one named by
        // the page's H1. Dev lies inside the toolbar folder yet becomes a category of its own,
        // while Qt, one level deeper, becomes the prefix of the note. A description follows the
        // title on a new line. The empty Other Bookmarks makes no category.
        QTest::newRow("Firefox-style: root folders hold categories, a nested path, a description, a place: link")
            << QStringList{"Bookmarks Toolbar"} << Rows{{"old", "Old"}} << kFirefox
            << QStringList{"Bookmarks Toolbar", "Bookmarks Menu", "Dev"}
            << Rows{{"https://www.example.org/a?x=1&y=2", "A & B\r\nDescribed here", "old", "Old"},
                    {"https://loose.example/", "Loose"},
                    {"https://doc.qt.io/", "Qt: Qt docs", "https://cmake.org/", "CMake"}}
            << "Imported 4 entries: 1 into Bookmarks Toolbar, 1 into Bookmarks Menu, 2 into Dev.\n"
               "New categories: Bookmarks Menu, Dev.\n"
               "Skipped as links that run script or open only in a browser (javascript:, vbscript:, data:, "
               "place:): 1 entry:\n"
               "    Recent (place:parent=menu&sort=8)";
        // Other bookmarks carries no attribute that marks it, and Recipes inside it still becomes
        // a category. Neither Other bookmarks nor the H1 folder holds a link directly, so neither
        // makes a category.
        QTest::newRow("Chromium-style: the bar's and Other bookmarks' folders are categories")
            << QStringList{"Mine"} << Rows{}
            << QByteArray("<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<META HTTP-EQUIV=\"Content-Type\" "
                          "CONTENT=\"text/html; charset=UTF-8\">\n<TITLE>Bookmarks</TITLE>\n<H1>Bookmarks</H1>\n"
                          "<DL><p>\n<DT><H3 ADD_DATE=\"1\" LAST_MODIFIED=\"2\" PERSONAL_TOOLBAR_FOLDER=\"true\">"
                          "Bookmarks bar</H3>\n<DL><p>\n<DT><A HREF=\"https://bar.example/\" ADD_DATE=\"1\">Bar</A>\n"
                          "<DT><H3 ADD_DATE=\"1\">News</H3>\n<DL><p>\n<DT><A HREF=\"https://n.example/\">N</A>\n"
                          "</DL><p>\n</DL><p>\n<DT><H3 ADD_DATE=\"1\" LAST_MODIFIED=\"2\">Other bookmarks</H3>\n"
                          "<DL><p>\n<DT><H3>Recipes</H3>\n<DL><p>\n<DT><A HREF=\"https://r.example/\">R</A>\n</DL><p>\n"
                          "</DL><p>\n</DL><p>\n")
            << QStringList{"Mine", "Bookmarks bar", "News", "Recipes"}
            << Rows{{}, {"https://bar.example/", "Bar"}, {"https://n.example/", "N"}, {"https://r.example/", "R"}}
            << "Imported 3 entries: 1 into Bookmarks bar, 1 into News, 1 into Recipes.\n"
               "New categories: Bookmarks bar, News, Recipes.";
        // The first two links equal the stored one, since a bare host means the same as a host
        // with a slash, and scheme and host ignore case. The third has a path, so it is a
        // different link and is imported: one in, two skipped.
        QTest::newRow("the same link by the rule of \"Already in\": a trailing slash, scheme and host case")
            << QStringList{"Work"} << Rows{{"https://example.com/", "Home page"}}
            << QByteArray("<H1>Work</H1><DL><DT><A HREF=\"https://example.com\">a</A>"
                          "<DT><A HREF=\"HTTPS://Example.COM/\">b</A>"
                          "<DT><A HREF=\"https://example.com/Path\">c</A></DL>")
            << QStringList{"Work"} << Rows{{"https://example.com/Path", "c", "https://example.com/", "Home page"}}
            << "Imported 1 entry: 1 into Work.\nSkipped as already kept in their category: 2 entries.";
        // Character references are decoded before the scheme is judged, so a tab, a line feed or a
        // control character written as one does not hide it. In the message the tab and the line
        // feed appear as spaces, which keeps each entry on one line. The page has no H1, and its
        // loose links go to Bookmarks.
        QTest::newRow("script links however disguised are skipped and named")
            << QStringList{"Bookmarks"} << Rows{}
            << QByteArray("<DL><DT><A HREF=\"java&#x09;script:alert(4)\">Tab</A>"
                          "<DT><A HREF=\"java&#10;script:alert(5)\">Line</A>"
                          "<DT><A HREF=\"&#1;javascript:alert(2)\">Control</A>"
                          "<DT><A HREF=\"vbscript:msgbox(6)\">VB</A><DT><A HREF=\"https://ok.example/\">OK</A></DL>")
            << QStringList{"Bookmarks"} << Rows{{"https://ok.example/", "OK"}}
            << "Imported 1 entry: 1 into Bookmarks.\n"
               "Skipped as links that run script or open only in a browser (javascript:, vbscript:, data:, "
               "place:): 4 entries:\n"
               "    Tab (java script:alert(4))\n"
               "    Line (java script:alert(5))\n"
               "    Control (\x01javascript:alert(2))\n"
               "    VB (vbscript:msgbox(6))";
        // The stored address in angle brackets and the page's MAILTO: form count as the same link.
        // Tags in small letters are read alike, and the space before DATA: neither hides the
        // scheme nor shows up in the message.
        QTest::newRow("links already kept, after NormalizeLink; javascript: and data: links")
            << QStringList{"Bookmarks"} << Rows{{"https://dup.example/", "mine", "<a@example.org>", "Ann"}}
            << QByteArray("<dl><dt><a href=\"https://dup.example/\">Dup</a><dt><a href=\"MAILTO:a@example.org\">A"
                          "</a><dt><a href=\"https://new.example/\">New</a><dt><a href=\"javascript:alert(1)\">J</a>"
                          "<dt><a href=\" DATA:text/html,x\">D</a></dl>")
            << QStringList{"Bookmarks"}
            << Rows{{"https://new.example/", "New", "https://dup.example/", "mine", "<a@example.org>", "Ann"}}
            << "Imported 1 entry: 1 into Bookmarks.\n"
               "Skipped as already kept in their category: 2 entries.\n"
               "Skipped as links that run script or open only in a browser (javascript:, vbscript:, data:, "
               "place:): 2 entries:\n"
               "    J (javascript:alert(1))\n"
               "    D (DATA:text/html,x)";
        // Titles become notes, which are kept in Windows-1252, so the entry is left out as a whole
        // and named instead of being stored with a damaged title. The entry after it is imported
        // as usual.
        QTest::newRow("an emoji title cannot be stored and is named")
            << QStringList{"Bookmarks"} << Rows{}
            << QByteArray("<DL><DT><A HREF=\"https://s.example/\">Smile \xf0\x9f\x98\x80</A>"
                          "<DT><A HREF=\"https://ok.example/\">OK</A></DL>")
            << QStringList{"Bookmarks"} << Rows{{"https://ok.example/", "OK"}}
            << "Imported 1 entry: 1 into Bookmarks.\n"
               "Skipped as unstorable (a character outside Windows-1252, a text longer than 65,535 bytes, or a "
               "full category): 1 entry:\n"
               "    Smile \U0001F600 (https://s.example/)";
        QTest::newRow("a Windows-1252 page, the root's name a new category")
            << QStringList{"Mine"} << Rows{}
            << QByteArray("<H1>Liens \x80</H1><DL><DT><A HREF=\"https://c.example/\">Caf\xe9</A></DL>")
            << QStringList{"Mine", "Liens \u20ac"} << Rows{{}, {"https://c.example/", "Caf\u00e9"}}
            << "Imported 1 entry: 1 into Liens \u20ac.\nNew categories: Liens \u20ac.";
        QTest::newRow("a folder without a name, a folder named like the root")
            << QStringList{"Mine"} << Rows{}
            << QByteArray("<H1>Bookmarks</H1><DL><DT><H3></H3><DL><DT><A HREF=\"u\">U</A></DL>"
                          "<DT><H3>Bookmarks</H3><DL><DT><A HREF=\"b\">B</A></DL></DL>")
            << QStringList{"Mine", "Untitled folder", "Bookmarks"} << Rows{{}, {"u", "U"}, {"b", "B"}}
            << "Imported 2 entries: 1 into Untitled folder, 1 into Bookmarks.\n"
               "New categories: Untitled folder, Bookmarks.";
        // The empty category is renamed rather than left over, so Work stands at index 0 and Home
        // is added after it. Work still counts as new in the message, and a further line tells of
        // the renaming.
        QTest::newRow("an untouched first category takes the first new folder's name")
            << QStringList{"Category 0"} << Rows{}
            << QByteArray("<DL><DT><H3>Work</H3><DL><DT><A HREF=\"w\">W</A></DL>"
                          "<DT><H3>Home</H3><DL><DT><A HREF=\"h\">H</A></DL></DL>")
            << QStringList{"Work", "Home"} << Rows{{"w", "W"}, {"h", "H"}}
            << "Imported 2 entries: 1 into Work, 1 into Home.\nNew categories: Work, Home.\n"
               "The empty Category 0 is now Work.";
        // The reusable category need not be the first: Category 1 is empty and still has the
        // default name for index 1, so it becomes Work. Mine matches by name and is filled in
        // place.
        QTest::newRow("an empty category under its first-run name further down")
            << QStringList{"Mine", "Category 1"} << Rows{{"m", "M"}}
            << QByteArray("<DL><DT><H3>Mine</H3><DL><DT><A HREF=\"n\">N</A></DL>"
                          "<DT><H3>Work</H3><DL><DT><A HREF=\"w\">W</A></DL></DL>")
            << QStringList{"Mine", "Work"} << Rows{{"n", "N", "m", "M"}, {"w", "W"}}
            << "Imported 2 entries: 1 into Mine, 1 into Work.\nNew categories: Work.\n"
               "The empty Category 1 is now Work.";
        // One entry is enough to make the category the user's own, so Work is added behind it.
        QTest::newRow("a first category with entries keeps its name")
            << QStringList{"Category 0"} << Rows{{"x", "X"}}
            << QByteArray("<DL><DT><H3>Work</H3><DL><DT><A HREF=\"w\">W</A></DL></DL>")
            << QStringList{"Category 0", "Work"} << Rows{{"x", "X"}, {"w", "W"}}
            << "Imported 1 entry: 1 into Work.\nNew categories: Work.";
        // A folder on the page claims Category 0 by name, so the category is not free for
        // renaming, even though Work comes earlier on the page.
        QTest::newRow("a page that fills the first category by its name")
            << QStringList{"Category 0"} << Rows{}
            << QByteArray("<DL><DT><H3>Work</H3><DL><DT><A HREF=\"w\">W</A></DL>"
                          "<DT><H3>Category 0</H3><DL><DT><A HREF=\"c\">C</A></DL></DL>")
            << QStringList{"Category 0", "Work"} << Rows{{"c", "C"}, {"w", "W"}}
            << "Imported 2 entries: 1 into Category 0, 1 into Work.\nNew categories: Work.";
        // Both an empty HREF and a missing one count as bookmarks without a link. Line feeds in
        // the description are stored as CR LF whichever way the page wrote them. Scripts gets no
        // category because its one link was skipped, whereas Kept empty, empty on the page itself,
        // does get one. The nameless folder inside Work turns into a prefix of the note.
        QTest::newRow("named references, no link, nameless subfolders, spaces, line breaks, a folder all skipped")
            << QStringList{"Mine"} << Rows{}
            << QByteArray("<H1>R&eacute;sum&eacute;</H1><DL><DT><A HREF=\"  https://s.example/ \">Caf&eacute; "
                          "&mdash; &euro; &hellip; &copy;</A><DD>one\ntwo\r\nthree"
                          "<DT><A HREF=\"\">Empty</A><DT><A>Missing</A>"
                          "<DT><H3>Work</H3><DL><DT><H3></H3><DL><DT><A HREF=\"u\">U</A></DL></DL>"
                          "<DT><H3>Scripts</H3><DL><DT><A HREF=\"javascript:x()\">X</A></DL>"
                          "<DT><H3>Kept empty</H3><DL></DL></DL>")
            << QStringList{"Mine", "R\u00e9sum\u00e9", "Work", "Kept empty"}
            << Rows{{},
                    {"https://s.example/", "Caf\u00e9 \u2014 \u20ac \u2026 \u00a9\r\none\r\ntwo\r\nthree"},
                    {"u", "Untitled folder: U"},
                    {}}
            << "Imported 2 entries: 1 into R\u00e9sum\u00e9, 1 into Work.\n"
               "New categories: R\u00e9sum\u00e9, Work, Kept empty.\n"
               "Skipped as links that run script or open only in a browser (javascript:, vbscript:, data:, "
               "place:): 1 entry:\n"
               "    X (javascript:x())\n"
               "Skipped as bookmarks without a link: 2 entries:\n"
               "    Empty\n"
               "    Missing";
        // The end of the page closes the lists still open. Nothing is dropped: W2 stays in Sub,
        // which stays in Work.
        QTest::newRow("a missing </DL>: the rest is read as nested")
            << QStringList{"Work"} << Rows{}
            << QByteArray("<DL><DT><H3>Work</H3><DL><DT><A HREF=\"w1\">W1</A><DT><H3>Sub</H3><DL>"
                          "<DT><A HREF=\"w2\">W2</A>")
            << QStringList{"Work"} << Rows{{"w1", "W1", "w2", "Sub: W2"}} << "Imported 2 entries: 2 into Work.";
    }

    void import()
    {
        QFETCH(QStringList, names);
        QFETCH(Rows, rows);
        QFETCH(QByteArray, page);
        QFETCH(QStringList, namesAfter);
        QFETCH(Rows, rowsAfter);
        QFETCH(QString, summary);
        Collection collection(names, rows);
        const htmlimport::Summary result = collection.import(page);
        QCOMPARE(htmlimport::summaryText(result), summary);
        QCOMPARE(collection.store.categoryNames(), namesAfter);
        // Compares every category with its expected list, so an entry filed in the wrong place
        // fails here even when the message has the right counts.
        QCOMPARE(collection.filed(), rowsAfter);
        // The names are in the settings as category management writes them.
        QCOMPARE(collection.settings.readNbCat(), int(namesAfter.size()));
        for (qsizetype c = 0; c < namesAfter.size(); ++c)
            QCOMPARE(collection.settings.categoryName(int(c)), namesAfter.at(c));
        // The import saves what it files; no category may be left with changes that still wait for
        // a save.
        QVERIFY(!collection.store.ListDirty());
        QVERIFY(testenv::reports().isEmpty());
    }

    // Exported, then imported into a fresh store: every category's file
    // comes back byte for byte, empty ones and awkward texts included, and
    // the fresh store's untouched first category is the first of them.
    void ownExportReadsBackExactly()
    {
        const QStringList names{"Tom & Jerry", "Empty", "Caf\u00e9 \u20ac <b>", "Smile \U0001F600", "Twice"};
        // Each list holds something that could be lost on the way: a line break and a closing
        // bracket in a link, an empty note, outer spaces, a text that looks like an escape, and
        // one link twice. That pair shows that entries are checked against what the category held
        // before the import and not against each other, or the second would be skipped.
        const Rows rows{{"https://a.example/?x=1&y=\"2\"", "one\r\ntwo &amp; <three>", "<ann@example.org>", "",
                         "C:\\some (dir)\r\nx)", "  spaced  ", "ftp.example.org", "\u20ac \u0153 \u00ff"},
                        {},
                        {"l", "n"},
                        {"javascript-like: not a scheme we drop", "\"quoted\""},
                        {"same", "first", "same", "second"}};
        QByteArray page;
        QList<QByteArray> files;
        {
            Collection original(names, rows);
            // The files are read while the first collection is in place, because the reset after
            // the block starts the second one afresh.
            for (int c = 0; c < names.size(); ++c)
                files << testenv::readFile(original.store.categoryFile(c));
            QString error;
            QVERIFY(htmlexport::exportAll(original.store, {}, &error));
            page = testenv::readFile(htmlexport::filePath(original.store.folder()));
        }
        testenv::reset();
        Collection fresh({"Category 0"}, {});
        const htmlimport::Summary summary = fresh.import(page);
        // created names all five, the first category included, although that one was renamed and
        // not added.
        QCOMPARE(summary.created, names);
        // 4 + 0 + 1 + 1 + 2 entries. None may be skipped, not even the link whose scheme merely
        // begins like a script's.
        QCOMPARE(summary.imported, 8);
        QCOMPARE(fresh.store.categoryNames(), names);
        // The index matters as much as the content: each category must come back in its old
        // position.
        for (int c = 0; c < names.size(); ++c)
            QCOMPARE(testenv::readFile(fresh.store.categoryFile(c)), files.at(c));
    }

    // A full collection of twenty categories moves to a fresh install
    // whole: each category under its name at its own index, none left over.
    void aFullCollectionMovesToAFreshInstall()
    {
        // Twenty is the most categories a collection can have. Were the fresh store's own category
        // kept, there would be twenty-one and the last folder would find no room.
        const QStringList names = testenv::numbered(20);
        Rows rows;
        for (const QString &name : names)
            rows << QStringList{"https://" + name + ".example/", name + " note"};
        QByteArray page;
        {
            Collection original(names, rows);
            QString error;
            QVERIFY(htmlexport::exportAll(original.store, {}, &error));
            page = testenv::readFile(htmlexport::filePath(original.store.folder()));
        }
        testenv::reset();
        Collection fresh({"Category 0"}, {});
        // The third argument tells plan which category may be renamed. Other tests pass -1, for
        // none.
        const htmlimport::Plan plan = htmlimport::plan(bookmarkhtml::parse(page), fresh.store.categoryNames(),
                                                       htmlimport::emptyFirstRunCategory(fresh.store));
        QCOMPARE(plan.overflowFolders, QStringList());
        // The 0 is the category that would take overflowing folders. There are none here, so it
        // has no effect.
        htmlimport::apply(fresh.store, plan, 0, {});
        QCOMPARE(fresh.store.categoryNames(), names);
        QCOMPARE(fresh.filed(), rows);
        QCOMPARE(fresh.settings.categoryName(0), names.first());
    }

    // The first-run category taking a folder's name is renamed as the user
    // renames one: a settings file that cannot take the name is told, and
    // the name goes with the next write that can.
    void aReusedCategorysNameThatCannotBeWrittenIsTold()
    {
        Collection fresh({"Category 0"}, {});
        // The file has to go first, since a folder cannot be made where a file of that name
        // stands.
        QFile::remove(testenv::configFile());
        // A folder where the settings file goes: no write succeeds, even as root.
        QVERIFY(QDir().mkpath(testenv::configFile()));
        const htmlimport::Summary summary =
            fresh.import("<DL><DT><H3>Work</H3><DL><DT><A HREF=\"https://w.example/\">W</A></DL></DL>");
        QCOMPARE(summary.reusedName, QString("Category 0"));
        // The new name holds in the store at once, even though writing it to the settings failed.
        QCOMPARE(fresh.store.categoryNames(), QStringList{"Work"});
        // Exactly one report, and it names the file, so the user learns which one could not be
        // written and is not told twice.
        QCOMPARE(testenv::reports().size(), 1);
        QVERIFY2(testenv::reports().first().contains(testenv::configFile()), qPrintable(testenv::reports().first()));
        QVERIFY(QDir().rmdir(testenv::configFile()));
        // With the path clear again, the name still pending is written out. The fresh Settings
        // object on the next line reads it from the file and not from the memory of the first.
        QVERIFY(fresh.settings.sync());
        QCOMPARE(Settings().categoryName(0), QString("Work"));
    }

    // Eighteen categories leave room for two: A and B get theirs, C and D
    // go to the category chosen, their folder path in front of the note.
    void foldersBeyondTwentyCategoriesGoToTheOneChosen()
    {
        // The second category starts with one entry, to show that what overflows is put above it.
        Collection collection(testenv::numbered(18), {{}, {"old", "Old"}});
        // Planning changes nothing in the store, so a caller can read overflowFolders and ask for
        // a category before it calls apply.
        const htmlimport::Plan plan =
            htmlimport::plan(bookmarkhtml::parse(kFourFolders), collection.store.categoryNames(), -1);
        QCOMPARE(plan.newCategories, QStringList({"A", "B"}));
        QCOMPARE(plan.overflowFolders, QStringList({"C", "D"}));
        // Index 1 is the category chosen for the overflow.
        const htmlimport::Summary summary = htmlimport::apply(collection.store, plan, 1, {});
        QCOMPARE(collection.store.NbCat(), 20);
        const Rows filed = collection.filed();
        // E lies inside D, so its entry gets the whole path, D/E, in front of the note. For an
        // entry lying directly in C the path is just C.
        QCOMPARE(filed.at(1), QStringList({"c", "C: c", "e", "D/E: e", "old", "Old"}));
        QCOMPARE(filed.at(18), QStringList({"a", "a"}));
        QCOMPARE(filed.at(19), QStringList({"b", "b"}));
        // The counts follow the order of the categories in the store, not that of the page: C1
        // comes before the new A and B.
        QCOMPARE(htmlimport::summaryText(summary),
                 "Imported 4 entries: 2 into C1, 1 into A, 1 into B.\n"
                 "New categories: A, B.\n"
                 "No category was free for the folders C, D: their entries went to C1, with the folder in front "
                 "of the note.");
    }

    // Few are named in the message; many would make it taller than the
    // screen, and go to its details, every one.
    void unstorableEntriesAreEachNamed_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("inDetails");
        // The two rows sit on either side of the limit: up to fifteen entries are listed in the
        // text, from sixteen on they move to the details.
        QTest::newRow("fifteen in the text") << 15 << false;
        QTest::newRow("sixteen in the details") << 16 << true;
    }

    void unstorableEntriesAreEachNamed()
    {
        QFETCH(int, count);
        QFETCH(bool, inDetails);
        Collection collection({"Bookmarks"}, {});
        QByteArray page = "<DL>";
        QStringList named;
        for (int i = 0; i < count; ++i) {
            // The three bytes are U+2713 in UTF-8, a character that Windows-1252 lacks, so every
            // entry made here is unstorable. The number in the link keeps them apart.
            page += "<DT><A HREF=\"https://e.example/" + QByteArray::number(i) + "\">\xe2\x9c\x93</A>";
            named << QStringLiteral("\u2713 (https://e.example/%1)").arg(i);
        }
        const htmlimport::Summary summary = collection.import(page + "</DL>");
        QCOMPARE(summary.unstorable, named);
        const QString text = htmlimport::summaryText(summary);
        const QString details = htmlimport::summaryDetails(summary);
        const QString line = QString("Skipped as unstorable (a character outside Windows-1252, a text longer than "
                                     "65,535 bytes, or a full category): %1 entries:")
                                 .arg(count);
        // The details repeat the heading with its count and then name each entry. They are empty
        // when the text already names them.
        QCOMPARE(details, inDetails ? line + '\n' + named.join('\n') : QString());
        QVERIFY(text.contains(line));
        // Each entry is checked by itself, so a list cut short in either place would fail.
        for (const QString &name : named)
            QCOMPARE(text.contains("    " + name), !inDetails);
        QCOMPARE(text.endsWith("    (each one under Show Details...)"), inDetails);
    }

    void manyFoldersAreListedShort()
    {
        QStringList names;
        // The number in front tells the names apart, and the hundred letters after it make each
        // one too long to show whole.
        for (int i = 0; i < 25; ++i)
            names << QString::number(i) + QString(100, 'x');
        const QString shown = htmlimport::listed(names);
        // A name is cut to 59 characters and an ellipsis, 60 in all: one digit and 58 letters
        // here, two digits and 57 letters for number 19 below. Twenty names are listed, 0 to 19,
        // so of 25 there remain 5.
        QVERIFY2(shown.startsWith("0" + QString(58, 'x') + "\u2026, 1"), qPrintable(shown));
        QVERIFY2(shown.endsWith("19" + QString(57, 'x') + "\u2026 and 5 more"), qPrintable(shown));
    }

    void progressCountsTheCategoriesFilled()
    {
        Collection collection({"Bookmarks Toolbar"}, {});
        const htmlimport::Plan plan =
            htmlimport::plan(bookmarkhtml::parse(kFirefox), collection.store.categoryNames(), -1);
        QList<QPair<int, int>> steps;
        htmlimport::apply(collection.store, plan, 0,
                          [&](int done, int total) { steps.append({done, total}); });
        // Three categories receive entries: the toolbar's, which was there before, and the new
        // Bookmarks Menu and Dev. The empty Other Bookmarks folder adds no step.
        QCOMPARE(steps, (QList<QPair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
    }

    void aFullCategoryTakesNoMore()
    {
        QStringList pairs;
        // One row short of the limit, so the first entry of the page fits and the second does not.
        for (int i = 0; i < htmlimport::kMostRows - 1; ++i)
            pairs << QString::number(i) << QString();
        Collection collection({"Bookmarks"}, {pairs});
        const htmlimport::Summary summary =
            collection.import("<DL><DT><A HREF=\"new1\">One</A><DT><A HREF=\"new2\">Two</A></DL>");
        QCOMPARE(summary.imported, 1);
        // The message gives the reason after the link, since nothing in the entry itself keeps it
        // from being stored.
        QCOMPARE(summary.unstorable, QStringList{"Two (new2): the category is full"});
        QCOMPARE(collection.store.rowCount(), htmlimport::kMostRows);
        // The entry that did fit stands on top, as in a category with room to spare.
        QCOMPARE(collection.store.link(0), QString("new1"));
    }

    // After an import the user sees what came in: the category shown when
    // it received entries, its selected entry kept; else the first category
    // that received entries, its top entry selected; and when nothing came
    // in, the category and entry shown before.
    void theCategoryShownAfterwards_data()
    {
        QTest::addColumn<int>("shown");
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<int>("category");
        QTest::addColumn<QString>("selectedLink");
        // A page that fills B and C and leaves A alone, so the first two rows differ just in which
        // category was on screen.
        const QByteArray intoBAndC = "<DL><DT><H3>B</H3><DL><DT><A HREF=\"b1\">b1</A><DT><A HREF=\"b2\">b2</A></DL>"
                                     "<DT><H3>C</H3><DL><DT><A HREF=\"c1\">c1</A></DL></DL>";
        // The new c1 is put above the old entries, so the selected one moves from row 1 to row 2.
        // The selection has to follow the entry and not the row number.
        QTest::newRow("the shown one received entries") << 2 << intoBAndC << 2 << "c-old2";
        // A receives nothing, so the view moves to B, the first that did, with b1 on top.
        QTest::newRow("others received entries") << 0 << intoBAndC << 1 << "b1";
        // The page's single link is in C already, so nothing is imported and the view stays.
        QTest::newRow("nothing new") << 2 << QByteArray("<DL><DT><H3>C</H3><DL><DT><A HREF=\"c-old1\">c</A></DL></DL>")
                                     << 2 << "c-old2";
    }

    void theCategoryShownAfterwards()
    {
        QFETCH(int, shown);
        QFETCH(QByteArray, page);
        QFETCH(int, category);
        QFETCH(QString, selectedLink);
        Collection collection({"A", "B", "C"}, {{"a-old", "A"}, {}, {"c-old1", "C1", "c-old2", "C2"}}, shown);
        // Selects the last entry of the category shown, which is c-old2 in C. With the top row
        // selected, a selection that was simply reset could pass unnoticed.
        collection.store.selectRow(collection.store.rowCount() - 1);
        collection.import(page);
        QCOMPARE(collection.store.CurCat(), category);
        // Compares the link, because the row number changes when entries are put above it.
        QCOMPARE(collection.store.link(collection.store.selectedRow()), selectedLink);
        QVERIFY(!collection.store.ListDirty());
    }
};

QTEST_MAIN(TestHtmlImport)
#include "tst_htmlimport.moc"
