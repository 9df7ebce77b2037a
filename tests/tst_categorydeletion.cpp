#include "store/categorydeletion.h"
#include "store/categoryputback.h"
#include "store/categoryfile.h"
#include "store/linkstore.h"
#include "store/settings.h"
#include "testenv.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <optional>

namespace {

QString file(int category)
{
    return categoryfile::path(testenv::dataFolder(), category);
}

// Categories named by the letters, each with one entry whose link is its
// own name: the files and the keys of a settings store.
void makeCategories(const QStringList &names)
{
    Settings settings;
    for (int n = 0; n < names.size(); ++n) {
        settings.writeCategoryName(n, names.at(n));
        testenv::writeFile(file(n), categoryfile::encode({names.at(n)}, {"note of " + names.at(n)}).value());
    }
    settings.writeNbCat(static_cast<int>(names.size()));
    settings.sync();
}

// Which category's entries the file holds; "" when there is no file.
QString entriesIn(int category)
{
    if (!QFileInfo::exists(file(category)))
        return {};
    return categoryfile::decode(testenv::readFile(file(category))).links.value(0, "(empty)");
}

// What a start would show: the names as stored, and for each the entries
// of its file. Also fails when anything of the deletion or a file beyond
// the last category is left.
void expectCategories(const QStringList &names, const QStringList &entries)
{
    Settings settings;
    QCOMPARE(settings.readNbCat(), names.size());
    QStringList stored;
    QStringList held;
    for (int n = 0; n < names.size(); ++n) {
        stored << settings.storedCategoryName(n).value_or("(missing)");
        held << entriesIn(n);
    }
    QCOMPARE(stored, names);
    QCOMPARE(held, entries);
    QVERIFY(!settings.storedCategoryName(static_cast<int>(names.size())));
    QVERIFY(!QFileInfo::exists(file(static_cast<int>(names.size()))));
    QVERIFY(!settings.hasDeletionRecord());
}

// Puts bytes back as the settings file, dated later, so that the next
// settings object reads them from the disk.
void restoreSettingsFile(const QByteArray &bytes)
{
    QFile conf(testenv::configFile());
    QVERIFY(conf.open(QIODevice::WriteOnly));
    conf.write(bytes);
    QVERIFY(conf.setFileTime(QDateTime::currentDateTimeUtc().addSecs(60), QFileDevice::FileModificationTime));
}

// While it lives, the settings file cannot be written: a disk with no
// room, a disk with room for half of the file, or a file that cannot be
// replaced.
class SettingsFault final
{
public:
    SettingsFault(const QString &kind)
        : m_away(kind == "not writable")
    {
        if (m_away) {
            QFile::rename(testenv::configFile(), testenv::configFile() + ".away");
            QDir().mkpath(testenv::configFile());
        } else {
            m_full.emplace(kind == "no room" ? 0 : QFileInfo(testenv::configFile()).size() / 2);
        }
    }
    ~SettingsFault()
    {
        if (m_away) {
            QDir().rmdir(testenv::configFile());
            QFile::rename(testenv::configFile() + ".away", testenv::configFile());
        }
    }
    SettingsFault(const SettingsFault &) = delete;
    SettingsFault &operator=(const SettingsFault &) = delete;

    // The settings as they are on disk.
    QByteArray onDisk() const
    {
        return testenv::readFile(testenv::configFile() + (m_away ? ".away" : ""));
    }

private:
    bool m_away;
    std::optional<testenv::FileSizeLimit> m_full;
};

QStringList without(QStringList names, int category)
{
    names.removeAt(category);
    return names;
}

} // namespace

class TestCategoryDeletion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { testenv::reset(); }

    void laterCategoriesMoveDownFilesAndNames_data()
    {
        QTest::addColumn<int>("category");
        QTest::newRow("first") << 0;
        QTest::newRow("second") << 1;
        QTest::newRow("third") << 2;
        QTest::newRow("last: nothing moves") << 3;
    }

    void laterCategoriesMoveDownFilesAndNames()
    {
        QFETCH(int, category);
        const QStringList names{"A", "B", "C", "D"};
        makeCategories(names);
        Settings settings;
        QVERIFY(categorydeletion::begin(settings, category, 4));
        categorydeletion::finish(testenv::dataFolder(), settings);
        expectCategories(without(names, category), without(names, category));
    }

    // Stopped after any step, as by a kill, the delete is finished by the
    // next run of finish(), which start-up makes. midStep: the step's file
    // was moved or deleted, but its record was not yet written.
    void deleteStoppedAfterAnyStepIsFinishedLater_data()
    {
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("stepsDone");
        QTest::addColumn<bool>("midStep");
        for (int category : {0, 1, 3}) {
            // Steps: category's own, one per later category, the last name.
            const int steps = 4 - category + 1;
            for (int done = 0; done <= steps; ++done) {
                for (bool midStep : {false, true}) {
                    // The last step moves no file.
                    if (midStep && done >= steps - 1)
                        continue;
                    QTest::addRow("delete %d, stopped after %d steps%s", category, done, midStep ? " and a file" : "")
                        << category << done << midStep;
                }
            }
        }
    }

    void deleteStoppedAfterAnyStepIsFinishedLater()
    {
        QFETCH(int, category);
        QFETCH(int, stepsDone);
        QFETCH(bool, midStep);
        const QStringList names{"A", "B", "C", "D"};
        makeCategories(names);
        QByteArray onDisk;
        {
            Settings settings;
            QVERIFY(categorydeletion::begin(settings, category, 4));
            for (int n = 0; n < stepsDone; ++n)
                categorydeletion::step(testenv::dataFolder(), settings);
            const int next = category + stepsDone;
            if (midStep && next == category)
                QFile::remove(file(category));
            else if (midStep && next < 4)
                QVERIFY(QFile::rename(file(next), file(next - 1)));
            // A kill leaves the settings as they reached the disk, not as
            // the process held them.
            onDisk = testenv::readFile(testenv::configFile());
        }
        restoreSettingsFile(onDisk);
        Settings restarted;
        categorydeletion::finish(testenv::dataFolder(), restarted);
        expectCategories(without(names, category), without(names, category));
    }

    // The settings cannot be written from one step of the delete on: the
    // delete stops at that step and no file moves further. Then the program
    // ends with the settings as they are on disk, or writes what it holds
    // once the fault is gone; either way the next start finishes the delete
    // with every category under its own name.
    void aDeleteWhoseRecordCannotBeWrittenStopsAndIsFinishedLater_data()
    {
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("failingStep");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("writtenAtQuit");
        for (int category : {0, 2, 5}) {
            // Steps: category's own, one per later category, the last name.
            const int steps = 6 - category + 1;
            for (int failing = 0; failing < steps; ++failing) {
                for (const char *fault : {"no room", "room for half", "not writable"}) {
                    for (bool written : {false, true}) {
                        QTest::addRow("delete %d, step %d, %s, %s", category, failing, fault,
                                      written ? "written at quit" : "as on disk")
                            << category << failing << QString(fault) << written;
                    }
                }
            }
        }
    }

    void aDeleteWhoseRecordCannotBeWrittenStopsAndIsFinishedLater()
    {
        QFETCH(int, category);
        QFETCH(int, failingStep);
        QFETCH(QString, fault);
        QFETCH(bool, writtenAtQuit);
        QStringList names;
        for (const char *letter : {"A", "B", "C", "D", "E", "F"})
            names << QStringLiteral("Category named %1").arg(letter);
        makeCategories(names);
        {
            Settings settings;
            QVERIFY(categorydeletion::begin(settings, category, 6));
            for (int n = 0; n < failingStep; ++n)
                QCOMPARE(categorydeletion::step(testenv::dataFolder(), settings), categorydeletion::Step::Taken);
            QByteArray onDisk;
            bool finished = true;
            {
                const SettingsFault faulty(fault);
                finished = categorydeletion::finish(testenv::dataFolder(), settings);
                onDisk = faulty.onDisk();
            }
            QVERIFY(!finished);
            for (int later = category + failingStep + 1; later < 6; ++later)
                QCOMPARE(entriesIn(later), names.at(later));
            QVERIFY(settings.sync());
            if (!writtenAtQuit)
                restoreSettingsFile(onDisk);
        }
        Settings restarted;
        QVERIFY(categorydeletion::finish(testenv::dataFolder(), restarted));
        expectCategories(without(names, category), without(names, category));
    }

    void missingFileIsSkippedAndTheRestMoves()
    {
        makeCategories({"A", "B", "C", "D"});
        QVERIFY(QFile::remove(file(2)));
        Settings settings;
        QVERIFY(categorydeletion::begin(settings, 1, 4));
        categorydeletion::finish(testenv::dataFolder(), settings);
        expectCategories({"A", "C", "D"}, {"A", "", "D"});
    }

    void fileInTheWayIsReplaced()
    {
        makeCategories({"A", "B", "C"});
        Settings settings;
        QVERIFY(categorydeletion::begin(settings, 0, 3));
        categorydeletion::step(testenv::dataFolder(), settings);
        testenv::writeFile(file(0), categoryfile::encode({"stray"}, {""}).value());
        categorydeletion::finish(testenv::dataFolder(), settings);
        expectCategories({"B", "C"}, {"B", "C"});
    }

    void missingNameLeavesTheDefaultNameOfItsNewIndex()
    {
        makeCategories({"A", "B", "C"});
        Settings settings;
        settings.removeCategoryName(2);
        QVERIFY(categorydeletion::begin(settings, 0, 3));
        categorydeletion::finish(testenv::dataFolder(), settings);
        expectCategories({"B", "(missing)"}, {"B", "C"});
        QCOMPARE(Settings().categoryName(1), QString("Category 1"));
    }

    void unreadableRecordIsDroppedWithoutTouchingFiles()
    {
        makeCategories({"A", "B"});
        Settings settings;
        settings.writeDeletionRecord({5, 2, 5});
        categorydeletion::finish(testenv::dataFolder(), settings);
        expectCategories({"A", "B"}, {"A", "B"});
    }

    void storeDeletesTheCurrentCategoryAndSelectsTheFirst_data()
    {
        QTest::addColumn<int>("category");
        QTest::newRow("first") << 0;
        QTest::newRow("second") << 1;
        QTest::newRow("last") << 3;
    }

    void storeDeletesTheCurrentCategoryAndSelectsTheFirst()
    {
        QFETCH(int, category);
        const QStringList names{"A", "B", "C", "D"};
        makeCategories(names);
        Settings settings;
        LinkStore store(testenv::dataFolder(), settings);
        testenv::watch(store);
        store.openCategories(category, 0);
        // Unsaved changes of the deleted category are written nowhere.
        testenv::addRows(store, {"unsaved"}, {""});
        QVERIFY(store.deleteCurrentCategory());
        QCOMPARE(store.categoryNames(), without(names, category));
        QCOMPARE(store.CurCat(), 0);
        QVERIFY(!store.ListDirty());
        QCOMPARE(store.linkList().stringList(), QStringList{without(names, category).at(0)});
        expectCategories(without(names, category), without(names, category));
        QVERIFY(testenv::reports().isEmpty());
    }

    void storeRefusesTheDeleteWhenTheSettingsCannotBeWritten()
    {
        makeCategories({"A", "B"});
        Settings settings;
        LinkStore store(testenv::dataFolder(), settings);
        testenv::watch(store);
        store.openCategories(1, 0);
        // A folder where the settings file goes: no write succeeds, even as root.
        QVERIFY(QFile::remove(testenv::configFile()));
        QVERIFY(QDir().mkpath(testenv::configFile()));
        QVERIFY(!store.deleteCurrentCategory());
        QCOMPARE(testenv::reports().size(), 1);
        QCOMPARE(store.categoryNames(), QStringList({"A", "B"}));
        QCOMPARE(store.CurCat(), 1);
        QCOMPARE(entriesIn(0), QString("A"));
        QCOMPARE(entriesIn(1), QString("B"));
        QVERIFY(QDir().rmdir(testenv::configFile()));
    }

    // The settings file takes the delete's first steps, then the disk is
    // full: the user is told, and until the next start nothing is written,
    // not even the empty file of a category shown, which the resumed move
    // would take for a category's file.
    void storeStopsADeleteThatCannotGoOnAndWritesNothingUntilTheNextStart()
    {
        const QString longName(100, QLatin1Char('C'));
        const QStringList names{"A", "B", longName, "D"};
        makeCategories(names);
        // The backup that comes before the delete has room: the files are
        // small, the long name is in the settings alone.
        testenv::writeFile(file(2), categoryfile::encode({"C"}, {""}).value());
        QStringList entries = names;
        entries[2] = "C";
        Settings settings;
        LinkStore store(testenv::dataFolder(), settings);
        testenv::watch(store);
        store.openCategories(0, 0);
        QByteArray onDisk;
        {
            bool deleted = false;
            {
                // Room for the record; the long name moving down does not fit.
                testenv::FileSizeLimit full(QFileInfo(testenv::configFile()).size() + 60);
                deleted = store.deleteCurrentCategory();
                onDisk = testenv::readFile(testenv::configFile());
                QVERIFY(deleted);
                QCOMPARE(testenv::reports().size(), 1);
                QVERIFY(testenv::reports().at(0).contains(testenv::configFile()));
                QCOMPARE(store.categoryNames(), without(names, 0));

                QVERIFY(store.selectCategory(2));
                QCOMPARE(store.rowCount(), 0);
                testenv::addRows(store, {"typed"}, {""});
                QVERIFY(!store.SaveCategory());
                QVERIFY(!store.AppendToCategory(1, "l", "n"));
                QCOMPARE(store.createCategory("New"), -1);
                store.renameCurrentCategory("Renamed");
                QVERIFY(!store.deleteCurrentCategory());
                QCOMPARE(store.categoryNames(), without(names, 0));
                QCOMPARE(testenv::reports().size(), 6);
                store.DiscardChanges();
            }
            // Quit with the disk full: the settings stay as they were.
            QVERIFY(settings.sync());
            restoreSettingsFile(onDisk);
        }
        Settings restarted;
        QVERIFY(categorydeletion::finish(testenv::dataFolder(), restarted));
        expectCategories(without(names, 0), without(entries, 0));
    }

    // A settings file that cannot be written is told at a create and a
    // rename; the names go with the first write of the settings that can.
    void storeTellsNamesItCouldNotWriteAndWritesThemLater()
    {
        makeCategories({"A", "B"});
        Settings settings;
        LinkStore store(testenv::dataFolder(), settings);
        testenv::watch(store);
        store.openCategories(0, 0);
        {
            const SettingsFault faulty("not writable");
            QCOMPARE(store.createCategory("New"), 2);
            store.renameCurrentCategory("Renamed");
        }
        QCOMPARE(testenv::reports().size(), 2);
        QVERIFY(testenv::reports().at(0).contains(testenv::configFile()));
        QCOMPARE(store.categoryNames(), QStringList({"A", "B", "Renamed"}));
        QVERIFY(settings.sync());
        expectCategories({"A", "B", "Renamed"}, {"A", "B", "(empty)"});
    }

    void storeCreatesAndRenamesWithTheNamesStoredAtOnce()
    {
        makeCategories({"A", "B", "C"});
        Settings settings;
        LinkStore store(testenv::dataFolder(), settings);
        testenv::watch(store);
        store.openCategories(1, 0);
        testenv::addRows(store, {"kept"}, {""});
        QCOMPARE(store.createCategory("New"), 3);
        // The category left was saved by the switch.
        QCOMPARE(categoryfile::decode(testenv::readFile(file(1))).links, QStringList({"kept", "B"}));
        QCOMPARE(store.CurCat(), 3);
        QCOMPARE(store.rowCount(), 0);
        QVERIFY(QFileInfo(file(3)).isFile());
        QCOMPARE(QFileInfo(file(3)).size(), 0);
        store.renameCurrentCategory("Renamed");
        QCOMPARE(store.categoryNames(), QStringList({"A", "B", "C", "Renamed"}));
        Settings reread;
        QCOMPARE(reread.readNbCat(), 4);
        QCOMPARE(reread.storedCategoryName(3).value_or("(missing)"), QString("Renamed"));
        QCOMPARE(reread.storedCategoryName(1).value_or("(missing)"), QString("B"));
    }

    // A deleted category put back (the undo of its delete) and stopped after
    // any step, as by a kill: the next start, which finishes a delete and
    // then a put-back, leaves every category whole: the category back
    // entirely, or (when the copy of its entries is gone by then) still
    // deleted. midStep: the step's file was moved or written, but its record
    // was not.
    void putBackStoppedAfterAnyStepEndsWhole_data()
    {
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("stepsDone");
        QTest::addColumn<bool>("midStep");
        QTest::addColumn<bool>("copyLost");
        for (int category : {0, 1, 3}) {
            // Steps, after the delete left 3: one per category moving up, the last one.
            const int steps = 3 - category + 1;
            for (int done = 0; done <= steps; ++done) {
                for (bool midStep : {false, true}) {
                    if (midStep && done == steps)
                        continue;
                    for (bool copyLost : {false, true}) {
                        QTest::addRow("put back %d, stopped after %d steps%s%s", category, done,
                                      midStep ? " and a file" : "", copyLost ? ", copy lost" : "")
                            << category << done << midStep << copyLost;
                    }
                }
            }
        }
    }

    void putBackStoppedAfterAnyStepEndsWhole()
    {
        QFETCH(int, category);
        QFETCH(int, stepsDone);
        QFETCH(bool, midStep);
        QFETCH(bool, copyLost);
        const QStringList names{"A", "B", "C", "D"};
        makeCategories(names);
        const QString copy = testenv::dataFolder() + "/kept.dat";
        QVERIFY(QFile::copy(file(category), copy));
        {
            Settings settings;
            QVERIFY(categorydeletion::begin(settings, category, 4));
            QVERIFY(categorydeletion::finish(testenv::dataFolder(), settings));
        }
        QByteArray onDisk;
        {
            Settings settings;
            QVERIFY(categoryputback::begin(settings, category, 3, names.at(category), copy));
            for (int n = 0; n < stepsDone; ++n)
                categoryputback::step(testenv::dataFolder(), settings);
            const int next = 2 - stepsDone;
            if (midStep && next >= category)
                QVERIFY(QFile::rename(file(next), file(next + 1)));
            else if (midStep)
                testenv::writeFile(file(category), testenv::readFile(copy));
            onDisk = testenv::readFile(testenv::configFile());
        }
        if (copyLost)
            QVERIFY(QFile::remove(copy));
        restoreSettingsFile(onDisk);
        {
            Settings restarted;
            QVERIFY(categorydeletion::finish(testenv::dataFolder(), restarted));
            QVERIFY(categoryputback::finish(testenv::dataFolder(), restarted));
            QVERIFY(!restarted.hasPutBackRecord());
        }
        // Put back whole before the kill, it stays back.
        const bool back = !copyLost || stepsDone == 3 - category + 1;
        if (back)
            expectCategories(names, names);
        else
            expectCategories(without(names, category), without(names, category));
    }

    void storePutsADeletedCategoryBackWithItsFileAndName_data()
    {
        QTest::addColumn<int>("category");
        QTest::newRow("first") << 0;
        QTest::newRow("second") << 1;
        QTest::newRow("last") << 3;
    }

    void storePutsADeletedCategoryBackWithItsFileAndName()
    {
        QFETCH(int, category);
        const QStringList names{"A", "B", "C", "D"};
        makeCategories(names);
        const QByteArray bytes = testenv::readFile(file(category));
        Settings settings;
        LinkStore store(testenv::dataFolder(), settings);
        testenv::watch(store);
        store.openCategories(category, 0);
        QString keptIn;
        QVERIFY(store.deleteCurrentCategory(&keptIn));
        QCOMPARE(testenv::readFile(keptIn), bytes);
        QVERIFY(store.putBackCategory(category, names.at(category), keptIn));
        QCOMPARE(store.categoryNames(), names);
        QCOMPARE(store.CurCat(), category);
        QCOMPARE(store.linkList().stringList(), QStringList{names.at(category)});
        expectCategories(names, names);
        QCOMPARE(testenv::readFile(file(category)), bytes);
        QVERIFY(testenv::reports().isEmpty());
    }

    void storeRefusesToPutBackFromACopyItCannotRead()
    {
        makeCategories({"A", "B"});
        Settings settings;
        LinkStore store(testenv::dataFolder(), settings);
        testenv::watch(store);
        store.openCategories(0, 0);
        QVERIFY(!store.putBackCategory(1, "X", testenv::dataFolder() + "/missing.dat"));
        QCOMPARE(testenv::reports().size(), 1);
        QCOMPARE(store.categoryNames(), QStringList({"A", "B"}));
        expectCategories({"A", "B"}, {"A", "B"});
    }
};

QTEST_MAIN(TestCategoryDeletion)
#include "tst_categorydeletion.moc"
