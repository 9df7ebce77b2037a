/*
 * Checks which changes to a file give it a different platform::fileStamp and which leave the stamp
 * equal, using real files in the data folder. Each test takes a stamp, does one thing to the file,
 * takes another and compares the two. init() runs before each test, so no test sees another's
 * files.
 */
#include "platform/filestamp.h"
#include "testenv.h"

#include <QFile>
#include <QTest>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

class TestFileStamp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { testenv::reset(); }

    void aMissingFileHasNoStamp()
    {
        QVERIFY(!platform::fileStamp(testenv::dataFolder() + "/none.dat"));
    }

    void aStampChangesWithTheFileOnly()
    {
        const QString path = testenv::dataFolder() + "/Cat0.dat";
        testenv::writeFile(path, "abc");
        const std::optional<platform::FileStamp> first = platform::fileStamp(path);
        QVERIFY(first);
        QCOMPARE(first->size, 3);
        // Stamping twice with no write between must give equal stamps, or an untouched file would
        // pass for a changed one.
        QCOMPARE(platform::fileStamp(path), first);
        testenv::writeFile(path, "abcdef");
        const std::optional<platform::FileStamp> second = platform::fileStamp(path);
        QVERIFY(second);
        QCOMPARE(second->size, 6);
        QVERIFY(second != first);
    }

    // A sync engine renames a new file over the old one with the old one's
    // size and time.
    void aFileRenamedInPlaceKeepingItsTimeHasANewStamp()
    {
        const QString path = testenv::dataFolder() + "/Cat0.dat";
        const QString incoming = testenv::dataFolder() + "/.incoming.tmp";
        testenv::writeFile(path, "abc");
        testenv::writeFile(incoming, "xyz");
        struct stat old = {};
        QVERIFY(::stat(QFile::encodeName(path).constData(), &old) == 0);
        // utimensat takes the access time first, then the modification time. With both copied and
        // both texts 3 bytes long, size and modification time can't tell the files apart, so the
        // stamp has to differ by something else.
        const struct timespec times[2] = {old.st_atim, old.st_mtim};
        QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(incoming).constData(), times, 0) == 0);
        const std::optional<platform::FileStamp> before = platform::fileStamp(path);
        QVERIFY(std::rename(QFile::encodeName(incoming).constData(), QFile::encodeName(path).constData()) == 0);
        const std::optional<platform::FileStamp> after = platform::fileStamp(path);
        QVERIFY(before && after);
        QCOMPARE(after->size, before->size);
        QVERIFY(after != before);
    }
};

QTEST_GUILESS_MAIN(TestFileStamp)
#include "tst_filestamp.moc"
