/*
 * Runs the export command twice, once with success and once with its target blocked, and checks
 * the message reported each time.
 */
#include "collectionfixture.h"
#include "commands/exportcommand.h"
#include "desktopenv.h"
#include "store/htmlexport.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QWidget>

class TestExportCommand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { testenv::reset(); }

    void commandTellsTheOutcome()
    {
        Collection collection({"A"}, {{"a.example", "A"}});
        QWidget window;
        ExportCommand command(collection.store, &window);
        command.mnuExport_Click();
        QCOMPARE(testenv::reports(), {"File Quillbox.html saved in the Quillbox folder"});

        testenv::reports().clear();
        const QString page = htmlexport::filePath(collection.store.folder());
        // A folder in place of the page makes the write fail. The exported file must go first,
        // because mkdir() fails on a name already in use.
        QFile::remove(page);
        QVERIFY(QDir().mkdir(page));
        command.mnuExport_Click();
        QCOMPARE(testenv::reports().size(), 1);
        QVERIFY(testenv::reports().first().startsWith("The links could not be exported to " + page));
    }
};

QTEST_MAIN(TestExportCommand)
#include "tst_exportcommand.moc"
