/*
 * Feeds made-up drags to the widgets that a DropIntake watches and to the dialog it opens, then
 * checks the action answered to the source, the dialog's fields and the stored rows. Fixture,
 * windows and intake are built anew for each data row and torn down after it. Of the helpers,
 * dragOver() stops short of the drop, drop() hands the event straight to the intake's filter, and
 * dragAndDrop() plays a whole drag through QApplication. Where the events don't matter, tests call
 * DropData() directly.
 */
#include "editing/dropintake.h"
#include "editing/searchdialog.h"
#include "linkfixture.h"
#include "mainwindow/mainwindow.h"
#include "target/targetwindow.h"
#include "windows/categorydialog.h"

#include <QComboBox>
#include <QDropEvent>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include "mainwindow/entryview.h"
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

class TestDropIntake : public QObject
{
    Q_OBJECT

    std::unique_ptr<LinkFixture> f;
    std::unique_ptr<MainWindow> main;
    std::unique_ptr<TargetWindow> target;
    std::unique_ptr<DropIntake> intake;
    // Lives as long as the test object, so files written by one test are still there in the next.
    // The name missing.url must therefore stay unwritten by the others.
    QTemporaryDir folder;

    // Any name other than "Target" means the list. Its viewport is returned, not the list itself,
    // because that is the widget under the cursor in a scroll area and the one init() has the
    // intake watch.
    QWidget *dropTarget(const QString &name) const
    {
        return name == QLatin1String("Target") ? static_cast<QWidget *>(target.get()) : main->Liste0->viewport();
    }

    // The drag events keep a bare pointer to this data. Passing *textData(...) as an argument
    // works because the temporary lives until the whole call has returned.
    static std::unique_ptr<QMimeData> textData(const QString &text)
    {
        auto data = std::make_unique<QMimeData>();
        data->setText(text);
        return data;
    }

    // A file manager's drag: the files, and the same URLs as text.
    std::unique_ptr<QMimeData> fileData(const QStringList &names)
    {
        // The names need not exist on disk: fromLocalFile() only builds a URL. Tests use this to
        // drag a.txt and missing.url. Since the text repeats the URLs, a reader that looked at the
        // text first would take the file's own address as the link.
        QList<QUrl> urls;
        QStringList text;
        for (const QString &name : names) {
            urls.append(QUrl::fromLocalFile(folder.filePath(name)));
            text.append(urls.last().toString());
        }
        auto data = std::make_unique<QMimeData>();
        data->setUrls(urls);
        data->setText(text.join(QLatin1Char('\n')));
        return data;
    }

    // Writes a shortcut holding the link and returns the name, so that the call can sit inside the
    // list given to fileData(). The tests expect the name without its extension as the note:
    // Qt.url gives "Qt".
    QString shortcut(const QString &name, const QByteArray &link)
    {
        testenv::writeFile(folder.filePath(name), "[InternetShortcut]\r\nURL=" + link + "\r\n");
        return name;
    }

    // Drags data over the widget: whether it would be taken, and as what.
    static Qt::DropAction dragOver(QWidget *widget, const QMimeData &data)
    {
        // The move is sent only after an accepted enter, as in a real drag. IgnoreAction stands
        // for a refusal at either step, so a CopyAction result proves that both were accepted.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &enter);
        if (!enter.isAccepted())
            return Qt::IgnoreAction;
        QDragMoveEvent move(QPoint(6, 6), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
        return move.isAccepted() ? move.dropAction() : Qt::IgnoreAction;
    }

    // Delivered to the filter itself: QApplication takes a drop only
    // inside a real drag. dragOver() shows the filter sits on the widget.
    Qt::DropAction drop(QWidget *widget, const QMimeData &data,
                        Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction) const
    {
        // The event starts out unaccepted, so an accepted state afterwards must come from the
        // filter.
        QDropEvent event(QPointF(6, 6), actions, &data, Qt::LeftButton, Qt::NoModifier);
        event.setAccepted(false);
        // Called through QObject, where eventFilter() is public, whatever access DropIntake gives
        // its override.
        QObject *filter = intake.get();
        // False from a filter means that the event goes on to the widget itself. That counts as a
        // refusal here, because the intake did not deal with the drop.
        if (!filter->eventFilter(widget, &event))
            return Qt::IgnoreAction;
        return event.isAccepted() ? event.dropAction() : Qt::IgnoreAction;
    }

    // How a drag offering actions ended at each step, as its source hears it.
    struct Answers
    {
        // Every step starts as refused. A drag that ends early thus reports IgnoreAction for the
        // steps it did not reach.
        Qt::DropAction enter = Qt::IgnoreAction;
        Qt::DropAction move = Qt::IgnoreAction;
        Qt::DropAction drop = Qt::IgnoreAction;
    };

    // A whole drag onto the widget as the application delivers it: the
    // widget or the first parent that takes the drag gets its moves and
    // its drop. Modifiers choose the action the source proposes.
    static Answers dragAndDrop(QWidget *widget, const QMimeData &data, Qt::DropActions actions,
                               Qt::KeyboardModifiers modifiers)
    {
        Answers answers;
        QDragEnterEvent enter(QPoint(5, 5), actions, &data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(widget, &enter);
        // Without an accepted enter, QApplication has no widget to send the moves and the drop to,
        // so the drag ends here.
        if (!enter.isAccepted())
            return answers;
        answers.enter = enter.dropAction();
        QDragMoveEvent move(QPoint(6, 6), actions, &data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(widget, &move);
        if (!move.isAccepted()) {
            // A leave closes the refused drag. QApplication remembers the widget that took the
            // enter, and would otherwise carry it over into the next drag.
            QDragLeaveEvent leave;
            QApplication::sendEvent(widget, &leave);
            return answers;
        }
        answers.move = move.dropAction();
        QDropEvent drop(QPointF(6, 6), actions, &data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(widget, &drop);
        if (drop.isAccepted())
            answers.drop = drop.dropAction();
        return answers;
    }

private Q_SLOTS:
    // Order matters: the environment is reset before the fixture is made, the main window and the
    // intake are built from the fixture, and watch() needs both windows to exist.
    void init()
    {
        testenv::reset();
        f = std::make_unique<LinkFixture>(QStringList{"Home", "Work"});
        // This one row is the baseline. A rowCount() of 1 later means that nothing was added, and
        // a newly saved entry is looked for at row 0, above "old".
        f->setRows({"old"}, {"old note"});
        main = std::make_unique<MainWindow>(f->store);
        target = std::make_unique<TargetWindow>();
        intake = std::make_unique<DropIntake>(f->context());
        intake->watch(target.get());
        intake->watch(main->Liste0->viewport());
    }

    // Takes things down in the reverse order of init(): the intake goes while the widgets it
    // watches still exist, and the fixture goes last because the others were built from its store
    // and context.
    void cleanup()
    {
        intake.reset();
        target.reset();
        main.reset();
        f.reset();
    }

    void dragOver_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("Target window") << "Target";
        QTest::newRow("list") << "Liste0";
    }

    void dragOver()
    {
        QFETCH(QString, where);
        QWidget *widget = dropTarget(where);
        // Qt delivers no drags to a widget that does not accept drops, so this has to hold before
        // the events below mean anything.
        QVERIFY(widget->acceptDrops());
        QCOMPARE(dragOver(widget, *textData(QStringLiteral("https://qt.io/"))), Qt::CopyAction);
        // The file does not exist, yet the drag is taken: what it points to plays no part until
        // the drop.
        QCOMPARE(dragOver(widget, *fileData({QStringLiteral("a.txt")})), Qt::CopyAction);
        // Carries neither text nor URLs, so there is nothing to make a link from and the drag is
        // refused.
        QMimeData image;
        image.setData(QStringLiteral("image/png"), "\x89PNG");
        QCOMPARE(dragOver(widget, image), Qt::IgnoreAction);
        // Hovering must not open the dialog, not even after the two accepted drags.
        QVERIFY(!intake->dialog());
    }

    void dropOpensTheDialog_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("shortcutFile");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("note");
        // Plain text brings no note, so the note column is empty. A shortcut brings its file name:
        // Qt.url gives "Qt".
        QTest::newRow("text on the Target window") << "Target" << false << "https://qt.io/" << "";
        QTest::newRow("text on the list") << "Liste0" << false << "https://qt.io/" << "";
        QTest::newRow("shortcut on the Target window") << "Target" << true << "https://qt.io/" << "Qt";
        QTest::newRow("shortcut on the list") << "Liste0" << true << "https://qt.io/" << "Qt";
    }

    void dropOpensTheDialog()
    {
        QFETCH(QString, where);
        QFETCH(bool, shortcutFile);
        QFETCH(QString, link);
        QFETCH(QString, note);
        const auto data = shortcutFile ? fileData({shortcut(QStringLiteral("Qt.url"), link.toLatin1())}) : textData(link);
        QCOMPARE(drop(dropTarget(where), *data), Qt::CopyAction);
        Comment *dialog = intake->dialog();
        QVERIFY(dialog);
        // Shown without blocking: the drop has returned and the dialog is up.
        QVERIFY(dialog->isVisible());
        QVERIFY(!dialog->isModal());
        QCOMPARE(dialog->Link->text(), link);
        QCOMPARE(dialog->noteText(), note);
        // Add mode: the category can be chosen.
        QVERIFY(dialog->ListCat->isEnabled());
        // The drop has stored nothing yet. The row is written when Command1 is clicked below.
        QCOMPARE(f->store.rowCount(), 1);

        // Replaces the note that came with the drop, to show that saving takes what the fields
        // hold at the click and not what was dropped.
        dialog->Note->setPlainText(QStringLiteral("typed"));
        dialog->Command1->click();
        QCOMPARE(f->store.link(0), link);
        QCOMPARE(f->store.note(0), QStringLiteral("typed"));
        // Retries while events are processed, since the dialog may go only after click() has
        // returned.
        QTRY_VERIFY(!intake->dialog());
    }

    void dropWhileOpenReusesTheDialog()
    {
        QVERIFY(intake->DropData(*textData(QStringLiteral("first"))));
        // A QPointer turns null when the dialog is deleted. The check after Cancel relies on that,
        // where a plain pointer would dangle.
        QPointer<Comment> dialog = intake->dialog();
        dialog->Note->setPlainText(QStringLiteral("kept"));
        QVERIFY(intake->DropData(*textData(QStringLiteral("second"))));
        QCOMPARE(intake->dialog(), dialog.data());
        QCOMPARE(dialog->Link->text(), QStringLiteral("second"));
        // The second text replaced the link but has no note of its own, so the typed one stays.
        QCOMPARE(dialog->noteText(), QStringLiteral("kept"));
        // A shortcut brings its note too.
        QVERIFY(intake->DropData(*fileData({shortcut(QStringLiteral("News.url"), "https://lwn.net/")})));
        QCOMPARE(intake->dialog(), dialog.data());
        QCOMPARE(dialog->Link->text(), QStringLiteral("https://lwn.net/"));
        QCOMPARE(dialog->noteText(), QStringLiteral("News"));
        // Cancel gives the dropped link up; the next drop has a fresh dialog.
        dialog->Cancel->click();
        QTRY_VERIFY(!dialog);
        QCOMPARE(f->store.rowCount(), 1);
        QVERIFY(intake->DropData(*textData(QStringLiteral("third"))));
        // An empty note shows that this is a new dialog: one reused from before would still say
        // "News".
        QCOMPARE(intake->dialog()->noteText(), QString());
        intake->dialog()->reject();
    }

    // Every place a drag can land, and what a source may offer: a drop is a
    // copy or refused, never a move (the source would delete what the user
    // dragged) nor a link.
    void everyDropIsACopyOrRefused_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<Qt::DropActions>("actions");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("taken");
        // The flag says whether the place takes drops at all. The last three are text fields
        // outside the drop's dialog, which must refuse even an offer of a plain copy.
        const QList<std::pair<const char *, bool>> places = {
            {"Target", true},  {"Liste0", true}, {"Link", true},        {"Note", true},     {"Comment", true},
            {"ListCat", true}, {"Text1", false}, {"tbCriteria", false}, {"Cat", false},
        };
        struct Offer
        {
            const char *name;
            Qt::DropActions actions;
            Qt::KeyboardModifiers modifiers;
        };
        const QList<Offer> offers = {
            {"copy or move, copy proposed", Qt::CopyAction | Qt::MoveAction, Qt::NoModifier},
            {"copy or move, move proposed", Qt::CopyAction | Qt::MoveAction, Qt::ShiftModifier},
            {"copy or link, link proposed", Qt::CopyAction | Qt::LinkAction, Qt::AltModifier},
            {"move only", Qt::MoveAction, Qt::NoModifier},
            {"link only", Qt::LinkAction, Qt::NoModifier},
            {"move or link", Qt::MoveAction | Qt::LinkAction, Qt::NoModifier},
        };
        // Pairs 9 places with 6 offers, 54 rows. A row is taken only if the place takes drops and
        // the offer includes a copy: "Link, copy or move, move proposed" is taken, and answered
        // with a copy, while "Link, move only" and "Text1, copy or move, copy proposed" are
        // refused.
        for (const auto &[where, takesDrops] : places) {
            for (const Offer &offer : offers) {
                QTest::addRow("%s, %s", where, offer.name)
                    << QString::fromLatin1(where) << offer.actions << offer.modifiers
                    << (takesDrops && offer.actions.testFlag(Qt::CopyAction));
            }
        }
    }

    void everyDropIsACopyOrRefused()
    {
        QFETCH(QString, where);
        QFETCH(Qt::DropActions, actions);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, taken);
        // The dialog of a first drop is open over the list.
        QVERIFY(intake->DropData(*textData(QStringLiteral("https://first.example/"))));
        QPointer<Comment> dialog = intake->dialog();
        // Plain text carries no note, so this one must survive both a taken and a refused drop.
        dialog->setNote(QStringLiteral("typed"));
        // The search and category dialogs are not shown. They exist so that their text fields can
        // be dragged onto.
        frmSearch search(f->store, *main);
        frmCategory category(QStringLiteral("Work"), {});
        // Drags land on the viewports of the list and of the note boxes.
        const QHash<QString, QWidget *> places = {
            {QStringLiteral("Target"), target.get()},
            {QStringLiteral("Liste0"), main->Liste0->viewport()},
            {QStringLiteral("Text1"), main->Text1->viewport()},
            {QStringLiteral("Comment"), dialog},
            {QStringLiteral("Link"), dialog->Link},
            {QStringLiteral("Note"), dialog->Note->viewport()},
            {QStringLiteral("ListCat"), dialog->ListCat},
            {QStringLiteral("tbCriteria"), search.tbCriteria},
            {QStringLiteral("Cat"), category.Cat},
        };
        QWidget *widget = places.value(where);
        // Kept for comparison, as the main window may already show a note before the drag.
        const QString shownNote = main->Text1->toPlainText();
        // value() gives null for an unknown name, so a place added to the data but not to the hash
        // fails here instead of crashing in sendEvent().
        QVERIFY(widget);

        // A text field handling the drop by itself would insert this word at the cursor. The
        // checks below look for it in each field.
        const auto data = textData(QStringLiteral("INSERTED"));
        const Answers answers = dragAndDrop(widget, *data, actions, modifiers);
        // A taken drag must answer with a copy at all three steps, even when Shift or Alt makes
        // the source propose a move or a link.
        const Qt::DropAction expected = taken ? Qt::CopyAction : Qt::IgnoreAction;
        QCOMPARE(answers.enter, expected);
        QCOMPARE(answers.move, expected);
        QCOMPARE(answers.drop, expected);
        // A drop fills the open dialog whole, wherever it lands; a refused
        // one changes nothing anywhere.
        QCOMPARE(intake->dialog(), dialog.data());
        QCOMPARE(dialog->Link->text(), taken ? QStringLiteral("INSERTED") : QStringLiteral("https://first.example/"));
        QCOMPARE(dialog->noteText(), QStringLiteral("typed"));
        QCOMPARE(search.tbCriteria->text(), QString());
        QCOMPARE(category.Cat->text(), QStringLiteral("Work"));
        QCOMPARE(main->Text1->toPlainText(), shownNote);
        QCOMPARE(f->store.rowCount(), 1);
        dialog->reject();
    }

    // The drop itself is judged again: a source may change what it offers.
    void aDropOfferingNoCopyIsRefused_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<Qt::DropActions>("actions");
        for (const char *where : {"Target", "Liste0"}) {
            QTest::addRow("%s, move only", where) << QString::fromLatin1(where) << Qt::DropActions(Qt::MoveAction);
            QTest::addRow("%s, link only", where) << QString::fromLatin1(where) << Qt::DropActions(Qt::LinkAction);
        }
    }

    void aDropOfferingNoCopyIsRefused()
    {
        QFETCH(QString, where);
        QFETCH(Qt::DropActions, actions);
        // drop() goes to the filter with no enter or move before it, so the refusal can't come
        // from an earlier step.
        QCOMPARE(drop(dropTarget(where), *textData(QStringLiteral("https://qt.io/")), actions), Qt::IgnoreAction);
        QVERIFY(!intake->dialog());
    }

    // The dialog that Add opens takes drops as the dialog of a drop does.
    void aDropFillsAnAddDialog()
    {
        Comment dialog(f->context(), true);
        dialog.Link->setText(QStringLiteral("typed link"));
        dialog.setNote(QStringLiteral("typed note"));
        // Unlike plain text, a shortcut brings both a link and a note, so both typed values below
        // must give way.
        const auto data = fileData({shortcut(QStringLiteral("Qt.url"), "https://qt.io/")});
        QCOMPARE(dragAndDrop(dialog.Note, *data, Qt::CopyAction | Qt::MoveAction, Qt::ShiftModifier).drop,
                 Qt::CopyAction);
        QCOMPARE(dialog.Link->text(), QStringLiteral("https://qt.io/"));
        QCOMPARE(dialog.noteText(), QStringLiteral("Qt"));
        // The drop went into the dialog it landed on, and the intake opened none of its own.
        QVERIFY(!intake->dialog());
    }

    void unreadableShortcutShowsNothing()
    {
        // Has the section but no URL line, so the file can be read and still yields no link.
        testenv::writeFile(folder.filePath(QStringLiteral("short.url")), "[InternetShortcut]\r\n");
        // The source hears of a copy although no dialog comes up: the answer follows what was
        // offered, not what the file turns out to hold.
        QCOMPARE(drop(target.get(), *fileData({QStringLiteral("short.url")})), Qt::CopyAction);
        QVERIFY(!intake->dialog());
        // DropData() tells its caller of the failure, which the event's answer above does not
        // show.
        QVERIFY(!intake->DropData(*fileData({QStringLiteral("missing.url")})));
        QVERIFY(!intake->dialog());
        QCOMPARE(f->store.rowCount(), 1);
        QVERIFY(!f->store.ListDirty());
    }

    void textBeyondWindows1252IsFlagged()
    {
        // The character U+65E5 has no place in Windows-1252. The link is still shown unaltered, so
        // the user can see what was dropped, but the problem label appears and Command1 is
        // disabled to keep it from being saved.
        QVERIFY(intake->DropData(*textData(QStringLiteral("https://example.org/\u65e5"))));
        Comment *dialog = intake->dialog();
        QCOMPARE(dialog->Link->text(), QStringLiteral("https://example.org/\u65e5"));
        QVERIFY(!dialog->lblProblem->isHidden());
        QVERIFY(!dialog->Command1->isEnabled());
        dialog->reject();
    }
};

// Makes the QApplication that the widgets need. The .moc include has to stay after it, because a
// Q_OBJECT class defined in a .cpp file gets its meta-object code that way.
QTEST_MAIN(TestDropIntake)
#include "tst_dropintake.moc"
