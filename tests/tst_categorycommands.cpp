/*
 * Drives the create, rename and delete commands for categories, and the name dialog they open,
 * against a real store with files and settings on disk. The fixture writes settings and category
 * files first, and only then constructs the store, the menus and the commands on top of them. The
 * dialog is modal, so a test registers its driver before it triggers the command; the driver's
 * callback works the dialog while the command waits. Results are checked in the store, in settings
 * read again, in the category files and in the recorded shortcut calls. The last tests keep other
 * dialogs open across a delete, because indices shift under them.
 */
#include "commands/categorycommands.h"
#include "commands/favoritesmirror.h"
#include "commands/linksmenu.h"
#include "desktop/twips.h"
#include "editing/searchdialog.h"
#include "linkfixture.h"
#include "mainwindow/mainwindow.h"
#include "store/settings.h"
#include "windows/categorydialog.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Categories with one entry each (the link is the name) in their files, and
// the names and their count in the settings.
struct CategoryFixture : LinkFixture
{
    // The order matters: stored() runs while the base class's argument is evaluated, so settings
    // and files exist before LinkFixture is constructed. context() belongs to the base, so
    // commands can only be built after it.
    explicit CategoryFixture(const QStringList &names, int current = 0)
        : LinkFixture(stored(names), current)
        , commands(context())
    {
        // Connects the menu actions to this object; the tests that trigger an action or emit
        // aboutToShow rely on it.
        commands.wire(menus);
    }

    // Static because it is called before the base class exists, when no member may be touched. It
    // hands the names back so that it can stand directly in the base's argument.
    static QStringList stored(const QStringList &names)
    {
        Settings settings;
        for (int n = 0; n < names.size(); ++n) {
            settings.writeCategoryName(n, names.at(n));
            // The link equals the category's name, so a file's content tells which category it
            // belonged to. After a delete renumbers the files, file 1 holding link "C" proves that
            // C moved there from index 2.
            testenv::writeFile(categoryfile::path(testenv::dataFolder(), n),
                               categoryfile::encode({names.at(n)}, {""}).value());
        }
        settings.writeNbCat(static_cast<int>(names.size()));
        settings.sync();
        return names;
    }

    // The names as stored, key by key up to the stored count.
    QStringList storedNames() const
    {
        // A new Settings object, so that the check does not go through the one the fixture holds.
        const Settings reread;
        QStringList names;
        // A name missing below the count becomes "(missing)", so a gap in the numbering fails the
        // comparison instead of passing unseen.
        for (int n = 0; n < reread.readNbCat(); ++n)
            names << reread.storedCategoryName(n).value_or("(missing)");
        return names;
    }

    // A category without links gives "(none)", which makes a comparison fail with a readable
    // value.
    QString firstLinkOf(int category) const { return fileOf(category).links.value(0, "(none)"); }

    CategoryCommands commands;
};

using WhenCategoryDialogOpens = WhenModalOpens<frmCategory>;

} // namespace

class TestCategoryCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row, so rows do not
    // depend on one another.
    void init() { testenv::reset(); }

    // The rows sit on both limits: at 1 the last category can't be deleted, at 20 no further one
    // can be created. 2 and 19 are their nearest neighbours, where both commands are open.
    void menuStateFollowsTheCount_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("create");
        QTest::addColumn<bool>("remove");
        QTest::newRow("one") << 1 << true << false;
        QTest::newRow("two") << 2 << true << true;
        QTest::newRow("nineteen") << 19 << true << true;
        QTest::newRow("twenty") << 20 << false << true;
    }

    void menuStateFollowsTheCount()
    {
        QFETCH(int, count);
        QFETCH(bool, create);
        QFETCH(bool, remove);
        CategoryFixture f(testenv::numbered(count));
        // Emitted by hand in place of opening the menu, which would block or need a screen
        // position.
        Q_EMIT f.menus.MenuCategories->aboutToShow();
        QCOMPARE(f.menus.mnuCatCreate->isEnabled(), create);
        QCOMPARE(f.menus.mnuCatDelete->isEnabled(), remove);
        QVERIFY(f.menus.mnuCatRename->isEnabled());
    }

    // Measures are in twips and go through toPixels like the dialog's own, so the test holds at
    // different screen resolutions. The name field (120 + 4335) and the OK button (3240 + 1215)
    // both end at 4455, which keeps their right edges in line.
    void dialogDesign()
    {
        using platform::toPixels;
        frmCategory dialog("Work", {});
        QCOMPARE(dialog.windowTitle(), QString("Category name"));
        QCOMPARE(dialog.size(), QSize(toPixels(4545), toPixels(1440)));
        // Equal minimum and maximum sizes are what make the dialog impossible to resize.
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        QVERIFY(dialog.windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(dialog.Label1->text(), QString("Category name:"));
        QCOMPARE(dialog.Cancel->text(), QString("&Cancel"));
        QCOMPARE(dialog.Command1->text(), QString("OK"));
        QCOMPARE(dialog.Cancel->toolTip(), QString("Click here to exit without modification"));
        QCOMPARE(dialog.Command1->toolTip(), QString("Click here to save modifications"));
        QVERIFY(dialog.Cat->toolTip().isEmpty());
        QCOMPARE(dialog.Cat->geometry(), QRect(toPixels(120), toPixels(360), toPixels(4335), toPixels(405)));
        QCOMPARE(dialog.Cancel->geometry(), QRect(toPixels(120), toPixels(960), toPixels(1215), toPixels(375)));
        QCOMPARE(dialog.Command1->geometry(), QRect(toPixels(3240), toPixels(960), toPixels(1215), toPixels(375)));
        // The label is at least as wide as its text, which may need more than the design's 1215 twips.
        QCOMPARE(dialog.Label1->pos(), QPoint(toPixels(120), toPixels(120)));
        QCOMPARE(dialog.Label1->height(), toPixels(255));
        QVERIFY(dialog.Label1->width() >= toPixels(1215));
        // contentsRect leaves out frame and margins, so this compares the text with the room it
        // really has.
        QVERIFY(dialog.Label1->contentsRect().width() >= dialog.Label1->fontMetrics().horizontalAdvance("Category name:"));
        // As the default button, OK also answers Return pressed in the name field, but only while
        // it is enabled.
        QVERIFY(dialog.Command1->isDefault());
        QCOMPARE(dialog.Cat->nextInFocusChain(), dialog.Cancel);
        QCOMPARE(dialog.Cancel->nextInFocusChain(), dialog.Command1);
    }

    void okNeedsANonEmptyName()
    {
        frmCategory create(QString(), {});
        QVERIFY(!create.Command1->isEnabled());
        QTest::keyClick(create.Cat, Qt::Key_A);
        QVERIFY(create.Command1->isEnabled());
        QTest::keyClick(create.Cat, Qt::Key_Backspace);
        QVERIFY(!create.Command1->isEnabled());
        frmCategory rename("Work", {});
        QVERIFY(rename.Command1->isEnabled());
        // The whole name is selected, so the first key typed replaces it instead of being
        // appended.
        QCOMPARE(rename.Cat->selectedText(), QString("Work"));
    }

    // Another category's name, in any letter case, is refused with a word
    // why; a name differing in anything else is a name of its own.
    void okRefusesAnotherCategorysName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("taken");
        QTest::newRow("new name") << "Reading" << false;
        QTest::newRow("same letters") << "Work" << true;
        QTest::newRow("other letter case") << "hOME" << true;
        QTest::newRow("with a space after") << "Work " << false;
        QTest::newRow("a part of one") << "Wor" << false;
    }

    void okRefusesAnotherCategorysName()
    {
        QFETCH(QString, typed);
        QFETCH(bool, taken);
        frmCategory dialog(QString(), {"Work", "Home"});
        // Needed for the isVisible checks: a child of a window that is not shown never counts as
        // visible.
        dialog.show();
        // The keys arrive one at a time, so "Work " passes through the taken name "Work"; the
        // refusal has to be withdrawn again when the space follows.
        QTest::keyClicks(dialog.Cat, typed);
        QCOMPARE(dialog.Command1->isEnabled(), !taken);
        QCOMPARE(dialog.lblTaken->isVisible(), taken);
        QCOMPARE(dialog.lblTaken->text(), QString("That name is taken."));
        // The reason shows whole, right of the label's text.
        const int textWidth = dialog.lblTaken->fontMetrics().horizontalAdvance(dialog.lblTaken->text());
        QVERIFY(textWidth <= dialog.lblTaken->width());
        QVERIFY(dialog.lblTaken->geometry().right() <= dialog.width());
        // Works with the drawn text, not the widgets' boxes: the reason is taken to end at its
        // label's right edge, so it starts textWidth before that, and the caption's text must end
        // earlier still.
        QVERIFY(dialog.Label1->x() + dialog.Label1->fontMetrics().horizontalAdvance(dialog.Label1->text())
                < dialog.lblTaken->geometry().right() - textWidth);
        // An empty name is not somebody else's name: the reason disappears, although OK stays
        // disabled for emptiness.
        dialog.Cat->clear();
        QVERIFY(!dialog.lblTaken->isVisible());
    }

    void createAndRenameRefuseAnotherCategorysName()
    {
        CategoryFixture f({"A", "Work", "C"}, 1);
        // With the option on, a rename that slipped through would leave a recorded shortcut call.
        f.setFavorites(true);
        const QByteArray settingsBefore = testenv::readFile(testenv::configFile());
        for (const bool renaming : {false, true}) {
            WhenCategoryDialogOpens driver([renaming](frmCategory &dialog) {
                // "c" differs from the existing "C" only in letter case, and that category is not
                // the current one, so both create and rename must refuse it.
                dialog.Cat->setText("c");
                QVERIFY(!dialog.Command1->isEnabled());
                // Return must not get round the disabled OK button.
                QTest::keyClick(dialog.Cat, Qt::Key_Return);
                QVERIFY(dialog.isVisible());
                // The current category's own name, in any letter case, is
                // no other category's.
                dialog.Cat->setText("WORK");
                // "Work" is the current category. Renaming it to "WORK" only changes its letter
                // case and is allowed; creating a second category of that name is not.
                QCOMPARE(dialog.Command1->isEnabled(), renaming);
            });
            (renaming ? f.menus.mnuCatRename : f.menus.mnuCatCreate)->trigger();
            QVERIFY(driver.opened());
        }
        // OK was never pressed in either round, so names, settings bytes and shortcuts must all be
        // as before.
        QCOMPARE(f.store.categoryNames(), QStringList({"A", "Work", "C"}));
        QCOMPARE(testenv::readFile(testenv::configFile()), settingsBefore);
        QVERIFY(f.shortcuts.calls.isEmpty());
    }

    // The new category goes to the end, not next to the current one: with indices 0 to 2 in use
    // and 1 selected, it gets index 3, which becomes the current one.
    void createAddsTheNextIndexSelectedAndEmpty()
    {
        CategoryFixture f({"A", "B", "C"}, 1);
        WhenCategoryDialogOpens driver([](frmCategory &dialog) {
            QVERIFY(dialog.Cat->text().isEmpty());
            QTest::keyClicks(dialog.Cat, "New");
            dialog.Command1->click();
        });
        f.menus.mnuCatCreate->trigger();
        QVERIFY(driver.opened());
        QCOMPARE(f.store.categoryNames(), QStringList({"A", "B", "C", "New"}));
        QCOMPARE(f.store.CurCat(), 3);
        QCOMPARE(f.store.rowCount(), 0);
        QVERIFY(QFileInfo(f.store.categoryFile(3)).isFile());
        // A category without entries is stored as a file of zero bytes, not as no file at all.
        QCOMPARE(QFileInfo(f.store.categoryFile(3)).size(), 0);
        QCOMPARE(f.storedNames(), QStringList({"A", "B", "C", "New"}));
        QCOMPARE(f.settings.readNbCat(), 4);
    }

    void cancelledCreateChangesNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel button") << "cancel";
        QTest::newRow("Esc") << "esc";
        QTest::newRow("close box") << "close";
    }

    void cancelledCreateChangesNothing()
    {
        QFETCH(QString, how);
        CategoryFixture f({"A", "B", "C"});
        // The raw bytes are compared, so a change to any key in the settings file would show.
        const QByteArray settingsBefore = testenv::readFile(testenv::configFile());
        WhenCategoryDialogOpens driver([how](frmCategory &dialog) {
            QTest::keyClicks(dialog.Cat, "New");
            if (how == "cancel")
                dialog.Cancel->click();
            else if (how == "esc")
                QTest::keyClick(dialog.Cat, Qt::Key_Escape);
            else
                dialog.close();
            QVERIFY(!dialog.isVisible());
        });
        f.menus.mnuCatCreate->trigger();
        QVERIFY(driver.opened());
        QCOMPARE(f.store.NbCat(), 3);
        QCOMPARE(f.store.categoryNames(), QStringList({"A", "B", "C"}));
        QCOMPARE(testenv::readFile(testenv::configFile()), settingsBefore);
        // Index 3 is where the new category's file would have been.
        QVERIFY(!QFileInfo::exists(f.store.categoryFile(3)));
    }

    void renameOpensWithTheNameSelectedAndFollowsTheMirrorWhenOn_data()
    {
        QTest::addColumn<bool>("favorites");
        QTest::addColumn<QString>("typed");
        QTest::newRow("new name, option on") << true << "Job";
        QTest::newRow("new name, option off") << false << "Job";
        // Nothing is typed, so "Work" is confirmed as it stands. That still counts as a rename,
        // and the mirror is told "rename Work|Work".
        QTest::newRow("same name written again") << true << "";
    }

    void renameOpensWithTheNameSelectedAndFollowsTheMirrorWhenOn()
    {
        QFETCH(bool, favorites);
        QFETCH(QString, typed);
        CategoryFixture f({"A", "Work", "C"}, 1);
        f.setFavorites(favorites);
        QString shown;
        WhenCategoryDialogOpens driver([&](frmCategory &dialog) {
            shown = dialog.Cat->selectedText();
            // Typing replaces the selected name, giving "Job" and not "WorkJob".
            QTest::keyClicks(dialog.Cat, typed);
            dialog.Command1->click();
        });
        f.menus.mnuCatRename->trigger();
        QVERIFY(driver.opened());
        QCOMPARE(shown, QString("Work"));
        const QString name = typed.isEmpty() ? QString("Work") : typed;
        QCOMPARE(f.store.categoryNames(), QStringList({"A", name, "C"}));
        QCOMPARE(f.storedNames(), QStringList({"A", name, "C"}));
        QCOMPARE(f.store.CurCat(), 1);
        QCOMPARE(f.shortcuts.calls, favorites ? QStringList{"rename Work|" + name} : QStringList());
    }

    void deleteAnsweredNoChangesNothing()
    {
        CategoryFixture f({"A", "B", "C"}, 1);
        // Switched on so that an empty call list at the end means that the mirror was left alone,
        // not that it was off.
        f.setFavorites(true);
        testenv::answerQuestions(false);
        const QByteArray settingsBefore = testenv::readFile(testenv::configFile());
        f.menus.mnuCatDelete->trigger();
        QCOMPARE(testenv::beeps(), 1);
        QCOMPARE(testenv::questions(), QStringList({"All the links and notes in this category will be lost!\r\n"
                                                    "Are you sure you want to do that?"}));
        QCOMPARE(f.store.categoryNames(), QStringList({"A", "B", "C"}));
        QCOMPARE(f.store.CurCat(), 1);
        QCOMPARE(testenv::readFile(testenv::configFile()), settingsBefore);
        QCOMPARE(f.firstLinkOf(1), QString("B"));
        QVERIFY(f.shortcuts.calls.isEmpty());
    }

    void deleteRenumbersAndSelectsTheFirstCategory_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("favorites");
        QTest::newRow("second of four, option on") << 1 << true;
        QTest::newRow("first of four, option off") << 0 << false;
        QTest::newRow("last of four, option on") << 3 << true;
    }

    // Deleting index 1 of A, B, C, D leaves A, C, D: the file of C moves from 2 to 1, that of D
    // from 3 to 2, and file 3 must go. Whichever category was deleted, index 0 is selected
    // afterwards.
    void deleteRenumbersAndSelectsTheFirstCategory()
    {
        QFETCH(int, current);
        QFETCH(bool, favorites);
        QStringList names{"A", "B", "C", "D"};
        CategoryFixture f(names, current);
        f.setFavorites(favorites);
        // A row that is only in memory. It must not end up in a surviving category's file, yet its
        // note has to reach the mirror so that its shortcut can be removed.
        testenv::addRows(f.store, {"unsaved"}, {"unsaved note"});
        // takeAt also removes the name, so names is from here on the expected list.
        const QString deleted = names.takeAt(current);
        f.menus.mnuCatDelete->trigger();
        QCOMPARE(f.store.categoryNames(), names);
        QCOMPARE(f.storedNames(), names);
        QCOMPARE(f.store.CurCat(), 0);
        QCOMPARE(f.store.linkList().stringList(), QStringList{names.at(0)});
        for (int n = 0; n < 3; ++n)
            QCOMPARE(f.firstLinkOf(n), names.at(n));
        QVERIFY(!QFileInfo::exists(f.store.categoryFile(3)));
        QCOMPARE(f.shortcuts.calls,
                 favorites ? QStringList{"delete folder " + deleted + "|unsaved note,"} : QStringList());
    }

    // Two categories named alike share one shortcut folder: deleting one
    // takes the shortcuts of its entries, saved or not, and no other.
    void deleteKeepsTheShortcutsOfAnotherCategoryOfTheSameName()
    {
        // The fixture writes the names directly, as the dialog would refuse the second one.
        CategoryFixture f({"Category 0", "Category 0"}, 1);
        const QString favoritesPath = QDir::homePath() + "/Favorites";
        QVERIFY(QDir().mkpath(favoritesPath));
        FavoritesMirror mirror(f.store, favoritesPath);
        f.setFavorites(true);
        // A second command object with a real mirror, since the fixture's only records calls. The
        // menus are wired to the fixture's object, hence the direct call of the slot below.
        CategoryCommands commands({f.store, f.options, true, &mirror, nullptr});
        mirror.WriteFavorite("http://zero.example/", "ZeroNote", 0);
        testenv::loadRows(f.store, {"http://one.example/"}, {"OneNote"});
        mirror.WriteFavorite("http://one.example/", "OneNote", 1);
        testenv::addRows(f.store, {"http://unsaved.example/"}, {"Unsaved"});
        mirror.WriteFavorite("http://unsaved.example/", "Unsaved", 1);
        commands.mnuCatDelete_Click();
        QCOMPARE(f.store.categoryNames(), QStringList{"Category 0"});
        QCOMPARE(QDir(favoritesPath + "/Quillbox/Category 0").entryList(QDir::Files), QStringList{"ZeroNote.url"});
        QVERIFY(QDir(favoritesPath).removeRecursively());
    }

    // The list goes from A, B, C to A, B, C, "New & more", then B becomes Bee and C is deleted.
    // With A current, the submenu offers the other two. The ampersand is doubled in the menu text
    // because Qt would otherwise take a single one as a shortcut marker.
    void moveSubmenuFollowsCreateRenameAndDelete()
    {
        CategoryFixture f({"A", "B", "C"});
        WhenCategoryDialogOpens create([](frmCategory &dialog) {
            QTest::keyClicks(dialog.Cat, "New & more");
            dialog.Command1->click();
        });
        f.commands.mnuCatCreate_Click();
        f.store.selectCategory(1);
        WhenCategoryDialogOpens rename([](frmCategory &dialog) {
            dialog.Cat->setText("Bee");
            dialog.Command1->click();
        });
        f.commands.mnuCatRename_Click();
        f.store.selectCategory(2);
        f.commands.mnuCatDelete_Click();
        f.store.selectCategory(0);
        linksmenu::MenuLinks_Click(f.menus, f.context());
        QStringList shown;
        // Entries not in use are hidden rather than absent, so only visible ones count.
        for (QAction *item : f.menus.mnuListCat) {
            if (item->isVisible())
                shown << item->text();
        }
        QCOMPARE(shown, QStringList({"Bee", "New && more"}));
    }

    // A Link & Note dialog open while categories change writes into the
    // category it shows, or, when that one was deleted, nowhere until
    // another is chosen.
    void openLinkDialogFollowsTheCategories()
    {
        // Deleting B turns A, B, C, D into A, C, D. The first dialog loses its category; the
        // second one's D slides from index 3 to 2 and must be followed there by identity, not by
        // number.
        CategoryFixture f({"A", "B", "C", "D"}, 1);
        Comment gone(f.context(), true);
        Comment moved(f.context(), true);
        gone.Link->setText("to B");
        moved.Link->setText("to D");
        moved.ListCat->setCurrentIndex(3);
        gone.show();
        moved.show();
        f.commands.mnuCatDelete_Click();
        QCOMPARE(f.store.categoryNames(), QStringList({"A", "C", "D"}));

        // -1 is a combo box without a selection; OK stays disabled until a category is picked,
        // here index 1, which is now C.
        QCOMPARE(gone.ListCat->currentIndex(), -1);
        QVERIFY(!gone.Command1->isEnabled());
        QVERIFY(gone.lblProblem->isVisibleTo(&gone));
        gone.ListCat->setCurrentIndex(1);
        QVERIFY(gone.Command1->isEnabled());
        gone.Command1->click();
        // The new link stands before the one already there.
        QCOMPARE(f.fileOf(1).links, QStringList({"to B", "C"}));

        QCOMPARE(moved.ListCat->currentText(), QString("D"));
        moved.Command1->click();
        QCOMPARE(f.fileOf(2).links, QStringList({"to D", "D"}));
        // The delete makes A the current category, so a dialog that followed the current category
        // would have written here.
        QCOMPARE(f.fileOf(0).links, QStringList({"A"}));
    }

    void openSearchFollowsADelete()
    {
        CategoryFixture f({"A", "B", "C"});
        MainWindow main(f.store);
        frmSearch dialog(f.store, main);
        dialog.tbCriteria->setText("a");
        dialog.btnSearch->click();
        QCOMPARE(f.store.CurCat(), 0);
        // Category 0 is deleted; B takes its index and is searched next.
        f.commands.mnuCatDelete_Click();
        // Gives the category now at index 0 a row that only the second search text matches.
        testenv::loadRows(f.store, {"found in B"}, {""});
        dialog.tbCriteria->setText("found");
        dialog.btnNext->click();
        QCOMPARE(f.store.CurCat(), 0);
        QCOMPARE(f.store.selectedRow(), 0);
        // The count goes on from the first hit, "A", although its category is gone and the search
        // text has changed.
        QCOMPARE(dialog.lblWasFound->text(), QString("Occurrence #2 found"));
    }
};

// QTEST_MAIN rather than the guiless variant, because the dialogs and menus are real widgets and
// need a QApplication.
QTEST_MAIN(TestCategoryCommands)
#include "tst_categorycommands.moc"
