/*
 * Checks the steps that turn a folder into a home for a collection: recognising one that is there,
 * copying one in, and naming the categories of one that has no names file. Source files are built
 * in one subfolder and copied to another, so both sides can be compared byte by byte afterwards. A
 * copy either arrives complete or leaves no file in the target. Names files are read back through
 * namesfile::decode, where a failed decode turns into an empty list and so fails the comparison.
 */
#include "store/categoryfile.h"
#include "store/datafolder.h"
#include "store/namesfile.h"

#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// Gives a path and creates nothing: source(1) is passed to the copy although writeSources makes no
// such file.
QString source(int n)
{
    return testenv::dataFolder() + QStringLiteral("/old/Cat") + QString::number(n) + QStringLiteral(".dat");
}

QString target()
{
    return testenv::dataFolder() + QStringLiteral("/synced");
}

// Three categories, the middle one never saved (no file).
void writeSources()
{
    QDir().mkpath(testenv::dataFolder() + QStringLiteral("/old"));
    const QStringList links{QStringLiteral("https://a.org"), QStringLiteral("https://b.org"),
                            QStringLiteral("https://c.org")};
    // Links and notes are paired by position: first(1) is a.org with one note, and sliced(1) is
    // b.org and c.org with two.
    testenv::writeFile(source(0), categoryfile::encode(links.first(1), {QStringLiteral("a")}).value());
    const QStringList notes{QStringLiteral("b"), QStringLiteral("caf\u00e9")};
    testenv::writeFile(source(2), categoryfile::encode(links.sliced(1), notes).value());
}

} // namespace

class TestDataFolder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { testenv::reset(); }

    void holdsCollection_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("holds");
        QTest::newRow("nothing") << QString() << false;
        QTest::newRow("a names file") << "Categories.txt" << true;
        QTest::newRow("a category file") << "Cat0.dat" << true;
        QTest::newRow("a later category file") << "Cat17.dat" << true;
        // A conflict copy needs a category file to be merged into, so on its own it does not make
        // the folder a collection.
        QTest::newRow("a conflict copy alone") << "Cat1.sync-conflict-20261217-101500-ABCDEFG.dat" << false;
        QTest::newRow("another file") << "notes.txt" << false;
        // The number must be spelled as the program spells it, without a leading zero.
        QTest::newRow("not a category number") << "Cat01.dat" << false;
    }

    void holdsCollection()
    {
        QFETCH(QString, file);
        QFETCH(bool, holds);
        QDir().mkpath(target());
        if (!file.isEmpty())
            testenv::writeFile(target() + u'/' + file, "x");
        QCOMPARE(datafolder::holdsCollection(target()), holds);
    }

    void copyTakesEveryCategoryInOrder()
    {
        writeSources();
        const QStringList names{QStringLiteral("Work"), QStringLiteral("Empty"), QStringLiteral("Caf\u00e9")};
        QString error;
        QVERIFY2(datafolder::copyCollection(names, {source(0), source(1), source(2)}, target(), &error),
                 qPrintable(error));
        QCOMPARE(testenv::readFile(categoryfile::path(target(), 0)), testenv::readFile(source(0)));
        // Category 1 has no source file. That is no failure, and the category still keeps its name
        // and number below.
        QCOMPARE(testenv::readFile(categoryfile::path(target(), 1)), QByteArray());
        QCOMPARE(testenv::readFile(categoryfile::path(target(), 2)), testenv::readFile(source(2)));
        QString why;
        const QByteArray namesBytes = testenv::readFile(namesfile::path(target()));
        QCOMPARE(namesfile::decode(namesBytes, &why).value_or(namesfile::Categories{}),
                 (namesfile::Categories{{names.at(0), 0}, {names.at(1), 1}, {names.at(2), 2}}));
        QVERIFY(datafolder::holdsCollection(target()));
    }

    void aFailedCopyLeavesNothingBehind_data()
    {
        QTest::addColumn<bool>("unreadableSource");
        QTest::newRow("a source that cannot be read") << true;
        QTest::newRow("a full disk") << false;
    }

    void aFailedCopyLeavesNothingBehind()
    {
        QFETCH(bool, unreadableSource);
        writeSources();
        // The source is kept in memory to show at the end that a failed copy did not touch it.
        const QByteArray first = testenv::readFile(source(0));
        QString error;
        bool copied = false;
        // In both cases the failure can come after some files were written, since the first source
        // is readable. That is what makes cleaning up necessary.
        if (unreadableSource) {
            // A folder where the file should be cannot be read as one.
            QDir().mkpath(source(1));
            copied = datafolder::copyCollection({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
                                                {source(0), source(1), source(2)}, target(), &error);
        } else {
            // The limit belongs to this object and ends with the block, before the checks below
            // touch the disk again.
            const testenv::FileSizeLimit full(40);
            copied = datafolder::copyCollection({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
                                                {source(0), source(1), source(2)}, target(), &error);
        }
        QVERIFY(!copied);
        QVERIFY(!error.isEmpty());
        // Hidden files are listed too, so a temporary file left under a dotted name would also
        // fail the test.
        QCOMPARE(QDir(target()).entryList(QDir::Files | QDir::Hidden), QStringList());
        QVERIFY(!datafolder::holdsCollection(target()));
        QCOMPARE(testenv::readFile(source(0)), first);
    }

    void anOlderCollectionGetsNamesAfterItsFiles()
    {
        QDir().mkpath(target());
        // The numbers are out of order, and two names do not count: one has a leading zero, the
        // other is no category file. The files are empty because the names alone matter here.
        for (const char *name : {"Cat7.dat", "Cat0.dat", "Cat12.dat", "Cat01.dat", "notes.txt"})
            testenv::writeFile(target() + u'/' + QLatin1String(name), "");
        QString error;
        QVERIFY2(datafolder::nameCategories(target(), &error), qPrintable(error));
        QString why;
        // The order is by number: 0, 7, 12. Sorting the file names as text would put 12 before 7.
        QCOMPARE(namesfile::decode(testenv::readFile(namesfile::path(target())), &why).value_or(namesfile::Categories{}),
                 (namesfile::Categories{{"Category 0", 0}, {"Category 7", 7}, {"Category 12", 12}}));
        // A names file there stays as it is.
        testenv::writeFile(namesfile::path(target()), namesfile::encode({{"Mine", 7}}).value());
        QVERIFY(datafolder::nameCategories(target(), &error));
        // Cat0.dat and Cat12.dat are still in the folder, yet no entries are added for them: an
        // existing names file is not completed from the files, and the call still succeeds.
        QCOMPARE(namesfile::decode(testenv::readFile(namesfile::path(target())), &why).value_or(namesfile::Categories{}),
                 (namesfile::Categories{{"Mine", 7}}));
    }
};

QTEST_GUILESS_MAIN(TestDataFolder)
#include "tst_datafolder.moc"
