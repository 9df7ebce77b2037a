#include "platform/filestamp.h"
#include "testenv.h"

#include <QTest>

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
        QCOMPARE(platform::fileStamp(path), first);
        testenv::writeFile(path, "abcdef");
        const std::optional<platform::FileStamp> second = platform::fileStamp(path);
        QVERIFY(second);
        QCOMPARE(second->size, 6);
        QVERIFY(second != first);
    }
};

QTEST_GUILESS_MAIN(TestFileStamp)
#include "tst_filestamp.moc"
