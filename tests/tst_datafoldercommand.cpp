/*
 * Follows a change of the data folder from the user's choice to the running program. takeFolder
 * copies the collection into a folder without one, or asks before it uses a collection already
 * there, and then emits chosen; it does not switch the store itself. Program::useDataFolder does
 * the switch: it takes the new folder's lock, loads its collection and remembers the folder.
 * Questions and error reports are collected by testenv, so no dialog waits for an answer.
 */
#include "app/program.h"
#include "collectionfixture.h"
#include "commands/datafoldercommand.h"
#include "desktopenv.h"
#include "platform/instancelock.h"
#include "store/datafolder.h"
#include "store/namesfile.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

namespace {

// Gives the path only. Most tests create the folder first; the one about a failed copy starts
// without it.
QString chosenFolder()
{
    return testenv::dataFolder() + "/synced";
}

} // namespace

class TestDataFolderCommand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { testenv::reset(); }

    // An empty folder gets the whole collection, the unsaved entry with it,
    // before the folder is chosen; the collection shown stays untouched.
    void anEmptyFolderGetsACopy()
    {
        Collection collection({"Work", "Home"}, {{"w", "W"}, {"h", "H"}}, 1);
        testenv::addRows(collection.store, {"new"}, {"New"});
        QDir().mkpath(chosenFolder());
        DataFolderCommand command(collection.store, nullptr);
        // The spy must be connected before takeFolder, which emits the signal during the call.
        QSignalSpy chosen(&command, &DataFolderCommand::chosen);
        command.takeFolder(chosenFolder());
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.at(0).at(0).toString(), chosenFolder());
        QString error;
        QCOMPARE(namesfile::decode(testenv::readFile(namesfile::path(chosenFolder())), &error)
                     .value_or(namesfile::Categories{}),
                 (namesfile::Categories{{"Work", 0}, {"Home", 1}}));
        QCOMPARE(testenv::readFile(chosenFolder() + "/Cat1.dat"), testenv::readFile(collection.store.categoryFile(1)));
        // The new row stands above "h" in the copy. The line before shows the store's own file to
        // be equal, so the unsaved row was written there as well.
        QCOMPARE(categoryfile::decode(testenv::readFile(chosenFolder() + "/Cat1.dat")).links, (QStringList{"new", "h"}));
        // No question is asked here: an empty folder has no collection that the user would have to
        // agree to.
        QCOMPARE(testenv::questions(), QStringList());
        // The store still works in the old folder, because nothing in this test is connected to
        // the signal.
        QCOMPARE(collection.store.folder(), testenv::dataFolder());
    }

    void aFolderWithACollectionIsUsedWhenTheUserAgrees_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("namesFile");
        QTest::newRow("yes, a synced collection") << true << true;
        QTest::newRow("yes, an older collection without names") << true << false;
        QTest::newRow("no") << false << true;
    }

    void aFolderWithACollectionIsUsedWhenTheUserAgrees()
    {
        QFETCH(bool, yes);
        QFETCH(bool, namesFile);
        Collection collection({"Work"}, {{"w", "W"}});
        QDir().mkpath(chosenFolder());
        const QByteArray theirs = categoryfile::encode({"t"}, {"T"}).value();
        // The collection shown has category 0 only and theirs has category 3, so a file copied by
        // mistake would show up as Cat0.dat.
        testenv::writeFile(chosenFolder() + "/Cat3.dat", theirs);
        if (namesFile)
            testenv::writeFile(namesfile::path(chosenFolder()), namesfile::encode({{"Theirs", 3}}).value());
        // The answer has to be set first, since the question comes up inside takeFolder.
        testenv::answerQuestions(yes);
        DataFolderCommand command(collection.store, nullptr);
        QSignalSpy chosen(&command, &DataFolderCommand::chosen);
        command.takeFolder(chosenFolder());
        QCOMPARE(testenv::questions().size(), 1);
        QCOMPARE(chosen.count(), yes ? 1 : 0);
        // Nothing of either collection is copied or changed.
        QCOMPARE(testenv::readFile(chosenFolder() + "/Cat3.dat"), theirs);
        QCOMPARE(QDir(chosenFolder()).entryList({"Cat*.dat"}, QDir::Files), QStringList{"Cat3.dat"});
        if (yes) {
            QString error;
            // Without a names file the category is named after its number, "Category 3". With one,
            // the name in it must survive.
            QCOMPARE(namesfile::decode(testenv::readFile(namesfile::path(chosenFolder())), &error)
                         .value_or(namesfile::Categories{}),
                     (namesfile::Categories{{namesFile ? "Theirs" : "Category 3", 3}}));
        }
    }

    void aFailedCopyChoosesNothing()
    {
        Collection collection({"Work"}, {{"w", "W"}});
        DataFolderCommand command(collection.store, nullptr);
        QSignalSpy chosen(&command, &DataFolderCommand::chosen);
        {
            // The inner block lifts the size limit before the results are checked.
            const testenv::FileSizeLimit full(10);
            command.takeFolder(chosenFolder());
        }
        QCOMPARE(chosen.count(), 0);
        QCOMPARE(testenv::reports().size(), 1);
        // The message names the folder; the cause follows after it and is not compared, as its
        // wording depends on the system.
        QVERIFY2(testenv::reports().at(0).startsWith("Quillbox could not copy your links into " + chosenFolder()),
                 qPrintable(testenv::reports().at(0)));
        QVERIFY(!datafolder::holdsCollection(chosenFolder()));
    }

    // The program keeps the collection in the chosen folder from then on,
    // remembers it, and holds its lock.
    void theProgramSwitchesToTheChosenFolder()
    {
        QDir().mkpath(chosenFolder());
        testenv::writeFile(chosenFolder() + "/Cat2.dat", categoryfile::encode({"t"}, {"T"}).value());
        testenv::writeFile(namesfile::path(chosenFolder()), namesfile::encode({{"Theirs", 2}}).value());
        Program program;
        // The program is started in its own order, Form_Initialize and then Form_Load, and must
        // have answered Run before the folder can be switched.
        QCOMPARE(program.Form_Initialize(), Program::Start::Run);
        program.Form_Load();
        program.useDataFolder(chosenFolder());
        QCOMPARE(program.store().folder(), chosenFolder());
        QCOMPARE(program.store().categoryNames(), QStringList{"Theirs"});
        // The link comes from Cat2.dat of the chosen folder, so the contents were loaded and not
        // just the names.
        QCOMPARE(program.store().link(0), QStringLiteral("t"));
        platform::InstanceLock other(chosenFolder());
        // A second lock on the new folder fails because the program holds it.
        QCOMPARE(other.tryLock(), platform::InstanceLock::Result::HeldByOtherCopy);
        platform::InstanceLock before(testenv::dataFolder());
        // The old folder's lock must have been given up, or no other copy could open that
        // collection while this one runs.
        QCOMPARE(before.tryLock(), platform::InstanceLock::Result::Locked);
        // A fresh Settings object reads what was stored, not what the program has in memory.
        QCOMPARE(Settings().dataFolder(), chosenFolder());
    }

    void aFolderAnotherCopyUsesIsRefused()
    {
        QDir().mkpath(chosenFolder());
        testenv::writeFile(namesfile::path(chosenFolder()), namesfile::encode({{"Theirs", 0}}).value());
        // This lock plays the other running copy. It must be taken before the switch and live
        // until the end of the test.
        platform::InstanceLock other(chosenFolder());
        QCOMPARE(other.tryLock(), platform::InstanceLock::Result::Locked);
        Program program;
        QCOMPARE(program.Form_Initialize(), Program::Start::Run);
        program.Form_Load();
        program.useDataFolder(chosenFolder());
        // After the refusal the program carries on with the folder it had.
        QCOMPARE(program.store().folder(), testenv::dataFolder());
        QCOMPARE(testenv::reports().size(), 1);
        QVERIFY(testenv::reports().at(0).startsWith("Another copy of Quillbox on this machine"));
        // The refused folder must not be remembered either, or the next start would try it again.
        QCOMPARE(Settings().dataFolder(), QString());
    }
};

QTEST_MAIN(TestDataFolderCommand)
#include "tst_datafoldercommand.moc"
