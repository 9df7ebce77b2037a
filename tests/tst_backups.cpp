/*
 * Runs a store over a fresh data folder, with a clock the tests move, and checks when backups are
 * made, how long they stay and what a restore gives back. A test builds a Fixture, sets its now,
 * acts through the store or the HTML import, and compares listings of the disk taken before and
 * after as strings of file name and hex bytes. Failures are read from testenv::reports(), where an
 * empty list means that nothing was reported. The category names live in the settings unless the
 * Fixture is asked for a names file, and the expected listings differ by that one file.
 */
#include "store/backupkeeping.h"
#include "store/backupnames.h"
#include "store/backupreader.h"
#include "store/categoryfile.h"
#include "store/conflictcopies.h"
#include "store/htmlimport.h"
#include "store/bookmarkhtml.h"
#include "store/linkstore.h"
#include "store/namesfile.h"
#include "store/settings.h"
#include "testenv.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

namespace {

QString folder()
{
    return testenv::dataFolder();
}

QString backups()
{
    return backupnames::folder(folder());
}


// The backup folders, oldest name first.
QStringList backupNames()
{
    // The filter asks for neither plain files nor hidden folders, so a file lying among the
    // backups does not count as one here.
    return QDir(backups()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// Everything under the data folder but its backups: each file's path and
// bytes.
QStringList collectionOnDisk()
{
    QStringList seen;
    // Only files directly in the folder are listed, which is what leaves the backups folder out.
    // An empty file appears as its name and "=" with nothing after it.
    const QFileInfoList files = QDir(folder()).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo &file : files)
        seen << file.fileName() + u'=' + QString::fromLatin1(testenv::readFile(file.filePath()).toHex());
    return seen;
}

// The files of a backup and their bytes.
QStringList backupOnDisk(const QString &name)
{
    QStringList seen;
    // Uses the same form as collectionOnDisk(), so that a backup and the collection can be
    // compared as they are.
    const QFileInfoList files = QDir(backups() + u'/' + name).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo &file : files)
        seen << file.fileName() + u'=' + QString::fromLatin1(testenv::readFile(file.filePath()).toHex());
    return seen;
}

// Noon leaves room on both sides: the hours and minutes the tests add stay within the same date,
// and only addDays() starts a new day.
const QDateTime kNoon(QDate(2026, 12, 17), QTime(12, 0));

// Three categories as their files and the settings hold them, and a store
// over them whose clock the test sets.
struct Fixture
{
    // The files are written before the categories are opened, so the store finds them as a
    // finished collection and starts with Work selected and nothing unsaved.
    explicit Fixture(bool namesFile = false)
        : store(folder(), settings)
    {
        testenv::watch(store);
        testenv::writeFile(categoryfile::path(folder(), 0), testenv::categoryBytes({"w1|work one", "w2|work two"}));
        testenv::writeFile(categoryfile::path(folder(), 1), testenv::categoryBytes({"h1|home one"}));
        testenv::writeFile(categoryfile::path(folder(), 2), testenv::categoryBytes({"l1|later one", "l2|later two"}));
        if (namesFile) {
            testenv::writeFile(namesfile::path(folder()),
                               namesfile::encode({{"Work", 0}, {"Home", 1}, {"Later", 2}}).value());
            // Has the store take up the folder again now that the names file exists, since it was
            // constructed before that file was written.
            store.openFolder(folder());
        }
        // The clock reads now at each call, so a test only assigns f.now to move time. The lambda
        // holds this, so a Fixture must stay where it was built.
        store.setClock([this] { return now; });
        testenv::openCategories(store, settings, {"Work", "Home", "Later"});
    }

    // The order matters: store is constructed with settings and its clock reads now, so both are
    // declared first and outlive it.
    QDateTime now = kNoon;
    Settings settings;
    LinkStore store;
};

} // namespace

class TestBackups : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row, so no row sees
    // the files, settings or reports of another.
    void init() { testenv::reset(); }

    void backupsAreKeptFifteenDays_data()
    {
        QTest::addColumn<int>("daysAgo");
        QTest::addColumn<bool>("kept");
        QTest::newRow("today") << 0 << true;
        QTest::newRow("yesterday") << 1 << true;
        // The limit lies between this row and the next: with the clock at 17 December, a backup of
        // 2 December stays and one of 1 December goes.
        QTest::newRow("15 days ago") << 15 << true;
        QTest::newRow("16 days ago") << 16 << false;
        QTest::newRow("a year ago") << 365 << false;
    }

    void backupsAreKeptFifteenDays()
    {
        QFETCH(int, daysAgo);
        QFETCH(bool, kept);
        Fixture f;
        const QDate then = kNoon.date().addDays(-daysAgo);
        // Makes the backup with the clock set back, so that it gets its old date from the store
        // itself and not from a folder the test names.
        f.now = QDateTime(then, QTime(9, 30));
        QVERIFY(f.store.backUpBefore(QStringLiteral("a test")));
        const QString made = backupnames::firstOfDay(then);
        QCOMPARE(backupNames(), QStringList{made});
        // Neither anything else in the backups folder, nor what only looks
        // like a backup, is ever removed.
        for (const char *other : {"notes", "2026-13-45", "2020-01-01 mine", ".hidden"})
            QVERIFY(QDir().mkpath(backups() + u'/' + QLatin1String(other)));
        // This name is a valid date far past the limit, but it belongs to a plain file, so age
        // alone must not be enough for removal.
        testenv::writeFile(backups() + "/2020-01-02", "a file, not a backup");
        f.now = kNoon;
        // This second backup is what clears out old ones; when the first was made, its own date
        // was the present day.
        QVERIFY(f.store.backUpBefore(QStringLiteral("a test")));
        QCOMPARE(QFileInfo::exists(backups() + u'/' + made), kept);
        for (const char *other : {"notes", "2026-13-45", "2020-01-01 mine", ".hidden", "2020-01-02"})
            QVERIFY(QFileInfo::exists(backups() + u'/' + QLatin1String(other)));
        QCOMPARE(testenv::reports(), QStringList());
    }

    void theDailyBackupIsMadeAtTheFirstChangeOnly_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("a save") << "save";
        QTest::newRow("an entry added to another category") << "append";
        QTest::newRow("a category created") << "create";
        QTest::newRow("a category renamed") << "rename";
    }

    void theDailyBackupIsMadeAtTheFirstChangeOnly()
    {
        QFETCH(QString, change);
        Fixture f;
        // Taken before any change, because the daily backup has to hold the state from before the
        // change that sets it off.
        const QStringList before = collectionOnDisk();
        // The text differs from call to call, so each call is a real change. A failed QVERIFY in
        // here leaves only the lambda; the test function itself goes on.
        const auto makeChange = [&f, &change](const QString &text) {
            if (change == "save") {
                f.store.putAtTop(text, "note");
                QVERIFY(f.store.SaveCategory());
            } else if (change == "append") {
                QVERIFY(f.store.AppendToCategory(1, text, "note"));
            } else if (change == "create") {
                QVERIFY(f.store.createCategory(text) > 0);
            } else {
                f.store.renameCategory(2, text);
            }
        };
        // Looking around changes nothing.
        QVERIFY(f.store.selectCategory(1));
        // Returns to category 0, so that the append to category 1 goes to a category that is not
        // shown.
        QVERIFY(f.store.selectCategory(0));
        QVERIFY(!QFileInfo::exists(backups()));
        makeChange("first");
        const QString today = backupnames::firstOfDay(kNoon.date());
        QCOMPARE(backupNames(), QStringList{today});
        // The collection as it was before the change.
        QStringList expected = before;
        // The names are in the settings here, so the collection has no names file while its backup
        // does. Sorting puts the added line where the listing by name has it.
        expected << "Categories.txt="
                        + QString::fromLatin1(namesfile::encode({{"Work", 0}, {"Home", 1}, {"Later", 2}})->toHex());
        expected.sort();
        QCOMPARE(backupOnDisk(today), expected);
        // One hour later is still the same date, so the second change must not add a backup; the
        // third, a day later, must.
        f.now = kNoon.addSecs(3600);
        makeChange("second");
        QCOMPARE(backupNames(), QStringList{today});
        f.now = kNoon.addDays(1);
        makeChange("third");
        QCOMPARE(backupNames(), (QStringList{today, backupnames::firstOfDay(kNoon.date().addDays(1))}));
        QCOMPARE(testenv::reports(), QStringList());
    }

    void aDailyBackupThatFailsLetsTheChangeGoOn()
    {
        Fixture f;
        // A plain file under this name keeps the folder from being created, so the backup fails
        // while the data folder itself stays writable.
        testenv::writeFile(backups(), "a file where the backups would go");
        f.store.putAtTop("new", "note");
        QVERIFY(f.store.SaveCategory());
        QCOMPARE(f.store.ListDirty(), false);
        // The failure stays silent here, unlike before a delete, import or merge, where it stops
        // the action and is reported.
        QCOMPARE(testenv::reports(), QStringList());
    }

    void aBackupComesBeforeEveryDeleteImportAndMerge_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("delete") << "delete";
        QTest::newRow("import") << "import";
        QTest::newRow("merge") << "merge";
    }

    void aBackupComesBeforeEveryDeleteImportAndMerge()
    {
        QFETCH(QString, what);
        Fixture f(what == "merge");
        // The day's first backup is there already.
        f.store.putAtTop("first", "change");
        // This save uses up the day's first backup, so the ones made in the loop can't be mistaken
        // for it and get their names from later().
        QVERIFY(f.store.SaveCategory());
        QCOMPARE(backupNames().size(), 1);
        for (int time = 1; time <= 2; ++time) {
            const QStringList before = collectionOnDisk();
            // Puts the two passes at 12:01 and 12:02, which gives their backups different names.
            f.now = kNoon.addSecs(60 * time);
            if (what == "delete") {
                // The first pass deletes Home; Later then moves up to be category 1, and the
                // second pass deletes that.
                QVERIFY(f.store.selectCategory(1));
                QVERIFY(f.store.deleteCurrentCategory());
            } else if (what == "import") {
                // The link is imported1 in the first pass and imported2 in the second, so each
                // pass has one new entry to bring in.
                const QByteArray page = "<DL><DT><H3>Home</H3><DL><DT><A HREF=\"imported"
                                        + QByteArray::number(time) + "\">i</A></DL></DL>";
                const htmlimport::Plan plan =
                    htmlimport::plan(bookmarkhtml::parse(page), f.store.categoryNames(), -1);
                QCOMPARE(htmlimport::apply(f.store, plan, 0, {}).imported, 1);
            } else {
                // Gives the copy the time 101501 in the first pass and 101502 in the second. It
                // arrives after before was taken, so the comparison below also shows that the
                // backup leaves the copy out.
                const QString copy = QStringLiteral("/Cat1.sync-conflict-20261217-10150%1-ABCDEFG.dat").arg(time);
                testenv::writeFile(folder() + copy, testenv::categoryBytes({QStringLiteral("c%1|from the copy").arg(time)}));
                // Opening the categories is what finds the copy and merges it. Afterwards the
                // search comes back empty, and value(0) is a default item whose path leads to no
                // file.
                f.store.openCategories(0, 0);
                QVERIFY(!QFileInfo::exists(conflictcopies::find(folder()).value(0).path));
            }
            const QString name = backupnames::later(f.now);
            QCOMPARE(backupNames().size(), 1 + time);
            QVERIFY(backupNames().contains(name));
            // The collection as it was just before.
            QStringList kept = backupOnDisk(name);
            // Only the merge runs with a names file in the collection; for the others the backup's
            // names file has no counterpart in before.
            if (what != "merge")
                kept.removeIf([](const QString &file) { return file.startsWith("Categories.txt="); });
            QCOMPARE(kept, before);
        }
        QCOMPARE(testenv::reports(), QStringList());
    }

    void nothingHappensWithoutItsBackup_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("diskFull");
        QTest::newRow("delete, no backups folder can be made") << "delete" << false;
        QTest::newRow("delete, disk full") << "delete" << true;
        QTest::newRow("import, no backups folder can be made") << "import" << false;
        QTest::newRow("merge, no backups folder can be made") << "merge" << false;
    }

    void nothingHappensWithoutItsBackup()
    {
        QFETCH(QString, what);
        QFETCH(bool, diskFull);
        Fixture f(what == "merge");
        QVERIFY(f.store.selectCategory(1));
        const QString copy = folder() + "/Cat1.sync-conflict-20261217-101500-ABCDEFG.dat";
        // Written before the listing is taken, so the unchanged listing at the end proves that the
        // copy is still there, waiting to be merged.
        if (what == "merge")
            testenv::writeFile(copy, testenv::categoryBytes({"c|from the copy"}));
        // Blocks the backups folder itself. With the disk full the folder can be made, and it is
        // the writing of files into it that fails.
        if (!diskFull)
            testenv::writeFile(backups(), "a file where the backups would go");
        const QStringList before = collectionOnDisk();
        {
            // Smaller than the category files, larger than the settings.
            std::optional<testenv::FileSizeLimit> full;
            // The limit ends with the enclosing block, before the checks read the results, and it
            // starts after the Fixture has written its files.
            if (diskFull)
                full.emplace(10);
            if (what == "delete") {
                QVERIFY(!f.store.deleteCurrentCategory());
            } else if (what == "import") {
                const htmlimport::Plan plan = htmlimport::plan(
                    bookmarkhtml::parse("<DL><DT><H3>New</H3><DL><DT><A HREF=\"i\">i</A></DL></DL>"),
                    f.store.categoryNames(), -1);
                const htmlimport::Summary summary = htmlimport::apply(f.store, plan, 0, {});
                QVERIFY(summary.notBackedUp);
                QCOMPARE(summary.imported, 0);
            } else {
                f.store.openCategories(1, 0);
            }
        }
        QCOMPARE(testenv::reports().size(), 1);
        QVERIFY2(testenv::reports().constFirst().contains("could not back up"),
                 qPrintable(testenv::reports().constFirst()));
        QCOMPARE(f.store.categoryNames(), (QStringList{"Work", "Home", "Later"}));
        QCOMPARE(f.settings.readNbCat(), 3);
        QCOMPARE(collectionOnDisk(), before);
        QCOMPARE(f.store.CurCat(), 1);
        // Home still has its single row; a deleted category or a merged copy would show here as a
        // different count.
        QCOMPARE(f.store.rowCount(), 1);
        // No half backup is left.
        if (diskFull)
            QCOMPARE(QDir(backups()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }

    void aDamagedBackupIsListedAsSuchAndNeverRestored_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("names file missing") << "no names";
        QTest::newRow("names file that does not parse") << "bad names";
        QTest::newRow("a category file missing") << "no file";
        QTest::newRow("a category file that cannot be read") << "unreadable";
    }

    void aDamagedBackupIsListedAsSuchAndNeverRestored()
    {
        QFETCH(QString, damage);
        Fixture f;
        QVERIFY(f.store.backUpBefore("a test"));
        const QString path = backups() + u'/' + backupnames::firstOfDay(kNoon.date());
        if (damage == "no names") {
            QVERIFY(QFile::remove(namesfile::path(path)));
        } else if (damage == "bad names") {
            testenv::writeFile(namesfile::path(path), "Cat0.dat\tWork\r\n");
        } else if (damage == "no file") {
            QVERIFY(QFile::remove(categoryfile::path(path, 1)));
        } else {
            // A folder in the file's place exists but can't be read as a file. This holds for root
            // too, whom file permissions would not stop.
            QVERIFY(QFile::remove(categoryfile::path(path, 1)));
            QVERIFY(QDir().mkpath(categoryfile::path(path, 1)));
        }
        // Adds a whole backup a day later, so the list has one of each kind; the newer one comes
        // first.
        f.now = kNoon.addDays(1);
        QVERIFY(f.store.backUpBefore("a test"));
        const QList<backupreader::Listed> listed = backupreader::list(folder());
        QCOMPARE(listed.size(), 2);
        QVERIFY(!listed.at(0).damaged());
        QCOMPARE(listed.at(0).day, kNoon.date().addDays(1));
        QCOMPARE(listed.at(0).categories, 3);
        // Two entries in Work, one in Home and two in Later.
        QCOMPARE(listed.at(0).entries, 5);
        QVERIFY(listed.at(1).damaged());
        QCOMPARE(listed.at(1).path, path);
        QCOMPARE(listed.at(1).day, kNoon.date());

        // Makes the present names differ from the backup's, so a restore that went ahead after all
        // would show in categoryNames(), which the listing of files can't tell.
        f.store.renameCategory(0, "Renamed");
        const QStringList before = collectionOnDisk();
        QVERIFY(!f.store.restoreBackup(path));
        QCOMPARE(testenv::reports().size(), 1);
        QVERIFY(testenv::reports().constFirst().contains("damaged"));
        QCOMPARE(collectionOnDisk(), before);
        QCOMPARE(f.store.categoryNames(), (QStringList{"Renamed", "Home", "Later"}));
        // A restore that goes ahead first backs up the present collection. Still having two shows
        // that the damaged one was refused before that.
        QCOMPARE(backupreader::list(folder()).size(), 2);
    }

    void aRestoreGivesBackTheBackupsBytesAndCanBeUndone_data()
    {
        QTest::addColumn<bool>("namesFile");
        QTest::newRow("names in the settings") << false;
        QTest::newRow("names in a names file") << true;
    }

    void aRestoreGivesBackTheBackupsBytesAndCanBeUndone()
    {
        QFETCH(bool, namesFile);
        Fixture f(namesFile);
        QVERIFY(f.store.backUpBefore("a test"));
        const QString backup = backupnames::firstOfDay(kNoon.date());
        const QStringList backedUp = backupOnDisk(backup);

        // A day of changes: entries added, a category renamed, one deleted,
        // two created.
        f.now = kNoon.addSecs(60);
        f.store.putAtTop("new", "entry");
        f.store.renameCategory(0, "Job");
        QVERIFY(f.store.selectCategory(1));
        QVERIFY(f.store.deleteCurrentCategory());
        QVERIFY(f.store.createCategory("Extra") >= 0);
        QVERIFY(f.store.createCategory("More") >= 0);
        f.store.putAtTop("more", "entry");
        QVERIFY(f.store.SaveCategory());
        // Taken while everything is saved; the entry added next exists only in the store until the
        // restore.
        const QStringList changed = collectionOnDisk();
        const QStringList changedNames = f.store.categoryNames();

        f.now = kNoon.addSecs(120);
        f.store.putAtTop("unsaved", "entry");
        QVERIFY(f.store.restoreBackup(backups() + u'/' + backup));
        QStringList restored = collectionOnDisk();
        if (!namesFile) {
            // The names went to the settings; the backup lists them all the
            // same.
            restored << backedUp.filter("Categories.txt=");
            restored.sort();
        }
        QCOMPARE(restored, backedUp);
        QCOMPARE(f.store.categoryNames(), (QStringList{"Work", "Home", "Later"}));
        // These checks run for both rows, so the settings must list the restored names even where
        // a names file holds them.
        QCOMPARE(f.settings.readNbCat(), 3);
        QCOMPARE(f.settings.categoryName(2), QStringLiteral("Later"));
        // There were four categories before the restore, so a fourth name would be left over if
        // the settings were only written over and not cut back.
        QVERIFY(!f.settings.storedCategoryName(3));
        QCOMPARE(f.store.CurCat(), 0);
        QCOMPARE(f.store.link(0), QStringLiteral("w1"));
        QVERIFY(!f.store.ListDirty());

        // The collection as it was, unsaved entry included, is a backup of
        // its own, and restoring it undoes the restore.
        const QString before = backupnames::later(f.now);
        QVERIFY(backupNames().contains(before));
        f.now = kNoon.addSecs(180);
        QVERIFY(f.store.restoreBackup(backups() + u'/' + before));
        QCOMPARE(f.store.categoryNames(), changedNames);
        QCOMPARE(f.store.CurCat(), 0);
        // Three categories less Home, plus Extra and More, make four. More is therefore category
        // 3, and it was the one shown when the unsaved entry was put in.
        QVERIFY(f.store.selectCategory(3));
        QCOMPARE(f.store.link(0), QStringLiteral("unsaved"));
        // Takes out the one entry that came after changed was listed, so that the two can be
        // compared.
        f.store.removeRow(0);
        QVERIFY(f.store.SaveCategory());
        // A new category's file may not be there yet in a synced folder; a
        // backup holds it as the empty file it stands for.
        const auto nonEmpty = [](QStringList files) {
            // Hex digits contain no "=", so only a file without bytes ends with it.
            files.removeIf([](const QString &file) { return file.endsWith(u'='); });
            return files;
        };
        QCOMPARE(nonEmpty(collectionOnDisk()), nonEmpty(changed));
        QCOMPARE(testenv::reports(), QStringList());
    }

    // A file that no category lists is never written over: a delete on
    // another machine may not have arrived whole.
    void aRestoreKeepsAsideAFileNoCategoryLists()
    {
        Fixture f(true);
        QVERIFY(f.store.backUpBefore("a test"));
        const QString backup = backups() + u'/' + backupnames::firstOfDay(kNoon.date());
        f.now = kNoon.addSecs(60);
        QVERIFY(f.store.selectCategory(2));
        QVERIFY(f.store.deleteCurrentCategory());
        const QByteArray stray = testenv::categoryBytes({"s|left by another machine"});
        // Deleting Later freed the number 2, and this file now sits at the very path the restore
        // needs for Later.
        testenv::writeFile(categoryfile::path(folder(), 2), stray);
        f.now = kNoon.addSecs(120);
        QVERIFY(f.store.restoreBackup(backup));
        QCOMPARE(testenv::readFile(categoryfile::path(folder(), 2)), testenv::categoryBytes({"l1|later one", "l2|later two"}));
        QCOMPARE(testenv::readFile(conflictcopies::mergedFolder(folder()) + "/Cat2.dat"), stray);
        QCOMPARE(testenv::reports(), QStringList());
    }

    void aRestoreThatFailsPutsEverythingBack()
    {
        Fixture f;
        // A backup with a category too big for the disk's room later.
        QVERIFY(f.store.selectCategory(2));
        f.store.putAtTop(QString(200, u'x'), "big");
        QVERIFY(f.store.SaveCategory());
        // The save above already made the day's first backup, from before the big entry. The one
        // that holds the entry is this later one, a minute on.
        f.now = kNoon.addSecs(60);
        QVERIFY(f.store.backUpBefore("a test"));
        const QString big = backups() + u'/' + backupnames::later(f.now);
        // Category 2 is still selected, so this takes the big entry out again and leaves the
        // present files small.
        f.store.removeRow(0);
        f.store.renameCategory(0, "Job");
        QVERIFY(f.store.SaveCategory());
        const QStringList before = collectionOnDisk();
        f.now = kNoon.addSecs(120);
        {
            // 150 bytes are enough for the small files of the present collection, which the
            // restore backs up first, but not for the category with the 200-character link. The
            // failure thus comes during the restore itself.
            testenv::FileSizeLimit full(150);
            QVERIFY(!f.store.restoreBackup(big));
        }
        QCOMPARE(testenv::reports().size(), 1);
        QVERIFY2(testenv::reports().constFirst().contains("put back as they were"),
                 qPrintable(testenv::reports().constFirst()));
        QCOMPARE(collectionOnDisk(), before);
        QCOMPARE(f.store.categoryNames(), (QStringList{"Job", "Home", "Later"}));
        // The name is checked in the settings as well, because the listing of files doesn't cover
        // names kept there.
        QCOMPARE(f.settings.categoryName(0), QStringLiteral("Job"));
        // No half backup is left beside the whole ones.
        QCOMPARE(QDir(backups()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot).filter(".unfinished"),
                 QStringList());
    }
};

// The tests open no windows, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestBackups)
#include "tst_backups.moc"
