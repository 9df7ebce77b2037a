// One running copy per data folder, and the signals that end a copy.
#include "platform/instancelock.h"
#include "platform/terminationsignals.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <csignal>

class TestProcess : public QObject
{
    Q_OBJECT

    QString lockFile() { return testenv::dataFolder() + "/Quillbox.lock"; }

private Q_SLOTS:
    void init() { testenv::reset(); }

    void aLiveCopyIsAlwaysDetected()
    {
        platform::InstanceLock first(testenv::dataFolder());
        QCOMPARE(first.tryLock(), platform::InstanceLock::Result::Locked);
        platform::InstanceLock second(testenv::dataFolder());
        QCOMPARE(second.tryLock(), platform::InstanceLock::Result::HeldByOtherCopy);
    }

    void theLockGoesWithItsCopy()
    {
        {
            platform::InstanceLock first(testenv::dataFolder());
            QCOMPARE(first.tryLock(), platform::InstanceLock::Result::Locked);
        }
        platform::InstanceLock next(testenv::dataFolder());
        QCOMPARE(next.tryLock(), platform::InstanceLock::Result::Locked);
    }

    // What a lock file holds never keeps a start from happening.
    void leftLockFilesNeverBlock_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("junk") << QByteArray("\x01\xff garbage\n\n\n");
        QTest::newRow("dead copy") << QByteArray("999999999\nQuillbox\nthis-host\n");
        QTest::newRow("other machine") << QByteArray("1\nQuillbox\nsome-other-machine\n");
    }

    void leftLockFilesNeverBlock()
    {
        QFETCH(QByteArray, content);
        testenv::writeFile(lockFile(), content);
        platform::InstanceLock lock(testenv::dataFolder());
        QCOMPARE(lock.tryLock(), platform::InstanceLock::Result::Locked);
        QCOMPARE(testenv::readFile(lockFile()), QByteArray::number(QCoreApplication::applicationPid()) + "\n");
    }

    void aFolderThatIsAFileIsUnusable()
    {
        const QString folder = testenv::dataFolder() + "/plain-file";
        testenv::writeFile(folder, "x");
        platform::InstanceLock lock(folder);
        QCOMPARE(lock.tryLock(), platform::InstanceLock::Result::FolderUnusable);
        QVERIFY(!lock.errorString().isEmpty());
    }

    void aFullDiskIsUnusable()
    {
        const QString folder = testenv::dataFolder() + "/fresh";
        platform::InstanceLock lock(folder);
        testenv::FileSizeLimit full(0);
        QCOMPARE(lock.tryLock(), platform::InstanceLock::Result::FolderUnusable);
        QVERIFY(!lock.errorString().isEmpty());
    }

    void terminationSignalsReachTheEventLoop_data()
    {
        QTest::addColumn<int>("number");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGHUP") << SIGHUP;
        QTest::newRow("SIGINT") << SIGINT;
    }

    void terminationSignalsReachTheEventLoop()
    {
        QFETCH(int, number);
        platform::TerminationSignals termination;
        QSignalSpy received(&termination, &platform::TerminationSignals::received);
        std::raise(number);
        QVERIFY(received.wait(5000));
        QCOMPARE(received.first().first().toInt(), number);
    }
};

QTEST_MAIN(TestProcess)
#include "tst_process.moc"
