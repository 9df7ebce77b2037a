/*
 * Exercises the dialog that adds or edits a link with its note: when OK is enabled, what reaches
 * the store and the category files, which favorite shortcuts are written or deleted, and what the
 * line about places already keeping the link says. Tests build a LinkFixture, fill its rows, open
 * the dialog on its context, set or type the fields, click a button, then compare the store, the
 * files and the recorded shortcut calls. Some open the dialog through LinkCommands instead, with a
 * WhenDialogOpens driver acting inside it. Tests of the kept line also make a KeptLinks over the
 * same store and wait until it is ready.
 */
#include "commands/linkcommands.h"
#include "editing/storabletext.h"
#include "desktop/clipboard.h"
#include "store/keptlinks.h"
#include "linkfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocumentFragment>

// The flag that ends each construction of the dialog is true for adding a pair and false for
// editing the selected row. Most checks read the dialog's widgets directly by their member names,
// so renaming one of them breaks these tests.
class TestLinkNoteDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and again for each data row, so one row's files
    // and reports are not meant to carry over to the next.
    void init() { testenv::reset(); }

    // The rows pair the Favorites option with the box. The box reverses the option, so a shortcut
    // is due when exactly one of the two is true: option on and box ticked means declined, option
    // off and box ticked means asked for.
    void okFollowsTheFieldsAndTheShortcutRule_data()
    {
        QTest::addColumn<bool>("favorites");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("note");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("both empty") << false << false << "" << "" << false;
        QTest::newRow("a note alone") << false << false << "" << "n" << false;
        QTest::newRow("a link, no shortcut due") << false << false << "l" << "" << true;
        // Blanks count as a link: the text is not trimmed before OK is decided.
        QTest::newRow("a link of blanks") << false << false << "  " << "" << true;
        QTest::newRow("shortcut due, no note") << true << false << "l" << "" << false;
        QTest::newRow("shortcut due, with note") << true << false << "l" << "n" << true;
        QTest::newRow("shortcut declined, no note") << true << true << "l" << "" << true;
        QTest::newRow("shortcut asked for, no note") << false << true << "l" << "" << false;
        QTest::newRow("shortcut asked for, with note") << false << true << "l" << "n" << true;
    }

    // OK needs a link, and a note as well when a shortcut is due. With the option on, the box
    // clear, link "l" and no note, a shortcut is due and OK stays off; ticking the box makes the
    // same fields enough.
    void okFollowsTheFieldsAndTheShortcutRule()
    {
        QFETCH(bool, favorites);
        QFETCH(bool, ticked);
        QFETCH(QString, link);
        QFETCH(QString, note);
        QFETCH(bool, enabled);
        LinkFixture f({"Cat"});
        f.setFavorites(favorites);
        Comment dialog(f.context(), true);
        QVERIFY(!dialog.Command1->isEnabled());
        dialog.Link->setText(link);
        dialog.Note->setPlainText(note);
        dialog.chkFavorite->setChecked(ticked);
        QCOMPARE(dialog.Command1->isEnabled(), enabled);
        QCOMPARE(dialog.MustUpdateFavorite(), favorites != ticked);
    }

    // No text changes between the clicks, so OK has to be worked out again from the box's own
    // signal and not just from edits to the fields. The first click declines the shortcut that
    // lacked a note, the second asks for it again.
    void tickingTheBoxReevaluatesOkAtOnce()
    {
        LinkFixture f({"Cat"});
        f.setFavorites(true);
        Comment dialog(f.context(), true);
        QTest::keyClicks(dialog.Link, "x");
        QVERIFY(!dialog.Command1->isEnabled());
        dialog.chkFavorite->click();
        QVERIFY(dialog.Command1->isEnabled());
        dialog.chkFavorite->click();
        QVERIFY(!dialog.Command1->isEnabled());
    }

    // An empty reason means that the texts can be stored. The limit of 65,535 is the largest
    // length that fits the two length bytes of an item in a category file, hence a row on each
    // side of it.
    void textsThatCannotBeStoredAreRefusedWithAReason_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("reason");
        QTest::newRow("Windows-1252 text") << QString("caf\u00e9 \u20ac") << QString("\u00ff") << QString();
        QTest::newRow("longest link") << QString(65535, 'x') << QString() << QString();
        QTest::newRow("link one too long")
            << QString(65536, 'x') << QString()
            << QString("The link is longer than 65,535 characters, which Quillbox cannot store.");
        // Two characters here cannot be stored, and the message names just the first.
        QTest::newRow("note with a CJK character")
            << QString("l") << QString("ab\u4e2dcd\u4e00")
            << QString("The note holds \u201c\u4e2d\u201d, a character that Quillbox cannot store.");
        // The emoji takes two UTF-16 units. The message has to quote the pair whole, since half of
        // it would be no character.
        QTest::newRow("link with an emoji")
            << QString("go \U0001F600 now") << QString()
            << QString("The link holds \u201c\U0001F600\u201d, a character that Quillbox cannot store.");
    }

    // The dialog is not shown here, so isVisible() would be false whatever the label's state;
    // isHidden() tells whether the label itself was hidden.
    void textsThatCannotBeStoredAreRefusedWithAReason()
    {
        QFETCH(QString, link);
        QFETCH(QString, note);
        QFETCH(QString, reason);
        LinkFixture f({"Cat"});
        Comment dialog(f.context(), true);
        dialog.Link->setText(link);
        dialog.Note->setPlainText(note);
        // A QLineEdit cuts text at 32,767 characters unless its maximum length is raised. If the
        // link were cut, the user would lose text unnoticed and the row that is one character too
        // long would raise no reason.
        QCOMPARE(dialog.Link->text(), link);
        QCOMPARE(dialog.lblProblem->text(), reason);
        QCOMPARE(dialog.lblProblem->isHidden(), reason.isEmpty());
        QCOMPARE(dialog.Command1->isEnabled(), reason.isEmpty());

        // Putting the text right enables OK again.
        dialog.Link->setText("l");
        dialog.Note->setPlainText("n");
        QVERIFY(dialog.Command1->isEnabled());
        QVERIFY(dialog.lblProblem->isHidden());
    }

    // Calls the check directly, without a dialog. Both foreign characters lie deep in the text, at
    // 31,234 and 39,000, so the whole text has to be scanned, and the one at the lower position
    // has to be reported.
    void firstForeignCharacterIsNamedInALongText()
    {
        QString text(40000, 'a');
        text[31234] = QChar(0x0416);
        text[39000] = QChar(0x4e2d);
        QCOMPARE(storabletext::problem("note", text),
                 QString("The note holds \u201c\u0416\u201d, a character that Quillbox cannot store."));
    }

    // The caption says what ticking would do, which is the opposite of the option: with the option
    // on the box offers to skip the shortcut, with it off to make one.
    void loadStepFollowsTheOptionAndTheFolder_data()
    {
        QTest::addColumn<bool>("favorites");
        QTest::addColumn<bool>("folderKnown");
        QTest::addColumn<QString>("caption");
        QTest::newRow("option on") << true << true << "Don't &update Favorite";
        QTest::newRow("option off") << false << true << "&Update Favorite";
        QTest::newRow("no Favorites folder") << false << false << "&Update Favorite";
    }

    // Without a known Favorites folder the box is disabled but keeps its caption. It starts clear
    // in each case, so the option alone decides until the user ticks it. The category list holds
    // the names in store order with the current one, index 1, chosen.
    void loadStepFollowsTheOptionAndTheFolder()
    {
        QFETCH(bool, favorites);
        QFETCH(bool, folderKnown);
        QFETCH(QString, caption);
        LinkFixture f({"Home", "Work", "Misc"}, 1);
        f.setFavorites(favorites);
        Comment dialog(f.context(folderKnown), true);
        QCOMPARE(dialog.windowTitle(), QString("Link & Note"));
        QCOMPARE(dialog.chkFavorite->text(), caption);
        QCOMPARE(dialog.chkFavorite->isEnabled(), folderKnown);
        QVERIFY(!dialog.chkFavorite->isChecked());
        QStringList names;
        for (int i = 0; i < dialog.ListCat->count(); ++i)
            names << dialog.ListCat->itemText(i);
        QCOMPARE(names, QStringList({"Home", "Work", "Misc"}));
        QCOMPARE(dialog.ListCat->currentIndex(), 1);
        QVERIFY(dialog.ListCat->isEnabled());
        QVERIFY(dialog.Label3->isEnabled());
    }

    // shownNote() gives the half of the pair that is not in the visible list: the note while links
    // are listed, the link while notes are.
    void addingToTheCurrentCategoryPutsThePairOnTop_data()
    {
        QTest::addColumn<int>("linkListIndex");
        QTest::addColumn<QString>("shown");
        QTest::newRow("links visible") << 0 << "new note";
        QTest::newRow("notes visible") << 1 << "new link";
    }

    // A pair for the open category goes into the rows in memory and is selected there. The store
    // is then marked as changed, while the file on disk still holds the old rows.
    void addingToTheCurrentCategoryPutsThePairOnTop()
    {
        QFETCH(int, linkListIndex);
        QFETCH(QString, shown);
        LinkFixture f({"Home", "Work"}, 1, linkListIndex);
        f.setRows({"a", "b"}, {"na", "nb"});
        f.store.selectRow(1);
        // The spy is made after the rows are set up and selected, so it counts just the signals
        // that come from the dialog.
        QSignalSpy toolbar(&f.store, &LinkStore::UpdateToolbar);
        Comment dialog(f.context(), true);
        dialog.Link->setText("new link");
        dialog.Note->setPlainText("new note");
        dialog.Command1->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(f.store.linkList().stringList(), QStringList({"new link", "a", "b"}));
        QCOMPARE(f.store.noteList().stringList(), QStringList({"new note", "na", "nb"}));
        QCOMPARE(f.store.selectedRow(), 0);
        QCOMPARE(f.store.shownNote(), shown);
        QVERIFY(f.store.ListDirty());
        QVERIFY(!toolbar.isEmpty());
        // The file still has "a" and "b" alone: OK does not save the open category.
        QCOMPARE(f.fileOf(1).links, QStringList({"a", "b"}));
    }

    // A pair for a category that is not open is written to that category's file at once. The open
    // list, its selection and its changed mark stay as they were, which is why the result can be
    // seen only by opening the other category.
    void addingToAnotherCategoryAppendsToItsFile()
    {
        LinkFixture f({"Home", "Work", "Misc"});
        testenv::writeFile(f.store.categoryFile(2), *categoryfile::encode({"old"}, {"old note"}));
        f.setRows({"a", "b"}, {"na", "nb"});
        f.store.selectRow(1);
        Comment dialog(f.context(), true);
        dialog.ListCat->setCurrentIndex(2);
        dialog.Link->setText("new");
        // The line feed comes back as CR LF below, so the conversion applies to this path as well
        // as to the open category.
        dialog.Note->setPlainText("two\nlines");
        dialog.Command1->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(f.store.linkList().stringList(), QStringList({"a", "b"}));
        QCOMPARE(f.store.selectedRow(), 1);
        QVERIFY(!f.store.ListDirty());
        // The next time Misc is opened, the pair is its top row.
        QVERIFY(f.store.selectCategory(2));
        QCOMPARE(f.store.linkList().stringList(), QStringList({"new", "old"}));
        QCOMPARE(f.store.noteList().stringList(), QStringList({"two\r\nlines", "old note"}));
        QCOMPARE(f.store.selectedRow(), 0);
    }

    // The order on OK matters: the append comes first, and a failure is reported once, leaves the
    // dialog open with its text and stops the shortcut from being written. A shortcut would be due
    // here, as the option is on and there is a note, so the empty call list shows that the failure
    // stopped it.
    void aFailedAppendKeepsTheDialogOpen()
    {
        LinkFixture f({"Home", "Work"});
        // A folder where the category file should be: it cannot be appended to.
        QDir().mkpath(f.store.categoryFile(1));
        f.setFavorites(true);
        Comment dialog(f.context(), true);
        dialog.ListCat->setCurrentIndex(1);
        dialog.Link->setText("l");
        dialog.Note->setPlainText("n");
        // Shown without a modal loop, so that the visibility check after the click means
        // something.
        dialog.show();
        dialog.Command1->click();
        QCOMPARE(testenv::reports().size(), 1);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.Link->text(), QString("l"));
        QVERIFY(f.shortcuts.calls.isEmpty());
        dialog.reject();
    }

    // An edit stays in its row: the neighbours keep their order and the selection stays on row 1.
    // The category list and its label are disabled, since an edit cannot move a pair to another
    // category.
    void editingReplacesTheSelectedRowInPlace()
    {
        LinkFixture f({"Home", "Work"});
        f.setRows({"a", "b", "c"}, {"na", "nb", "nc"});
        f.store.selectRow(1);
        Comment dialog(f.context(), false);
        QVERIFY(!dialog.ListCat->isEnabled());
        QVERIFY(!dialog.Label3->isEnabled());
        dialog.Link->setText("B");
        dialog.Note->setPlainText("NB");
        dialog.Command1->click();
        QCOMPARE(f.store.linkList().stringList(), QStringList({"a", "B", "c"}));
        QCOMPARE(f.store.noteList().stringList(), QStringList({"na", "NB", "nc"}));
        QCOMPARE(f.store.selectedRow(), 1);
        QCOMPARE(f.store.shownNote(), QString("NB"));
        QVERIFY(f.store.ListDirty());
    }

    // A recorded write reads link, note and category index; a recorded delete reads category name
    // and the old note. The lists are compared in order, so an edit has to delete the old shortcut
    // before it writes the new one.
    void shortcutsFollowTheModeAndTheBox_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("favorites");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("add here, option on") << "here" << true << false << QStringList{"write L|N|1"};
        QTest::newRow("add here, declined") << "here" << true << true << QStringList{};
        QTest::newRow("add here, option off") << "here" << false << false << QStringList{};
        QTest::newRow("add here, asked for") << "here" << false << true << QStringList{"write L|N|1"};
        QTest::newRow("add elsewhere") << "elsewhere" << true << false << QStringList{"write L|N|2"};
        QTest::newRow("edit, option on")
            << "edit" << true << false << QStringList{"delete Work|old note", "write L|N|1"};
        // Declining on an edit leaves the old shortcut in place too: there is neither a delete nor
        // a write.
        QTest::newRow("edit, declined") << "edit" << true << true << QStringList{};
    }

    // The current category is index 1, so adding here or editing writes to 1, and choosing the
    // third entry writes to 2. Row 0 is selected for the edit mode, where its old note is the one
    // named in the delete.
    void shortcutsFollowTheModeAndTheBox()
    {
        QFETCH(QString, mode);
        QFETCH(bool, favorites);
        QFETCH(bool, ticked);
        QFETCH(QStringList, calls);
        LinkFixture f({"Home", "Work", "Misc"}, 1);
        f.setRows({"old link"}, {"old note"});
        f.store.selectRow(0);
        f.setFavorites(favorites);
        Comment dialog(f.context(), mode != "edit");
        if (mode == "elsewhere")
            dialog.ListCat->setCurrentIndex(2);
        dialog.chkFavorite->setChecked(ticked);
        dialog.Link->setText("L");
        dialog.Note->setPlainText("N");
        dialog.Command1->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(f.shortcuts.calls, calls);
    }

    // Types the note key by key, so the line break comes from the editor's own handling of Return
    // and not from setPlainText().
    void noteLinesAreStoredWithCrLf()
    {
        LinkFixture f({"Home"});
        Comment dialog(f.context(), true);
        dialog.Link->setText("l");
        dialog.Note->setFocus();
        QTest::keyClicks(dialog.Note, "one");
        QTest::keyClick(dialog.Note, Qt::Key_Return);
        QTest::keyClicks(dialog.Note, "two");
        dialog.Command1->click();
        QCOMPARE(f.store.noteList().stringList(), QStringList({"one\r\ntwo"}));
    }

    // OK on texts the user left alone stores them exactly as they came, from
    // the entry being edited or from the clipboard: no-break spaces and line
    // breaks of any kind included.
    void untouchedTextsAreStoredExactly_data()
    {
        // Each entry is a link and a note, run once through the edit command and once through
        // paste. QPlainTextEdit does not hand these texts back as they came: toPlainText() turns
        // no-break spaces into plain ones and gives line breaks as LF. Texts left alone therefore
        // have to be stored from the originals and not from the widgets.
        QTest::addColumn<bool>("paste");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("note");
        const QList<QPair<QByteArray, QStringList>> entries = {
            {"no-break spaces", {"http://a.example/\u00a0x", "one\u00a0two"}},
            {"lone LF", {"l", "one\ntwo"}},
            {"lone CR", {"l", "one\rtwo"}},
            {"CR LF", {"l", "one\r\ntwo"}},
            {"mixed and trailing breaks", {"l", "a\r\r\nb\n\rc\r\n"}},
            {"line breaks in the link", {"a\nb\r\nc", "n"}},
        };
        for (const auto &[name, entry] : entries) {
            QTest::newRow("edit, " + name) << false << entry[0] << entry[1];
            QTest::newRow("paste, " + name) << true << entry[0] << entry[1];
        }
    }

    // Paste adds a third row at the top, while edit writes back to row 1 of two. The row and the
    // count expected below follow from that.
    void untouchedTextsAreStoredExactly()
    {
        QFETCH(bool, paste);
        QFETCH(QString, link);
        QFETCH(QString, note);
        LinkFixture f({"Home"});
        f.setRows({"before", link}, {"nb", note});
        f.store.selectRow(1);
        // The clipboard text has the note first, then a tab, then the link.
        platform::setClipboardText(note + "\t" + link);
        LinkCommands commands(f.context());
        // The driver has to exist before the command runs, because the click on OK takes place
        // while the command has its dialog open.
        WhenDialogOpens driver([](Comment &dialog) { dialog.Command1->click(); });
        if (paste)
            commands.mnuLinksPaste_Click();
        else
            commands.mnuLinksEdit_Click();
        // Without this check the edit rows could pass with no dialog at all, as row 1 already
        // holds the expected texts.
        QVERIFY(driver.opened());
        const int row = paste ? 0 : 1;
        QCOMPARE(f.store.rowCount(), paste ? 3 : 2);
        QCOMPARE(f.store.selectedRow(), row);
        QCOMPARE(f.store.link(row), link);
        QCOMPARE(f.store.note(row), note);
        QCOMPARE(f.store.shownNote(), note);
    }

    // Once the user changes the note, its line breaks are CR LF, the ones
    // typed with Return or Shift+Return too; no-break spaces stay.
    void editedNoteKeepsNoBreakSpacesAndEndsLinesWithCrLf_data()
    {
        // Shift+Return puts a line separator (U+2028) into a QPlainTextEdit where Return starts a
        // new paragraph. Both have to end up as CR LF.
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Return") << int(Qt::NoModifier);
        QTest::newRow("Shift+Return") << int(Qt::ShiftModifier);
    }

    // One change is enough to convert the whole note: the lone LF that came with the entry becomes
    // CR LF along with the typed break. Both no-break spaces, the stored one and the typed one,
    // have to survive.
    void editedNoteKeepsNoBreakSpacesAndEndsLinesWithCrLf()
    {
        QFETCH(int, modifiers);
        LinkFixture f({"Home"});
        f.setRows({"l"}, {"a\u00a0b\nc"});
        f.store.selectRow(0);
        LinkCommands commands(f.context());
        WhenDialogOpens driver([&](Comment &dialog) {
            dialog.Note->setFocus();
            // The edit command opens with the whole note selected, so typing straight away would
            // replace it. Moving to the end drops the selection and keeps the old text.
            dialog.Note->moveCursor(QTextCursor::End);
            QTest::keyClick(dialog.Note, Qt::Key_Return, Qt::KeyboardModifiers(modifiers));
            QTest::keyClicks(dialog.Note, "d\u00a0e");
            dialog.Command1->click();
        });
        commands.mnuLinksEdit_Click();
        QVERIFY(driver.opened());
        QCOMPARE(f.store.note(0), QString("a\u00a0b\r\nc\r\nd\u00a0e"));
    }

    // Everything is set so that OK would have an effect: another category is chosen, both fields
    // are filled and a shortcut is due. Cancel has to leave the open rows, the other category's
    // file byte for byte, and the shortcuts alone.
    void cancelChangesNothing()
    {
        LinkFixture f({"Home", "Work"});
        f.setRows({"a"}, {"na"});
        f.store.selectRow(0);
        f.setFavorites(true);
        const QByteArray workFile = testenv::readFile(f.store.categoryFile(1));
        Comment dialog(f.context(), true);
        dialog.ListCat->setCurrentIndex(1);
        dialog.Link->setText("typed");
        dialog.Note->setPlainText("typed note");
        dialog.Cancel->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(f.store.linkList().stringList(), QStringList({"a"}));
        QVERIFY(!f.store.ListDirty());
        QCOMPARE(testenv::readFile(f.store.categoryFile(1)), workFile);
        QVERIFY(f.shortcuts.calls.isEmpty());
    }

    // Links match across forms: the case of scheme and host, a closing slash, a "mailto:" prefix
    // and angle brackets make no difference, but the case of the path does. Names come in category
    // order, so the address kept in all three gives Work, Home and Reading.
    void saysWhereALinkIsAlreadyKept_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("said");
        QTest::newRow("kept nowhere") << "http://z.example" << "";
        QTest::newRow("one category") << "http://c.example/c" << "Already in Reading";
        QTest::newRow("two categories, another form") << "HTTP://A.Example/" << "Already in Work, and in Reading";
        QTest::newRow("three categories") << "me@example.com" << "Already in Work, Home, and in Reading";
        QTest::newRow("path case differs") << "http://c.example/C" << "";
    }

    // The open category's links are set through the fixture's rows, those of the other two are
    // written to files before KeptLinks is made. A link kept elsewhere is a hint and does not
    // disable OK.
    void saysWhereALinkIsAlreadyKept()
    {
        QFETCH(QString, link);
        QFETCH(QString, said);
        LinkFixture f({"Work", "Home", "Reading"});
        testenv::writeFile(f.store.categoryFile(1), *categoryfile::encode({"MAILTO:me@example.com"}, {"n"}));
        testenv::writeFile(f.store.categoryFile(2),
                           *categoryfile::encode({"http://a.example", "http://c.example/c", "<me@example.com>"},
                                                 {"n", "n", "n"}));
        f.setRows({"me@example.com", "http://a.example"}, {"n", "n"});
        KeptLinks kept(f.store);
        LinkContext context = f.context();
        context.keptLinks = &kept;
        Comment dialog(context, true);
        // KeptLinks gets ready while events are handled, so the test has to wait; a comparison
        // made earlier could find an empty line for lack of data.
        QTRY_VERIFY(kept.ready());
        QTest::keyClicks(dialog.Link, link);
        // The keys typed are checked once, when the events are next handled.
        QCoreApplication::processEvents();
        QCOMPARE(dialog.lblKept->text(), said);
        QCOMPARE(dialog.lblKept->toolTip().isEmpty(), said.isEmpty());
        // Information only: OK follows its own rule.
        QVERIFY(dialog.Command1->isEnabled());
        QVERIFY(!dialog.lblProblem->isVisibleTo(&dialog));
    }

    // Two dialogs, one without KeptLinks and one with it, have to be the same size before they are
    // shown. The kept line has to sit between the link box and the note's label.
    void keptLineSitsUnderTheLinkBoxAndTheCheckChangesNoSize()
    {
        LinkFixture f({"Work"});
        f.setRows({"http://a.example"}, {"n"});
        KeptLinks kept(f.store);
        LinkContext context = f.context();
        const Comment without(context, true);
        // The first dialog was built before this assignment, and that is the one difference
        // between the two contexts.
        context.keptLinks = &kept;
        Comment dialog(context, true);
        QTRY_VERIFY(kept.ready());
        dialog.Link->setText("http://b.example");
        QCOMPARE(dialog.size(), without.size());
        dialog.show();
        dialog.Link->setText("http://a.example");
        QCoreApplication::processEvents();
        QVERIFY(dialog.lblKept->isVisible());
        // Positions settle when the layout runs, which may be after the events handled above, so
        // both checks retry.
        QTRY_VERIFY(dialog.lblKept->y() > dialog.Link->geometry().bottom());
        QTRY_VERIFY(dialog.lblKept->geometry().bottom() < dialog.Label2->y());
        dialog.reject();
    }

    // However many categories keep the link and however long their names,
    // the line says it on one whole line: as many names as fit, the rest
    // counted, the whole list in its tooltip.
    void keptLineAlwaysShowsWhole_data()
    {
        // The rows go from a line that may fit whole, through ones where names have to be counted
        // instead, to a single name that cannot fit.
        QTest::addColumn<QStringList>("names");
        QTest::newRow("three short names") << QStringList{"Work", "Home", "Reading"};
        QTest::newRow("six names, one long")
            << QStringList{"Work", "Home", "Reading", "The Gamma folder with a long name", "Delta", "Epsilon"};
        QTest::newRow("twenty names") << testenv::numbered(20);
        // The letters g and y reach below the baseline, so a label that is too low would cut them,
        // and the differing last letter shows whether the end of the name survived.
        QTest::newRow("one name longer than the line") << QStringList{QString(120, 'g') + "y"};
    }

    void keptLineAlwaysShowsWhole()
    {
        QFETCH(QStringList, names);
        LinkFixture f(names);
        // Category 0 is the open one and gets the link through setRows(), so with these files
        // every name in the list keeps it.
        for (int category = 1; category < names.size(); ++category)
            testenv::writeFile(f.store.categoryFile(category), *categoryfile::encode({"http://a.example"}, {"n"}));
        f.setRows({"http://a.example"}, {"n"});
        KeptLinks kept(f.store);
        LinkContext context = f.context();
        context.keptLinks = &kept;
        Comment dialog(context, true);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTRY_VERIFY(kept.ready());
        dialog.Link->setText("http://a.example");
        QCoreApplication::processEvents();
        QVERIFY(dialog.lblKept->isVisible());

        const QString shown = dialog.lblKept->text();
        const QFontMetrics metrics = dialog.lblKept->fontMetrics();
        // The text has to fit the contents rectangle, which leaves out the label's frame and
        // margins.
        const QRect room = dialog.lblKept->contentsRect();
        QVERIFY2(metrics.horizontalAdvance(shown) <= room.width(), qPrintable(shown));
        // Descenders and all: the line is a whole line of text high.
        QVERIFY(room.height() >= metrics.height());
        // The tooltip is rich text, so it is turned back into plain text before it is compared
        // with the full list.
        QCOMPARE(QTextDocumentFragment::fromHtml(dialog.lblKept->toolTip()).toPlainText(), alreadyKeptText(names));
        // As many names as the line holds.
        qsizetype named = names.size();
        // Finds how many names the line shows by trying the full list and dropping one at a time
        // until the text matches. If it matches at 3 of 6, the text for 4 has to be wider than the
        // label, or the line named fewer than it could.
        while (named > 1 && alreadyKeptText(names, named) != shown)
            --named;
        if (alreadyKeptText(names, named) == shown) {
            if (named < names.size())
                QVERIFY(metrics.horizontalAdvance(alreadyKeptText(names, named + 1)) > room.width());
        } else {
            // Not even one name fits: it loses its middle, never its end.
            QCOMPARE(names.size(), 1);
            QVERIFY(shown.startsWith("Already in g"));
            QVERIFY(shown.endsWith("gy"));
            QVERIFY(shown.contains(QChar(0x2026)));
        }
        dialog.reject();
    }

    // The kept line comes and goes as the user types; nothing else moves.
    void theDialogKeepsItsSizeWhileTyping()
    {
        // The link is kept in all three categories, so the message names several. The sizes to
        // compare are taken while the link box is still empty and no message shows.
        LinkFixture f({"Work", "Home", "Reading"});
        testenv::writeFile(f.store.categoryFile(1), *categoryfile::encode({"http://a.example"}, {"n"}));
        testenv::writeFile(f.store.categoryFile(2), *categoryfile::encode({"http://a.example"}, {"n"}));
        f.setRows({"http://a.example"}, {"n"});
        KeptLinks kept(f.store);
        LinkContext context = f.context();
        context.keptLinks = &kept;
        Comment dialog(context, true);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTRY_VERIFY(kept.ready());
        const QSize size = dialog.size();
        const QRect ok = dialog.Command1->geometry();
        const QRect note = dialog.Note->geometry();
        // The middle link is a different address and is kept nowhere, so the line fills, empties
        // and fills again. Just that link ends in "x", which is what the first check in the loop
        // relies on.
        for (const QString link : {"http://a.example", "http://a.example/x", "http://a.example/"}) {
            dialog.Link->setText(link);
            QCoreApplication::processEvents();
            QCOMPARE(dialog.lblKept->text().isEmpty(), link.endsWith("x"));
            QCOMPARE(dialog.size(), size);
            QCOMPARE(dialog.Command1->geometry(), ok);
            QCOMPARE(dialog.Note->geometry(), note);
        }
        dialog.reject();
    }

    // The reason why a text cannot be stored takes room of its own: the
    // note box, the check box, the reason and the buttons never overlap.
    void theReasonPushesNothingOver()
    {
        LinkFixture f({"Work"});
        Comment dialog(f.context(), true);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The Chinese character cannot be stored, which brings up the reason.
        dialog.Link->setText(QString("http://a.example/") + QChar(0x4e2d));
        QVERIFY(dialog.lblProblem->isVisible());
        QCoreApplication::processEvents();
        const QLabel *reason = dialog.lblProblem;
        // The reason may wrap over several lines. A label lower than its height for the current
        // width would cut the last of them.
        QVERIFY(reason->height() >= reason->heightForWidth(reason->width()));
        // Listed from top to bottom, as each widget has to end above the start of the next. A
        // widget added to the dialog's column belongs here at its own place.
        const QList<QWidget *> column{dialog.Link, dialog.lblKept, dialog.Label2, dialog.Note,
                                      dialog.chkFavorite, dialog.lblProblem, dialog.Command1};
        for (qsizetype i = 1; i < column.size(); ++i)
            QVERIFY2(column.at(i - 1)->geometry().bottom() < column.at(i)->geometry().top(),
                     qPrintable(column.at(i - 1)->objectName() + " reaches into " + column.at(i)->objectName()));
        QVERIFY(dialog.Command1->geometry().bottom() < dialog.height());
        dialog.reject();
    }

    // An empty link means the one that the edit command filled in. What is left out is the edited
    // row and not its link: with the same link on rows 1 and 2, editing row 2 still finds row 1
    // and says "Already in Work". Editing row 0 names Reading alone, since its copy in Work is the
    // entry itself.
    void anEditedEntryDoesNotCountAsKeepingItself_data()
    {
        QTest::addColumn<QStringList>("links");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("said");
        const QStringList rows{"http://a.example", "http://b.example", "http://c.example"};
        QTest::newRow("its own link") << rows << 2 << "" << "";
        QTest::newRow("its own link, another form") << rows << 2 << "http://C.EXAMPLE/" << "";
        QTest::newRow("another row's link") << rows << 2 << "http://b.example" << "Already in Work";
        QTest::newRow("kept elsewhere too") << rows << 0 << "" << "Already in Reading";
        QTest::newRow("the same link on another row")
            << QStringList{"http://a.example", "http://c.example", "http://c.example"} << 2 << "" << "Already in Work";
    }

    // Goes through the edit command, so that the selected row is known to the dialog as the entry
    // being edited.
    void anEditedEntryDoesNotCountAsKeepingItself()
    {
        QFETCH(QStringList, links);
        QFETCH(int, row);
        QFETCH(QString, link);
        QFETCH(QString, said);
        LinkFixture f({"Work", "Reading"});
        testenv::writeFile(f.store.categoryFile(1), *categoryfile::encode({"http://a.example"}, {"n"}));
        f.setRows(links, QStringList(links.size(), "n"));
        f.store.selectRow(row);
        KeptLinks kept(f.store);
        LinkContext context = f.context();
        context.keptLinks = &kept;
        LinkCommands commands(context);
        // QTRY_VERIFY in the lambda leaves just the lambda when it fails. This text then stays and
        // matches no expected message, where an empty start would look like "kept nowhere".
        QString shown = "not opened";
        WhenDialogOpens driver([&](Comment &dialog) {
            QTRY_VERIFY(kept.ready());
            // Empty: the link as the edit command filled it in.
            if (!link.isEmpty())
                dialog.Link->setText(link);
            QCoreApplication::processEvents();
            shown = dialog.lblKept->text();
        });
        commands.mnuLinksEdit_Click();
        QVERIFY(driver.opened());
        QCOMPARE(shown, said);
    }

    // The link is entered once, and after that the message has to follow changes in the store with
    // no further typing.
    void anOpenDialogFollowsTheStore()
    {
        LinkFixture f({"Work", "Reading"});
        f.setRows({"http://a.example"}, {"n"});
        KeptLinks kept(f.store);
        LinkContext context = f.context();
        context.keptLinks = &kept;
        Comment dialog(context, true);
        dialog.Link->setText("http://new.example");
        QTRY_VERIFY(kept.ready());
        QCOMPARE(dialog.lblKept->text(), QString());
        // As a drop dialog left open while the user adds from elsewhere.
        f.store.putAtTop("http://new.example", "n");
        QTRY_COMPARE(dialog.lblKept->text(), QString("Already in Work"));
        // Removes the pair just put on top, the one row with this link, so the message has to go
        // away again.
        f.store.removeRow(0);
        QTRY_COMPARE(dialog.lblKept->text(), QString());
    }

    // The new name is compared without waiting, so the open dialog has to take it over while
    // renameCategory() runs and not when events are next handled.
    void renamingACategoryRenamesItInTheMessage()
    {
        LinkFixture f({"Work", "Reading"});
        testenv::writeFile(f.store.categoryFile(1), *categoryfile::encode({"http://a.example"}, {"n"}));
        KeptLinks kept(f.store);
        LinkContext context = f.context();
        context.keptLinks = &kept;
        Comment dialog(context, true);
        dialog.Link->setText("http://a.example");
        QTRY_COMPARE(dialog.lblKept->text(), QString("Already in Reading"));
        f.store.renameCategory(1, "Books");
        QCOMPARE(dialog.lblKept->text(), QString("Already in Books"));
    }

    // The dialog comes up with both texts filled in and selected, the category fixed and OK
    // enabled. Its state is copied out inside the driver, and the comparisons follow once the
    // command has returned.
    void editCommandOpensTheSelectedRow()
    {
        LinkFixture f({"Home", "Work"}, 1);
        f.setRows({"a", "b"}, {"na", "nb"});
        f.store.selectRow(1);
        LinkCommands commands(f.context());
        QString link, note, category, selectedLink, selectedNote;
        // Both flags start at the opposite of what is expected, so neither check can pass unless
        // the driver has set them.
        bool okEnabled = false, categoryEnabled = true;
        WhenDialogOpens driver([&](Comment &dialog) {
            link = dialog.Link->text();
            note = dialog.Note->toPlainText();
            selectedLink = dialog.Link->selectedText();
            selectedNote = dialog.Note->textCursor().selectedText();
            category = dialog.ListCat->currentText();
            categoryEnabled = dialog.ListCat->isEnabled();
            okEnabled = dialog.Command1->isEnabled();
            dialog.Note->setPlainText("changed");
            dialog.Command1->click();
        });
        commands.mnuLinksEdit_Click();
        QVERIFY(driver.opened());
        QCOMPARE(link, QString("b"));
        QCOMPARE(note, QString("nb"));
        QCOMPARE(selectedLink, QString("b"));
        QCOMPARE(selectedNote, QString("nb"));
        QCOMPARE(category, QString("Work"));
        QVERIFY(!categoryEnabled);
        QVERIFY(okEnabled);
        QCOMPARE(f.store.noteList().stringList(), QStringList({"na", "changed"}));
    }
};

// Widgets need a QApplication, which QTEST_MAIN creates in a program that links Qt Widgets; the
// guiless variant would not do.
QTEST_MAIN(TestLinkNoteDialog)
#include "tst_linknotedialog.moc"
