/*
 * Checks what a drop onto the window turns into: a link with or without a note, or nothing at all.
 * acceptable decides from the offered formats alone, offered tells text from files, and read
 * produces the result. Local files go on to readFiles, which looks inside .url and .desktop files
 * and takes the path of others. Expected results are optionals: an empty one means no dialog, and
 * a result without a note leaves the dialog's note alone.
 */
#include "editing/dropdata.h"
#include "testenv.h"

#include <QDir>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <chrono>
#include <future>

#include <sys/stat.h>

using dropdata::Dropped;
using dropdata::Offer;

// Lets QTest store the expected result in a QVariant column and fetch it again.
Q_DECLARE_METATYPE(std::optional<Dropped>)

namespace dropdata {
// QCOMPARE finds this function by the namespace of its argument, so it must stay in dropdata.
// QTest frees the returned text with delete[], which is why it comes from qstrdup.
char *toString(const std::optional<Dropped> &dropped)
{
    if (!dropped)
        return qstrdup("no dialog");
    // Both values go into one arg() call, which fills the places in a single pass, so a %1 or %2
    // inside a link is left alone. A missing note prints as kept and an empty one as two quotes,
    // because the two mean different things.
    return qstrdup(qPrintable(QStringLiteral("link '%1', note %2")
                                  .arg(dropped->link, dropped->note ? QLatin1Char('\'') + *dropped->note + QLatin1Char('\'')
                                                                    : QStringLiteral("kept"))));
}
} // namespace dropdata

namespace {

// Files by name (in a folder of their own) with their bytes.
using Files = QList<QPair<QString, QByteArray>>;

// No note is not the same as an empty note: nullopt keeps what the dialog has, while withNote with
// "" would clear it.
std::optional<Dropped> linkOnly(const QString &link)
{
    return Dropped{link, std::nullopt};
}

std::optional<Dropped> withNote(const QString &link, const QString &note)
{
    return Dropped{link, note};
}

// Data that notes every read of its contents, as a drag from another
// program would ask its source for them.
class ReadCountingData final : public QMimeData
{
public:
    // Mutable, because retrieveData is const and still has to count.
    mutable int reads = 0;

protected:
    // text(), urls() and data() of QMimeData all fetch their contents through this function.
    // Asking which formats exist does not, so the counter separates looking from reading.
    QVariant retrieveData(const QString &format, QMetaType type) const override
    {
        ++reads;
        return QMimeData::retrieveData(format, type);
    }
};

} // namespace

class TestDropData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void offered_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("urls");
        QTest::addColumn<Offer>("offer");
        QTest::newRow("text only") << "https://qt.io/" << QStringList{} << Offer::Text;
        QTest::newRow("a browser's link: web URL and text") << "https://qt.io/" << QStringList{"https://qt.io/"}
                                                            << Offer::Text;
        QTest::newRow("a file manager's files and their URLs as text")
            << "file:///tmp/a.url\nfile:///tmp/b.txt" << QStringList{"file:///tmp/a.url", "file:///tmp/b.txt"}
            << Offer::Files;
        QTest::newRow("local files without text") << "" << QStringList{"file:///tmp/a.url"} << Offer::Files;
        // One web URL among the local ones is enough for the text to be used instead of the files.
        QTest::newRow("local and web URLs with text") << "x" << QStringList{"file:///tmp/a", "https://qt.io/"}
                                                     << Offer::Text;
        // Qt offers the URLs themselves as the text.
        QTest::newRow("a web URL without text") << "" << QStringList{"https://qt.io/"} << Offer::Text;
        QTest::newRow("neither: an image") << "" << QStringList{} << Offer::None;
    }

    void offered()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, urls);
        QFETCH(Offer, offer);
        ReadCountingData data;
        // An empty column means that the format is absent. Setting an empty text would announce a
        // text format that holds nothing, which is a different case.
        if (!text.isEmpty())
            data.setText(text);
        QList<QUrl> list;
        for (const QString &url : urls)
            list.append(QUrl(url));
        if (!list.isEmpty())
            data.setUrls(list);
        // Gives the last row a format that is neither text nor URLs.
        if (text.isEmpty() && list.isEmpty())
            data.setData(QStringLiteral("image/png"), "\x89PNG");
        QCOMPARE(dropdata::acceptable(data), offer != Offer::None);
        // This must be checked before offered() and read(), which may fetch contents. While the
        // pointer is still moving, reading would make the source program hand over its data again
        // and again.
        QCOMPARE(data.reads, 0);
        QCOMPARE(dropdata::offered(data), offer);
        if (offer == Offer::None)
            QCOMPARE(dropdata::read(data), std::nullopt);
        // Rows that offer files stop before this: their paths are made up, and real files are
        // tested in files().
        if (offer == Offer::Text)
            QCOMPARE(dropdata::read(data), linkOnly(data.text()));
    }

    // Qt would make the text of a URL list of all its URLs, each followed
    // by a line break: the link is the address itself.
    void webAddressWithoutText_data()
    {
        QTest::addColumn<QStringList>("urls");
        QTest::addColumn<QString>("link");
        QTest::newRow("one address") << QStringList{"https://x.example/"} << "https://x.example/";
        // The local file is skipped and does not become part of the link.
        QTest::newRow("a file and an address") << QStringList{"file:///tmp/a b.txt", "https://x.example/"}
                                               << "https://x.example/";
        // The address is found wherever it stands in the list; the file after it does not win for
        // being last.
        QTest::newRow("an address and a file: the address")
            << QStringList{"https://x.example/", "file:///tmp/a.txt"} << "https://x.example/";
        // Among several addresses the last one counts, whatever its scheme: ftp here.
        QTest::newRow("several addresses: the last") << QStringList{"https://a.example/", "ftp://b.example/f"}
                                                     << "ftp://b.example/f";
        // The link keeps its percent signs. A display form of the URL could show %C3%A9 as an
        // accented letter, which is no longer the address as given.
        QTest::newRow("as given, in ASCII") << QStringList{"https://x.example/caf%C3%A9?q=a%20b"}
                                            << "https://x.example/caf%C3%A9?q=a%20b";
    }

    void webAddressWithoutText()
    {
        QFETCH(QStringList, urls);
        QFETCH(QString, link);
        QList<QUrl> list;
        for (const QString &url : urls)
            list.append(QUrl(url));
        QMimeData data;
        data.setUrls(list);
        QCOMPARE(dropdata::read(data), linkOnly(link));
    }

    void text_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("a web address") << "https://qt.io/";
        // The line break stays and the text is not cut at the first line.
        QTest::newRow("several lines, whole") << "first\nsecond";
        // The dialog tells the user; nothing is changed here.
        QTest::newRow("beyond Windows-1252") << QStringLiteral("https://example.org/\u65e5\u672c");
    }

    void text()
    {
        QFETCH(QString, text);
        QMimeData data;
        data.setText(text);
        QCOMPARE(dropdata::read(data), linkOnly(text));
    }

    // A source that fails to hand over its text gives nothing to take, so
    // a dialog already open keeps its link.
    void emptyTextGivesNothing()
    {
        QMimeData data;
        data.setText(QString());
        // The text format is announced although its contents are empty, so read must look at the
        // text itself and not rely on hasText().
        QVERIFY(data.hasText());
        QCOMPARE(dropdata::read(data), std::nullopt);
    }

    void files_data()
    {
        QTest::addColumn<Files>("files");
        QTest::addColumn<QStringList>("dropped");
        QTest::addColumn<std::optional<Dropped>>("expected");
        // The plain two-line form of a shortcut, shared by several rows below.
        const QByteArray shortcut = "[InternetShortcut]\r\nURL=https://qt.io/\r\n";
        // The link is the value of URL=, and the note is the file name without its ending.
        QTest::newRow("shortcut") << Files{{"Qt home.url", shortcut}} << QStringList{"Qt home.url"}
                                  << withNote("https://qt.io/", "Qt home");
        // The ending is matched without regard to letter case.
        QTest::newRow("shortcut in capitals") << Files{{"QT.URL", shortcut}} << QStringList{"QT.URL"}
                                              << withNote("https://qt.io/", "QT");
        QTest::newRow("first line is anything") << Files{{"a.url", "junk\r\nXYZWmailto:me@example.org\r\n"}}
                                                << QStringList{"a.url"} << withNote("mailto:me@example.org", "a");
        QTest::newRow("more lines after the second") << Files{{"a.url", shortcut + "IconIndex=0\r\n"}}
                                                     << QStringList{"a.url"} << withNote("https://qt.io/", "a");
        // The file ends here, so the line is whole even without a line break. The row about a link
        // cut by the reading limit is the opposite case.
        QTest::newRow("second line without its end") << Files{{"a.url", "[InternetShortcut]\r\nURL=x"}}
                                                     << QStringList{"a.url"} << withNote("x", "a");
        // A second line that is too short gives an empty link but still a note, so the dialog
        // opens. A file with no second line at all gives nothing.
        QTest::newRow("second line shorter than four") << Files{{"a.url", "[InternetShortcut]\r\nURL\r\n"}}
                                                       << QStringList{"a.url"} << withNote("", "a");
        QTest::newRow("empty second line") << Files{{"a.url", "[InternetShortcut]\r\n\r\n"}} << QStringList{"a.url"}
                                           << withNote("", "a");
        QTest::newRow("lines ended by LF") << Files{{"a.url", "[InternetShortcut]\nURL=https://qt.io/\n"}}
                                           << QStringList{"a.url"} << withNote("https://qt.io/", "a");
        // Two encodings meet here: the file's contents are Windows-1252, with the accented letter
        // as the single byte E9, while the file name is given in UTF-8 as C3 A9.
        QTest::newRow("Windows-1252 link") << Files{{"caf\xc3\xa9.url", "[InternetShortcut]\r\nURL=caf\xe9\r\n"}}
                                           << QStringList{"caf\xc3\xa9.url"}
                                           << withNote(QStringLiteral("caf\u00e9"), QStringLiteral("caf\u00e9"));
        // The section is looked for first. Falling back on the second line would make the link
        // "3=19,11" out of "Prop3=19,11".
        QTest::newRow("a section before the shortcut's")
            << Files{{"a.url", "[{000214A0-0000-0000-C000-000000000046}]\r\nProp3=19,11\r\n"
                               "[InternetShortcut]\r\nIDList=\r\nURL=https://qt.io/\r\n"}}
            << QStringList{"a.url"} << withNote("https://qt.io/", "a");
        // The key must be matched whole: BASEURL ends in URL but is a different key, and it stands
        // in a different section.
        QTest::newRow("[DEFAULT] first")
            << Files{{"a.url", "[DEFAULT]\r\nBASEURL=https://base.example/\r\n"
                               "[InternetShortcut]\r\nURL=https://qt.io/\r\n"}}
            << QStringList{"a.url"} << withNote("https://qt.io/", "a");
        // URL= counts only between the header of the right section and the next header. Here it is
        // also not the first key after that header.
        QTest::newRow("URL= of another section does not count")
            << Files{{"a.url", "[Other]\nURL=https://no.example/\n[InternetShortcut]\nIconIndex=0\nURL=caf\xe9\n"}}
            << QStringList{"a.url"} << withNote(QStringLiteral("caf\u00e9"), "a");
        QTest::newRow("letter case of section and key")
            << Files{{"a.url", "[DEFAULT]\r\n[internetshortcut]\r\nurl=https://qt.io/\r\n"}}
            << QStringList{"a.url"} << withNote("https://qt.io/", "a");
        const QByteArray longLink = "https://qt.io/" + QByteArray(64 * 1024 - 40, 'x');
        QTest::newRow("longest link read") << Files{{"a.url", "[InternetShortcut]\r\nURL=" + longLink + "\r\n"}}
                                           << QStringList{"a.url"} << withNote(QString::fromLatin1(longLink), "a");
        // The same file with 100 bytes more is 65636 bytes long, so the end of the URL line lies
        // past the part that is read. A shortened link would look valid and lead elsewhere, so the
        // result is nothing.
        QTest::newRow("a link cut by the end of what is read")
            << Files{{"a.url", "[InternetShortcut]\r\nURL=" + longLink + QByteArray(100, 'y') + "\r\n"}}
            << QStringList{"a.url"} << std::optional<Dropped>{};
        // A line cut by the limit does no harm once the link before it is complete.
        QTest::newRow("the head of a huge file")
            << Files{{"a.url", shortcut + "Junk=" + QByteArray(1024 * 1024, 'z') + "\r\n"}} << QStringList{"a.url"}
            << withNote("https://qt.io/", "a");
        // A line break with nothing after it does not begin a second line, unlike the row above
        // with an empty line that has its own end.
        QTest::newRow("ends after the first line") << Files{{"a.url", "[InternetShortcut]\r\n"}}
                                                   << QStringList{"a.url"} << std::optional<Dropped>{};
        QTest::newRow("one line only") << Files{{"a.url", "[InternetShortcut]"}} << QStringList{"a.url"}
                                       << std::optional<Dropped>{};
        QTest::newRow("empty shortcut") << Files{{"a.url", ""}} << QStringList{"a.url"} << std::optional<Dropped>{};
        // The name is dropped but no such file is created.
        QTest::newRow("unreadable shortcut") << Files{} << QStringList{"missing.url"} << std::optional<Dropped>{};
        // The expected link is just the name here; files() puts the folder in front of it.
        QTest::newRow("text file: its full path") << Files{{"notes.txt", "hello"}} << QStringList{"notes.txt"}
                                                  << linkOnly("notes.txt");
        // Link and note are kept apart while the files are gone through: b.txt replaces the link
        // but has no note to give, so the note "a" from the shortcut stays.
        QTest::newRow("several: link from the last, note from the last shortcut")
            << Files{{"a.url", shortcut}, {"b.txt", ""}} << QStringList{"a.url", "b.txt"} << withNote("b.txt", "a");
        QTest::newRow("several shortcuts: the last wins")
            << Files{{"a.url", shortcut}, {"b.url", "[InternetShortcut]\r\nURL=https://b.example/\r\n"}}
            << QStringList{"a.url", "b.url"} << withNote("https://b.example/", "b");
        // One unreadable shortcut gives up the whole drop, although a.txt alone would have
        // produced a link.
        QTest::newRow("an unreadable shortcut among several") << Files{{"a.txt", ""}}
                                                              << QStringList{"a.txt", "missing.url"}
                                                              << std::optional<Dropped>{};
        const QByteArray link = "[Desktop Entry]\nType=Link\nName=Qt home\nURL=https://qt.io/\nIcon=text-html\n";
        QTest::newRow("desktop link") << Files{{"x.desktop", link}} << QStringList{"x.desktop"}
                                      << withNote("https://qt.io/", "Qt home");
        // The suffix [$e] on the key must not hide it, and the order of the keys does not matter:
        // Name stands before Type.
        QTest::newRow("desktop link with URL[$e]")
            << Files{{"x.desktop", "[Desktop Entry]\nName=Docs\nType=Link\nURL[$e]=https://doc.qt.io/\n"}}
            << QStringList{"x.desktop"} << withNote("https://doc.qt.io/", "Docs");
        // In the file the name reads a\sb\\c. The escape \s is a space and the double backslash a
        // single one, which gives "a b\c".
        QTest::newRow("desktop link with escapes")
            << Files{{"x.desktop", "[Desktop Entry]\nType=Link\nName=a\\sb\\\\c\nURL=https://qt.io/\n"}}
            << QStringList{"x.desktop"} << withNote("https://qt.io/", "a b\\c");
        // Without a Name key the file name without its ending is the note, as for a .url file.
        QTest::newRow("desktop link without a name") << Files{{"Qt.desktop", "[Desktop Entry]\nType=Link\nURL=u\n"}}
                                                     << QStringList{"Qt.desktop"} << withNote("u", "Qt");
        // Reading must stop at the next group header, or the later Name and URL would replace the
        // right ones.
        QTest::newRow("keys of another group do not count")
            << Files{{"x.desktop", "[Desktop Entry]\nType=Link\nName=N\nURL=u\n[Desktop Action a]\nName=M\nURL=v\n"}}
            << QStringList{"x.desktop"} << withNote("u", "N");
        // Type decides: an entry that is not a Link is treated like a plain file.
        QTest::newRow("desktop application: its full path")
            << Files{{"x.desktop", "[Desktop Entry]\nType=Application\nName=X\nExec=x\n"}}
            << QStringList{"x.desktop"} << linkOnly("x.desktop");
    }

    void files()
    {
        QFETCH(Files, files);
        QFETCH(QStringList, dropped);
        // Not const, because the path of the temporary folder is unknown while the table is built
        // and is filled in below.
        QFETCH(std::optional<Dropped>, expected);
        QTemporaryDir folder;
        for (const auto &[name, bytes] : files)
            testenv::writeFile(folder.filePath(name), bytes);
        QStringList paths;
        for (const QString &name : dropped)
            paths.append(folder.filePath(name));
        // A plain file's link is its full path.
        if (expected && !expected->link.isEmpty() && dropped.contains(expected->link))
            expected->link = folder.filePath(expected->link);

        // The same files go in twice, first as paths and then as the URLs of a drop, and both ways
        // must give the same result.
        QCOMPARE(dropdata::readFiles(paths), expected);
        QList<QUrl> urls;
        // fromLocalFile escapes spaces and letters beyond ASCII, so read must turn the URL back
        // into the exact file name.
        for (const QString &path : paths)
            urls.append(QUrl::fromLocalFile(path));
        QMimeData data;
        data.setUrls(urls);
        QCOMPARE(dropdata::read(data), expected);
    }

    // A FIFO would hold the drop until something writes to it.
    void onlyRegularFilesAreRead_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("pathIsTheLink");
        // A .url that cannot be read gives no dialog, while a .desktop that cannot be read as a
        // link falls back to its path, like an application entry.
        QTest::newRow("shortcut: unreadable") << "pipe.url" << false;
        QTest::newRow("desktop entry: its path") << "pipe.desktop" << true;
    }

    void onlyRegularFilesAreRead()
    {
        QFETCH(QString, name);
        QFETCH(bool, pathIsTheLink);
        QTemporaryDir folder;
        const QString pipe = folder.filePath(name);
        // The name goes to the system in its own file name encoding, and 0600 lets the owner read
        // and write, which both ends of the pipe need.
        QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        // Opening a FIFO for reading blocks until a writer comes, so the call runs in a thread of
        // its own where the test can time it.
        auto reading = std::async(std::launch::async, [&pipe] { return dropdata::readFiles({pipe}); });
        const bool returned = reading.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
        if (!returned) {
            // A writer lets the blocked read end, and the test with it.
            QFile writer(pipe);
            // Opening the other end frees the reader, and closing it with the block gives the
            // reader its end of file. This must happen before the test can leave: the destructor
            // of a future from std::async waits for its thread.
            QVERIFY(writer.open(QIODevice::WriteOnly));
        }
        // The verdict waits until the reader has been freed, so a failure is reported instead of
        // hanging the run.
        QVERIFY2(returned, "reading the FIFO blocked");
        QCOMPARE(reading.get(), pathIsTheLink ? linkOnly(pipe) : std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestDropData)
#include "tst_dropdata.moc"
