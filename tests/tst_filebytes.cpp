#include "platform/filebytes.h"
#include "testenv.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

constexpr qsizetype kMiB = 1 << 20;

// Bytes that differ from place to place: a copy shifted or cut short shows.
QByteArray pattern(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    quint32 seed = 12345;
    for (char &byte : bytes) {
        seed = seed * 1664525 + 1013904223;
        byte = char(seed >> 24);
    }
    return bytes;
}

// How the system uses huge pages: "always", "madvise" or "never"; empty
// when it does not say.
QString hugePageMode()
{
    QFile file("/sys/kernel/mm/transparent_hugepage/enabled");
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QRegularExpression("\\[(\\w+)\\]").match(QString::fromLatin1(file.readAll())).captured(1);
}

// Whether the system may back the memory at address with huge pages, by
// the mapping that holds it in /proc/self/smaps.
bool mayBeHugePages(const void *address)
{
    QFile smaps("/proc/self/smaps");
    if (!smaps.open(QIODevice::ReadOnly))
        return false;
    const auto at = quintptr(address);
    const QRegularExpression range("^([0-9a-f]+)-([0-9a-f]+) ");
    bool inside = false;
    for (const QByteArray &line : smaps.readAll().split('\n')) {
        const QRegularExpressionMatch mapping = range.match(QString::fromLatin1(line));
        if (mapping.hasMatch()) {
            inside = mapping.captured(1).toULongLong(nullptr, 16) <= at
                     && at < mapping.captured(2).toULongLong(nullptr, 16);
        } else if (inside && line.startsWith("THPeligible:")) {
            return line.mid(12).trimmed() == "1";
        }
    }
    return false;
}

} // namespace

class TestFileBytes : public QObject
{
    Q_OBJECT

    QString path() { return testenv::dataFolder() + "/Cat0.dat"; }

private Q_SLOTS:
    void init() { testenv::reset(); }

    // Every byte from where the file stands to its end, in order, on both
    // sides of the size where huge pages come in and of their boundaries.
    void readsFromThePositionToTheEnd_data()
    {
        QTest::addColumn<qsizetype>("size");
        QTest::addColumn<qsizetype>("position");
        QTest::newRow("empty") << qsizetype(0) << qsizetype(0);
        QTest::newRow("one byte") << qsizetype(1) << qsizetype(0);
        QTest::newRow("just under 2 MiB") << 2 * kMiB - 1 << qsizetype(0);
        QTest::newRow("2 MiB") << 2 * kMiB << qsizetype(0);
        QTest::newRow("2 MiB and a byte") << 2 * kMiB + 1 << qsizetype(0);
        QTest::newRow("2 MiB from a byte in") << 2 * kMiB + 1 << qsizetype(1);
        QTest::newRow("3 MiB, a huge page half filled") << 3 * kMiB << qsizetype(0);
        QTest::newRow("a full category") << 4 * kMiB - 128 << qsizetype(0);
        QTest::newRow("a full category from its second item") << 4 * kMiB - 128 << qsizetype(84);
        QTest::newRow("5 MiB and 3 bytes") << 5 * kMiB + 3 << qsizetype(0);
    }

    void readsFromThePositionToTheEnd()
    {
        QFETCH(qsizetype, size);
        QFETCH(qsizetype, position);
        const QByteArray bytes = pattern(size);
        testenv::writeFile(path(), bytes);
        QFile file(path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.seek(position));
        const QByteArray read = platform::readToEnd(file);
        QCOMPARE(read.size(), size - position);
        QVERIFY(read == bytes.mid(position));
        QVERIFY(file.atEnd());
    }

    // Mapped page by page, the bytes of a full category cost more than
    // reading them.
    void aLargeFileGoesWhereHugePagesMayBackIt()
    {
        const QString mode = hugePageMode();
        if (mode.isEmpty() || mode == "never")
            QSKIP("this system gives no huge pages");
        testenv::writeFile(path(), pattern(4 * kMiB - 128));
        QFile file(path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray read = platform::readToEnd(file);
        QVERIFY(mayBeHugePages(read.constData()));
        QVERIFY(mayBeHugePages(read.constData() + read.size() - 1));
    }
};

QTEST_MAIN(TestFileBytes)
#include "tst_filebytes.moc"
