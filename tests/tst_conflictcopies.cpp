/*
 * Checks how copies of category files left by sync programs are recognised, listed and put away.
 * categoryOf reads the category number out of a file name and gives -1 for names that are no
 * conflict copy. find applies this to a folder and returns the copies in category order. moveAside
 * then takes a copy out of the data folder into the merged folder without overwriting an earlier
 * one. The tests work on real files in a data folder that is reset before each run.
 */
#include "store/conflictcopies.h"

#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QTest>

class TestConflictCopies : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { testenv::reset(); }

    void categoryOf_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("category");
        QTest::newRow("Syncthing") << "Cat3.sync-conflict-20261217-101500-ABCDEFG.dat" << 3;
        // 19 is the highest category number accepted; the row with Cat20 below shows the other
        // side of the limit.
        QTest::newRow("Syncthing, category 19") << "Cat19.sync-conflict-20261217-101500-Z2Y3X4W.dat" << 19;
        QTest::newRow("Nextcloud") << "Cat0 (conflicted copy 2026-12-17 101500).dat" << 0;
        QTest::newRow("Dropbox") << "Cat12 (Anna's conflicted copy 2026-12-17).dat" << 12;
        // The name has a second pair of brackets inside the first, so a match that stops at the
        // first closing bracket would miss it.
        QTest::newRow("Dropbox, numbered") << "Cat4 (Anna's conflicted copy 2026-12-17 (1)).dat" << 4;
        // The plain file must give -1, or the collection's own data would be taken for a copy and
        // moved away.
        QTest::newRow("the category file itself") << "Cat3.dat" << -1;
        QTest::newRow("a category past the last") << "Cat20.sync-conflict-20261217-101500-ABCDEFG.dat" << -1;
        // A category has one spelling, Cat3. Accepting Cat03 too would let two different names
        // mean the same category.
        QTest::newRow("a leading zero") << "Cat03.sync-conflict-20261217-101500-ABCDEFG.dat" << -1;
        // This row and the next three are files still on their way. They may be incomplete, so
        // they must not be read as copies even though a category name is in them.
        QTest::newRow("Syncthing's temporary file") << ".syncthing.Cat3.dat.tmp" << -1;
        QTest::newRow("Syncthing's temporary file, other form") << "~syncthing~Cat3.dat.tmp" << -1;
        QTest::newRow("Nextcloud's partial download") << "Cat3.dat.~1a2b3c" << -1;
        QTest::newRow("a partial file") << "Cat3 (conflicted copy 2026-12-17 101500).dat.part" << -1;
        QTest::newRow("a hidden copy") << ".Cat3.sync-conflict-20261217-101500-ABCDEFG.dat" << -1;
        QTest::newRow("a kept damaged file") << "Cat3.dat.damaged" << -1;
        QTest::newRow("another program's file") << "notes.sync-conflict-20261217-101500-ABCDEFG.dat" << -1;
        // The date has seven digits where the stamp needs eight.
        QTest::newRow("a bad stamp") << "Cat3.sync-conflict-2026121-101500-ABCDEFG.dat" << -1;
    }

    void categoryOf()
    {
        QFETCH(QString, name);
        QFETCH(int, category);
        QCOMPARE(conflictcopies::categoryOf(name), category);
    }

    void findListsCopiesByCategory()
    {
        const QString folder = testenv::dataFolder();
        // The files are written out of category order, together with a plain category file and a
        // temporary one that must not be listed.
        for (const QString &name : {QStringLiteral("Cat5 (conflicted copy 2026-12-17 101500).dat"),
                                   QStringLiteral("Cat1.sync-conflict-20261217-101500-ABCDEFG.dat"),
                                   QStringLiteral("Cat5.sync-conflict-20261216-090000-ABCDEFG.dat"),
                                   QStringLiteral("Cat1.dat"), QStringLiteral(".syncthing.Cat1.dat.tmp")})
            testenv::writeFile(folder + u'/' + name, "x");
        // A folder with a perfectly good copy name: the name alone would give category 2, so find
        // has to check that the entry is a file.
        QDir().mkpath(folder + QStringLiteral("/Cat2.sync-conflict-20261217-101500-ABCDEFG.dat"));

        const QList<conflictcopies::Copy> copies = conflictcopies::find(folder);
        QStringList found;
        for (const conflictcopies::Copy &copy : copies)
            found.append(QString::number(copy.category) + u' ' + QFileInfo(copy.path).fileName());
        // Category 1 comes before 5. Within category 5 the order is that of the names, where a
        // space (0x20) sorts before a dot (0x2E), and not that of the dates: the 17th stands
        // before the 16th.
        QCOMPARE(found, (QStringList{"1 Cat1.sync-conflict-20261217-101500-ABCDEFG.dat",
                                     "5 Cat5 (conflicted copy 2026-12-17 101500).dat",
                                     "5 Cat5.sync-conflict-20261216-090000-ABCDEFG.dat"}));
    }

    void moveAsideNeverReplaces()
    {
        const QString folder = testenv::dataFolder();
        const QString name = QStringLiteral("Cat1.sync-conflict-20261217-101500-ABCDEFG.dat");
        testenv::writeFile(folder + u'/' + name, "first");
        QString error;
        const QString first = conflictcopies::moveAside(folder, folder + u'/' + name, &error);
        // While the name is free in the merged folder, the copy keeps it.
        QCOMPARE(first, conflictcopies::mergedFolder(folder) + u'/' + name);
        // The same name again, as a second conflict of another day could be.
        testenv::writeFile(folder + u'/' + name, "second");
        const QString second = conflictcopies::moveAside(folder, folder + u'/' + name, &error);
        QVERIFY2(!second.isEmpty(), qPrintable(error));
        // The name is taken now, so the second copy must get another one. The two reads below
        // prove that both contents survive.
        QVERIFY(second != first);
        QCOMPARE(testenv::readFile(first), QByteArray("first"));
        QCOMPARE(testenv::readFile(second), QByteArray("second"));
        // It is a move: a copy left here would be found again by the next search.
        QVERIFY(!QFileInfo::exists(folder + u'/' + name));
    }

    void moveAsideSaysWhyItFailed()
    {
        const QString folder = testenv::dataFolder();
        // A file where the folder should be.
        testenv::writeFile(conflictcopies::mergedFolder(folder), "in the way");
        const QString path = folder + QStringLiteral("/Cat1 (conflicted copy 2026-12-17 101500).dat");
        testenv::writeFile(path, "kept");
        QString error;
        // An empty path is the sign of failure, and the reason goes to the error string.
        QVERIFY(conflictcopies::moveAside(folder, path, &error).isEmpty());
        QVERIFY(!error.isEmpty());
        // The copy may hold links found nowhere else, so a failed move must leave it in its place.
        QCOMPARE(testenv::readFile(path), QByteArray("kept"));
    }
};

QTEST_GUILESS_MAIN(TestConflictCopies)
#include "tst_conflictcopies.moc"
