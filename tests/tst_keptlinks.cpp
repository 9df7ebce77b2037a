/*
 * Tests the index that tells which categories already keep a link, and the sentence that names
 * those categories. The index tests share one path: category files and settings are written, a
 * LinkStore opens them, a KeptLinks is built on that store, and categoriesHolding is compared with
 * the expected category numbers. The order refresh, wait, ask matters, because the index is
 * brought up to date while the event loop runs and answers for the latest state only once it is
 * ready again. Links are compared by a normalised form, so letter case in the host or a closing
 * slash makes no difference.
 */
#include "store/categoryfile.h"
#include "store/keptlinks.h"
#include "store/linkstore.h"
#include "store/settings.h"
#include "testenv.h"

#include <QDateTime>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

using Categories = QList<int>;

// QtTest runs the private slots as tests, taking a slot whose name ends in _data as the source of
// rows for the one it is named after. The helpers therefore stand outside the slots section.
class TestKeptLinks : public QObject
{
    Q_OBJECT

    static void writeCategory(LinkStore &store, int category, const QStringList &links)
    {
        // The encoder takes links and notes as parallel lists, so there has to be one note for
        // each link.
        const QStringList notes(links.size(), QStringLiteral("note"));
        // This writes straight to the file without telling the store, which the "write" operation
        // below depends on.
        testenv::writeFile(store.categoryFile(category), categoryfile::encode(links, notes).value());
    }

    // The macro keeps the event loop running while it polls, so the index can finish its work. On
    // a timeout it records the failure and returns from this helper; the caller goes on with its
    // next line.
    static void waitUntilReady(const KeptLinks &kept)
    {
        QTRY_VERIFY_WITH_TIMEOUT(kept.ready(), 20000);
    }

private Q_SLOTS:
    void init() { testenv::reset(); }

    void messageNamesTheCategories_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << QStringList() << QString();
        QTest::newRow("one") << QStringList{"Work"} << "Already in Work";
        QTest::newRow("two") << QStringList{"Work", "Reading"} << "Already in Work, and in Reading";
        QTest::newRow("three") << QStringList{"Work", "Home", "Reading"} << "Already in Work, Home, and in Reading";
        QTest::newRow("four") << QStringList{"A", "B", "C", "D"} << "Already in A, B, C, and in D";
        // Names that look like QString::arg markers must come through untouched. Filling "Already
        // in %1, and in %2" one argument at a time would first give "Already in %2, and in %2",
        // and the second name would then replace both.
        QTest::newRow("names with markers") << QStringList{"%2", "%1"} << "Already in %2, and in %1";
    }

    void messageNamesTheCategories()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, text);
        QCOMPARE(alreadyKeptText(names), text);
    }

    // A line too short for every name names some and counts the rest.
    void messageCountsWhatItDoesNotName_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("named");
        QTest::addColumn<QString>("text");
        const QStringList five{"Work", "Home", "Gamma", "Delta", "Epsilon"};
        // The number at the end is what the limit leaves over: 5 names with 2 shown leave 3.
        QTest::newRow("two of five") << five << 2 << "Already in Work, Home and 3 more";
        QTest::newRow("one of five") << five << 1 << "Already in Work and 4 more";
        QTest::newRow("four of five") << five << 4 << "Already in Work, Home, Gamma, Delta and 1 more";
        // With nothing left over the ending changes from a count back to "and in" before the last
        // name, and a limit above the number of names behaves the same.
        QTest::newRow("all five") << five << 5 << "Already in Work, Home, Gamma, Delta, and in Epsilon";
        QTest::newRow("more than there are") << five << 9 << "Already in Work, Home, Gamma, Delta, and in Epsilon";
        // A limit of 0 is raised to 1, so the sentence names at least one category: 1 shown, 4
        // left over.
        QTest::newRow("none asked: one named") << five << 0 << "Already in Work and 4 more";
        QTest::newRow("a single name") << QStringList{"Work"} << 0 << "Already in Work";
        // An empty list gives an empty text, not a sentence without names.
        QTest::newRow("nothing kept") << QStringList() << 1 << "";
        QTest::newRow("names with markers") << QStringList{"%2", "%1", "x"} << 1 << "Already in %2 and 2 more";
    }

    void messageCountsWhatItDoesNotName()
    {
        QFETCH(QStringList, names);
        QFETCH(int, named);
        QFETCH(QString, text);
        QCOMPARE(alreadyKeptText(names, named), text);
    }

    void nothingIsBuiltUntilAsked()
    {
        // Locals are destroyed in reverse order, so the index goes before the store it was built
        // on, and the store before its settings. The other tests keep this order too.
        Settings settings;
        LinkStore store(testenv::dataFolder(), settings);
        KeptLinks kept(store);
        testenv::openCategories(store, settings, {"Work"});
        testenv::loadRows(store, {"http://a.example"}, {"n"});
        // Delivers whatever the changes above may have queued, so that a build started by them
        // would have its chance to show.
        QCoreApplication::processEvents();
        QVERIFY(!kept.ready());
        // Before the first refresh the answer is an empty list, even for a link that the current
        // category holds.
        QCOMPARE(kept.categoriesHolding("http://a.example"), Categories());
    }

    void indexFollowsTheStore_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("link");
        QTest::addColumn<Categories>("expected");
        // Before any operation: Work (current) holds a and b, Reading b and
        // c, Home d.
        QTest::newRow("as loaded, a") << "none" << "http://A.example/" << Categories{0};
        QTest::newRow("as loaded, b") << "none" << "http://b.example" << Categories{0, 1};
        QTest::newRow("as loaded, unknown") << "none" << "http://z.example" << Categories{};
        // Each row set up by the test has the note "note", so an index that took notes for links
        // would answer 0, 1 and 2 here.
        QTest::newRow("as loaded, a note") << "none" << "note" << Categories{};
        QTest::newRow("add") << "add" << "http://new.example" << Categories{0};
        QTest::newRow("edit, the new link") << "edit" << "http://x.example" << Categories{0};
        // Row 1 of Work was b. Once it is replaced, only the copy in Reading is left.
        QTest::newRow("edit, the old link") << "edit" << "http://b.example" << Categories{1};
        QTest::newRow("delete") << "delete" << "http://a.example" << Categories{};
        QTest::newRow("sort") << "sort" << "http://a.example" << Categories{0};
        // Swapping the roles of links and notes must not make the index look at the notes: a is
        // still found, and "note" still is not.
        QTest::newRow("swap roles, a link") << "swap" << "http://a.example" << Categories{0};
        QTest::newRow("swap roles, a note") << "swap" << "note" << Categories{};
        QTest::newRow("append elsewhere") << "append" << "http://a.example" << Categories{0, 2};
        QTest::newRow("file written by another") << "write" << "http://w.example" << Categories{1};
        // The added row was not saved when the current category changed, yet it must still count
        // for Work, number 0, after the switch.
        QTest::newRow("switch, unsaved add") << "switch" << "http://new.example" << Categories{0};
        QTest::newRow("switch, other rows") << "switch" << "http://c.example" << Categories{1};
        QTest::newRow("create category") << "create" << "http://b.example" << Categories{0, 1};
        QTest::newRow("rename category") << "rename" << "http://b.example" << Categories{0, 1};
        // Deleting Work, number 0, moves Reading from 1 to 0 and Home from 2 to 1. So d is found
        // in 1, a nowhere, and b, before in 0 and 1, only in 0.
        QTest::newRow("delete category, moved down") << "delete category" << "http://d.example" << Categories{1};
        QTest::newRow("delete category, its links gone") << "delete category" << "http://a.example" << Categories{};
        QTest::newRow("delete category, the rest") << "delete category" << "http://b.example" << Categories{0};
    }

    void indexFollowsTheStore()
    {
        QFETCH(QString, operation);
        QFETCH(QString, link);
        QFETCH(Categories, expected);
        Settings settings;
        LinkStore store(testenv::dataFolder(), settings);
        testenv::watch(store);
        settings.writeCategoryName(0, "Work");
        settings.writeCategoryName(1, "Reading");
        settings.writeCategoryName(2, "Home");
        // Names, count and the files of the other categories are in place before openCategories,
        // so the store opens on a complete collection.
        settings.writeNbCat(3);
        writeCategory(store, 1, {"http://b.example", "http://c.example"});
        writeCategory(store, 2, {"http://d.example"});
        store.openCategories(0, 0);
        testenv::loadRows(store, {"http://a.example", "http://b.example"}, {"note", "note"});
        KeptLinks kept(store);
        // The index is built in full before the operation, so the operation has to change an
        // existing index and cannot simply be picked up by the first build.
        kept.refresh();
        waitUntilReady(kept);

        if (operation == "add") {
            store.putAtTop("http://new.example", "note");
        } else if (operation == "edit") {
            store.replaceRow(1, "http://x.example", "note");
        } else if (operation == "delete") {
            store.removeRow(0);
        } else if (operation == "sort") {
            store.sortRows();
        } else if (operation == "swap") {
            QVERIFY(store.swapRoles());
        } else if (operation == "append") {
            QVERIFY(store.AppendToCategory(2, "http://a.example", "note"));
        } else if (operation == "write") {
            writeCategory(store, 1, {"http://w.example"});
        } else if (operation == "switch") {
            store.putAtTop("http://new.example", "note");
            QVERIFY(store.selectCategory(1));
        } else if (operation == "create") {
            // The new category takes the number after the last one, 3 after 0 to 2, so the numbers
            // already in the index stay valid.
            QCOMPARE(store.createCategory("New"), 3);
        } else if (operation == "rename") {
            // The spy is created after the first build, so it counts the rename alone. The count
            // is read without running the event loop, so the signal has to come during the call
            // itself.
            QSignalSpy updated(&kept, &KeptLinks::updated);
            store.renameCurrentCategory("Job");
            QCOMPARE(updated.count(), 1);
        } else if (operation == "delete category") {
            QVERIFY(store.deleteCurrentCategory());
        }
        // What writes a file behind the store's back is seen when the
        // dialog next opens, which refreshes.
        kept.refresh();
        waitUntilReady(kept);
        QCOMPARE(kept.categoriesHolding(link), expected);
        // A file the store could not read or write would show up here as a report.
        QCOMPARE(testenv::reports(), QStringList());
    }

    // Whoever waits for an answer gets one after every refresh, also when
    // nothing changed and the table stays as it was.
    void everyRefreshIsCaughtUpWith()
    {
        Settings settings;
        LinkStore store(testenv::dataFolder(), settings);
        testenv::watch(store);
        settings.writeCategoryName(0, "Work");
        settings.writeCategoryName(1, "Reading");
        settings.writeNbCat(2);
        writeCategory(store, 1, {"http://b.example"});
        store.openCategories(0, 0);
        KeptLinks kept(store);
        QSignalSpy caughtUp(&kept, &KeptLinks::caughtUp);
        // The second and third rounds change nothing in the store or the files, and each must
        // still end in a signal of its own.
        for (int refresh = 1; refresh <= 3; ++refresh) {
            kept.refresh();
            // refresh() must withdraw readiness at once, before the event loop runs; otherwise a
            // caller could take the old answer for the new one.
            QVERIFY(!kept.ready());
            // Comparing with the round number also catches surplus signals: after the second
            // refresh the count has to be 2, not 3.
            QTRY_COMPARE_WITH_TIMEOUT(caughtUp.count(), refresh, 20000);
            QVERIFY(kept.ready());
            QCOMPARE(kept.categoriesHolding("http://b.example"), QList<int>{1});
        }
        // Changes while a refresh is under way: the answer waits for them.
        kept.refresh();
        // The row is added before the event loop has run for this refresh. One further signal, the
        // fourth, has to cover both, and category 0 must then be in the answer.
        store.putAtTop("http://b.example", "note");
        QTRY_COMPARE_WITH_TIMEOUT(caughtUp.count(), 4, 20000);
        QCOMPARE(kept.categoriesHolding("http://b.example"), QList<int>({0, 1}));
    }

    // A delete gives the files behind it the numbers below it. A moved file
    // of the same size and time as the one it replaces is still another
    // category's: what was read of the number before counts no more.
    void aDeleteRenumbersCategoriesWhoseFilesLookAlike()
    {
        const QStringList names{"Work", "Reading", "Home"};
        Settings settings;
        LinkStore store(testenv::dataFolder(), settings);
        testenv::watch(store);
        // One time for all three files, an hour back, so that a file's age cannot tell them apart.
        const QDateTime written = QDateTime::currentDateTimeUtc().addSecs(-3600);
        for (int category = 0; category < 3; ++category) {
            settings.writeCategoryName(category, names.at(category));
            // One digit in each link and the same note make the three files equal in size as well.
            writeCategory(store, category, {QStringLiteral("http://%1.example").arg(category)});
            QFile file(store.categoryFile(category));
            // ReadWrite opens the file without emptying it, and setFileTime needs an open file.
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(written, QFileDevice::FileModificationTime));
        }
        settings.writeNbCat(3);
        // The middle category is current, so deleting it gives number 1 to the file that was
        // number 2, while number 0 stays.
        store.openCategories(1, 0);
        KeptLinks kept(store);
        kept.refresh();
        waitUntilReady(kept);
        QCOMPARE(kept.categoriesHolding("http://2.example"), Categories{2});

        QVERIFY(store.deleteCurrentCategory());
        kept.refresh();
        waitUntilReady(kept);
        QCOMPARE(kept.categoriesHolding("http://2.example"), Categories{1});
        QCOMPARE(kept.categoriesHolding("http://1.example"), Categories{});
        QCOMPARE(testenv::reports(), QStringList());
    }

    // A category file is read a window at a time: its links count exactly
    // as categoryfile::decode reads them, however its records fall across
    // the windows, up to an item cut off or one that is no string item.
    void fileLinksCountAsTheFileDecodes_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("noteLength");
        QTest::addColumn<QString>("damage");
        QTest::addColumn<int>("damagedRow");
        // Ten notes of 65535 characters make records large enough to lie across window borders.
        // The small records below test many that fit into one window.
        QTest::newRow("whole, large records") << 10 << 65535 << "none" << 0;
        QTest::newRow("whole, small records") << 3000 << 100 << "none" << 0;
        QTest::newRow("whole, a full category") << 32767 << 1 << "none" << 0;
        QTest::newRow("the last note cut off") << 10 << 65535 << "cut note" << 0;
        QTest::newRow("the last link cut off") << 10 << 65535 << "cut link" << 0;
        // Rows lie on disk in reverse order: of ten, row 9 comes first, row 6 fourth and row 5
        // fifth. Row 0 comes last and is the one that the cuts above shorten.
        QTest::newRow("no string item for a link") << 10 << 65535 << "bad link" << 5;
        QTest::newRow("no string item for a note") << 10 << 65535 << "bad note" << 5;
        // The note of the fourth record on disk reaches past the first window.
        QTest::newRow("no string item for a note across windows") << 10 << 65535 << "bad note" << 6;
        // By the same order, row 1000 of 3000 is the 2000th record on disk, so many whole records
        // come before the damage.
        QTest::newRow("no string item, small records") << 3000 << 100 << "bad link" << 1000;
    }

    void fileLinksCountAsTheFileDecodes()
    {
        QFETCH(int, rows);
        QFETCH(int, noteLength);
        QFETCH(QString, damage);
        QFETCH(int, damagedRow);
        QStringList links;
        QStringList notes;
        // Each asked in another form of the same link.
        QStringList asked;
        for (int row = 0; row < rows; ++row) {
            // The form asked for below differs in the case of the scheme and host and in the
            // closing slash. The path keeps its capital letter in both, and the letters outside
            // ASCII test that the bytes read from the file are decoded before they are compared.
            links << QStringLiteral("HTTP://Row%1.Exämple.org/Päge/").arg(row);
            notes << QString(noteLength, QLatin1Char('n'));
            asked << QStringLiteral("http://row%1.exämple.org/Päge").arg(row);
        }
        QByteArray bytes = categoryfile::encode(links, notes).value();
        // The offsets are taken while the file is still whole, and then used to place the damage
        // on one chosen item.
        const categoryfile::Index items = categoryfile::index(bytes);
        // The cuts work from the end of the file. Half a note is 32767 bytes, which stays inside
        // the last note; 65535 + 4 + 3 bytes take that whole note away and reach into the link
        // before it.
        if (damage == "cut note")
            bytes.chop(noteLength / 2);
        else if (damage == "cut link")
            bytes.chop(noteLength + 4 + 3);
        else if (damage == "bad link")
            bytes[items.links[size_t(damagedRow)]] = 9;
        else if (damage == "bad note")
            bytes[items.notes[size_t(damagedRow)]] = 9;
        // The expectation comes from decoding the same damaged bytes, so the test asks for
        // agreement with the decoder and fixes no number of surviving rows itself.
        const QStringList decoded = categoryfile::decode(bytes).links;

        Settings settings;
        LinkStore store(testenv::dataFolder(), settings);
        // The file belongs to category 1 while category 0 is current, so the answers have to come
        // from the file and not from rows the store has loaded.
        testenv::writeFile(store.categoryFile(1), bytes);
        testenv::openCategories(store, settings, {"Work", "Reading"});
        KeptLinks kept(store);
        kept.refresh();
        waitUntilReady(kept);
        for (int row = 0; row < rows; ++row) {
            // The row number makes each link unique, so a match in the decoded list can only be
            // this row.
            const Categories expected = decoded.contains(links.at(row)) ? Categories{1} : Categories{};
            QCOMPARE(kept.categoriesHolding(asked.at(row)), expected);
        }
    }

    // The current category, saved, is read from its file: a record read
    // again at the start of a window counts once all the same.
    void anEditedRowOfALargeFileDoesNotCountItself()
    {
        QStringList links;
        for (int row = 0; row < 10; ++row)
            links << QStringLiteral("http://row%1.example").arg(row);
        Settings settings;
        LinkStore store(testenv::dataFolder(), settings);
        testenv::openCategories(store, settings, {"Work"});
        // The long notes spread ten rows over several windows, so that some record has to be read
        // again.
        testenv::loadRows(store, links, QStringList(links.size(), QString(65535, QLatin1Char('n'))));
        KeptLinks kept(store);
        kept.refresh();
        waitUntilReady(kept);
        for (int row = 0; row < links.size(); ++row) {
            QCOMPARE(kept.categoriesHolding(links.at(row)), Categories{0});
            // Leaving out the edited row takes one occurrence away. A record counted twice would
            // leave 2 - 1 = 1, and category 0 would wrongly be in the answer.
            QCOMPARE(kept.categoriesHolding(links.at(row), row), Categories{});
        }
    }

    // Categories of thousands: every link is found in each category that
    // keeps it, wherever its hash falls, and no other is.
    void everyLinkOfLargeCategoriesIsFound()
    {
        QStringList first;
        QStringList second;
        for (int row = 0; row < 5000; ++row) {
            first << QStringLiteral("http://site%1.example/page").arg(row);
            // Every third link, 0, 3 and so on up to 4998, goes into the second category too,
            // which makes 1667 shared links.
            if (row % 3 == 0)
                second << first.last();
        }
        // Kept twice in the second category: its edited row leaves the other.
        second << first.at(1) << first.at(1);
        Settings settings;
        LinkStore store(testenv::dataFolder(), settings);
        writeCategory(store, 0, first);
        // Category 1 is current, so the first list is read from its file while the second is
        // loaded into the store as rows.
        testenv::openCategories(store, settings, {"Work", "Home"}, 1);
        testenv::loadRows(store, second, QStringList(second.size(), QStringLiteral("note")));
        KeptLinks kept(store);
        kept.refresh();
        waitUntilReady(kept);
        for (int row = 0; row < first.size(); ++row) {
            // Row 1 is not a multiple of 3; it is in both categories only through the two copies
            // added above.
            const Categories expected = row % 3 == 0 || row == 1 ? Categories{0, 1} : Categories{0};
            QCOMPARE(kept.categoriesHolding(first.at(row)), expected);
            // The same host with another path is a different link, so this must find nothing for
            // any row.
            QCOMPARE(kept.categoriesHolding(QStringLiteral("http://site%1.example/other").arg(row)), Categories{});
        }
        // The second list has 1667 + 2 = 1669 rows, so the edited one is 1668, the last copy. The
        // copy at 1667 keeps category 1 in the answer. The outer parentheses keep the macro from
        // splitting at the comma between the braces.
        QCOMPARE(kept.categoriesHolding(first.at(1), int(second.size()) - 1), (Categories{0, 1}));
    }

    void anEditedRowDoesNotCountItself_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("edited");
        QTest::addColumn<QString>("link");
        QTest::addColumn<Categories>("expected");
        // The edited number is the row whose link is being changed. That row is left out, so a
        // link does not count as already kept merely because it is unchanged.
        QTest::newRow("its own link") << QStringList{"http://a", "http://b"} << 0 << "http://a" << Categories{};
        QTest::newRow("its own link, other form") << QStringList{"http://a", "http://b"} << 0 << "HTTP://A/"
                                                  << Categories{};
        QTest::newRow("another row's link") << QStringList{"http://a", "http://b"} << 0 << "http://b"
                                            << Categories{0};
        // Only the row itself is left out, not its link: row 1 is skipped, and row 0 with the same
        // link still counts.
        QTest::newRow("its link twice") << QStringList{"http://a", "http://a"} << 1 << "http://a" << Categories{0};
        // The edited row matters in the current category alone. Row 0 of Work drops out, and the
        // copy in Reading, number 1, remains.
        QTest::newRow("kept elsewhere too") << QStringList{"http://c", "http://b"} << 0 << "http://c"
                                            << Categories{1};
    }

    void anEditedRowDoesNotCountItself()
    {
        QFETCH(QStringList, rows);
        QFETCH(int, edited);
        QFETCH(QString, link);
        QFETCH(Categories, expected);
        Settings settings;
        LinkStore store(testenv::dataFolder(), settings);
        writeCategory(store, 1, {"http://c"});
        testenv::openCategories(store, settings, {"Work", "Reading"});
        testenv::loadRows(store, rows, QStringList(rows.size(), "note"));
        KeptLinks kept(store);
        kept.refresh();
        waitUntilReady(kept);
        QCOMPARE(kept.categoriesHolding(link, edited), expected);
    }
};

// The store and the index need an event loop but no windows, so the variant that creates a
// QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestKeptLinks)
#include "tst_keptlinks.moc"
