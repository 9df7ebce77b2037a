/*
 * Runs LinkStore against real Cat<n>.dat files in a test data folder. A typical test writes a file
 * or leaves it out, builds the store from a Settings object, attaches testenv::watch, opens the
 * categories, and then checks the lists, the highlighted row, the dirty flag and the bytes on
 * disk. Failures come back in two ways, as a false result and as entries in testenv::reports(),
 * and the tests check that the two agree with what is left in the file. Blocked paths and full
 * disks are staged with folders in place of files and with testenv::FileSizeLimit.
 */
#include "store/categoryfile.h"
#include "store/categorylimit.h"
#include "store/linkstore.h"
#include "store/settings.h"
#include "testenv.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

namespace {

// Builds file contents with the encoder from categoryfile, so comparing against it shows that the
// store writes what that encoder yields, not that the format itself is right;
// appendCreatesAMissingFile pins the raw bytes. The result is unwrapped without a check, so pass
// only text the format can hold.
QByteArray category(const QStringList &links, const QStringList &notes)
{
    return categoryfile::encode(links, notes).value();
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// test of the same name. file() stays outside the slots section so that it is not taken for a
// test.
class TestLinkStore : public QObject
{
    Q_OBJECT

    QString file(int n) { return testenv::dataFolder() + QStringLiteral("/Cat%1.dat").arg(n); }

private Q_SLOTS:
    // Called before every test function and again before every data row, so each row of a table
    // starts from its own reset.
    void init() { testenv::reset(); }

    void loadsRowsTopToBottomAndSelectsRowZero()
    {
        testenv::writeFile(file(0), category({"A", "B", "C"}, {"a", "b", "c"}));
        Settings settings;
        LinkStore store(testenv::dataFolder(), settings);
        testenv::watch(store);
        // Attached before the categories open, because the signals of interest are sent during
        // that call.
        QSignalSpy toolbar(&store, &LinkStore::UpdateToolbar);
        testenv::openCategories(store, settings, testenv::numbered(4), 0);
        QCOMPARE(store.Liste(0).stringList(), (QStringList{"A", "B", "C"}));
        QCOMPARE(store.Liste(1).stringList(), (QStringList{"a", "b", "c"}));
        QCOMPARE(store.selectedRow(), 0);
        QCOMPARE(store.shownNote(), QStringLiteral("a"));
        QCOMPARE(store.CategoryFilePath(), file(0));
        QVERIFY(!store.ListDirty());
        // Only a minimum is checked, so the store may send the signal more than once while
        // opening.
        QVERIFY(toolbar.count() >= 1);
    }

    // The list's current index outlives a deselect; the selected row, the
    // note shown and every command follow the highlight alone.
    void selectedRowIsTheHighlightedRow_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("shown");
        // A selected row of -1 stands for no highlight, and the note shown is then empty.
        QTest::newRow("row deselected") << "deselect" << -1 << "";
        QTest::newRow("selection cleared") << "clear" << -1 << "";
        QTest::newRow("another row highlighted") << "other" << 2 << "c";
    }

    void selectedRowIsTheHighlightedRow()
    {
        QFETCH(QString, change);
        QFETCH(int, selected);
        QFETCH(QString, shown);
        testenv::writeFile(file(0), category({"A", "B", "C"}, {"a", "b", "c"}));
        Settings settings;
        LinkStore store(testenv::dataFolder(), settings);
        testenv::watch(store);
        testenv::openCategories(store, settings, testenv::numbered(4), 0);
        store.selectRow(1);
        QItemSelectionModel &selection = store.selection();
        if (change == "deselect")
            selection.select(store.visibleList().index(1, 0), QItemSelectionModel::Deselect);
        else if (change == "clear")
            selection.clearSelection();
        else
            selection.select(store.visibleList().index(2, 0), QItemSelectionModel::ClearAndSelect);
        // Holds for all three changes, and it is what gives the next checks their force: a store
        // that read currentIndex() would answer 1 here instead of -1 or 2.
        QCOMPARE(selection.currentIndex().row(), 1);
        QCOMPARE(store.selectedRow(), selected);
        QCOMPARE(store.shownNote(), shown);

        // Selecting a row again shows its note again.
        store.selectRow(1);
        QCOMPARE(store.selectedRow(), 1);
        QCOMPARE(store.shownNote(), QStringLiteral("b"));
    }

    // Only the store's operations change a row or a category name: what a
    // view is given refuses an edit.
    void viewsCannotEditTheirModels()
    {
        testenv::writeFile(file(0), category({"A"}, {"a"}));
        Settings settings;
        LinkStore store(testenv::dataFolder(), settings);
        testenv::watch(store);
        testenv::openCategories(store, settings, testenv::numbered(4), 0);
        // Both models are reached through the general model interface, the same way a view would
        // try to change them.
        for (QAbstractItemModel *model : {&store.visibleList(), &store.categoryList()}) {
            const QModelIndex first = model->index(0, 0);
            const QString before = first.data().toString();
            QVERIFY(!(model->flags(first) & Qt::ItemIsEditable));
            QVERIFY(!model->setData(first, QStringLiteral("edited")));
            QVERIFY(!model->insertRows(0, 1));
            QVERIFY(!model->removeRows(0, 1));
            QVERIFY(!model->moveRows({}, 0, 1, {}, 1));
            // The index is fetched again, since a model that had accepted one of the row changes
            // would have left the first index stale.
            QCOMPARE(model->index(0, 0).data().toString(), before);
        }
        // The refusals must also leave the store alone: a dirty flag set here would make the next
        // category switch rewrite the file.
        QCOMPARE(store.Liste(0).stringList(), QStringList{"A"});
        QVERIFY(!store.ListDirty());
    }

    void swappedRolesLoadLinksIntoTheOtherList()
    {
        testenv::writeFile(file(0), category({"link"}, {"note"}));
        Settings settings;
        LinkStore store(testenv::dataFolder(), settings);
        testenv::watch(store);
        // The last argument is the number of the list that takes the links. With 1, the file's
        // link goes to Liste(1) and its note to Liste(0).
        testenv::openCategories(store, settings, testenv::numbered(4), 0, 1);
        QCOMPARE(store.Liste(0).stringList(), QStringList{"note"});
        QCOMPARE(store.Liste(1).stringList(), QStringList{"link"});
        // The note box shows the text of Liste(1) whatever its role, so with swapped roles it
        // shows the link.
        QCOMPARE(store.shownNote(), QStringLiteral("link"));
    }

    void missingFileGivesEmptyCategoryAndEmptyFile()
    {
        Settings settings;
        LinkStore store(testenv::dataFolder(), settings);
        testenv::watch(store);
        testenv::openCategories(store, settings, testenv::numbered(4), 2);
        QCOMPARE(store.rowCount(), 0);
        QCOMPARE(store.selectedRow(), -1);
        QCOMPARE(store.shownNote(), QString());
        // Opening a category creates its file at once. Zero bytes is also how an empty category is
        // saved, so the new file reads back as one with no rows.
        QVERIFY(QFileInfo(file(2)).isFile());
        QCOMPARE(QFileInfo(file(2)).size(), 0);
    }

    void savesLastRowFirstAndEmptyListAsEmptyFile()
    {
        Settings settings;
        LinkStore store(testenv::dataFolder(), settings);
        testenv::watch(store);
        testenv::openCategories(store, settings, testenv::numbered(4), 0);
        testenv::addRows(store, {"A", "B", "C"}, {"a", "b", "c"});
        QVERIFY(store.SaveCategory());
        QVERIFY(!store.ListDirty());
        QCOMPARE(testenv::readFile(file(0)), category({"A", "B", "C"}, {"a", "b", "c"}));

        // Ends only because each removal shortens the list; row 0 is valid as long as the count is
        // above zero.
        while (store.rowCount() > 0)

            store.removeRow(0);
        QVERIFY(store.SaveCategory());
        // No rows means no records at all. A row with an empty link and an empty note would still
        // take eight bytes, four for each record's tag and length.
        QCOMPARE(QFileInfo(file(0)).size(), 0);
    }

    void cleanSwitchLeavesFileUntouched()
    {
        const QByteArray bytes = category({"x"}, {"y"});
        testenv::writeFile(file(0), bytes);
        // The file has to be open for setFileTime to work, hence the separate QFile.
        QFile f(file(0));
        QVERIFY(f.open(QIODevice::ReadWrite));
        // An hour back, so that a rewrite with the very same bytes would still show up as a newer
        // modification time.
        const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
        QVERIFY(f.setFileTime(old, QFileDevice::FileModificationTime));
        f.close();

        Settings settings;
        LinkStore store(testenv::dataFolder(), settings);

        testenv::watch(store);
        testenv::openCategories(store, settings, testenv::numbered(4), 0);
        store.selectCategory(1);
        QCOMPARE(testenv::readFile(file(0)), bytes);
        QCOMPARE(QFileInfo(file(0)).lastModified(), old);
    }

    void dirtySwitchSavesBeforeLoading()
    {
        testenv::writeFile(file(1), category({"other"}, {"o"}));
        Settings settings;
        LinkStore store(testenv::dataFolder(), settings);
        testenv::watch(store);
        testenv::openCategories(store, settings, testenv::numbered(4), 0);
        testenv::addRows(store, {"mine"}, {"m"});
        // The rows of category 0 must reach Cat0.dat before the lists are refilled from Cat1.dat;
        // in the other order "mine" would be lost or end up in the wrong file.
        QVERIFY(store.selectCategory(1));
        QCOMPARE(testenv::readFile(file(0)), category({"mine"}, {"m"}));
        QCOMPARE(store.CurCat(), 1);
        QCOMPARE(store.Liste(0).stringList(), QStringList{"other"});
        // The flag now speaks for the rows just loaded, which match their file.
        QVERIFY(!store.ListDirty());
    }

    // Rows put on top together keep their order above the old ones, in the
    // right lists when the roles are swapped, and are saved as rows added
    // one by one would be.
    void rowsPutOnTopKeepTheirOrder_data()
    {
        QTest::addColumn<int>("linkList");
        QTest::newRow("links in Liste(0)") << 0;
        QTest::newRow("links in Liste(1)") << 1;
    }

    void rowsPutOnTopKeepTheirOrder()
    {
        QFETCH(int, linkList);
        testenv::writeFile(file(0), category({"old"}, {"o"}));
        Settings settings;
        LinkStore store(testenv::dataFolder(), settings);
        testenv::watch(store);
        testenv::openCategories(store, settings, testenv::numbered(4), 0, linkList);
        // Clears the highlight first, so that row 0 being selected afterwards is the work of
        // putRowsAtTop.
        store.selectRow(-1);
        store.putRowsAtTop({"new1", "new2"}, {"n1", "n2"});
        // Inserting the new rows at position 0 one after the other, in the order given, would
        // leave new2 above new1.
        QCOMPARE(store.linkList().stringList(), (QStringList{"new1", "new2", "old"}));
        QCOMPARE(store.noteList().stringList(), (QStringList{"n1", "n2", "o"}));
        QCOMPARE(store.selectedRow(), 0);
        // Follows Liste(1) again: that list holds the notes when the links are in Liste(0), and
        // the links when the roles are swapped.
        QCOMPARE(store.shownNote(), linkList == 0 ? QString("n1") : QString("new1"));
        QVERIFY(store.ListDirty());
        QVERIFY(store.SaveCategory());
        // The same bytes are expected for both data rows, because the file records which text is
        // the link and not which list held it.
        QCOMPARE(testenv::readFile(file(0)), category({"new1", "new2", "old"}, {"n1", "n2", "o"}));
    }

    void appendBecomesTheTopRow()
    {
        testenv::writeFile(file(1), category({"old1", "old2"}, {"n1", "n2"}));
        Settings settings;
        LinkStore store(testenv::dataFolder(), settings);
        testenv::watch(store);
        testenv::openCategories(store, settings, testenv::numbered(4), 0);
        // Rows lie in the file from last to first, so a record pair added at the end is read back
        // as the top row: old2, old1, new on disk becomes new, old1, old2 in the list.
        QVERIFY(store.AppendToCategory(1, "new", "fresh"));
        // Category 0 is the open one, so an append to category 1 must touch neither its rows nor
        // its dirty flag.
        QCOMPARE(store.rowCount(), 0);
        QVERIFY(!store.ListDirty());
        store.selectCategory(1);
        QCOMPARE(store.Liste(0).stringList(), (QStringList{"new", "old1", "old2"}));
        QCOMPARE(store.Liste(1).stringList(), (QStringList{"fresh", "n1", "n2"}));
    }

    void appendCreatesAMissingFile()
    {
        Settings settings;
        LinkStore store(testenv::dataFolder(), settings);
        testenv::watch(store);
        QVERIFY(store.AppendToCategory(3, "abc", ""));
        // Each record is a two-byte tag, a two-byte length with the low byte first, and the text.
        // Here 08 00, 03 00 and 61 62 63 hold "abc", and 08 00, 00 00 hold the empty note, eleven
        // bytes in all. No category has been opened, so an append does not depend on one.
        QCOMPARE(testenv::readFile(file(3)).toHex(' '), QByteArray("08 00 03 00 61 62 63 08 00 00 00"));
    }

    // A create past the most categories changes nothing: no name, no file,
    // no switch.
    void createRefusesACategoryPastTheMost()
    {
        Settings settings;
        LinkStore store(testenv::dataFolder(), settings);
        testenv::watch(store);
        // Opens one category fewer than the limit, so the first create takes the last free index
        // and the second is the first to be refused.
        testenv::openCategories(store, settings, testenv::numbered(kMostCategories - 1), 3);
        QCOMPARE(store.createCategory("Last"), kMostCategories - 1);
        QCOMPARE(store.createCategory("One too many"), -1);
        QCOMPARE(store.NbCat(), kMostCategories);
        QCOMPARE(store.CurCat(), kMostCategories - 1);
        QCOMPARE(store.categoryNames().last(), QString("Last"));
        QVERIFY(!QFileInfo::exists(file(kMostCategories)));
        // A newly built Settings object is asked, so the check covers what was stored and not just
        // what the store remembers.
        const Settings reread;
        QCOMPARE(reread.storedCategoryName(kMostCategories - 1), std::optional<QString>("Last"));
        QVERIFY(!reread.storedCategoryName(kMostCategories));
        // The refusal is told by the -1 alone.
        QVERIFY(testenv::reports().isEmpty());
    }

    void failedSaveKeepsFileAndDirtyListsAndStaysInCategory()
    {
        // A folder where the file should be: the write cannot happen, even as root.
        const QByteArray bytes = category({"kept"}, {"k"});
        testenv::writeFile(file(1), bytes);
        Settings settings;
        LinkStore store(testenv::dataFolder(), settings);
        testenv::watch(store);
        testenv::openCategories(store, settings, testenv::numbered(4), 0);
        // Opening category 0 has already created the file, and a folder cannot take its path until
        // it is gone.
        QVERIFY(QFile::remove(file(0)));
        QVERIFY(QDir().mkpath(file(0)));
        testenv::addRows(store, {"unsaved"}, {"u"});

        QVERIFY(!store.SaveCategory());
        QVERIFY(store.ListDirty());
        QCOMPARE(testenv::reports().size(), 1);

        // The switch must not throw the unsaved entries away.
        QVERIFY(!store.selectCategory(1));
        // Staying in category 0 matters as much as keeping the rows: a later save must still go to
        // the file these rows belong to.
        QCOMPARE(store.CurCat(), 0);
        QCOMPARE(store.Liste(0).stringList(), QStringList{"unsaved"});
        QVERIFY(store.ListDirty());
        QCOMPARE(testenv::readFile(file(1)), bytes);
    }

    void failedAppendIsReportedAndWritesNothing()
    {
        // A folder at the file's path makes the append fail at opening.
        QVERIFY(QDir().mkpath(file(2)));
        Settings settings;
        LinkStore store(testenv::dataFolder(), settings);
        testenv::watch(store);
        QVERIFY(!store.AppendToCategory(2, "l", "n"));
        QCOMPARE(testenv::reports().size(), 1);
    }

    // A disk with room for three more bytes: the record is not half
    // written, and the category still reads whole.
    void anAppendToAFullDiskLeavesTheCategoryWhole()
    {
        const QByteArray bytes = category({"old1", "old2"}, {"n1", "n2"});
        testenv::writeFile(file(1), bytes);
        Settings settings;
        LinkStore store(testenv::dataFolder(), settings);
        testenv::watch(store);
        testenv::openCategories(store, settings, testenv::numbered(4), 0);
        bool appended = true;
        {
            // The record pair for "new" and "fresh" needs 16 bytes, 4 + 3 for the link and 4 + 5
            // for the note, so a write can start but not finish. The limit lives in its own block,
            // so it is lifted before the file is checked and the category is loaded.
            testenv::FileSizeLimit full(bytes.size() + 3);
            appended = store.AppendToCategory(1, "new", "fresh");
        }
        QVERIFY(!appended);
        QCOMPARE(testenv::reports().size(), 1);
        QCOMPARE(testenv::readFile(file(1)), bytes);
        store.selectCategory(1);
        QCOMPARE(store.linkList().stringList(), (QStringList{"old1", "old2"}));
        // Still one report: leftover bytes of a half-written record would have been reported as
        // damage when the category loaded.
        QCOMPARE(testenv::reports().size(), 1);
    }

    void unstorableTextIsRefusedNotWrapped_data()
    {
        QTest::addColumn<QString>("text");
        // The length field has two bytes, so 70,000 would wrap to 4,464 and the reader would take
        // the rest of the text for further records.
        QTest::newRow("longer than 65,535 bytes") << QString(70000, QLatin1Char('x'));
        // The accented letter can be stored in Windows-1252; the last character is the one that
        // cannot.
        QTest::newRow("outside Windows-1252") << QStringLiteral("caf\u00e9 \u4e2d");
    }

    void unstorableTextIsRefusedNotWrapped()
    {
        QFETCH(QString, text);
        const QByteArray bytes = category({"safe"}, {"s"});
        testenv::writeFile(file(0), bytes);
        Settings settings;
        LinkStore store(testenv::dataFolder(), settings);
        testenv::watch(store);
        testenv::openCategories(store, settings, testenv::numbered(4), 0);
        testenv::addRows(store, {text}, {"n"});
        QVERIFY(!store.SaveCategory());
        QVERIFY(store.ListDirty());
        QCOMPARE(testenv::readFile(file(0)), bytes);
        // The report names the size limit in both cases, also when the character set is the cause.
        // value(0) gives an empty string when there is no report, so the check fails instead of
        // reading past the list.
        QVERIFY(testenv::reports().value(0).contains(QStringLiteral("65,535")));

        QVERIFY(!store.AppendToCategory(1, QStringLiteral("l"), text));
        // The link could be stored and only the note could not, so writing the link before
        // checking the note would leave a lone record. A missing file and an empty one are both
        // accepted.
        QVERIFY(!QFileInfo::exists(file(1)) || QFileInfo(file(1)).size() == 0);
    }

    // Five entries, the third damaged: the two before it are shown, the user
    // is told, and the first save keeps every original byte beside the file.
    void damagedFileIsToldAndKeptBeforeItIsSavedOver_data()
    {
        QTest::addColumn<int>("damageAt");
        QTest::addColumn<QByteArray>("damage");
        QTest::addColumn<int>("shown");
        // On disk the fifth entry comes first: two records precede the third.
        const int third = category({"e4", "e5"}, {"n4", "n5"}).size();
        // The size is passed along because the second byte is zero, which would otherwise end the
        // string after one byte.
        QTest::newRow("type tag 9") << third << QByteArray("\x09\x00", 2) << 2;
        // The length follows the two-byte tag, hence the + 2. It claims 65,535 bytes where 32 are
        // left.
        QTest::newRow("length 0xFFFF") << third + 2 << QByteArray("\xff\xff", 2) << 2;
        // The -1 asks for the last byte to be cut off instead of a replacement. The end of the
        // file belongs to e1, the top row, and all five rows are still shown.
        QTest::newRow("cut short in the last note") << -1 << QByteArray() << 5;
    }

    void damagedFileIsToldAndKeptBeforeItIsSavedOver()
    {
        QFETCH(int, damageAt);
        QFETCH(QByteArray, damage);
        QFETCH(int, shown);
        QByteArray bytes = category({"e1", "e2", "e3", "e4", "e5"}, {"n1", "n2", "n3", "n4", "n5"});
        if (damageAt >= 0)
            bytes.replace(damageAt, damage.size(), damage);
        else
            bytes.chop(1);
        testenv::writeFile(file(0), bytes);

        Settings settings;
        LinkStore store(testenv::dataFolder(), settings);

        // Attached before the categories open, since it is the load that reports the damage.
        testenv::watch(store);
        testenv::openCategories(store, settings, testenv::numbered(4), 0);
        QCOMPARE(store.rowCount(), shown);
        QCOMPARE(testenv::reports().size(), 1);
        QVERIFY(testenv::reports().at(0).contains(file(0)));

        store.removeRow(0);
        QVERIFY(store.SaveCategory());
        const QString kept = file(0) + ".damaged";
        // The copy must equal the damaged bytes, including the entries that could not be shown;
        // the save that follows writes only the rows still listed.
        QCOMPARE(testenv::readFile(kept), bytes);
        QCOMPARE(testenv::reports().size(), 2);
        QVERIFY(testenv::reports().at(1).contains(kept));
        QCOMPARE(categoryfile::decode(testenv::readFile(file(0))).links.size(), shown - 1);

        // Once kept, later saves are ordinary.
        store.replaceRow(0, store.link(0), store.note(0));
        QVERIFY(store.SaveCategory());
        QCOMPARE(testenv::reports().size(), 2);
        // The pattern matches any name that adds to Cat0.dat, so a second copy under another
        // suffix would be found too.
        QCOMPARE(QDir(testenv::dataFolder()).entryList({"Cat0.dat.*"}, QDir::Files), QStringList{"Cat0.dat.damaged"});
    }

    void wholeFileIsSavedWithoutACopy()
    {
        // Empty notes are ordinary zero-length records and must not be mistaken for damage.
        testenv::writeFile(file(0), category({"a", "b"}, {"", ""}));
        Settings settings;
        LinkStore store(testenv::dataFolder(), settings);
        testenv::watch(store);
        testenv::openCategories(store, settings, testenv::numbered(4), 0);
        store.replaceRow(0, store.link(0), store.note(0));
        QVERIFY(store.SaveCategory());
        QVERIFY(testenv::reports().isEmpty());
        QCOMPARE(QDir(testenv::dataFolder()).entryList({"Cat0.dat.*"}, QDir::Files), QStringList());
    }

    void fileThatCannotBeOpenedIsNeverSavedOverBlindly()
    {
        QVERIFY(QDir().mkpath(file(0)));
        // The file inside keeps the folder from being replaced by a plain rename, and shows at the
        // end that nobody emptied it.
        testenv::writeFile(file(0) + "/inside", "x");
        Settings settings;
        LinkStore store(testenv::dataFolder(), settings);
        testenv::watch(store);
        testenv::openCategories(store, settings, testenv::numbered(4), 0);
        QCOMPARE(store.rowCount(), 0);
        // Unlike a missing file, which also gives no rows, a path that cannot be opened has to be
        // reported.
        QCOMPARE(testenv::reports().size(), 1);
        QVERIFY(testenv::reports().at(0).contains(file(0)));

        testenv::addRows(store, {"new"}, {"n"});
        QVERIFY(!store.SaveCategory());
        QVERIFY(store.ListDirty());
        QCOMPARE(testenv::readFile(file(0) + "/inside"), QByteArray("x"));
    }

    // A disk that fills up while a small category is saved: the file keeps
    // its entries, the user is told and the changes stay unsaved.
    void fullDiskKeepsTheFileAndTheChanges()
    {
        const QByteArray bytes = category({"a", "b", "c"}, {"1", "2", "3"});
        testenv::writeFile(file(0), bytes);
        Settings settings;
        LinkStore store(testenv::dataFolder(), settings);
        testenv::watch(store);
        testenv::openCategories(store, settings, testenv::numbered(4), 0);
        store.removeRow(1);
        bool saved = true;
        {
            // The two remaining rows need 20 bytes, four records of 4 + 1, so the write breaks off
            // halfway. Writing straight over the old file would cost it its entries.
            testenv::FileSizeLimit full(10);
            saved = store.SaveCategory();
        }
        QVERIFY(!saved);
        QVERIFY(store.ListDirty());
        QCOMPARE(testenv::reports().size(), 1);
        QCOMPARE(testenv::readFile(file(0)), bytes);
        // With the limit lifted the same call succeeds, which shows that the rows and the dirty
        // flag survived the failure in a usable state.
        QVERIFY(store.SaveCategory());
        QCOMPARE(testenv::readFile(file(0)), category({"a", "c"}, {"1", "3"}));
    }
};

// Supplies main() and the application object. The .moc include below is needed because the
// Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestLinkStore)
#include "tst_linkstore.moc"
