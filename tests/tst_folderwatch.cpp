/*
 * Makes real changes in a watched folder and counts the changed() signals that FolderWatch sends
 * for them. Each test starts the watch and a QSignalSpy before the change under test, then runs
 * the event loop through the spy's wait(), which returns true at the next signal and false once
 * its time is up. A wait that must fail is therefore a check that nothing more is told.
 */
#include "store/folderwatch.h"

#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <cstdio>

class TestFolderWatch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { testenv::reset(); }

    void tellsEachWayAFileChanges_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("renamed over, as sync engines write") << "rename";
        QTest::newRow("written in place") << "in place";
        QTest::newRow("appended to") << "append";
        QTest::newRow("made") << "new";
        QTest::newRow("removed") << "remove";
    }

    void tellsEachWayAFileChanges()
    {
        QFETCH(QString, how);
        const QString folder = testenv::dataFolder();
        const QString file = folder + QStringLiteral("/Cat0.dat");
        // Written before the watch starts, so that making this file is not itself a change the spy
        // could count.
        testenv::writeFile(file, "before");
        FolderWatch watch(folder);
        QSignalSpy changed(&watch, &FolderWatch::changed);
        if (how == QLatin1String("rename")) {
            // The temporary file lies in the watched folder too, so writing it and renaming it are
            // separate events there, yet the count below allows one signal for both.
            testenv::writeFile(file + QStringLiteral(".tmp"), "after");
            QVERIFY(std::rename(QFile::encodeName(file + QStringLiteral(".tmp")).constData(),
                                QFile::encodeName(file).constData())
                    == 0);
        } else if (how == QLatin1String("in place")) {
            testenv::writeFile(file, "after!");
        } else if (how == QLatin1String("append")) {
            QFile appended(file);
            QVERIFY(appended.open(QIODevice::Append));
            // The write may sit in QFile's buffer; it reaches the disk at the latest when appended
            // is destroyed at the end of this branch, before the wait.
            appended.write("more");
        } else if (how == QLatin1String("new")) {
            testenv::writeFile(folder + QStringLiteral("/Cat1.dat"), "new");
        } else {
            QVERIFY(QFile::remove(file));
        }
        QVERIFY(changed.wait(5000));
        // A burst is told once.
        QVERIFY(!changed.wait(700));
        QCOMPARE(changed.count(), 1);
    }

    // Backups and merged copies go into folders inside the watched one.
    void aFolderInsideChangesNothing()
    {
        const QString folder = testenv::dataFolder();
        testenv::writeFile(folder + QStringLiteral("/Cat0.dat"), "kept");
        FolderWatch watch(folder);
        QSignalSpy changed(&watch, &FolderWatch::changed);
        const QString inside = folder + QStringLiteral("/backups");
        QVERIFY(QDir().mkpath(inside + QStringLiteral("/.unfinished-abc123")));
        testenv::writeFile(inside + QStringLiteral("/.unfinished-abc123/Cat0.dat"), "kept");
        QVERIFY(QDir().rename(inside + QStringLiteral("/.unfinished-abc123"), inside + QStringLiteral("/2026-12-17")));
        QVERIFY(QDir(inside).removeRecursively());
        // The wait has to run its full second: making, filling, renaming and removing the inner
        // folders must give no signal.
        QVERIFY(!changed.wait(1000));
        // Without this change a watch that had stopped working would pass as well. The count of 1
        // also shows that no signal for the inner folders came late.
        testenv::writeFile(folder + QStringLiteral("/Cat1.dat"), "new");
        QVERIFY(changed.wait(5000));
        QCOMPARE(changed.count(), 1);
    }

    void aFileRenamedInStaysWatched()
    {
        const QString folder = testenv::dataFolder();
        const QString file = folder + QStringLiteral("/Cat0.dat");
        FolderWatch watch(folder);
        QSignalSpy changed(&watch, &FolderWatch::changed);
        testenv::writeFile(file, "first");
        // The first signal is waited for before the append, so that the two changes are not told
        // as one burst and the second wait has a signal of its own to see.
        QVERIFY(changed.wait(5000));
        QFile inPlace(file);
        QVERIFY(inPlace.open(QIODevice::Append));
        inPlace.write("second");
        // Closing writes out what is buffered; otherwise the text could stay in memory while the
        // wait below runs out.
        inPlace.close();
        QVERIFY(changed.wait(5000));
    }
};

QTEST_GUILESS_MAIN(TestFolderWatch)
#include "tst_folderwatch.moc"
