/*
 * Follows a link from its stored text to the point where something would be opened.
 * NormalizeLink() tidies the text, CallLink() chooses between the desktop's default handler, the
 * text/html program and a beep, and platform::htmlProgramCommand() finds that program and builds
 * its arguments. OpenLinkCommand is tested last, joining these steps to the selected row of a
 * LinkStore. initTestCase() points the XDG variables at a temporary folder, and init() clears the
 * lists and installs recording functions before each test, so the tests read m_opened, m_started
 * and the beep count to see what happened.
 */
#include "commands/openlink.h"
#include "desktop/shell.h"
#include "desktopenv.h"
#include "store/categoryfile.h"
#include "store/linkstore.h"
#include "store/settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// One program start that was asked for, kept as a list of separate arguments so that tests can see
// where each one begins and ends.
struct Started
{
    QString program;
    QStringList arguments;
};

} // namespace

// Opening goes through the shell seam: nothing is ever launched. The
// desktop's text/html program is looked up for real, in XDG folders that
// belong to this test alone.
class TestOpenLink : public QObject
{
    Q_OBJECT

    QTemporaryDir m_system;
    // What the default handler was asked to open, in order. An entry is added even when the
    // handler then refuses.
    QList<QUrl> m_opened;
    // Whether the desktop has a handler for what it is asked to open.
    bool m_handlerTakes = true;
    QList<Started> m_started;
    QString m_browser;

    // Read from the environment at each call, so it follows the current value. XDG_DATA_HOME has
    // to be set by then, because init() removes the folder named here with all it holds.
    QString userApplications() const { return qEnvironmentVariable("XDG_DATA_HOME") + "/applications"; }
    QString userMimeapps() const { return qEnvironmentVariable("XDG_CONFIG_HOME") + "/mimeapps.list"; }
    QString systemApplications() const { return m_system.path() + "/data/applications"; }

    static void write(const QString &path, const QString &text)
    {
        QDir().mkpath(QFileInfo(path).path());
        testenv::writeFile(path, text.toUtf8());
    }

    // extra lands after the Exec line and still inside the [Desktop Entry] group, so it must
    // consist of whole lines, each with its own line end.
    void writeDesktopFile(const QString &path, const QString &exec, const QString &extra = QString())
    {
        write(path, "[Desktop Entry]\nType=Application\nName=Browser\nExec=" + exec + "\n" + extra);
    }

    // A desktop file whose program exists, chosen as the text/html default.
    void installBrowser(const QString &exec = QString())
    {
        // An empty exec means the usual line, which gives the arguments --new-window and the link.
        // Tests rely on those two when they compare m_started.
        writeDesktopFile(userApplications() + "/test-browser.desktop",
                         exec.isEmpty() ? m_browser + " --new-window %u" : exec);
        write(userMimeapps(), "[Default Applications]\ntext/html=test-browser.desktop\n");
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_system.isValid());
        // The system-wide search folders are replaced as well, otherwise a browser installed on
        // the machine running the tests could be found.
        qputenv("XDG_CONFIG_DIRS", (m_system.path() + "/config").toUtf8());
        qputenv("XDG_DATA_DIRS", (m_system.path() + "/data").toUtf8());
        // The desktop name selects a list of its own, looked up in lower case as
        // testdesk-mimeapps.list. desktopOwnListComesFirst() depends on this value.
        qputenv("XDG_CURRENT_DESKTOP", "Testdesk");
        m_browser = m_system.path() + "/bin/browser";
        write(m_browser, "#!/bin/sh\n");
        // The lookup passes over programs that are not installed, so the file has to be executable
        // to be found. It is never run, because starts go to the recorder.
        QFile::setPermissions(m_browser, QFile::permissions(m_browser) | QFile::ExeOwner);
    }

    void init()
    {
        testenv::reset();
        QDir(userApplications()).removeRecursively();
        QFile::remove(userMimeapps());
        // Only config and data go. Removing all of m_system would take the program file with it,
        // and initTestCase() creates that only once.
        QDir(m_system.path() + "/config").removeRecursively();
        QDir(m_system.path() + "/data").removeRecursively();
        m_opened.clear();
        m_started.clear();
        m_handlerTakes = true;
        // The first function stands for the default handler and reports whether it took the URL.
        // The second stands for starting a program and reports nothing, so a start counts as done.
        platform::setShellSeam({
            [this](const QUrl &url) {
                m_opened.append(url);
                return m_handlerTakes;
            },
            [this](const QString &program, const QStringList &arguments) {
                m_started.append({program, arguments});
            },
        });
    }

    // The recorders hold a pointer to this object, so they are taken out before it goes away.
    void cleanupTestCase() { platform::setShellSeam({}); }

    // Two rules act in turn. A leading "<" is dropped, together with a closing ">" if there is
    // one, and then a text with an "@" gets MAILTO: in front unless it already starts with mailto:
    // in any case.
    void normalizeLink_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("normalized");
        QTest::newRow("mail address in angle brackets") << "<john@example.com>" << "MAILTO:john@example.com";
        QTest::newRow("web address in angle brackets") << "<http://example.com/>" << "http://example.com/";
        // Without a leading "<" nothing is stripped, so this ">" stays part of the link.
        QTest::newRow("only a trailing bracket is kept") << "http://example.com/>" << "http://example.com/>";
        QTest::newRow("leading bracket without a closing one") << "<http://example.com/" << "http://example.com/";
        QTest::newRow("only the outer pair goes") << "<<a>>" << "<a>";
        QTest::newRow("a lone opening bracket") << "<" << "";
        QTest::newRow("an empty pair") << "<>" << "";
        QTest::newRow("bare mail address") << "john@example.com" << "MAILTO:john@example.com";
        QTest::newRow("mailto in mixed case is kept") << "mAiLtO:john@example.com" << "mAiLtO:john@example.com";
        QTest::newRow("mailto in brackets") << "<MailTo:john@example.com>" << "MailTo:john@example.com";
        // The "@" rule does not look at the scheme, so a web address with a user name becomes a
        // mail link too.
        QTest::newRow("user name in a web address") << "http://user@example.com/" << "MAILTO:http://user@example.com/";
        QTest::newRow("mailto without an address is kept") << "mailto:" << "mailto:";
        QTest::newRow("plain path") << "/home/me/notes.txt" << "/home/me/notes.txt";
        QTest::newRow("empty") << "" << "";
    }

    void normalizeLink()
    {
        QFETCH(QString, link);
        QFETCH(QString, normalized);
        // Works in place on its argument. A caller that must keep the original text has to pass a
        // copy.
        NormalizeLink(link);
        QCOMPARE(link, normalized);
    }

    // A Favorites path that is not empty sends every kind of link to the default handler, whatever
    // its scheme.
    void favoritesKnownSendsEveryLinkToTheDefaultHandler_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QUrl>("opened");
        QTest::newRow("web") << "HTTP://example.com/" << QUrl("http://example.com/");
        QTest::newRow("ftp") << "ftp://example.com/pub" << QUrl("ftp://example.com/pub");
        QTest::newRow("mail") << "MAILTO:john@example.com" << QUrl("mailto:john@example.com");
        QTest::newRow("local file") << "/tmp/some file.txt" << QUrl::fromLocalFile("/tmp/some file.txt");
        QTest::newRow("www. host without a scheme") << "www.example.com" << QUrl("http://www.example.com");
        // QUrl stores the host in lower case and the space as %20, which is why the expected URL
        // looks different from the link.
        QTest::newRow("WWW. in capitals, with a port and a path")
            << "WWW.Example.com:8080/a b" << QUrl("http://www.example.com:8080/a%20b");
        QTest::newRow("ftp. host opens as FTP") << "ftp.example.com/pub" << QUrl("ftp://ftp.example.com/pub");
        QTest::newRow("file URL") << "file:///tmp/x.txt" << QUrl::fromLocalFile("/tmp/x.txt");
    }

    void favoritesKnownSendsEveryLinkToTheDefaultHandler()
    {
        QFETCH(QString, link);
        QFETCH(QUrl, opened);
        // The text/html program is made available on purpose. An empty m_started then shows that
        // it was not chosen, rather than that it could not be found.
        installBrowser();
        CallLink(link, "/home/me/Favorites");
        QCOMPARE(m_opened, QList<QUrl>{opened});
        QVERIFY(m_started.isEmpty());
        QCOMPARE(testenv::beeps(), 0);
    }

    // An empty Favorites path sends links that start with http:, ftp: or mailto:, in any case, to
    // the text/html program. Everything else that can be opened still goes to the default handler.
    void noFavoritesSendsWebFtpAndMailToTheHtmlProgram_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QUrl>("opened"); // empty: to the text/html program
        QTest::newRow("HTTP: in capitals") << "HTTP://example.com/" << QUrl();
        QTest::newRow("http: in small letters") << "http://example.com/" << QUrl();
        QTest::newRow("Ftp: mixed") << "Ftp://example.com/" << QUrl();
        QTest::newRow("mailto:") << "mailto:john@example.com" << QUrl();
        QTest::newRow("MAILTO:") << "MAILTO:john@example.com" << QUrl();
        // The colon is part of the prefix, so "https:" does not match "http:" and goes to the
        // handler.
        QTest::newRow("https is not http:") << "https://example.com/" << QUrl("https://example.com/");
        QTest::newRow("local file") << "/tmp/notes.txt" << QUrl::fromLocalFile("/tmp/notes.txt");
        QTest::newRow("www. host without a scheme") << "www.example.com" << QUrl("http://www.example.com");
    }

    void noFavoritesSendsWebFtpAndMailToTheHtmlProgram()
    {
        QFETCH(QString, link);
        QFETCH(QUrl, opened);
        installBrowser();
        CallLink(link, QString());
        if (opened.isEmpty()) {
            QVERIFY(m_opened.isEmpty());
            QCOMPARE(m_started.size(), 1);
            QCOMPARE(m_started[0].program, m_browser);
            QCOMPARE(m_started[0].arguments, (QStringList{"--new-window", link}));
        } else {
            QVERIFY(m_started.isEmpty());
            QCOMPARE(m_opened, QList<QUrl>{opened});
        }
        QCOMPARE(testenv::beeps(), 0);
    }

    // A relative path names no folder the user chose: nothing opens, even
    // when the program's working folder holds a file of that name.
    void linksThatNameNothingToOpenBeep_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("favoritesPath");
        // Each link is tried on both routes, because neither the handler nor the program may be
        // given one of these. The suffix keeps the row names apart.
        for (const QString &favorites : {QString("/home/me/Favorites"), QString()}) {
            const QByteArray with = favorites.isEmpty() ? ", no Favorites" : ", Favorites";
            QTest::newRow("file name" + with) << "notes.txt" << favorites;
            QTest::newRow("relative path" + with) << "sub/notes.txt" << favorites;
            QTest::newRow("dot path" + with) << "./notes.txt" << favorites;
            QTest::newRow("host without www." + with) << "example.com" << favorites;
            // Four characters against the five of "http:", so a prefix comparison must cope with a
            // link that is too short.
            QTest::newRow("shorter than the prefix" + with) << "HTTP" << favorites;
            QTest::newRow("tilde is no home folder" + with) << "~/notes.txt" << favorites;
            // "C:" has the form of a URL scheme, yet it must not be taken for one and handed to
            // the desktop.
            QTest::newRow("drive letter" + with) << "C:\\notes.txt" << favorites;
            QTest::newRow("empty" + with) << "" << favorites;
        }
    }

    void linksThatNameNothingToOpenBeep()
    {
        QFETCH(QString, link);
        QFETCH(QString, favoritesPath);
        installBrowser();
        QTemporaryDir working;
        QVERIFY(working.isValid());
        QDir(working.path()).mkpath("sub");
        // Files with these names really exist in the working folder, so a lookup relative to it
        // would succeed and be noticed.
        for (const char *name : {"notes.txt", "sub/notes.txt", "example.com", "HTTP"})
            testenv::writeFile(working.filePath(name), "x");
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(working.path()));
        CallLink(link, favoritesPath);
        // The old folder is restored before the results are checked. A failed check leaves the
        // method at once and would otherwise leave the process in a temporary folder that is about
        // to be deleted.
        QVERIFY(QDir::setCurrent(before));
        QVERIFY(m_opened.isEmpty());
        QVERIFY(m_started.isEmpty());
        QCOMPARE(testenv::beeps(), 1);
    }

    // The handler is asked once with the link, and its refusal turns into a single beep.
    void aLinkNoHandlerTakesBeeps()
    {
        m_handlerTakes = false;
        CallLink("https://example.com/", "/home/me/Favorites");
        QCOMPARE(m_opened, QList<QUrl>{QUrl("https://example.com/")});
        QCOMPARE(testenv::beeps(), 1);
    }

    // The link holds a space, quotes, backquotes, $( ), a semicolon and a pipe, all of which a
    // shell would act on. It must arrive unchanged as the second of two arguments, so it may not
    // be split or joined into a command line.
    void theLinkIsOneArgumentWhateverItHolds()
    {
        installBrowser();
        const QString link = "http://example.com/a b\";$(touch x) `y` 'z'|w";
        CallLink(link, QString());
        QCOMPARE(m_started.size(), 1);
        QCOMPARE(m_started[0].arguments.last(), link);
        QCOMPARE(m_started[0].arguments.size(), 2);
    }

    // init() has removed the lists, so no program is found. The link is not passed on to the
    // default handler instead; the beep is the only result.
    void noHtmlProgramBeepsOnce()
    {
        CallLink("http://example.com/", QString());
        QCOMPARE(testenv::beeps(), 1);
        QVERIFY(m_started.isEmpty());
        QVERIFY(m_opened.isEmpty());
    }

    // The desktop file exists and is the chosen default, but its Exec program does not, so the
    // result is the same as with no default at all.
    void aProgramThatIsNotInstalledCountsAsNone()
    {
        installBrowser(m_system.path() + "/bin/missing %u");
        CallLink("http://example.com/", QString());
        QCOMPARE(testenv::beeps(), 1);
        QVERIFY(m_started.isEmpty());
    }

    // Joins the two steps: "<" normalizes to an empty text, and CallLink() answers that with one
    // beep and no request to the handler.
    void emptyLinkOpensNothing()
    {
        QString link = "<";
        NormalizeLink(link);
        CallLink(link, "/home/me/Favorites");
        QVERIFY(m_opened.isEmpty());
        QCOMPARE(testenv::beeps(), 1);
    }

    // Covers how an Exec line is split and how its % codes are filled in. BROWSER is a placeholder
    // for the path in m_browser, and the arguments column leaves the program itself out.
    void execLineBecomesArguments_data()
    {
        QTest::addColumn<QString>("exec");
        QTest::addColumn<QStringList>("arguments");
        // Must stay the same text as the link passed in execLineBecomesArguments(), since the
        // expected lists are built from it.
        const QString link = "http://example.com/?a=1&b=2";
        QTest::newRow("url code") << "BROWSER %u" << QStringList{link};
        QTest::newRow("url list code after an option")
            << "BROWSER --new-window %U" << QStringList{"--new-window", link};
        QTest::newRow("no code: the link is appended") << "BROWSER --private" << QStringList{"--private", link};
        QTest::newRow("file code") << "BROWSER %f" << QStringList{link};
        // A dropped code leaves no empty argument behind: three codes vanish and only the link
        // remains.
        QTest::newRow("other codes are dropped") << "BROWSER %i %c %k %u" << QStringList{link};
        QTest::newRow("code inside an argument") << "BROWSER --url=%u" << QStringList{"--url=" + link};
        QTest::newRow("a percent sign") << "BROWSER --zoom=100%% %u" << QStringList{"--zoom=100%", link};
        QTest::newRow("quoted program and argument")
            << "\"BROWSER\" --name \"my browser\" %u" << QStringList{"--name", "my browser", link};
        // Two layers of escaping are undone, first that of the desktop file's strings and then
        // that of the quoted argument. The file holds four backslashes between a and b, which
        // become two and then one. Each inner quote has two backslashes in the file, which become
        // one, and then the plain quote is left.
        QTest::newRow("escapes inside quotes")
            << "BROWSER \"a\\\\\\\\b \\\\\"c\\\\\"\" %u" << QStringList{"a\\b \"c\"", link};
        QTest::newRow("only the first url code takes the link") << "BROWSER %u %U" << QStringList{link};
    }

    void execLineBecomesArguments()
    {
        QFETCH(QString, exec);
        QFETCH(QStringList, arguments);
        installBrowser(QString(exec).replace("BROWSER", m_browser));
        QCOMPARE(platform::htmlProgramCommand("http://example.com/?a=1&b=2"), QStringList{m_browser} + arguments);
    }

    // First only the system list exists and its program is used, which proves that it is found at
    // all. Adding the user's list then changes the answer, so the user's choice outranks it.
    void userDefaultComesFirst()
    {
        writeDesktopFile(systemApplications() + "/system-browser.desktop", m_browser + " --system %u");
        write(m_system.path() + "/config/mimeapps.list", "[Default Applications]\ntext/html=system-browser.desktop\n");
        QCOMPARE(platform::htmlProgramCommand("x"), (QStringList{m_browser, "--system", "x"}));
        installBrowser();
        QCOMPARE(platform::htmlProgramCommand("x"), (QStringList{m_browser, "--new-window", "x"}));
    }

    void desktopOwnListComesFirst()
    {
        installBrowser();
        writeDesktopFile(userApplications() + "/desk-browser.desktop", m_browser + " --desk %u");
        // Lies in the same folder as the plain mimeapps.list written by installBrowser(). Both
        // name a program that exists, so only the order of the two lists decides.
        write(qEnvironmentVariable("XDG_CONFIG_HOME") + "/testdesk-mimeapps.list",
              "[Default Applications]\ntext/html=desk-browser.desktop\n");
        QCOMPARE(platform::htmlProgramCommand("x"), (QStringList{m_browser, "--desk", "x"}));
    }

    // The list holds four candidates, tried from left to right. gone.desktop has no file,
    // hidden.desktop is marked Hidden, and the TryExec program of tryexec.desktop is missing
    // although its Exec program exists. The fourth is the first that can be used.
    void skipsDefaultsThatAreNotInstalledOrHidden()
    {
        writeDesktopFile(userApplications() + "/hidden.desktop", m_browser + " --hidden %u", "Hidden=true\n");
        writeDesktopFile(userApplications() + "/tryexec.desktop", m_browser + " --tryexec %u",
                         "TryExec=" + m_system.path() + "/bin/missing\n");
        // A file in a subfolder is named in the lists with a dash for the slash:
        // vendor/browser.desktop is found as vendor-browser.desktop.
        writeDesktopFile(userApplications() + "/vendor/browser.desktop", m_browser + " --vendor %u");
        write(userMimeapps(), "[Default Applications]\n"
                              "text/html=gone.desktop;hidden.desktop;tryexec.desktop;vendor-browser.desktop;\n");
        QCOMPARE(platform::htmlProgramCommand("x"), (QStringList{m_browser, "--vendor", "x"}));
    }

    // With no default chosen, the programs that mimeinfo.cache lists for text/html are used. The
    // user's [Removed Associations] then strikes out the only one, and an empty list is the answer
    // for no program.
    void fallsBackToApplicationsThatDeclareHtmlUnlessRemoved()
    {
        writeDesktopFile(systemApplications() + "/declared.desktop", m_browser + " --declared %u");
        write(systemApplications() + "/mimeinfo.cache", "[MIME Cache]\ntext/html=declared.desktop;\n");
        QCOMPARE(platform::htmlProgramCommand("x"), (QStringList{m_browser, "--declared", "x"}));
        write(userMimeapps(), "[Removed Associations]\ntext/html=declared.desktop;\n");
        QVERIFY(platform::htmlProgramCommand("x").isEmpty());
    }

    void callTakesTheSelectedLinkAndKeepsItAsStored_data()
    {
        QTest::addColumn<int>("linkList");
        QTest::newRow("links in the visible list") << 0;
        QTest::newRow("links in the hidden list") << 1;
    }

    void callTakesTheSelectedLinkAndKeepsItAsStored()
    {
        QFETCH(int, linkList);
        const QStringList links = {"http://first.example/", "<john@example.com>"};
        const QStringList notes = {"first note", "http://note.example/"};
        Settings settings;
        LinkStore store(testenv::dataFolder(), settings);
        // Written before openCategories(), so that the store has these rows to load. value() also
        // makes the test fail here if encode() refuses the lists.
        testenv::writeFile(store.categoryFile(0), categoryfile::encode(links, notes).value());
        store.openCategories(0, linkList);
        store.selectRow(1);

        OpenLinkCommand command(store, "/home/me/Favorites");
        command.mnuLinksCall_Click();

        QCOMPARE(m_opened, QList<QUrl>{QUrl("mailto:john@example.com")});
        // The handler got a mailto URL, but the stored row must keep its brackets and the list
        // must not count as changed. The command therefore has to normalize a copy.
        QCOMPARE(store.linkList().stringList(), links);
        QCOMPARE(store.link(1), "<john@example.com>");
        QVERIFY(!store.ListDirty());
    }

    void callWithoutFavoritesUsesTheHtmlProgram()
    {
        installBrowser();
        Settings settings;
        LinkStore store(testenv::dataFolder(), settings);
        testenv::writeFile(store.categoryFile(0), categoryfile::encode({"<HTTP://example.com/>"}, {"n"}).value());
        store.openCategories(0, 0);
        // No row is selected by hand here, and the command still opens row 0, the only one. The
        // brackets are gone from the argument, while the capitals stay and the store keeps both.
        OpenLinkCommand command(store, QString());
        command.mnuLinksCall_Click();
        QCOMPARE(m_started.size(), 1);
        QCOMPARE(m_started[0].arguments.last(), "HTTP://example.com/");
        QCOMPARE(store.link(0), "<HTTP://example.com/>");
    }

    // No category file is written before opening, so there is no row to take a link from, and the
    // command must leave both routes unused.
    void callWithNoSelectedRowOpensNothing()
    {
        Settings settings;
        LinkStore store(testenv::dataFolder(), settings);
        store.openCategories(0, 0);
        OpenLinkCommand command(store, "/home/me/Favorites");
        command.mnuLinksCall_Click();
        QVERIFY(m_opened.isEmpty());
        QVERIFY(m_started.isEmpty());
    }
};

QTEST_MAIN(TestOpenLink)
#include "tst_openlink.moc"
