/*
 * Checks a category store whose folder is also changed by other machines. The tests start from a
 * names file that lists three categories with their data files, open a LinkStore on the folder,
 * and then edit through the store, change the files behind its back, or do both. The store learns
 * of a change on disk through the event loop, which the QTRY_ macros keep running, and has to
 * combine it with unsaved rows without mixing categories. Rows are compared as "link|note" text,
 * both as shown and as read from disk.
 */
#include "store/categoryfile.h"
#include "store/conflictcopies.h"
#include "store/linkstore.h"
#include "store/namesfile.h"
#include "store/settings.h"
#include "testenv.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include <cstdio>

namespace {

QString folder()
{
    return testenv::dataFolder();
}

// Here n is the number in the file name, not the category's place in the list. The two differ for
// most of the starting categories.
QString file(int n)
{
    return categoryfile::path(folder(), n);
}


// Joins each link with its note, so that a whole file compares with one list of strings. Both are
// read by the same index, so there must be a note for each link.
QStringList rowsOf(const QByteArray &bytes)
{
    const categoryfile::Entries entries = categoryfile::decode(bytes);
    QStringList rows;
    for (qsizetype row = 0; row < entries.links.size(); ++row)
        rows.append(entries.links.at(row) + u'|' + entries.notes.at(row));
    return rows;
}

// Gives the same form as rowsOf, so one expected list can serve for the store and for the file.
QStringList shown(const LinkStore &store)
{
    QStringList rows;
    for (int row = 0; row < store.rowCount(); ++row)
        rows.append(store.link(row) + u'|' + store.note(row));
    return rows;
}

void writeNames(const namesfile::Categories &categories)
{
    testenv::writeFile(namesfile::path(folder()), namesfile::encode(categories).value());
}

// A names file that cannot be decoded counts as an empty list, which then fails the comparison in
// the calling test.
namesfile::Categories namesOnDisk()
{
    QString error;
    return namesfile::decode(testenv::readFile(namesfile::path(folder())), &error).value_or(namesfile::Categories{});
}

// What another machine's sync engine does: a new file renamed into place.
void replaceFromElsewhere(const QString &path, const QByteArray &bytes)
{
    // In the same folder as the target, so the rename stays within one file system.
    const QString incoming = folder() + QStringLiteral("/.incoming.tmp");
    testenv::writeFile(incoming, bytes);
    // QFile::rename refuses when the target exists; std::rename replaces it in one step on POSIX
    // systems, so a reader does not meet half a file.
    QVERIFY(std::rename(QFile::encodeName(incoming).constData(), QFile::encodeName(path).constData()) == 0);
}

// Work (file 0), Home (file 3), Later (file 1), as deletes and creations on
// several machines leave them.
const namesfile::Categories kThree{{QStringLiteral("Work"), 0}, {QStringLiteral("Home"), 3},
                                   {QStringLiteral("Later"), 1}};

} // namespace

// In the starting state place 1 uses file 3 and place 2 uses file 1, so code that took one number
// for the other would show or delete the wrong rows.
class TestSyncedStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // The reset comes first, since it would undo the files written after it. File number 2
        // stays unused, which the tests of creating and putting back rely on.
        testenv::reset();
        writeNames(kThree);
        testenv::writeFile(file(0), testenv::categoryBytes({"w1|work one", "w2|work two"}));
        testenv::writeFile(file(3), testenv::categoryBytes({"h1|home one"}));
        testenv::writeFile(file(1), testenv::categoryBytes({"l1|later one", "l2|later two", "l3|later three"}));
    }

    void namesComeFromTheFileAndGoToTheSettings()
    {
        Settings settings;
        // What this machine had before another changed the names.
        settings.writeNbCat(5);
        for (int n = 0; n < 5; ++n)
            settings.writeCategoryName(n, QStringLiteral("Old %1").arg(n));
        LinkStore store(folder(), settings);
        testenv::watch(store);
        store.openCategories(1, 0);
        QVERIFY(store.keepsNamesFile());
        QCOMPARE(store.categoryNames(), (QStringList{"Work", "Home", "Later"}));
        QCOMPARE(store.categoryFile(1), file(3));
        QCOMPARE(shown(store), QStringList{"h1|home one"});
        QCOMPARE(settings.readNbCat(), 3);
        QCOMPARE(settings.categoryName(2), QStringLiteral("Later"));
        QVERIFY(!settings.storedCategoryName(3));
        QCOMPARE(testenv::reports(), QStringList());
    }

    void createRenameAndDeleteKeepEveryFileItsCategory()
    {
        Settings settings;
        LinkStore store(folder(), settings);
        testenv::watch(store);
        store.openCategories(0, 0);
        const int created = store.createCategory(QStringLiteral("New"));
        QCOMPARE(created, 3);
        // The lowest number no category uses and no file holds.
        QCOMPARE(store.categoryFile(3), file(2));
        // Goes into the new category without a call of selectCategory: creating a category also
        // makes it the current one, as the rows found in file 2 confirm.
        store.putAtTop(QStringLiteral("n1"), QStringLiteral("new one"));
        QVERIFY(store.SaveCategory());
        store.renameCategory(0, QStringLiteral("Job"));
        // Place 1 is Home. Its delete removes file 3 and moves Later and New up one place, but
        // they keep the file numbers 1 and 2, so their data stays where it is.
        QVERIFY(store.selectCategory(1));
        QVERIFY(store.deleteCurrentCategory());
        QCOMPARE(namesOnDisk(), (namesfile::Categories{{QStringLiteral("Job"), 0}, {QStringLiteral("Later"), 1},
                                                       {QStringLiteral("New"), 2}}));
        QCOMPARE(store.categoryNames(), (QStringList{"Job", "Later", "New"}));
        QVERIFY(!QFileInfo::exists(file(3)));
        QCOMPARE(rowsOf(testenv::readFile(file(0))), (QStringList{"w1|work one", "w2|work two"}));
        QCOMPARE(rowsOf(testenv::readFile(file(1))), (QStringList{"l1|later one", "l2|later two", "l3|later three"}));
        QCOMPARE(rowsOf(testenv::readFile(file(2))), QStringList{"n1|new one"});
        QCOMPARE(settings.readNbCat(), 3);
        QCOMPARE(settings.categoryName(0), QStringLiteral("Job"));
        QCOMPARE(testenv::reports(), QStringList());
    }

    // Put back (the undo of its delete), a category takes its place, its
    // name and its file number again: the names file and the files are as
    // before the delete.
    void aDeletedCategoryPutBackTakesItsOwnFileAgain()
    {
        Settings settings;
        LinkStore store(folder(), settings);
        testenv::watch(store);
        store.openCategories(1, 0);
        const QByteArray names = testenv::readFile(namesfile::path(folder()));
        const QByteArray home = testenv::readFile(file(3));
        // Filled in by the delete with where the category was kept, and handed back to
        // putBackCategory, which needs it to restore the rows.
        QString keptIn;
        QVERIFY(store.deleteCurrentCategory(&keptIn));
        QVERIFY(!QFileInfo::exists(file(3)));
        QVERIFY(store.putBackCategory(1, QStringLiteral("Home"), keptIn));
        QCOMPARE(testenv::readFile(namesfile::path(folder())), names);
        QCOMPARE(testenv::readFile(file(3)), home);
        // Number 2 is the lowest free one, which a newly created category would get. A category
        // that is put back must not be treated as new.
        QVERIFY(!QFileInfo::exists(file(2)));
        QCOMPARE(store.categoryNames(), (QStringList{"Work", "Home", "Later"}));
        QCOMPARE(store.CurCat(), 1);
        QCOMPARE(shown(store), QStringList{"h1|home one"});
        QCOMPARE(settings.categoryName(1), QStringLiteral("Home"));
        QCOMPARE(settings.readNbCat(), 3);
        QCOMPARE(testenv::reports(), QStringList());
    }

    void aChangeOnDiskShowsKeepingTheSelectedEntry()
    {
        Settings settings;
        LinkStore store(folder(), settings);
        store.openCategories(2, 0);
        store.selectRow(1);
        // The selected l2 is at row 1, and the added x pushes it to row 2. The selection has to
        // follow the entry and not the row number.
        replaceFromElsewhere(file(1), testenv::categoryBytes({"x|added there", "l1|later one", "l2|later two", "l3|later three"}));
        QTRY_COMPARE(store.rowCount(), 4);
        QCOMPARE(store.link(store.selectedRow()), QStringLiteral("l2"));
        // Rows taken over from disk are no edit made here, so there is nothing to save.
        QVERIFY(!store.ListDirty());
    }

    void unsavedChangesMergeWithTheChangeOnDisk()
    {
        Settings settings;
        LinkStore store(folder(), settings);
        testenv::watch(store);
        store.openCategories(2, 0);
        // Three versions meet in this test: the rows as opened, the store's own with l2 edited and
        // l3 removed, and those on disk with x added and l1 edited.
        store.replaceRow(1, QStringLiteral("l2"), QStringLiteral("edited here"));
        store.removeRow(2);
        replaceFromElsewhere(file(1), testenv::categoryBytes({"x|added there", "l1|edited there", "l2|later two", "l3|later three"}));
        // A rename in the same burst shows when the watch has told the store.
        QSignalSpy reset(&store.categoryList(), &QAbstractItemModel::modelReset);
        writeNames({{QStringLiteral("Job"), 0}, kThree.at(1), kThree.at(2)});
        QTRY_COMPARE(store.categoryNames().value(0), QStringLiteral("Job"));
        QCOMPARE(reset.count(), 0);
        // Rows with unsaved changes are left as they are when the file changes; the merge shows
        // only after SaveCategory.
        QCOMPARE(shown(store), (QStringList{"l1|later one", "l2|edited here"}));
        QVERIFY(store.ListDirty());
        QVERIFY(store.SaveCategory());
        // Both sides keep their changes: x and the new note of l1 come from the disk, the new note
        // of l2 from here, and l3 stays removed although the disk still had it.
        const QStringList merged{"x|added there", "l1|edited there", "l2|edited here"};
        QCOMPARE(rowsOf(testenv::readFile(file(1))), merged);
        QCOMPARE(shown(store), merged);
        QVERIFY(!store.ListDirty());
        QCOMPARE(testenv::reports(), QStringList());
    }

    // Another machine deleted Work: Home and Later move up one place, each
    // with its own file, and the shown category stays shown.
    void aDeleteElsewhereRenumbersWithoutMixingCategories()
    {
        Settings settings;
        LinkStore store(folder(), settings);
        testenv::watch(store);
        store.openCategories(2, 0);
        store.putAtTop(QStringLiteral("mine"), QStringLiteral("unsaved"));
        // The combos and the open dialogs see a row go, not the names afresh.
        QSignalSpy removed(&store.categoryList(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(&store.categoryList(), &QAbstractItemModel::modelReset);
        // Home keeps file 3 and Later file 1, so the file number identifies each of them although
        // their places drop by one.
        writeNames({kThree.at(1), kThree.at(2), {QStringLiteral("Made there"), 2}});
        QVERIFY(QFile::remove(file(0)));
        QTRY_COMPARE(store.categoryNames(), (QStringList{"Home", "Later", "Made there"}));
        QCOMPARE(removed.count(), 1);
        // Argument 1 of rowsRemoved is the first row taken out, here place 0, where Work stood.
        QCOMPARE(removed.at(0).at(1).toInt(), 0);
        QCOMPARE(reset.count(), 0);
        QCOMPARE(store.CurCat(), 1);
        QCOMPARE(store.categoryFile(2), file(2));
        QVERIFY(store.ListDirty());
        QVERIFY(store.SaveCategory());
        QCOMPARE(rowsOf(testenv::readFile(file(1))),
                 (QStringList{"mine|unsaved", "l1|later one", "l2|later two", "l3|later three"}));
        QCOMPARE(rowsOf(testenv::readFile(file(3))), QStringList{"h1|home one"});
        QVERIFY(!QFileInfo::exists(file(0)));
        QCOMPARE(settings.readNbCat(), 3);
        QCOMPARE(testenv::reports(), QStringList());
    }

    void theShownCategoryDeletedElsewhereKeepsItsUnsavedRows()
    {
        Settings settings;
        LinkStore store(folder(), settings);
        testenv::watch(store);
        QSignalSpy noticed(&store, &LinkStore::noticed);
        store.openCategories(1, 0);
        store.putAtTop(QStringLiteral("mine"), QStringLiteral("unsaved"));
        writeNames({kThree.at(0), kThree.at(2)});
        QVERIFY(QFile::remove(file(3)));
        QTRY_COMPARE(store.NbCat(), 2);
        QCOMPARE(store.CurCat(), 0);
        QCOMPARE(shown(store), (QStringList{"w1|work one", "w2|work two"}));
        QVERIFY(!store.ListDirty());
        // Never written again here.
        QVERIFY(!QFileInfo::exists(file(3)));
        QCOMPARE(noticed.count(), 1);
        // The unsaved rows no longer have a category to be saved in, so they go into a file of
        // their own, named after the old file number, and the single notice tells the user its
        // path.
        const QString kept = conflictcopies::mergedFolder(folder()) + QStringLiteral("/Cat3 deleted elsewhere.dat");
        QVERIFY2(noticed.at(0).at(0).toString().contains(kept), qPrintable(noticed.at(0).at(0).toString()));
        QCOMPARE(rowsOf(testenv::readFile(kept)), (QStringList{"mine|unsaved", "h1|home one"}));
    }

    void conflictCopiesAreMergedAndMovedAside_data()
    {
        QTest::addColumn<int>("shownCategory");
        // Place 2 is Later, whose file is Cat1.dat. Place 0 is Work, so in the second row the
        // merge goes into a file that is not on show.
        QTest::newRow("into the shown category") << 2;
        QTest::newRow("into another category") << 0;
    }

    void conflictCopiesAreMergedAndMovedAside()
    {
        QFETCH(int, shownCategory);
        const QString copy = folder() + QStringLiteral("/Cat1.sync-conflict-20261217-101500-ABCDEFG.dat");
        // The copy has c1 in addition and lacks l2. A row missing from a copy does not count as
        // deleted, so the merged list has all four.
        testenv::writeFile(copy, testenv::categoryBytes({"c1|from the copy", "l1|later one", "l3|later three"}));
        Settings settings;
        LinkStore store(folder(), settings);
        testenv::watch(store);
        // Connected before openCategories, because a copy that is already there is merged during
        // that call and its notice would be missed.
        QSignalSpy noticed(&store, &LinkStore::noticed);
        store.openCategories(shownCategory, 0);
        const QStringList merged{"c1|from the copy", "l1|later one", "l2|later two", "l3|later three"};
        QCOMPARE(rowsOf(testenv::readFile(file(1))), merged);
        QVERIFY(!QFileInfo::exists(copy));
        QVERIFY(QFileInfo::exists(conflictcopies::mergedFolder(folder()) + u'/' + QFileInfo(copy).fileName()));
        QCOMPARE(noticed.count(), 1);
        // The notice speaks of the category by its name, which has to be found from the file
        // number 1 in the copy's name.
        QVERIFY(noticed.at(0).at(0).toString().contains(QStringLiteral("Later")));
        QVERIFY(!store.ListDirty());
        if (shownCategory == 2)
            QCOMPARE(shown(store), merged);
        // A copy that arrives later is merged when it arrives.
        testenv::writeFile(folder() + QStringLiteral("/Cat0 (conflicted copy 2026-12-17 101500).dat"),
                           testenv::categoryBytes({"w0|from another copy", "w1|work one"}));
        // This copy follows another naming pattern and belongs to file 0. The wait lets the store
        // see it arrive, with no call from the test.
        QTRY_COMPARE(noticed.count(), 2);
        QCOMPARE(rowsOf(testenv::readFile(file(0))), (QStringList{"w0|from another copy", "w1|work one", "w2|work two"}));
        QCOMPARE(testenv::reports(), QStringList());
    }

    void aDamagedNamesFileIsKeptAndWrittenAgainFromTheSettings()
    {
        // The second line cannot be read as an entry. The report has to name that line, and the
        // file is kept byte for byte beside the new one.
        const QByteArray damaged = "Quillbox categories\r\nCat0.dat Work\r\n";
        testenv::writeFile(namesfile::path(folder()), damaged);
        Settings settings;
        settings.writeNbCat(2);
        settings.writeCategoryName(0, QStringLiteral("Work"));
        settings.writeCategoryName(1, QStringLiteral("Later"));
        LinkStore store(folder(), settings);
        testenv::watch(store);
        store.openCategories(0, 0);
        QCOMPARE(store.categoryNames(), (QStringList{"Work", "Later"}));
        // Rebuilt from the names in the settings, each category gets its place as its file number:
        // Work 0 and Later 1.
        QCOMPARE(namesOnDisk(), (namesfile::Categories{{QStringLiteral("Work"), 0}, {QStringLiteral("Later"), 1}}));
        QCOMPARE(testenv::readFile(namesfile::path(folder()) + QStringLiteral(".damaged")), damaged);
        QCOMPARE(testenv::reports().size(), 1);
        QVERIFY(testenv::reports().at(0).contains(QStringLiteral("Line 2")));
    }
};

// This form creates a QCoreApplication, which is enough for the event loop and the item models and
// needs no display. No widget can be made in these tests.
QTEST_GUILESS_MAIN(TestSyncedStore)
#include "tst_syncedstore.moc"
