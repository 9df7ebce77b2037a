/*
 * Drives the restore command through its modal dialog, against a collection with two sound backups
 * and a damaged one. Each test builds the Backups fixture, records every file on disk, and
 * registers a WhenModalOpens callback before it calls mnuRestore_Click(), since the callback works
 * the dialog while that call is running. Afterwards it compares the disk, the store and the
 * questions asked with what the choice should have led to. The fixture's clock is set by hand,
 * which makes the names of the backup folders predictable.
 */
#include "collectionfixture.h"
#include "commands/restorecommand.h"
#include "linkfixture.h"
#include "store/backupnames.h"
#include "windows/restoredialog.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

namespace {

const QDateTime kNoon(QDate(2026, 12, 17), QTime(12, 0));

// Every file under the data folder, backups too, with its bytes.
QStringList everythingOnDisk()
{
    // Bytes go in as hex, so that any content survives as text and a change of one byte shows. The
    // list is sorted because QDirIterator promises no order, and two listings must compare equal
    // when nothing changed.
    QStringList seen;
    QDirIterator files(testenv::dataFolder(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        seen << path + u'=' + QString::fromLatin1(testenv::readFile(path).toHex());
    }
    seen.sort();
    return seen;
}

QStringList rowsOf(const QAbstractItemModel *model, int column = 0)
{
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row)
        rows << model->index(row, column).data().toString();
    return rows;
}

// Work and Home as backed up at noon; then Home renamed, an entry added,
// and a second backup at one; then a third, damaged one at two.
struct Backups : Collection
{
    Backups()
        : Collection({"Work", "Home"}, {{"w1", "work one", "w2", "work two"}, {"h1", "home one"}})
    {
        // The clock reads the member at each call, so a test moves time by assigning to now. The
        // lambda keeps this pointer, so it is tied to this one object.
        store.setClock([this] { return now; });
        QVERIFY(store.backUpBefore("a test"));
        now = kNoon.addSecs(3600);
        // Index 1 is Home, while the new entry goes to the top of Work. Both changes and the save
        // come between the backups, so noon holds "Home" with three entries in all and one o'clock
        // "House" with four.
        store.renameCategory(1, "House");
        store.putAtTop("w0", "work zero");
        QVERIFY(store.SaveCategory());
        QVERIFY(store.backUpBefore("a test"));
        now = kNoon.addSecs(7200);
        QVERIFY(store.backUpBefore("a test"));
        // Noon plus 7200 seconds is 14:00:00, which gives the folder name. Only the backup loses
        // its file for category 1; the collection itself stays whole.
        damaged = backupnames::folder(store.folder()) + "/2026-12-17-140000";
        QVERIFY(QFile::remove(categoryfile::path(damaged, 1)));
    }

    QDateTime now = kNoon;
    QString damaged;
};

} // namespace

class TestRestoreCommand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { testenv::reset(); }

    void theDialogShowsEachBackupWithoutChangingAnything()
    {
        Backups f;
        const QStringList before = everythingOnDisk();
        RestoreCommand command(f.store, nullptr);
        WhenModalOpens<frmRestore> look([](frmRestore &dialog) {
            // Newest comes first, so row 0 is the damaged backup, row 1 is one o'clock and row 2
            // is noon. The counts add up over the categories: 3 + 1 entries at one, 2 + 1 at noon.
            QCOMPARE(rowsOf(dialog.Backups->model()),
                     (QStringList{"2026-12-17 14:00:00 (damaged)", "2026-12-17 13:00:00 (2 categories, 4 entries)",
                                  "2026-12-17 (2 categories, 3 entries)"}));
            // The newest is shown first: damaged, it says why and cannot be
            // restored.
            QVERIFY(dialog.Damage->isVisibleTo(&dialog));
            QVERIFY(dialog.Damage->text().contains("Cat1.dat"));
            QVERIFY(!dialog.Command1->isEnabled());
            QCOMPARE(rowsOf(dialog.Entries->model()), QStringList());

            // Selecting another backup has to refresh the damage notice, the button and both
            // lists, with the first category shown.
            dialog.Backups->setCurrentIndex(dialog.Backups->model()->index(2, 0));
            QVERIFY(!dialog.Damage->isVisibleTo(&dialog));
            QVERIFY(dialog.Command1->isEnabled());
            QCOMPARE(rowsOf(dialog.Categories->model()), (QStringList{"Work (2 entries)", "Home (1 entry)"}));
            QCOMPARE(rowsOf(dialog.Entries->model(), 0), (QStringList{"w1", "w2"}));
            QCOMPARE(rowsOf(dialog.Entries->model(), 1), (QStringList{"work one", "work two"}));
            dialog.Categories->setCurrentIndex(dialog.Categories->model()->index(1, 0));
            QCOMPARE(rowsOf(dialog.Entries->model(), 0), QStringList{"h1"});

            dialog.Backups->setCurrentIndex(dialog.Backups->model()->index(1, 0));
            QCOMPARE(rowsOf(dialog.Categories->model()), (QStringList{"Work (3 entries)", "House (1 entry)"}));
            QCOMPARE(rowsOf(dialog.Entries->model(), 0), (QStringList{"w0", "w1", "w2"}));
            dialog.reject();
        });
        command.mnuRestore_Click();
        // Without this check, a dialog that never opened would skip all the comparisons in the
        // callback unnoticed.
        QVERIFY(look.opened());
        QCOMPARE(everythingOnDisk(), before);
        QCOMPARE(f.store.categoryNames(), (QStringList{"Work", "House"}));
        QCOMPARE(testenv::questions(), QStringList());
    }

    void restoreAsksThenReplacesTheCollection_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }

    void restoreAsksThenReplacesTheCollection()
    {
        QFETCH(bool, yes);
        Backups f;
        // Three hours after noon, so the backup made just before the restore gets the name 150000
        // and cannot coincide with the one from two o'clock.
        f.now = kNoon.addSecs(10800);
        const QStringList before = everythingOnDisk();
        // The answer is set beforehand because the question comes up inside mnuRestore_Click().
        testenv::answerQuestions(yes);
        RestoreCommand command(f.store, nullptr);
        WhenModalOpens<frmRestore> choose([](frmRestore &dialog) {
            dialog.Backups->setCurrentIndex(dialog.Backups->model()->index(2, 0));
            QTest::mouseClick(dialog.Command1, Qt::LeftButton);
        });
        command.mnuRestore_Click();
        QVERIFY(choose.opened());
        QCOMPARE(testenv::questions().size(), 1);
        QVERIFY(testenv::questions().constFirst().contains("the backup of 2026-12-17?"));
        if (!yes) {
            QCOMPARE(everythingOnDisk(), before);
            return;
        }
        // "House" is "Home" again and "w0" is gone, which shows that the noon backup was used and
        // not the later one.
        QCOMPARE(f.store.categoryNames(), (QStringList{"Work", "Home"}));
        QCOMPARE(f.filed(), (Rows{{"w1", "work one", "w2", "work two"}, {"h1", "home one"}}));
        QCOMPARE(f.store.CurCat(), 0);
        QCOMPARE(f.store.link(0), QString("w1"));
        // The collection as it was is a backup of its own.
        QVERIFY(QFileInfo::exists(backupnames::folder(f.store.folder()) + "/2026-12-17-150000"));
    }

    void aDamagedBackupCannotBeChosen()
    {
        Backups f;
        const QStringList before = everythingOnDisk();
        RestoreCommand command(f.store, nullptr);
        WhenModalOpens<frmRestore> choose([](frmRestore &dialog) {
            // The damaged backup is the one selected on opening, so its button is disabled and the
            // click must neither close the dialog nor bring up a question.
            QTest::mouseClick(dialog.Command1, Qt::LeftButton);
            QVERIFY(dialog.isVisible());
        });
        command.mnuRestore_Click();
        QVERIFY(choose.opened());
        QCOMPARE(testenv::questions(), QStringList());
        QCOMPARE(everythingOnDisk(), before);
    }
};

QTEST_MAIN(TestRestoreCommand)
#include "tst_restorecommand.moc"
