/*
 * Checks how LinkCommands handles an AddRequest, a link handed over with its note and category.
 * addNow() stores it without a dialog and gives its Reply through a callback, while openAdd()
 * opens a dialog already filled in and returns its Reply directly. Fixture joins a LinkFixture, a
 * KeptLinks and the commands, and its own addNow() waits for the callback so that tests can read
 * the answer as a return value. Results are mostly read back from the category files, because an
 * accepted request is saved and not just listed.
 */
#include "commands/linkcommands.h"
#include "linkfixture.h"
#include "store/keptlinks.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QPointer>
#include <QTest>

using platform::Reply;

namespace {

// The Link & Note dialogs on screen.
QList<Comment *> openDialogs()
{
    QList<Comment *> dialogs;
    // topLevelWidgets() also returns hidden windows, so a dialog that is closed but not yet
    // deleted is filtered out by its visibility.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<Comment *>(widget); dialog && dialog->isVisible())
            dialogs.append(dialog);
    }
    return dialogs;
}

// Home (shown, one saved row) and Work (one row in its file); the commands
// see which categories keep a link.
struct Fixture
{
    Fixture()
        : f({"Home", "Work"})
        , kept(f.store)
        , commands(context())
    {
        f.setRows({"https://home.example/"}, {"home"});
        testenv::writeFile(f.store.categoryFile(1),
                           categoryfile::encode({"https://work.example/"}, {"work"}).value());
    }

    LinkContext context()
    {
        // The fixture's own context is extended with kept, which lets the commands refuse a link
        // that is already there.
        LinkContext c = f.context();
        c.keptLinks = &kept;
        return c;
    }

    Reply addNow(const AddRequest &request)
    {
        // Stays empty until the callback runs, which tells a missing answer from a failed one.
        std::optional<Reply> reply;
        commands.addNow(request, [&reply](const Reply &answer) { reply = answer; });
        // On failure the QTRY macro returns without a value, which only a void function allows.
        // The lambda confines that return, so this function can still give a Reply.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(reply, 20000); }();
        return reply.value_or(Reply{Reply::Failed, "no answer"});
    }

    // The order of these members matters. They are constructed from top to bottom, and the
    // initializer of commands calls context(), which uses f and takes the address of kept.
    LinkFixture f;
    KeptLinks kept;
    LinkCommands commands;
};

} // namespace

class TestLinkRequests : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { testenv::reset(); }
    // Runs after each test and data row, failed ones included, so a dialog left on screen is not
    // counted by openDialogs() in the next one.
    void cleanup() { qDeleteAll(openDialogs()); }

    // Stored as OK of the dialog would store it, and saved.
    void addNowStores_data()
    {
        // The home and work columns hold the links expected in each file afterwards, new ones
        // first. An empty category in the request means the one shown, which is Home.
        QTest::addColumn<QString>("category");
        QTest::addColumn<QStringList>("home");
        QTest::addColumn<QStringList>("work");
        QTest::addColumn<QString>("said");
        const QString link = "https://example.org";
        QTest::newRow("the category shown") << "" << QStringList{link, "https://home.example/"}
                                            << QStringList{"https://work.example/"} << "Added to Home";
        QTest::newRow("the shown one by name") << "Home" << QStringList{link, "https://home.example/"}
                                               << QStringList{"https://work.example/"} << "Added to Home";
        QTest::newRow("another one") << "Work" << QStringList{"https://home.example/"}
                                     << QStringList{link, "https://work.example/"} << "Added to Work";
    }

    void addNowStores()
    {
        QFETCH(QString, category);
        QFETCH(QStringList, home);
        QFETCH(QStringList, work);
        QFETCH(QString, said);
        Fixture x;
        QCOMPARE(x.addNow({"https://example.org", "read later", category, true}), (Reply{Reply::Done, said}));
        // Read from the file even when the category is the one shown: addNow() saves the list,
        // where OK in the dialog only leaves it dirty.
        QCOMPARE(x.f.fileOf(0).links, home);
        QCOMPARE(x.f.fileOf(1).links, work);
        QVERIFY(x.f.fileOf(0).notes.contains("read later") || x.f.fileOf(1).notes.contains("read later"));
        QVERIFY(!x.f.store.ListDirty());
        QVERIFY(openDialogs().isEmpty());
        QVERIFY(testenv::reports().isEmpty());
        // Without Manage Favorites no shortcut is written.
        QVERIFY(x.f.shortcuts.calls.isEmpty());
    }

    // An empty expected text means that the wording is left open, though some reason must still be
    // given. A link counts as kept whichever category holds it: the first row asks for Home and is
    // refused because of Work.
    void addNowRefuses_data()
    {
        QTest::addColumn<AddRequest>("request");
        QTest::addColumn<bool>("favorites");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("said");
        QTest::newRow("kept in another category")
            << AddRequest{"https://work.example/", "n", "", true} << false << int(Reply::AlreadyKept)
            << "Already in Work";
        QTest::newRow("kept in the same, as the dialog compares links")
            << AddRequest{"HTTPS://home.example", "n", "Home", true} << false << int(Reply::AlreadyKept)
            << "Already in Home";
        QTest::newRow("no such category") << AddRequest{"x", "n", "Play", true} << false << int(Reply::Failed)
                                          << "Quillbox has no category named \u201cPlay\u201d. Its categories: Home, Work.";
        QTest::newRow("a character Windows-1252 has not")
            << AddRequest{"https://example.org/\u4e2d", "n", "", true} << false << int(Reply::Failed)
            << "The link holds \u201c\u4e2d\u201d, a character that Quillbox cannot store. Nothing was added.";
        QTest::newRow("a note too long") << AddRequest{"x", QString(70000, 'n'), "", true} << false
                                         << int(Reply::Failed)
                                         << "The note is longer than 65,535 characters, which Quillbox cannot store. "
                                            "Nothing was added.";
        // The option makes a shortcut due, and that needs a note. With no box to decline it, the
        // request is refused.
        QTest::newRow("Manage Favorites without a note") << AddRequest{"x", "", "", true} << true
                                                         << int(Reply::Failed) << "";
    }

    void addNowRefuses()
    {
        QFETCH(AddRequest, request);
        QFETCH(bool, favorites);
        QFETCH(int, status);
        QFETCH(QString, said);
        Fixture x;
        x.f.setFavorites(favorites);
        // Taken after the fixture has written its files, so the later comparison covers exactly
        // what the request did, byte for byte.
        const QByteArray home = testenv::readFile(x.f.store.categoryFile(0));
        const QByteArray work = testenv::readFile(x.f.store.categoryFile(1));
        const Reply reply = x.addNow(request);
        QCOMPARE(reply.status, status);
        if (!said.isEmpty())
            QCOMPARE(reply.text, said);
        QVERIFY(!reply.text.isEmpty());
        // Nothing stored, nothing unsaved, no shortcut.
        QCOMPARE(testenv::readFile(x.f.store.categoryFile(0)), home);
        QCOMPARE(testenv::readFile(x.f.store.categoryFile(1)), work);
        QCOMPARE(x.f.store.rowCount(), 1);
        QVERIFY(!x.f.store.ListDirty());
        QVERIFY(x.f.shortcuts.calls.isEmpty());
    }

    // There is no box to tick here, so the option alone decides. The recorded call carries the
    // link, the note and 1, the index of Work.
    void addNowWritesTheShortcutAsAddDoes()
    {
        Fixture x;
        x.f.setFavorites(true);
        QCOMPARE(x.addNow({"https://example.org", "Example", "Work", true}).status, Reply::Done);
        QCOMPARE(x.f.shortcuts.calls, QStringList{"write https://example.org|Example|1"});
    }

    // Two requests for one link at once: the second sees the first.
    void theSameLinkTwiceAtOnceIsStoredOnce()
    {
        Fixture x;
        QList<Reply> replies;
        // All four are sent before an answer is awaited, two for Work and two for the category
        // shown. Only the first may store; the other three must find its link, even those meant
        // for Home.
        for (const char *category : {"Work", "Work", "", ""})
            x.commands.addNow({"https://twice.example/", "n", category, true},
                              [&replies](const Reply &reply) { replies.append(reply); });
        QTRY_COMPARE_WITH_TIMEOUT(replies.size(), 4, 20000);
        QCOMPARE(replies.at(0), (Reply{Reply::Done, "Added to Work"}));
        // Replies are collected as they arrive, so this also requires the first request to be
        // answered first.
        for (int i = 1; i < 4; ++i)
            QCOMPARE(replies.at(i), (Reply{Reply::AlreadyKept, "Already in Work"}));
        QCOMPARE(x.f.fileOf(1).links, QStringList({"https://twice.example/", "https://work.example/"}));
        QCOMPARE(x.f.fileOf(0).links, QStringList{"https://home.example/"});
    }

    void aFileThatCannotTakeItIsSaid()
    {
        Fixture x;
        const qint64 size = QFileInfo(x.f.store.categoryFile(1)).size();
        const Reply reply = [&] {
            // Leaves room for three more bytes in the file, fewer than the 19 characters of the
            // link, so the append cannot complete. The limit ends with the lambda, before the file
            // is read again.
            testenv::FileSizeLimit limit(size + 3);
            return x.addNow({"https://example.org", "n", "Work", true});
        }();
        QCOMPARE(reply.status, Reply::Failed);
        QVERIFY2(reply.text.startsWith("The link could not be saved in Work."), qPrintable(reply.text));
        // The file must still read as its one old row, with nothing left of the failed append.
        QCOMPARE(x.f.fileOf(1).links, QStringList{"https://work.example/"});
    }

    // Each request has a dialog of its own, filled in; nothing is stored.
    void openAddFillsADialogOfItsOwn()
    {
        Fixture x;
        // A default Reply means that the dialog was opened. The call returns while the dialog is
        // still on screen, which is why a second one can be opened next to it.
        QCOMPARE(x.commands.openAdd({"https://a.example/", "first", "Work", false}), Reply{});
        QCOMPARE(x.commands.openAdd({"https://b.example/", "second", "", false}), Reply{});
        const QList<Comment *> dialogs = openDialogs();
        QCOMPARE(dialogs.size(), 2);
        QStringList seen;
        for (Comment *dialog : dialogs)
            seen << dialog->Link->text() + "|" + dialog->noteText() + "|" + dialog->ListCat->currentText();
        // The order of top-level widgets is not defined, so the texts are sorted before they are
        // compared.
        seen.sort();
        QCOMPARE(seen, QStringList({"https://a.example/|first|Work", "https://b.example/|second|Home"}));
        QCOMPARE(x.f.store.rowCount(), 1);
        QCOMPARE(x.f.fileOf(1).links, QStringList{"https://work.example/"});

        // OK stores as Add does, and the dialog goes.
        QPointer<Comment> toWork = dialogs.at(0)->ListCat->currentText() == "Work" ? dialogs.at(0) : dialogs.at(1);
        toWork->Command1->click();
        // The QPointer becomes null when the dialog is deleted, which may take a turn of the event
        // loop after the click.
        QTRY_VERIFY(!toWork);
        QCOMPARE(x.f.fileOf(1).links, QStringList({"https://a.example/", "https://work.example/"}));
        // The second request's dialog stays open, untouched by the OK in the first.
        QCOMPARE(openDialogs().size(), 1);
    }

    // The category is checked before a dialog is made, so the caller gets a failure that names the
    // category and the screen stays as it was.
    void openAddOfAnUnknownCategoryOpensNothing()
    {
        Fixture x;
        const Reply reply = x.commands.openAdd({"https://a.example/", "", "Play", false});
        QCOMPARE(reply.status, Reply::Failed);
        QVERIFY(reply.text.contains("Play"));
        QVERIFY(openDialogs().isEmpty());
    }
};

// The dialogs opened by openAdd() are widgets, so this program too needs the QApplication that the
// macro creates.
QTEST_MAIN(TestLinkRequests)
#include "tst_linkrequests.moc"
