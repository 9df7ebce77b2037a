/*
 * Runs the link commands against a real store and checks what they leave behind: rows, selection,
 * dirty flag, clipboard, category files and recorded shortcut calls. A test builds a LinkFixture
 * from category names, fills it with parallel lists of links and notes, puts a LinkCommands on its
 * context, and then either triggers a wired menu action or calls the handler directly. Where a
 * command opens the Comment dialog, a WhenDialogOpens driver set up beforehand reads and works it.
 * The clipboard lies outside the fixture, so a delete and a later paste can meet through it.
 */
#include "commands/clipboardentry.h"
#include "commands/linkcommands.h"
#include "commands/linksmenu.h"
#include "desktop/clipboard.h"
#include "linkfixture.h"

#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>


namespace {

// The defaults are also what a run without a dialog leaves, so a test has to check opened before
// the other fields mean anything.
struct DialogSeen
{
    bool opened = false;
    QString link;
    QString note;
    bool okEnabled = false;
};

// Opens the dialog through command, records what it shows and cancels it.
DialogSeen seeDialog(const std::function<void()> &command)
{
    // Declared before the driver because the lambda writes into it by reference.
    DialogSeen seen;
    // In place before the command runs, since the fields can be read only while the dialog is up.
    WhenDialogOpens driver([&](Comment &dialog) {
        seen.link = dialog.Link->text();
        seen.note = dialog.Note->toPlainText();
        seen.okEnabled = dialog.Command1->isEnabled();
    });
    command();
    seen.opened = driver.opened();
    return seen;
}

} // namespace

// Qt Test runs the private slots as tests; a slot whose name ends in _data fills the table for the
// slot with the rest of that name, which then runs once per row.
class TestLinkCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row, so rows of one
    // table start alike too.
    void init() { testenv::reset(); }

    // Goes through the whole path from the menu action to the stored row, so it also shows that
    // wire() connected the action.
    void addOpensAnEmptyDialogThatOneCharacterMakesSavable()
    {
        LinkFixture f({"Home"});
        LinkCommands commands(f.context());
        commands.wire(f.menus);
        bool disabledAtFirst = false;
        WhenDialogOpens driver([&](Comment &dialog) {
            // Read before the key press; the flag is checked after the dialog has closed.
            disabledAtFirst = !dialog.Command1->isEnabled() && dialog.Link->text().isEmpty();
            // Without a modifier the key types a lower-case letter, hence the "x" expected in the
            // store.
            QTest::keyClick(dialog.Link, Qt::Key_X);
            // click() does nothing on a disabled button, so the stored row also proves that the
            // single character enabled it.
            dialog.Command1->click();
        });
        f.menus.mnuManualAdd->trigger();
        QVERIFY(driver.opened());
        QVERIFY(disabledAtFirst);
        QCOMPARE(f.store.linkList().stringList(), QStringList({"x"}));
    }

    // What stands before the first tab is the note and all that follows is the link; text without
    // a tab is all link. Nothing is trimmed: " n \ta\tb\r\nc " gives the note " n " and the link
    // "a\tb\r\nc ", with its second tab, line break and final space.
    void pasteSplitsAtTheFirstTab_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("note");
        QTest::newRow("no tab") << "http://a.example/ x" << "http://a.example/ x" << "";
        QTest::newRow("note tab link") << "x\ty" << "y" << "x";
        QTest::newRow("leading tab") << "\trest" << "rest" << "";
        QTest::newRow("trailing only tab") << "note\t" << "" << "note";
        QTest::newRow("more tabs and lines") << " n \ta\tb\r\nc " << "a\tb\r\nc " << " n ";
        QTest::newRow("empty clipboard") << "" << "" << "";
    }

    void pasteSplitsAtTheFirstTab()
    {
        QFETCH(QString, clipboard);
        QFETCH(QString, link);
        QFETCH(QString, note);
        LinkFixture f({"Home"});
        LinkCommands commands(f.context());
        platform::setClipboardText(clipboard);
        const DialogSeen seen = seeDialog([&] { commands.mnuLinksPaste_Click(); });
        QVERIFY(seen.opened);
        QCOMPARE(seen.link, link);
        QCOMPARE(seen.note, note);
        // OK depends on the link alone: "note\t" fills the note but leaves the link empty, so the
        // button stays disabled.
        QCOMPARE(seen.okEnabled, !link.isEmpty());
        // Only OK stores anything.
        QCOMPARE(f.store.rowCount(), 0);
        QVERIFY(!f.store.ListDirty());
    }

    // The index tells which of the two lists holds the links. List 0 is the visible one, so 1
    // means that the user is looking at notes.
    void copyPutsTheLinkOnTheClipboard_data()
    {
        QTest::addColumn<int>("linkListIndex");
        QTest::newRow("links visible") << 0;
        QTest::newRow("notes visible") << 1;
    }

    void copyPutsTheLinkOnTheClipboard()
    {
        QFETCH(int, linkListIndex);
        // The arguments are the category names, the current category and the index of the list
        // that holds the links.
        LinkFixture f({"Home"}, 0, linkListIndex);
        f.setRows({"l0", "l1"}, {"n0", "n1"});
        f.store.selectRow(1);
        LinkCommands commands(f.context());
        commands.mnuLinksCopy_Click();
        // The link is copied even when notes are on view, and without the note and tab that a
        // delete puts there.
        QCOMPARE(platform::clipboardText(), QString("l1"));
        QVERIFY(!f.store.ListDirty());
    }

    // The note box shows the other half of the top row, so shown is n0 while links are visible and
    // l0 while notes are. A shortcut is removed by category name and note, and only with favorites
    // on: category 1 and row 2 give "delete Work|n2".
    void deleteCutsTheEntryAndSelectsTheTopRow_data()
    {
        QTest::addColumn<int>("linkListIndex");
        QTest::addColumn<bool>("favorites");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("links visible") << 0 << false << "n0" << QStringList{};
        QTest::newRow("notes visible") << 1 << false << "l0" << QStringList{};
        QTest::newRow("shortcuts on") << 0 << true << "n0" << QStringList{"delete Work|n2"};
    }

    // Deletes row 2 of four, so that the selection has to move to reach row 0 and a wrong row
    // would show in either list.
    void deleteCutsTheEntryAndSelectsTheTopRow()
    {
        QFETCH(int, linkListIndex);
        QFETCH(bool, favorites);
        QFETCH(QString, shown);
        QFETCH(QStringList, calls);
        LinkFixture f({"Home", "Work"}, 1, linkListIndex);
        f.setRows({"l0", "l1", "l2", "l3"}, {"n0", "n1", "n2", "n3"});
        f.store.selectRow(2);
        f.setFavorites(favorites);
        LinkCommands commands(f.context());
        commands.wire(f.menus);
        // Created after the rows and the selection are set, so that only signals from the delete
        // are counted.
        QSignalSpy toolbar(&f.store, &LinkStore::UpdateToolbar);
        f.menus.mnuLinksDelete->trigger();
        // Note, tab, link: the form that the paste command splits again.
        QCOMPARE(platform::clipboardText(), QString("n2\tl2"));
        // Links and notes are paired by row number alone, so both lists must lose the same row.
        QCOMPARE(f.store.linkList().stringList(), QStringList({"l0", "l1", "l3"}));
        QCOMPARE(f.store.noteList().stringList(), QStringList({"n0", "n1", "n3"}));
        QCOMPARE(f.store.selectedRow(), 0);
        QCOMPARE(f.store.shownNote(), shown);
        QVERIFY(f.store.ListDirty());
        QVERIFY(!toolbar.isEmpty());
        QCOMPARE(f.shortcuts.calls, calls);
    }

    // With no row left there is no top row to select, so the selection becomes -1 and the note box
    // must not keep the deleted note.
    void deletingTheOnlyRowEmptiesTheNoteBox()
    {
        LinkFixture f({"Home"});
        f.setRows({"l"}, {"n"});
        f.store.selectRow(0);
        // Shows that the box was filled, without which finding it empty later would prove nothing.
        QCOMPARE(f.store.shownNote(), QString("n"));
        LinkCommands commands(f.context());
        commands.mnuLinksDelete_Click();
        QCOMPARE(f.store.rowCount(), 0);
        QCOMPARE(f.store.selectedRow(), -1);
        QCOMPARE(f.store.shownNote(), QString());
        QVERIFY(f.store.ListDirty());
    }

    // Nothing is handed over between the two commands but the clipboard text, here "my note", a
    // tab and the link.
    void aDeletedEntryPastesBackWhole()
    {
        LinkFixture f({"Home"});
        f.setRows({"keep", "http://x.example/?a=1"}, {"k", "my note"});
        f.store.selectRow(1);
        LinkCommands commands(f.context());
        commands.mnuLinksDelete_Click();
        QString link, note;
        WhenDialogOpens driver([&](Comment &dialog) {
            link = dialog.Link->text();
            note = dialog.Note->toPlainText();
            dialog.Command1->click();
        });
        commands.mnuLinksPaste_Click();
        QVERIFY(driver.opened());
        QCOMPARE(link, QString("http://x.example/?a=1"));
        QCOMPARE(note, QString("my note"));
        // A pasted entry goes in at the top, so it comes back as row 0 although it was deleted
        // from row 1.
        QCOMPARE(f.store.linkList().stringList(), QStringList({"http://x.example/?a=1", "keep"}));
        QCOMPARE(f.store.noteList().stringList(), QStringList({"my note", "k"}));
    }

    // Only links hold tabs here. The split is at the first tab, which is the one toText() adds as
    // long as the note has none; a tab within a note would send the rest of that note into the
    // link.
    void clipboardEntryRoundTrip_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("note");
        QTest::newRow("plain") << "http://a.example/" << "A site";
        QTest::newRow("empty note") << "l" << "";
        QTest::newRow("tab and lines in the link") << "a\tb\r\nc" << "n";
        QTest::newRow("line break in the note") << "l" << "one\r\ntwo";
    }

    void clipboardEntryRoundTrip()
    {
        QFETCH(QString, link);
        QFETCH(QString, note);
        const QString text = clipboardentry::toText(link, note);
        // Fixes the text itself and not just the round trip, since two matching mistakes in
        // toText() and fromText() would cancel out.
        QCOMPARE(text, note + '\t' + link);
        const clipboardentry::Entry back = clipboardentry::fromText(text);
        QCOMPARE(back.link, link);
        QCOMPARE(back.note, note);
    }

    // rowItems follows the selection, while move asks for at least one row and a second category,
    // whether or not a row is selected: two rows, none selected and three categories give false
    // and true. The offered numbers are all categories but the current one, so current 1 of 3
    // leaves 0 and 2.
    void menuStateFollowsRowsAndCategories_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("nbCat");
        QTest::addColumn<int>("curCat");
        QTest::addColumn<bool>("rowItems");
        QTest::addColumn<bool>("move");
        QTest::addColumn<QList<int>>("offered");
        QTest::newRow("empty list") << 0 << -1 << 3 << 1 << false << false << QList<int>{};
        QTest::newRow("no row selected") << 2 << -1 << 3 << 1 << false << true << QList<int>{0, 2};
        QTest::newRow("one category") << 2 << 0 << 1 << 0 << true << false << QList<int>{};
        QTest::newRow("three categories, second current") << 2 << 1 << 3 << 1 << true << true << QList<int>{0, 2};
        QTest::newRow("last of twenty current") << 1 << 0 << 20 << 19 << true << true
                                                << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9,
                                                              10, 11, 12, 13, 14, 15, 16, 17, 18};
    }

    void menuStateFollowsRowsAndCategories()
    {
        QFETCH(int, rows);
        QFETCH(int, selected);
        QFETCH(int, nbCat);
        QFETCH(int, curCat);
        QFETCH(bool, rowItems);
        QFETCH(bool, move);
        QFETCH(QList<int>, offered);
        QStringList names;
        for (int i = 0; i < nbCat; ++i)
            names << QString("C%1").arg(i);
        LinkFixture f(names, curCat);
        // Builds lists of that many equal strings; a count of 0 gives the empty list.
        f.setRows(QStringList(rows, "l"), QStringList(rows, "n"));
        f.store.selectRow(selected);
        LinkCommands commands(f.context());
        commands.wire(f.menus);
        // The state is worked out when the menu is about to show, so the signal stands in for
        // opening it.
        Q_EMIT f.menus.MenuLinks->aboutToShow();

        for (QAction *item : {f.menus.mnuLinksCall, f.menus.mnuLinksEdit, f.menus.mnuLinksCopy, f.menus.mnuLinksDelete})
            QCOMPARE(item->isEnabled(), rowItems);
        // These four need no selected row and stay enabled even with an empty list.
        for (QAction *item : {f.menus.mnuLinksAdd, f.menus.mnuLinksPaste, f.menus.mnuLinksSwap, f.menus.mnuLinksSort})
            QVERIFY(item->isEnabled());
        QCOMPARE(f.menus.mnuLinksMove->menuAction()->isEnabled(), move);
        // A disabled submenu cannot be opened, so its entries are not checked.
        if (!move)
            return;
        QList<int> visible;
        // The submenu has a fixed set of twenty entries, and an entry's position is its category
        // number. The current category is hidden rather than closed up, so entry 2 still means
        // category 2 when 1 is current.
        for (int i = 0; i < 20; ++i) {
            if (f.menus.mnuListCat[i]->isVisible()) {
                visible << i;
                QCOMPARE(f.menus.mnuListCat[i]->text(), names.at(i));
            }
        }
        QCOMPARE(visible, offered);
    }

    // Entries outlive the categories they stood for, so opening the menu has to hide those past
    // the end as well as show those in use.
    void moveSubmenuForgetsADeletedCategory()
    {
        LinkFixture f({"A", "B", "C"});
        f.setRows({"l"}, {"n"});
        f.store.selectRow(0);
        LinkCommands commands(f.context());
        commands.wire(f.menus);
        Q_EMIT f.menus.MenuLinks->aboutToShow();
        QVERIFY(f.menus.mnuListCat[2]->isVisible());
        // Only the current category can be deleted through this call, so C is selected first.
        QVERIFY(f.store.selectCategory(2));
        QVERIFY(f.store.deleteCurrentCategory());
        // Entries change only when the menu opens again. Two categories are left and B is offered,
        // so A is the current one.
        Q_EMIT f.menus.MenuLinks->aboutToShow();
        QVERIFY(f.menus.mnuListCat[1]->isVisible());
        QVERIFY(!f.menus.mnuListCat[2]->isVisible());
    }

    // Qt reads a single & in an action's text as the mark of an access key and && as a plain
    // ampersand, so each one in a name is doubled: "&a&" becomes "&&a&&".
    void ampersandsInCategoryNamesShowLiterally_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::newRow("none") << "Work" << "Work";
        QTest::newRow("between words") << "Rock & Roll" << "Rock && Roll";
        QTest::newRow("two in a row") << "&&" << "&&&&";
        QTest::newRow("at both ends") << "&a&" << "&&a&&";
    }

    // Checks menuCaption() alone and then through the menu. No icon text is set, so Qt derives
    // iconText() from the text with the access-key marks resolved, which gives what the user
    // reads.
    void ampersandsInCategoryNamesShowLiterally()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QCOMPARE(linksmenu::menuCaption(name), caption);
        LinkFixture f({"Home", name});
        f.setRows({"l"}, {"n"});
        LinkCommands commands(f.context());
        commands.wire(f.menus);
        Q_EMIT f.menus.MenuLinks->aboutToShow();
        QCOMPARE(f.menus.mnuListCat[1]->text(), caption);
        // Shown as the name itself, with no access key.
        QCOMPARE(f.menus.mnuListCat[1]->iconText(), name);
    }

    // A move puts the entry at the top of the other category's file and then deletes it here, with
    // all that a delete does: the clipboard gets the entry, row 0 is selected and the store
    // becomes dirty.
    void moveSendsTheEntryToTheTopOfTheOtherCategory()
    {
        LinkFixture f({"Home", "Work", "Misc"});
        // Gives the target category a row of its own, so that the test can tell adding on top from
        // overwriting.
        testenv::writeFile(f.store.categoryFile(2), *categoryfile::encode({"old"}, {"old note"}));
        f.setRows({"a", "b", "c"}, {"na", "nb", "nc"});
        f.store.selectRow(1);
        f.setFavorites(true);
        LinkCommands commands(f.context());
        commands.wire(f.menus);
        f.menus.mnuListCat[2]->trigger();
        QCOMPARE(f.store.linkList().stringList(), QStringList({"a", "c"}));
        QCOMPARE(f.store.noteList().stringList(), QStringList({"na", "nc"}));
        QCOMPARE(f.store.selectedRow(), 0);
        QVERIFY(f.store.ListDirty());
        QCOMPARE(platform::clipboardText(), QString("nb\tb"));
        // The write comes before the deletes. It names the target by its number, 2, while a delete
        // names the source category by its name, Home.
        QCOMPARE(f.shortcuts.calls,
                 QStringList({"write b|nb|2", "delete Home|nb", "delete Home|nb"}));
        // Switching loads the target from its file, so the rows compared next are those the move
        // wrote.
        QVERIFY(f.store.selectCategory(2));
        QCOMPARE(f.store.linkList().stringList(), QStringList({"b", "old"}));
        QCOMPARE(f.store.noteList().stringList(), QStringList({"nb", "old note"}));
        // The move was saved with the switch.
        QCOMPARE(f.fileOf(0).links, QStringList({"a", "c"}));
    }

    // The target has to be written before the entry is deleted here; in the other order a failed
    // write would lose the entry.
    void aMoveThatCannotBeWrittenKeepsTheEntry()
    {
        LinkFixture f({"Home", "Work"});
        // A directory at the path of the category's file makes writing that file fail.
        QDir().mkpath(f.store.categoryFile(1));
        f.setRows({"a", "b"}, {"na", "nb"});
        f.store.selectRow(1);
        // With favorites on, an empty call list means that the move stopped early and not that
        // shortcuts were off.
        f.setFavorites(true);
        // A known text, so that a cut made in spite of the failure would show.
        platform::setClipboardText("before");
        LinkCommands commands(f.context());
        commands.moveLinkToCategory(1);
        QCOMPARE(testenv::reports().size(), 1);
        QCOMPARE(f.store.linkList().stringList(), QStringList({"a", "b"}));
        QCOMPARE(f.store.selectedRow(), 1);
        QVERIFY(!f.store.ListDirty());
        QCOMPARE(platform::clipboardText(), QString("before"));
        QVERIFY(f.shortcuts.calls.isEmpty());
    }

    // The selection stays on row 3 and does not follow its link: A was there before the sort, b is
    // there after it, and the note box must change to nb.
    void sortKeepsTheSelectedRowNumber()
    {
        LinkFixture f({"Home"});
        f.setRows({"b", "B", "a", "A"}, {"nb", "nB", "na", "nA"});
        f.store.selectRow(3);
        LinkCommands commands(f.context());
        QSignalSpy toolbar(&f.store, &LinkStore::UpdateToolbar);
        QSignalSpy redraw(&f.store.visibleList(), &QAbstractItemModel::dataChanged);
        commands.mnuLinksSort_Click();
        // The view learns that every row it shows may have changed.
        QCOMPARE(redraw.size(), 1);
        // Arguments 0 and 1 of dataChanged are the top left and bottom right index, so the one
        // signal spans rows 0 to 3.
        QCOMPARE(redraw.first().at(0).value<QModelIndex>().row(), 0);
        QCOMPARE(redraw.first().at(1).value<QModelIndex>().row(), 3);
        // The order is by character code, which puts capitals before small letters: A, B, a, b.
        // Each note moves with its link.
        QCOMPARE(f.store.linkList().stringList(), QStringList({"A", "B", "a", "b"}));
        QCOMPARE(f.store.noteList().stringList(), QStringList({"nA", "nB", "na", "nb"}));
        QCOMPARE(f.store.selectedRow(), 3);
        QCOMPARE(f.store.shownNote(), QString("nb"));
        QVERIFY(f.store.ListDirty());
        QVERIFY(!toolbar.isEmpty());
    }

    // Each list is already in order by character code, where "B" comes before "a" and an empty
    // string before all others. Equal neighbours count as ordered, so nothing may be exchanged or
    // marked as changed.
    void sortWithoutExchangeLeavesTheStoreClean_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("empty") << QStringList{};
        QTest::newRow("one row") << QStringList{"z"};
        QTest::newRow("ascending") << QStringList{"A", "B", "a"};
        QTest::newRow("all equal") << QStringList{"same", "same", "same"};
        QTest::newRow("mostly empty, in order") << QStringList{"", "", "", "a"};
    }

    void sortWithoutExchangeLeavesTheStoreClean()
    {
        QFETCH(QStringList, rows);
        LinkFixture f({"Home"});
        QStringList notes;
        // Numbered notes would reveal an exchange of two equal links, which the links alone cannot
        // show.
        for (int i = 0; i < rows.size(); ++i)
            notes << QString("n%1").arg(i);
        f.setRows(rows, notes);
        f.store.selectRow(0);
        LinkCommands commands(f.context());
        commands.mnuLinksSort_Click();
        QCOMPARE(f.store.linkList().stringList(), rows);
        QCOMPARE(f.store.noteList().stringList(), notes);
        QVERIFY(!f.store.ListDirty());
        // Asking for row 0 of an empty list leaves nothing selected.
        QCOMPARE(f.store.selectedRow(), rows.isEmpty() ? -1 : 0);
    }

    // A swap saves first, then exchanges the roles of the two lists, keeping the row number. Row 1
    // showed l1 with n1 in the note box; afterwards it shows n1 with l1 in the box, and a second
    // swap turns that back.
    void swapSavesAndShowsTheOtherHalf()
    {
        LinkFixture f({"Home"});
        testenv::addRows(f.store, {"l0", "l1", "l2"}, {"n0", "n1", "n2"});
        f.store.selectRow(1);
        LinkCommands commands(f.context());
        commands.wire(f.menus);

        f.menus.mnuLinksSwap->trigger();
        // The file still has links as links: the swap changes the view and not what is stored.
        QCOMPARE(f.fileOf(0).links, QStringList({"l0", "l1", "l2"}));
        QCOMPARE(f.store.LinkListIndex(), 1);
        QCOMPARE(f.store.NoteListIndex(), 0);
        // List 0 is the visible one before and after; its content changes.
        QCOMPARE(f.store.Liste(0).stringList(), QStringList({"n0", "n1", "n2"}));
        QCOMPARE(f.store.selectedRow(), 1);
        QCOMPARE(f.store.shownNote(), QString("l1"));
        QVERIFY(!f.store.ListDirty());

        f.menus.mnuLinksSwap->trigger();
        QCOMPARE(f.store.LinkListIndex(), 0);
        QCOMPARE(f.store.Liste(0).stringList(), QStringList({"l0", "l1", "l2"}));
        QCOMPARE(f.store.selectedRow(), 1);
        QCOMPARE(f.store.shownNote(), QString("n1"));
    }

    // A selection of -1 must come through as -1, not as row 0, and the note box stays empty.
    void swapWithoutSelectionSelectsNothing()
    {
        LinkFixture f({"Home"});
        f.setRows({"l0", "l1"}, {"n0", "n1"});
        f.store.selectRow(-1);
        LinkCommands commands(f.context());
        commands.mnuLinksSwap_Click();
        QCOMPARE(f.store.Liste(0).stringList(), QStringList({"n0", "n1"}));
        QCOMPARE(f.store.selectedRow(), -1);
        QCOMPARE(f.store.shownNote(), QString());
    }

    // A failed save has to stop the swap before the lists change roles. The store stays dirty, so
    // the unsaved rows can still be saved later.
    void swapThatCannotSaveChangesNothing()
    {
        LinkFixture f({"Home"});
        // A link longer than a category file can hold: the save fails.
        const QString tooLong(70000, 'x');
        testenv::addRows(f.store, {tooLong, "l1"}, {"n0", "n1"});
        // Row 1 is selected and not 0, so that a selection reset to the top would show.
        f.store.selectRow(1);
        LinkCommands commands(f.context());
        commands.mnuLinksSwap_Click();
        QCOMPARE(testenv::reports().size(), 1);
        QCOMPARE(f.store.LinkListIndex(), 0);
        QCOMPARE(f.store.Liste(0).stringList(), QStringList({tooLong, "l1"}));
        QCOMPARE(f.store.selectedRow(), 1);
        QVERIFY(f.store.ListDirty());
    }
};

// Creates a QApplication, which the dialogs and menus need. The moc file is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestLinkCommands)
#include "tst_linkcommands.moc"
