/*
 * Checks the functions that replace, append to and set aside whole files, mainly for what stays on
 * disk when a write fails. Each test works in the data folder that testenv::reset() prepares. The
 * failing writes run under a testenv::FileSizeLimit, which stands for a disk that fills up.
 */
#include "platform/wholefile.h"
#include "testenv.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

class TestWholeFile : public QObject
{
    Q_OBJECT

    QString path(const QString &name) { return testenv::dataFolder() + "/" + name; }

private Q_SLOTS:
    void init() { testenv::reset(); }

    void replacesTheFile()
    {
        testenv::writeFile(path("f"), "old bytes");
        QString error;
        QVERIFY(platform::writeWholeFile(path("f"), "new", &error));
        QCOMPARE(testenv::readFile(path("f")), QByteArray("new"));
        // Empty data is a valid content: the file stays, with a size of 0, and isn't removed.
        QVERIFY(platform::writeWholeFile(path("f"), {}, &error));
        QVERIFY(QFileInfo::exists(path("f")));
        QCOMPARE(QFileInfo(path("f")).size(), 0);
    }

    // A disk that fills up mid-write, small or large: the old file stays
    // whole and the failure is told, never a success over an empty file.
    void aFullDiskLeavesTheOldFileAndSaysSo_data()
    {
        QTest::addColumn<int>("size");
        // The limit is half the size, here 33 / 2 = 16 bytes. Data this small can sit in a buffer,
        // so the failure may come only when the buffer is flushed.
        QTest::newRow("smaller than one buffer") << 33;
        QTest::newRow("3 entries") << 120;
        QTest::newRow("larger than one buffer") << 100000;
    }

    void aFullDiskLeavesTheOldFileAndSaysSo()
    {
        QFETCH(int, size);
        const QByteArray old(20, 'o');
        testenv::writeFile(path("Cat0.dat"), old);
        QString error;
        bool written = true;
        {
            // The limit lasts until the end of this block, so the checks after it run without it.
            testenv::FileSizeLimit full(size / 2);
            written = platform::writeWholeFile(path("Cat0.dat"), QByteArray(size, 'n'), &error);
        }
        QVERIFY(!written);
        QVERIFY(!error.isEmpty());
        QCOMPARE(testenv::readFile(path("Cat0.dat")), old);
        // The failed attempt may leave no second file listed beside the old one.
        QCOMPARE(QDir(testenv::dataFolder()).entryList(QDir::Files), QStringList{"Cat0.dat"});
    }

    void aFolderThatCannotBeWrittenIsTold()
    {
        QString error;
        QVERIFY(!platform::writeWholeFile(path("missing/f"), "x", &error));
        QVERIFY(!error.isEmpty());
    }

    void appendsAtTheEndAndCreatesAMissingFile()
    {
        QString error;
        QVERIFY(platform::appendWhole(path("f"), "one", &error));
        QVERIFY(platform::appendWhole(path("f"), "two", &error));
        QCOMPARE(testenv::readFile(path("f")), QByteArray("onetwo"));
    }

    // The disk takes none, a few or all but one of the bytes: the file keeps
    // exactly its old bytes and the failure is told.
    void anAppendTheDiskCutsShortLeavesTheFileAsItWas_data()
    {
        // How many of the 100 appended bytes still fit after the 20 old ones. The limits are 20,
        // 23 and 119 bytes, where the whole append needs 120.
        QTest::addColumn<int>("room");
        QTest::newRow("no byte") << 0;
        QTest::newRow("three bytes") << 3;
        QTest::newRow("all but one byte") << 99;
    }

    void anAppendTheDiskCutsShortLeavesTheFileAsItWas()
    {
        QFETCH(int, room);
        const QByteArray old(20, 'o');
        testenv::writeFile(path("Cat1.dat"), old);
        QString error;
        bool appended = true;
        {
            testenv::FileSizeLimit full(old.size() + room);
            appended = platform::appendWhole(path("Cat1.dat"), QByteArray(100, 'n'), &error);
        }
        QVERIFY(!appended);
        QVERIFY(!error.isEmpty());
        // Bytes that did reach the file before the failure must be gone again, so a room of 3 may
        // not leave 23 bytes.
        QCOMPARE(testenv::readFile(path("Cat1.dat")), old);
    }

    void keepsTheBytesUnderAFreeName()
    {
        testenv::writeFile(path("Cat0.dat"), "first");
        testenv::writeFile(path("Cat0.dat.damaged"), "earlier");
        QString error;
        const QString kept = platform::keepBeside(path("Cat0.dat"), ".damaged", &error);
        // The plain ".damaged" name is taken by an earlier copy, which must not be overwritten, so
        // the next name gets "-2".
        QCOMPARE(kept, path("Cat0.dat.damaged-2"));
        QVERIFY(error.isEmpty());
        QCOMPARE(testenv::readFile(kept), QByteArray("first"));
        QCOMPARE(testenv::readFile(path("Cat0.dat.damaged")), QByteArray("earlier"));

        // Replacing the original afterwards leaves the kept bytes alone.
        QVERIFY(platform::writeWholeFile(path("Cat0.dat"), "second", &error));
        QCOMPARE(testenv::readFile(kept), QByteArray("first"));
    }

    void aMissingFileHasNothingToKeep()
    {
        // Starts non-empty to show that the call clears it. An empty result with an empty error
        // means there was nothing to keep, not that keeping failed.
        QString error = "stale";
        QCOMPARE(platform::keepBeside(path("Cat3.dat"), ".damaged", &error), QString());
        QVERIFY(error.isEmpty());
        QVERIFY(!QFileInfo::exists(path("Cat3.dat.damaged")));
    }

    void removesOnlyLeftoversOfInterruptedWrites()
    {
        // A leftover is a matching base name, a dot and exactly six letters or digits. The kept
        // names each miss one part: no suffix, seven characters, another base name, or a dash
        // among the six.
        const QStringList leftovers = {"Cat0.dat.AbCdEf", "Cat12.dat.x1Y2z3"};
        const QStringList kept = {"Cat0.dat", "Cat0.dat.damaged", "Cat0.dat.AbCdEfG", "notes.txt.AbCdEf",
                                  "Cat0.dat.Ab-dEf", "Quillbox.lock"};
        for (const QString &name : leftovers + kept)
            testenv::writeFile(path(name), "x");
        // A folder with a leftover's name must survive, as only files are removed.
        QDir().mkpath(path("Cat1.dat.QwErTy"));
        platform::removeInterruptedWrites(testenv::dataFolder(), "Cat[0-9]+\\.dat");
        QStringList expected = kept;
        // entryList returns the names sorted, so the expected list has to be in the same order.
        expected.sort();
        QCOMPARE(QDir(testenv::dataFolder()).entryList(QDir::Files, QDir::Name), expected);
        QVERIFY(QFileInfo(path("Cat1.dat.QwErTy")).isDir());
    }
};

QTEST_MAIN(TestWholeFile)
#include "tst_wholefile.moc"
