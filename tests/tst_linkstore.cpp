#include "store/categoryfile.h"
#include "store/linkstore.h"
#include "testenv.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

namespace {

QByteArray category(const QStringList &links, const QStringList &notes)
{
    return categoryfile::encode(links, notes).value();
}

} // namespace

class TestLinkStore : public QObject
{
    Q_OBJECT

    QString file(int n) { return testenv::dataFolder() + QStringLiteral("/Cat%1.dat").arg(n); }

private Q_SLOTS:
    void init() { testenv::reset(); }

    void loadsRowsTopToBottomAndSelectsRowZero()
    {
        testenv::writeFile(file(0), category({"A", "B", "C"}, {"a", "b", "c"}));
        LinkStore store(testenv::dataFolder());
        QSignalSpy toolbar(&store, &LinkStore::UpdateToolbar);
        store.ListCat_Click(0);
        QCOMPARE(store.Liste(0).stringList(), (QStringList{"A", "B", "C"}));
        QCOMPARE(store.Liste(1).stringList(), (QStringList{"a", "b", "c"}));
        QCOMPARE(store.selectedRow(), 0);
        QCOMPARE(store.shownNote(), QStringLiteral("a"));
        QCOMPARE(store.CategoryFilePath, file(0));
        QVERIFY(!store.ListDirty);
        QVERIFY(toolbar.count() >= 1);
    }

    // The list's current index outlives a deselect; the selected row, the
    // note shown and every command follow the highlight alone.
    void selectedRowIsTheHighlightedRow_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("shown");
        QTest::newRow("row deselected") << "deselect" << -1 << "";
        QTest::newRow("selection cleared") << "clear" << -1 << "";
        QTest::newRow("another row highlighted") << "other" << 2 << "c";
    }

    void selectedRowIsTheHighlightedRow()
    {
        QFETCH(QString, change);
        QFETCH(int, selected);
        QFETCH(QString, shown);
        testenv::writeFile(file(0), category({"A", "B", "C"}, {"a", "b", "c"}));
        LinkStore store(testenv::dataFolder());
        store.ListCat_Click(0);
        store.selectRow(1);
        QItemSelectionModel &selection = store.selection();
        if (change == "deselect")
            selection.select(store.Liste(0).index(1), QItemSelectionModel::Deselect);
        else if (change == "clear")
            selection.clearSelection();
        else
            selection.select(store.Liste(0).index(2), QItemSelectionModel::ClearAndSelect);
        QCOMPARE(selection.currentIndex().row(), 1);
        QCOMPARE(store.selectedRow(), selected);
        QCOMPARE(store.shownNote(), shown);

        // Selecting a row again shows its note again.
        store.selectRow(1);
        QCOMPARE(store.selectedRow(), 1);
        QCOMPARE(store.shownNote(), QStringLiteral("b"));
    }

    void swappedRolesLoadLinksIntoTheOtherList()
    {
        testenv::writeFile(file(0), category({"link"}, {"note"}));
        LinkStore store(testenv::dataFolder());
        store.setLinkListIndex(1);
        store.ListCat_Click(0);
        QCOMPARE(store.Liste(0).stringList(), QStringList{"note"});
        QCOMPARE(store.Liste(1).stringList(), QStringList{"link"});
        QCOMPARE(store.shownNote(), QStringLiteral("link"));
    }

    void missingFileGivesEmptyCategoryAndEmptyFile()
    {
        LinkStore store(testenv::dataFolder());
        store.ListCat_Click(2);
        QCOMPARE(store.rowCount(), 0);
        QCOMPARE(store.selectedRow(), -1);
        QCOMPARE(store.shownNote(), QString());
        QVERIFY(QFileInfo(file(2)).isFile());
        QCOMPARE(QFileInfo(file(2)).size(), 0);
    }

    void savesLastRowFirstAndEmptyListAsEmptyFile()
    {
        LinkStore store(testenv::dataFolder());
        store.ListCat_Click(0);
        store.Liste(0).setStringList({"A", "B", "C"});
        store.Liste(1).setStringList({"a", "b", "c"});
        store.ListDirty = true;
        QVERIFY(store.SaveCategory());
        QVERIFY(!store.ListDirty);
        QCOMPARE(testenv::readFile(file(0)), category({"A", "B", "C"}, {"a", "b", "c"}));

        store.Liste(0).setStringList({});
        store.Liste(1).setStringList({});
        store.ListDirty = true;
        QVERIFY(store.SaveCategory());
        QCOMPARE(QFileInfo(file(0)).size(), 0);
    }

    void cleanSwitchLeavesFileUntouched()
    {
        const QByteArray bytes = category({"x"}, {"y"});
        testenv::writeFile(file(0), bytes);
        QFile f(file(0));
        QVERIFY(f.open(QIODevice::ReadWrite));
        const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
        QVERIFY(f.setFileTime(old, QFileDevice::FileModificationTime));
        f.close();

        LinkStore store(testenv::dataFolder());
        store.ListCat_Click(0);
        store.ListCat_Click(1);
        QCOMPARE(testenv::readFile(file(0)), bytes);
        QCOMPARE(QFileInfo(file(0)).lastModified(), old);
    }

    void dirtySwitchSavesBeforeLoading()
    {
        testenv::writeFile(file(1), category({"other"}, {"o"}));
        LinkStore store(testenv::dataFolder());
        store.ListCat_Click(0);
        store.Liste(0).setStringList({"mine"});
        store.Liste(1).setStringList({"m"});
        store.ListDirty = true;
        QVERIFY(store.ListCat_Click(1));
        QCOMPARE(testenv::readFile(file(0)), category({"mine"}, {"m"}));
        QCOMPARE(store.CurCat, 1);
        QCOMPARE(store.Liste(0).stringList(), QStringList{"other"});
        QVERIFY(!store.ListDirty);
    }

    void appendBecomesTheTopRow()
    {
        testenv::writeFile(file(1), category({"old1", "old2"}, {"n1", "n2"}));
        LinkStore store(testenv::dataFolder());
        store.ListCat_Click(0);
        QVERIFY(store.AppendToCategory(1, "new", "fresh"));
        QCOMPARE(store.rowCount(), 0);
        QVERIFY(!store.ListDirty);
        store.ListCat_Click(1);
        QCOMPARE(store.Liste(0).stringList(), (QStringList{"new", "old1", "old2"}));
        QCOMPARE(store.Liste(1).stringList(), (QStringList{"fresh", "n1", "n2"}));
    }

    void appendCreatesAMissingFile()
    {
        LinkStore store(testenv::dataFolder());
        QVERIFY(store.AppendToCategory(3, "abc", ""));
        QCOMPARE(testenv::readFile(file(3)).toHex(' '), QByteArray("08 00 03 00 61 62 63 08 00 00 00"));
    }

    void failedSaveKeepsFileAndDirtyListsAndStaysInCategory()
    {
        // A folder where the file should be: the write cannot happen, even as root.
        const QByteArray bytes = category({"kept"}, {"k"});
        testenv::writeFile(file(1), bytes);
        LinkStore store(testenv::dataFolder());
        store.ListCat_Click(0);
        QVERIFY(QFile::remove(file(0)));
        QVERIFY(QDir().mkpath(file(0)));
        store.Liste(0).setStringList({"unsaved"});
        store.Liste(1).setStringList({"u"});
        store.ListDirty = true;

        QVERIFY(!store.SaveCategory());
        QVERIFY(store.ListDirty);
        QCOMPARE(testenv::reports().size(), 1);

        // The switch must not throw the unsaved entries away.
        QVERIFY(!store.ListCat_Click(1));
        QCOMPARE(store.CurCat, 0);
        QCOMPARE(store.Liste(0).stringList(), QStringList{"unsaved"});
        QVERIFY(store.ListDirty);
        QCOMPARE(testenv::readFile(file(1)), bytes);
    }

    void failedAppendIsReportedAndWritesNothing()
    {
        QVERIFY(QDir().mkpath(file(2)));
        LinkStore store(testenv::dataFolder());
        QVERIFY(!store.AppendToCategory(2, "l", "n"));
        QCOMPARE(testenv::reports().size(), 1);
    }

    void overlongTextIsRefusedNotWrapped()
    {
        const QByteArray bytes = category({"safe"}, {"s"});
        testenv::writeFile(file(0), bytes);
        LinkStore store(testenv::dataFolder());
        store.ListCat_Click(0);
        store.Liste(0).setStringList({QString(70000, QLatin1Char('x'))});
        store.Liste(1).setStringList({"n"});
        store.ListDirty = true;
        QVERIFY(!store.SaveCategory());
        QVERIFY(store.ListDirty);
        QCOMPARE(testenv::readFile(file(0)), bytes);
        QVERIFY(testenv::reports().value(0).contains(QStringLiteral("65,535")));

        QVERIFY(!store.AppendToCategory(1, QStringLiteral("l"), QString(70000, QLatin1Char('y'))));
        QVERIFY(!QFileInfo::exists(file(1)) || QFileInfo(file(1)).size() == 0);
    }
};

QTEST_MAIN(TestLinkStore)
#include "tst_linkstore.moc"
