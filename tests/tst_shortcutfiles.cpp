/*
 * Exercises the mirror of links as .url files under Favorites/Quillbox on a real folder tree. A
 * test calls the platform functions with favorites() as the base and inspects the result below
 * mirror(). Category and note names are turned into single path components on the way, so a later
 * call with the same raw name finds the same file or folder. cleanup() checks the surroundings
 * after each row, so many tests assert only what happened inside the mirror.
 */
#include "favoritesfixture.h"
#include "platform/shortcutfiles.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

namespace {

// Makes a symbolic link called name that points to target. A failed QVERIFY returns from this
// helper only: the test is marked as failed but goes on with its next line.
void link(const QString &target, const QString &name)
{
    QVERIFY(QFile::link(target, name));
}

} // namespace

class TestShortcutFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        testenv::reset();
        setUpHome();
    }

    // Whatever a test did, nothing outside the program folder changed.
    void cleanup()
    {
        // Runs after a failed row as well. A test that itself adds something outside has to take
        // it away before it returns.
        checkNothingElseChanged();
    }

    void safeFileNameReplacesSevenCharactersOnly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("safe");
        QTest::newRow("asterisk") << "a*b" << "a_b";
        QTest::newRow("question mark") << "a?b" << "a_b";
        QTest::newRow("plus") << "a+b" << "a_b";
        QTest::newRow("colon") << "a:b" << "a_b";
        QTest::newRow("slash") << "a/b" << "a_b";
        QTest::newRow("CR") << "a\rb" << "a_b";
        QTest::newRow("LF") << "a\nb" << "a_b";
        // Each character gets an underscore of its own, with no merging: the colon and two slashes
        // give three in a row, the question mark one more.
        QTest::newRow("note with colon, slash and question mark") << "http://x?y" << "http___x_y";
        QTest::newRow("the rest stays") << "\\|\"<>. é€\t" << "\\|\"<>. é€\t";
        QTest::newRow("empty") << "" << "";
    }

    void safeFileNameReplacesSevenCharactersOnly()
    {
        QFETCH(QString, text);
        QFETCH(QString, safe);
        platform::SafeFileName(text);
        QCOMPARE(text, safe);
    }

    void shortcutIsTwoLinesInWindows1252()
    {
        // Both characters are a single byte in Windows-1252: é is E9 and € is 80. The text "none"
        // shows up only when no bytes were returned, and then the comparison fails.
        QCOMPARE(platform::shortcutBytes("http://a.example/é€").value_or("none"),
                 shortcut("http://a.example/\xe9\x80"));
        QVERIFY(!platform::shortcutBytes("http://a.example/\u4e00"));
    }

    // Every name is one component inside the program folder, in UTF-8.
    void shortcutGoesIntoItsCategoryFolder_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("path");
        QTest::newRow("plain") << "Work" << "News" << "Work/News.url";
        // In the note, the colon and the slash give x_y_z, then the question mark, asterisk, CR
        // and LF add four underscores.
        QTest::newRow("the seven characters") << "A+B" << "x:y/z?*\r\n" << "A_B/x_y_z____.url";
        QTest::newRow("backslash stays") << "a\\b" << "c\\d" << "a\\b/c\\d.url";
        QTest::newRow("empty note") << "Work" << "" << "Work/.url";
        // Dots in a note need no replacing, because the .url ending already turns .. into an
        // ordinary file name.
        QTest::newRow("note ..") << "Work" << ".." << "Work/...url";
        QTest::newRow("note climbing out")
            << "Work" << "../../../outside/sentinel" << "Work/.._.._.._outside_sentinel.url";
        // A category has no ending to protect it, so . and .. get an underscore for each dot, and
        // an empty one becomes a single underscore; otherwise the path would lead to the mirror
        // itself or above it.
        QTest::newRow("empty category") << "" << "n" << "_/n.url";
        QTest::newRow("category .") << "." << "n" << "_/n.url";
        QTest::newRow("category ..") << ".." << "n" << "__/n.url";
        QTest::newRow("category climbing out") << "../.." << "n" << ".._../n.url";
        QTest::newRow("category made empty of nothing but a slash") << "/" << "n" << "_/n.url";
        QTest::newRow("unicode names") << "Café" << "naïve €" << "Café/naïve €.url";
    }

    void shortcutGoesIntoItsCategoryFolder()
    {
        QFETCH(QString, category);
        QFETCH(QString, note);
        QFETCH(QString, path);
        platform::writeShortcut(favorites(), category, note, "http://a.example/");
        QCOMPARE(testenv::readFile(mirror() + "/" + path), shortcut("http://a.example/"));
        // The whole tree is compared, not just the new file: the starting entries plus the program
        // folder, the category folder and the shortcut. A stray second folder would fail here.
        QStringList expected = kSentinels;
        expected << "Favorites/Quillbox" << "Favorites/Quillbox/" + path.section('/', 0, 0)
                 << "Favorites/Quillbox/" + path;
        // The lists are compared entry by entry, so the added paths have to be sorted in.
        expected.sort();
        QCOMPARE(everything(), expected);
    }

    void sameNoteOverwritesTheShortcut()
    {
        platform::writeShortcut(favorites(), "Work", "News", "http://old.example/");
        platform::writeShortcut(favorites(), "Work", "News", "http://new.example/");
        QCOMPARE(testenv::readFile(mirror() + "/Work/News.url"), shortcut("http://new.example/"));
        QCOMPARE(QDir(mirror() + "/Work").entryList(QDir::Files | QDir::Hidden), QStringList({"News.url"}));
    }

    void nameTooLongForTheFileSystemWritesNothing()
    {
        // With .url the name is 304 bytes long, past the 255 that common Linux file systems take.
        // The check below holds whether or not the Work folder was made, as a missing folder lists
        // as empty.
        platform::writeShortcut(favorites(), "Work", QString(300, 'n'), "http://a.example/");
        QCOMPARE(QDir(mirror() + "/Work").entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // The mirror never stops a command, and never tells the user: a shortcut
    // it could not write leaves a warning with its path and the reason.
    void aShortcutNotWrittenLeavesAWarning_data()
    {
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("folderInItsPlace");
        QTest::addColumn<QString>("warning");
        // The warnings are regular expressions with %1 for the path. The reason is matched by .+
        // so that its wording is not pinned down.
        QTest::newRow("name too long") << QString(300, 'n') << "http://a.example/" << false << "cannot write %1: .+";
        QTest::newRow("link outside Windows-1252")
            << "News" << QString::fromUtf8("http://\u4e2d.example/") << false
            << "no shortcut %1: its link has characters Windows-1252 cannot hold";
        QTest::newRow("a folder in its place") << "News" << "http://a.example/" << true << "%1 is not a file of its own.*";
    }

    void aShortcutNotWrittenLeavesAWarning()
    {
        QFETCH(QString, note);
        QFETCH(QString, link);
        QFETCH(bool, folderInItsPlace);
        QFETCH(QString, warning);
        const QString path = mirror() + "/Work/" + note + ".url";
        if (folderInItsPlace)
            QVERIFY(QDir().mkpath(path));
        // The expectation has to be set before the call, and the test fails if no such message
        // arrives. The path is escaped, since its dots would otherwise match other characters.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Favorites mirror: "
                                                              + warning.arg(QRegularExpression::escape(path)) + "$"));
        platform::writeShortcut(favorites(), "Work", note, link);
        QVERIFY(!QFileInfo(path).isFile());
    }

    void withoutFavoritesFolderNothingHappens()
    {
        platform::writeShortcut(QString(), "Work", "News", "http://a.example/");
        platform::renameCategoryFolder(QString(), "Work", "Other");
        platform::deleteCategoryFolder(QString(), "Work", {"News"});
        // An empty base joined with the program folder's name would give this path at the root of
        // the file system.
        QVERIFY(!QFileInfo::exists("/Quillbox"));
        QVERIFY(!QFileInfo::exists(mirror()));
    }

    void deleteRemovesOneShortcut()
    {
        platform::writeShortcut(favorites(), "Work", "a", "http://a.example/");
        platform::writeShortcut(favorites(), "Work", "b", "http://b.example/");
        platform::deleteShortcut(favorites(), "Work", "a");
        platform::deleteShortcut(favorites(), "Work", "missing");
        QCOMPARE(QDir(mirror() + "/Work").entryList(QDir::Files | QDir::Hidden), QStringList({"b.url"}));
    }

    void categoryDeleteTakesTheFilesAndTheEmptiedFolder()
    {
        platform::writeShortcut(favorites(), "Work", "a", "http://a.example/");
        // The empty note makes a file named .url, which is hidden. It has to be deleted as well,
        // or the folder would not be empty and could not go.
        platform::writeShortcut(favorites(), "Work", "", "http://hidden.example/");
        platform::writeShortcut(favorites(), "Other", "o", "http://o.example/");
        platform::deleteCategoryFolder(favorites(), "Work", {"a", "", "never written"});
        QVERIFY(!QFileInfo::exists(mirror() + "/Work"));
        QVERIFY(QFileInfo::exists(mirror() + "/Other/o.url"));
    }

    // Two categories of one name share a folder: a delete takes the
    // shortcuts of its own entries, and the folder stays for the other's.
    void categoryDeleteLeavesWhatItsEntriesDidNotWrite()
    {
        platform::writeShortcut(favorites(), "Category 0", "ZeroNote", "http://zero.example/");
        platform::writeShortcut(favorites(), "Category 0", "OneNote", "http://one.example/");
        testenv::writeFile(mirror() + "/Category 0/user's own.txt", "mine");
        platform::deleteCategoryFolder(favorites(), "Category 0", {"OneNote"});
        // QDir sorts by name without regard to case, which puts user's before ZeroNote.
        QCOMPARE(QDir(mirror() + "/Category 0").entryList(QDir::Files), QStringList({"user's own.txt", "ZeroNote.url"}));
    }

    void categoryDeleteLeavesSubfoldersAndLinksAndNeverRecurses()
    {
        platform::writeShortcut(favorites(), "Work", "a", "http://a.example/");
        QVERIFY(QDir().mkpath(mirror() + "/Work/sub"));
        testenv::writeFile(mirror() + "/Work/sub/deep.url", "deep");
        link(home() + "/outside/sentinel.url", mirror() + "/Work/linked.url");
        // The names cover three cases: a.url is a plain file, linked.url a symbolic link, and sub
        // names a folder with no sub.url beside it. Only the first is removed.
        platform::deleteCategoryFolder(favorites(), "Work", {"a", "linked", "sub"});
        QVERIFY(!QFileInfo::exists(mirror() + "/Work/a.url"));
        QCOMPARE(testenv::readFile(mirror() + "/Work/sub/deep.url"), QByteArray("deep"));
        QVERIFY(QFileInfo(mirror() + "/Work/linked.url").isSymLink());
    }

    void namesThatWouldReachAnotherFolderDeleteNothingThere_data()
    {
        QTest::addColumn<QString>("category");
        QTest::newRow("empty") << "";
        QTest::newRow(".") << ".";
        QTest::newRow("..") << "..";
        QTest::newRow("slash") << "/";
        QTest::newRow("climbing") << "../../outside";
    }

    void namesThatWouldReachAnotherFolderDeleteNothingThere()
    {
        QFETCH(QString, category);
        platform::writeShortcut(favorites(), "Work", "a", "http://a.example/");
        // An unconverted empty category or . would lead straight to the mirror, where this file
        // lies. The climbing row would reach the sentinel in outside, which cleanup() looks after.
        testenv::writeFile(mirror() + "/top.url", "top");
        platform::deleteCategoryFolder(favorites(), category, {"a", "top"});
        platform::deleteShortcut(favorites(), category, "sentinel");
        platform::renameCategoryFolder(favorites(), category, "moved");
        QCOMPARE(testenv::readFile(mirror() + "/top.url"), QByteArray("top"));
        QVERIFY(QFileInfo::exists(mirror() + "/Work/a.url"));
    }

    void categoryFolderThatIsALinkIsNeverFollowed()
    {
        QVERIFY(QDir().mkpath(mirror()));
        link(home() + "/outside", mirror() + "/Work");
        platform::writeShortcut(favorites(), "Work", "new", "http://a.example/");
        platform::deleteShortcut(favorites(), "Work", "sentinel");
        platform::deleteCategoryFolder(favorites(), "Work", {"sentinel"});
        platform::renameCategoryFolder(favorites(), "Work", "Other");
        // The four calls may neither follow the link nor replace it. Whether outside gained or
        // lost a file is for cleanup() to find.
        QVERIFY(QFileInfo(mirror() + "/Work").isSymLink());
    }

    void programFolderThatIsALinkIsNeverFollowed()
    {
        link(home() + "/outside", mirror());
        QVERIFY(QDir().mkpath(home() + "/outside/Work"));
        testenv::writeFile(home() + "/outside/Work/old.url", "old");
        platform::writeShortcut(favorites(), "Work", "new", "http://a.example/");
        platform::deleteShortcut(favorites(), "Work", "old");
        platform::deleteCategoryFolder(favorites(), "Work", {"old"});
        platform::renameCategoryFolder(favorites(), "Work", "Other");
        QCOMPARE(QDir(home() + "/outside/Work").entryList(QDir::Files), QStringList({"old.url"}));
        // The test made this folder outside the mirror, so it has to go before cleanup() looks
        // there.
        QVERIFY(QDir(home() + "/outside/Work").removeRecursively());
    }

    void shortcutThatIsALinkIsNeitherWrittenThroughNorDeleted()
    {
        QVERIFY(QDir().mkpath(mirror() + "/Work"));
        link(home() + "/outside/sentinel.url", mirror() + "/Work/News.url");
        platform::writeShortcut(favorites(), "Work", "News", "http://a.example/");
        platform::deleteShortcut(favorites(), "Work", "News");
        QVERIFY(QFileInfo(mirror() + "/Work/News.url").isSymLink());
    }

    void renameMovesTheFolderUnlessTheNameIsTaken()
    {
        platform::writeShortcut(favorites(), "Work", "a", "http://a.example/");
        platform::writeShortcut(favorites(), "Taken", "t", "http://t.example/");
        // Taken already exists, so nothing moves and the two folders are not merged.
        platform::renameCategoryFolder(favorites(), "Work", "Taken");
        QVERIFY(QFileInfo::exists(mirror() + "/Work/a.url"));
        platform::renameCategoryFolder(favorites(), "Work", "Job: new");
        QVERIFY(QFileInfo::exists(mirror() + "/Job_ new/a.url"));
        // Both names are converted: Job: new finds the folder Job_ new, and .. becomes __ rather
        // than the parent folder.
        platform::renameCategoryFolder(favorites(), "Job: new", "..");
        QVERIFY(QFileInfo::exists(mirror() + "/__/a.url"));
        platform::renameCategoryFolder(favorites(), "Missing", "Else");
        QVERIFY(!QFileInfo::exists(mirror() + "/Else"));
    }
};

QTEST_MAIN(TestShortcutFiles)
#include "tst_shortcutfiles.moc"
