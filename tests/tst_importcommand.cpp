/*
 * Runs bookmark imports through ImportCommand with no user present: a WhenModalOpens callback
 * answers the dialog, and what would be told is read from testenv::reports(). Each test builds its
 * own Collection, passes importFile a path in the test data folder and compares the store and the
 * reports afterwards. The callback has to be in place before importFile, which returns only once
 * the dialog is answered.
 */
#include "collectionfixture.h"
#include "commands/importcommand.h"
#include "linkfixture.h"
#include "windows/importdialog.h"

#include <QComboBox>
#include <QTest>

class TestImportCommand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { testenv::reset(); }

    // Through the command: unsaved changes are saved first, the overflow
    // dialog chooses the category, the summary is told, and the category
    // shown, which received entries, is shown again with the entry that was
    // selected, now below the new ones. A second import of the same page
    // finds everything already kept.
    void commandImportsOnceAndTells()
    {
        // The 18 categories leave room for A and B only, so the entries of the folders C and D
        // fall back to C1, the current category, number 1.
        Collection collection(testenv::numbered(18), {{}, {"old", "Old"}}, 1);
        testenv::addRows(collection.store, {"unsaved"}, {"Unsaved"});
        // Row 1 is "old", as "unsaved" sits above it at row 0. Two entries land on top of C1, so
        // the same entry is expected at 1 + 2 = 3.
        collection.store.selectRow(1);
        const QString path = testenv::dataFolder() + "/bookmarks.html";
        testenv::writeFile(path, kFourFolders);
        ImportCommand command(collection.store, collection.settings, nullptr);
        {
            WhenModalOpens<frmImport> choose([](frmImport &dialog) {
                QCOMPARE(dialog.Category->currentIndex(), 1);
                dialog.accept();
            });
            command.importFile(path);
            QVERIFY(choose.opened());
        }
        QCOMPARE(testenv::reports().size(), 1);
        QVERIFY2(testenv::reports().first().startsWith("Imported 4 entries: 2 into C1, 1 into A, 1 into B."),
                 qPrintable(testenv::reports().first()));
        // Links and notes alternate, top row first. The folder stands in front of a note only
        // because the entry could not go to a category of its own.
        const QStringList filledC1{"c", "C: c", "e", "D/E: e", "unsaved", "Unsaved", "old", "Old"};
        QCOMPARE(collection.filed().at(1), filledC1);
        QCOMPARE(collection.store.CurCat(), 1);
        QCOMPARE(collection.store.selectedRow(), 3);
        QCOMPARE(collection.store.link(3), QString("old"));
        QVERIFY(!collection.store.ListDirty());

        // Emptied so that the comparison below sees the second import's report alone.
        testenv::reports().clear();
        {
            WhenModalOpens<frmImport> choose([](frmImport &dialog) { dialog.accept(); });
            command.importFile(path);
        }
        QCOMPARE(testenv::reports(),
                 QStringList{"No entry was imported.\n"
                             "No category was free for the folders C, D: their entries went to C1, with the folder "
                             "in front of the note.\n"
                             "Skipped as already kept in their category: 4 entries."});
        QCOMPARE(collection.filed().at(1), filledC1);
        QCOMPARE(collection.store.CurCat(), 1);
        QCOMPARE(collection.store.selectedRow(), 3);
    }

    void cancelledDialogImportsNothing()
    {
        Collection collection(testenv::numbered(19), {});
        const QString path = testenv::dataFolder() + "/bookmarks.html";
        testenv::writeFile(path, kFourFolders);
        const Rows before = collection.filed();
        ImportCommand command(collection.store, collection.settings, nullptr);
        WhenModalOpens<frmImport> cancel([](frmImport &dialog) { dialog.reject(); });
        command.importFile(path);
        QVERIFY(cancel.opened());
        // The count would give away a category created for a folder before the dialog was
        // answered.
        QCOMPARE(collection.store.NbCat(), 19);
        QCOMPARE(collection.filed(), before);
        QVERIFY(testenv::reports().isEmpty());
    }

    void pagesWithoutBookmarksAndMissingFilesAreTold_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("told");
        QTest::newRow("no bookmarks") << true << "holds no bookmarks: nothing was imported.";
        QTest::newRow("missing") << false << "could not be read:";
    }

    void pagesWithoutBookmarksAndMissingFilesAreTold()
    {
        QFETCH(bool, exists);
        QFETCH(QString, told);
        Collection collection({"A"}, {});
        const QString path = testenv::dataFolder() + "/page.html";
        if (exists)
            testenv::writeFile(path, "<html><body>Hello</body></html>");
        ImportCommand command(collection.store, collection.settings, nullptr);
        // No callback is set up here: both cases are expected to end in a report before a dialog
        // opens.
        command.importFile(path);
        QCOMPARE(testenv::reports().size(), 1);
        QVERIFY2(testenv::reports().first().contains(told), qPrintable(testenv::reports().first()));
        QCOMPARE(collection.store.NbCat(), 1);
    }
};

// QTEST_MAIN supplies the application object that the dialog's widgets need.
QTEST_MAIN(TestImportCommand)
#include "tst_importcommand.moc"
