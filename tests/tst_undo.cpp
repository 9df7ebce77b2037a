/*
 * Drives the link and category menus, then checks that Undo and Redo bring back the earlier or
 * later state of the collection. UndoFixture puts three categories on disk, builds the store over
 * them, and gives the commands a context that points at one UndoHistory. The tests make changes
 * through makeChange or a menu action. Where files matter, they save first and then compare
 * Snapshots, which join the data folder's files with the names in the settings and the store's
 * state. The last two tests change the store past the commands and expect the history to end.
 */
#include "commands/categorycommands.h"
#include "commands/favoritesmirror.h"
#include "commands/linkcommands.h"
#include "commands/undohistory.h"
#include "desktop/clipboard.h"
#include "favoritesfixture.h"
#include "linkfixture.h"
#include "store/settings.h"
#include "windows/categorydialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The three lists run in parallel: index n is the same category in each, and the entries of kLinks
// and kNotes match row by row. Row 1 of Home is a.example with A note.
const QStringList kNames{"Home", "Work", "Read"};
// Home's links are out of order on purpose of the sort test: b, a, c becomes a, b, c, so sorting
// really changes the file.
const QList<QStringList> kLinks{{"b.example", "a.example", "c.example"}, {"w1.example", "w2.example"}, {"r1.example"}};
const QList<QStringList> kNotes{{"B note", "A note", "C note"}, {"W one", "W two"}, {"R one"}};

// What a start would find: every file of the data folder with its bytes,
// the names as stored in the settings and as shown, and which list holds
// the links.
struct Snapshot
{
    // Keyed by file name, so two snapshots compare equal whatever order the folder was listed in.
    QMap<QString, QByteArray> files;
    QStringList storedNames;
    QStringList shownNames;
    int linkListIndex = 0;
    // The defaulted comparison covers every member, so a field added here joins the before and
    // after checks without further code.
    bool operator==(const Snapshot &) const = default;
};

// Called while the arguments of LinkFixture's constructor are evaluated, so the files and settings
// are in place before the store is built. It returns the names so that it can stand as that
// argument.
QStringList categoriesOnDisk()
{
    Settings settings;
    for (int n = 0; n < kNames.size(); ++n) {
        settings.writeCategoryName(n, kNames.at(n));
        testenv::writeFile(categoryfile::path(testenv::dataFolder(), n),
                           categoryfile::encode(kLinks.at(n), kNotes.at(n)).value());
    }
    // The count goes with the names: snapshot() reads back only as many names as it says.
    settings.writeNbCat(int(kNames.size()));
    settings.sync();
    return kNames;
}

// Three categories with entries in their files, and the history wired to
// the menus as the program wires it.
struct UndoFixture : LinkFixture
{
    // mirrored: the Favorites mirror writes into the test's Favorites
    // folder; otherwise its calls are only logged.
    explicit UndoFixture(int current = 0, bool mirrored = false)
        : LinkFixture(categoriesOnDisk(), current)
        , mirror(store, favorites())
        , history(withMirror(context(), mirrored ? &mirror : nullptr))
        , links(recorded(mirrored ? &mirror : nullptr))
        , categories(recorded(mirrored ? &mirror : nullptr))
    {
        history.wire(menus);
        links.wire(menus);
        categories.wire(menus);
    }

    // Takes the context by value and returns the changed copy. A null mirror leaves favorites as
    // the fixture set it, which is the object that only logs its calls.
    static LinkContext withMirror(LinkContext context, FavoriteShortcuts *mirror)
    {
        if (mirror)
            context.favorites = mirror;
        return context;
    }

    // The context for the commands, which also carries the history to record into. The history's
    // own context comes from withMirror alone, without this step.
    LinkContext recorded(FavoriteShortcuts *mirror)
    {
        LinkContext recording = withMirror(context(), mirror);
        recording.undo = &history;
        return recording;
    }

    // Combines two sources: files and stored names are read back from outside the store, shown
    // names and the list index come from the store itself. Changes held only in memory are missing
    // from the files, so tests call SaveCategory before they compare.
    Snapshot snapshot() const
    {
        Snapshot s;
        const QDir folder(testenv::dataFolder());
        for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden))
            s.files.insert(name, testenv::readFile(folder.filePath(name)));
        const Settings reread;
        // A name absent from the settings becomes "(missing)" instead of being skipped, so a gap
        // shows up as a difference at its own position.
        for (int n = 0; n < reread.readNbCat(); ++n)
            s.storedNames << reread.storedCategoryName(n).value_or("(missing)");
        s.shownNames = store.categoryNames();
        s.linkListIndex = store.LinkListIndex();
        return s;
    }

    // Declaration order matters, as members are built in this order: history may take the address
    // of mirror, and links and categories take the address of history. Destruction runs the other
    // way, so each object outlives those that point at it.
    FavoritesMirror mirror;
    UndoHistory history;
    LinkCommands links;
    CategoryCommands categories;
};

// Makes the change named by change through the menus, as the user would.
void makeChange(UndoFixture &f, const QString &change)
{
    // These three end in the same dialog. The driver has to exist before the action is triggered,
    // because the dialog opens during the trigger; opened() then tells whether it ever came up.
    if (change == "add" || change == "add to another category" || change == "paste") {
        WhenDialogOpens driver([&](Comment &dialog) {
            if (change != "paste") {
                dialog.Link->setText("n.example");
                dialog.setNote("N note");
            }
            // Index 2 is Read, so the entry lands in a category other than the one on view.
            if (change == "add to another category")
                dialog.ListCat->setCurrentIndex(2);
            dialog.Command1->click();
        });
        if (change == "paste") {
            // A paste takes its entry from the clipboard, note first, then a tab and the link. The
            // driver therefore leaves those fields alone and just confirms.
            platform::setClipboardText("P note\tp.example");
            f.menus.mnuLinksPaste->trigger();
        } else {
            f.menus.mnuLinksAdd->trigger();
        }
        // A failed check returns from makeChange only, not from the test that called it; Qt Test
        // still marks that test as failed.
        QVERIFY(driver.opened());
    } else if (change == "edit") {
        WhenDialogOpens driver([](Comment &dialog) {
            dialog.Link->setText("edited.example");
            dialog.setNote("Edited note");
            dialog.Command1->click();
        });
        f.menus.mnuLinksEdit->trigger();
        QVERIFY(driver.opened());
    } else if (change == "delete") {
        f.menus.mnuLinksDelete->trigger();
    } else if (change == "move") {
        // Entry 1 of the category menu is Work, so the selected entry goes from Home to Work in
        // the tests that use this change.
        f.menus.mnuListCat[1]->trigger();
    } else if (change == "sort") {
        f.menus.mnuLinksSort->trigger();
    } else if (change == "swap") {
        f.menus.mnuLinksSwap->trigger();
    } else if (change == "create category" || change == "rename category") {
        WhenModalOpens<frmCategory> driver([&change](frmCategory &dialog) {
            dialog.Cat->setText(change == "create category" ? "Created" : "Renamed");
            dialog.Command1->click();
        });
        (change == "create category" ? f.menus.mnuCatCreate : f.menus.mnuCatRename)->trigger();
        QVERIFY(driver.opened());
    } else if (change == "delete category") {
        // Set before the trigger, so that a question asked during the delete already has its
        // answer.
        testenv::answerQuestions(true);
        f.menus.mnuCatDelete->trigger();
    } else {
        // A misspelt change name fails here; otherwise the test would go on with nothing changed.
        QFAIL("no such change");
    }
}

} // namespace

class TestUndo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before each test function and again for each data row, so files and
    // settings of one case don't reach the next.
    void init() { testenv::reset(); }

    void nothingToUndoAtFirst()
    {
        UndoFixture f;
        QCOMPARE(f.menus.mnuUndo->text(), QString("&Undo"));
        QCOMPARE(f.menus.mnuRedo->text(), QString("&Redo"));
        QVERIFY(!f.menus.mnuUndo->isEnabled());
        QVERIFY(!f.menus.mnuRedo->isEnabled());
        QCOMPARE(f.menus.mnuUndo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
        QCOMPARE(f.menus.mnuRedo->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    }

    // The keys work in the window that owns the menus, as in the main window.
    void ctrlZUndoesAndCtrlShiftZRedoes()
    {
        UndoFixture f;
        f.store.selectRow(1);
        makeChange(f, "delete");
        // Kept before the undo, as the state the redo has to reach again.
        const QStringList deleted = f.store.linkList().stringList();
        f.owner.show();
        f.owner.activateWindow();
        // Shortcuts fire only in the active window, so the key presses have to wait until the
        // window system has activated it.
        QVERIFY(QTest::qWaitForWindowActive(&f.owner));
        QTest::keyClick(&f.owner, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.store.linkList().stringList(), kLinks.at(0));
        QTest::keyClick(&f.owner, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(f.store.linkList().stringList(), deleted);
    }

    // Each change, saved; undone, saved: the files and names are as before
    // the change, byte for byte, and the category and the entry concerned
    // are shown; redone, saved: as after the change.
    void eachChangeUndoesAndRedoesToTheSameFiles_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("startCategory");
        QTest::addColumn<QString>("what");
        // shownCategory and shownRow are what the undo must bring into view. The test selects row
        // 1 first, so changes to the selected entry expect row 1 again.
        QTest::addColumn<int>("shownCategory");
        QTest::addColumn<int>("shownRow");
        QTest::newRow("add") << "add" << 0 << "Add" << 0 << 0;
        // Started in Home but expected in category 2: the undo shows where the entry had gone, not
        // where the user was when adding it.
        QTest::newRow("add to another category") << "add to another category" << 0 << "Add" << 2 << 0;
        QTest::newRow("paste") << "paste" << 0 << "Paste" << 0 << 0;
        QTest::newRow("edit") << "edit" << 0 << "Edit" << 0 << 1;
        QTest::newRow("delete") << "delete" << 0 << "Delete" << 0 << 1;
        QTest::newRow("delete in another category") << "delete" << 1 << "Delete" << 1 << 1;
        QTest::newRow("move") << "move" << 0 << "Move" << 0 << 1;
        QTest::newRow("sort") << "sort" << 0 << "Sort" << 0 << 1;
        QTest::newRow("swap") << "swap" << 0 << "Swap" << 0 << 1;
        QTest::newRow("create category") << "create category" << 0 << "Create Category" << 0 << 0;
        QTest::newRow("rename category") << "rename category" << 1 << "Rename Category" << 1 << 0;
        // The three deletes differ in what follows the category: two others, one, or none. Files
        // and names are numbered by position, so the undo must also give those that follow their
        // old numbers back.
        QTest::newRow("delete first category") << "delete category" << 0 << "Delete Category" << 0 << 0;
        QTest::newRow("delete middle category") << "delete category" << 1 << "Delete Category" << 1 << 0;
        QTest::newRow("delete last category") << "delete category" << 2 << "Delete Category" << 2 << 0;
    }

    void eachChangeUndoesAndRedoesToTheSameFiles()
    {
        QFETCH(QString, change);
        QFETCH(int, startCategory);
        QFETCH(QString, what);
        QFETCH(int, shownCategory);
        QFETCH(int, shownRow);
        UndoFixture f(startCategory);
        f.store.selectRow(1);
        const Snapshot before = f.snapshot();

        makeChange(f, change);
        QVERIFY(f.store.SaveCategory());
        const Snapshot after = f.snapshot();
        // Without this a change that did nothing would let the undo comparison below pass.
        QVERIFY(after != before);
        QCOMPARE(f.menus.mnuUndo->text(), "&Undo " + what);
        QVERIFY(f.menus.mnuUndo->isEnabled());
        QVERIFY(!f.menus.mnuRedo->isEnabled());

        // Elsewhere first: the undo brings the category concerned back into view.
        f.store.selectCategory(shownCategory == 0 ? 1 : 0);
        f.menus.mnuUndo->trigger();
        QCOMPARE(f.store.CurCat(), shownCategory);
        QCOMPARE(f.store.selectedRow(), shownRow);
        QVERIFY(f.store.SaveCategory());
        QCOMPARE(f.snapshot(), before);
        // The change was the only step, so one undo empties the history and the menu text drops
        // the change's name.
        QCOMPARE(f.menus.mnuUndo->text(), QString("&Undo"));
        QVERIFY(!f.menus.mnuUndo->isEnabled());
        QCOMPARE(f.menus.mnuRedo->text(), "&Redo " + what);
        QVERIFY(f.menus.mnuRedo->isEnabled());

        f.menus.mnuRedo->trigger();
        QVERIFY(f.store.SaveCategory());
        QCOMPARE(f.snapshot(), after);
        QCOMPARE(f.menus.mnuUndo->text(), "&Undo " + what);
        QVERIFY(!f.menus.mnuRedo->isEnabled());
        // Nothing may have been reported to the user at any point of the change, its undo, its
        // redo or the saves.
        QCOMPARE(testenv::reports(), QStringList());
    }

    // Undone newest first, every change of a session takes the collection
    // back to what it was, byte for byte.
    void aSessionUndoesNewestFirstBackToTheStart()
    {
        UndoFixture f;
        f.store.selectRow(1);
        const Snapshot start = f.snapshot();
        for (const char *change : {"sort", "delete", "move", "create category", "add", "rename category"}) {
            makeChange(f, change);
            // The delete and the move have taken two of Home's three entries, so row 0 is the one
            // left there.
            if (QString(change) == "move")
                f.store.selectRow(0);
        }
        // Work now holds the moved entry besides its own two, so undoing its delete must restore
        // all three before the undo of the move can find its entry.
        f.store.selectCategory(1);
        makeChange(f, "delete category");
        QVERIFY(f.store.SaveCategory());
        const Snapshot end = f.snapshot();
        QStringList undone;
        // Runs until the menu is disabled instead of a fixed number of times, so the list of texts
        // proves both the count and the order of the steps.
        while (f.menus.mnuUndo->isEnabled()) {
            undone << f.menus.mnuUndo->text();
            f.menus.mnuUndo->trigger();
        }
        QCOMPARE(undone, QStringList({"&Undo Delete Category", "&Undo Rename Category", "&Undo Add",
                                      "&Undo Create Category", "&Undo Move", "&Undo Delete", "&Undo Sort"}));
        // The undo steps run without a save between them; this one save has to bring the files
        // back to their first bytes.
        QVERIFY(f.store.SaveCategory());
        QCOMPARE(f.snapshot(), start);
        while (f.menus.mnuRedo->isEnabled())
            f.menus.mnuRedo->trigger();
        QVERIFY(f.store.SaveCategory());
        QCOMPARE(f.snapshot(), end);
        QCOMPARE(testenv::reports(), QStringList());
    }

    // The undo of a category delete writes its shortcuts again, as adding
    // its entries would, and its redo takes them away.
    void undoingACategoryDeleteWritesItsShortcutsAgain()
    {
        setUpHome();
        UndoFixture withMirror(1, true);
        withMirror.setFavorites(true);
        // The fixture wrote its entries straight to the category files, so their shortcuts are
        // written here by hand. The delete then has something to take away.
        for (int row = 0; row < withMirror.store.rowCount(); ++row)
            withMirror.mirror.WriteFavorite(withMirror.store.link(row), withMirror.store.note(row), 1);
        const QStringList shortcuts = everything();
        QVERIFY(shortcuts.contains("Favorites/Quillbox/Work/W one.url"));
        const QByteArray one = testenv::readFile(mirror() + "/Work/W one.url");
        makeChange(withMirror, "delete category");
        QVERIFY(!QFileInfo::exists(mirror() + "/Work"));
        withMirror.menus.mnuUndo->trigger();
        QCOMPARE(everything(), shortcuts);
        QCOMPARE(testenv::readFile(mirror() + "/Work/W one.url"), one);
        withMirror.menus.mnuRedo->trigger();
        QVERIFY(!QFileInfo::exists(mirror() + "/Work"));
        checkNothingElseChanged();
    }

    // The undo of an add takes the shortcut away only when the add wrote
    // one: the dialog's Favorite box can make one entry differ from the option.
    void undoingAnAddFollowsTheMirrorAsTheAddDid_data()
    {
        QTest::addColumn<bool>("optionOn");
        QTest::addColumn<bool>("boxToggled");
        QTest::addColumn<QStringList>("calls");
        // The log holds both halves: the add writes with the category's number, 0, and the undo
        // deletes with its name, Home.
        QTest::newRow("option on") << true << false << QStringList{"write n.example|N note|0", "delete Home|N note"};
        // The box starts in the option's state, so toggling it turns the shortcut off. The add
        // writes none, and the undo must not delete one either.
        QTest::newRow("option on, box unticked") << true << true << QStringList();
        QTest::newRow("option off") << false << false << QStringList();
        QTest::newRow("option off, box ticked")
            << false << true << QStringList{"write n.example|N note|0", "delete Home|N note"};
    }

    void undoingAnAddFollowsTheMirrorAsTheAddDid()
    {
        QFETCH(bool, optionOn);
        QFETCH(bool, boxToggled);
        QFETCH(QStringList, calls);
        UndoFixture f;
        f.setFavorites(optionOn);
        WhenDialogOpens driver([&](Comment &dialog) {
            dialog.Link->setText("n.example");
            dialog.setNote("N note");
            if (boxToggled)
                dialog.chkFavorite->toggle();
            dialog.Command1->click();
        });
        f.menus.mnuLinksAdd->trigger();
        QVERIFY(driver.opened());
        f.menus.mnuUndo->trigger();
        QCOMPARE(f.store.linkList().stringList(), kLinks.at(0));
        QCOMPARE(f.shortcuts.calls, calls);
    }

    // A change the history never saw ends it: undoing would undo over it.
    void aCollectionReplacedEndsTheHistory()
    {
        UndoFixture f;
        f.store.selectRow(1);
        makeChange(f, "delete");
        QVERIFY(f.menus.mnuUndo->isEnabled());
        const QString other = QDir(testenv::dataFolder()).filePath("other");
        QVERIFY(QDir().mkpath(other));
        // Opening another folder swaps the entries under the recorded steps, which no longer fit
        // what the store holds.
        QVERIFY(f.store.openFolder(other));
        QVERIFY(!f.menus.mnuUndo->isEnabled());
        QCOMPARE(f.menus.mnuUndo->text(), QString("&Undo"));
    }

    // An entry that is no longer where the step left it is never taken:
    // the undo changes nothing and the history ends.
    void anEntryMovedAwayEndsTheHistoryWithoutAChange()
    {
        UndoFixture f;
        f.store.selectRow(1);
        makeChange(f, "add");
        // The added entry sits at row 0. Removing it directly in the store goes past the commands,
        // so the history still expects n.example there while b.example has taken its place.
        f.store.removeRow(0);
        const QStringList links = f.store.linkList().stringList();
        f.menus.mnuUndo->trigger();
        QCOMPARE(f.store.linkList().stringList(), links);
        QVERIFY(!f.menus.mnuUndo->isEnabled());
        QVERIFY(!f.menus.mnuRedo->isEnabled());
    }
};

QTEST_MAIN(TestUndo)
#include "tst_undo.moc"
