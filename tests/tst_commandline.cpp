/*
 * Runs commandline::parse over argument lists and checks which of three outcomes comes back: a
 * reply with a status and a text, a request to add a link, or neither. The rows of parse_data hold
 * the arguments and the expected outcome, and parse() puts the program name in front before it
 * calls the parser. In the table a reply and a request exclude each other. A second test looks at
 * the wording of the replies.
 */
#include "app/commandline.h"

#include <QRegularExpression>
#include <QTest>

// QTest keeps column values in a QVariant, so the type must be known to the meta-type system
// before addColumn and QFETCH use it.
Q_DECLARE_METATYPE(AddRequest)

// What each command line asks of a start: an answer at once (with its exit
// status), a link to add, or nothing but to run.
class TestCommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // -1: the start goes on (no answer at once).
        QTest::addColumn<int>("status");
        // The request column needs a value in each row, even where no request is expected. This
        // flag tells whether that value counts.
        QTest::addColumn<bool>("asksToAdd");
        QTest::addColumn<AddRequest>("request");
        // parse() expects a reply exactly when the status is 0 or more, so the marker for going on
        // must stay negative.
        const int run = -1;
        const int done = platform::Reply::Done;
        const int bad = platform::Reply::BadArguments;
        const AddRequest none;

        QTest::newRow("nothing") << QStringList{} << run << false << none;
        QTest::newRow("add") << QStringList{"--add", "https://example.org"} << run << true
                             << AddRequest{"https://example.org", "", "", false};
        QTest::newRow("add with everything")
            << QStringList{"--add", "https://example.org", "--note", "read later", "--category", "Work", "--now"}
            << run << true << AddRequest{"https://example.org", "read later", "Work", true};
        // "--note=" gives an empty note, and the space in "--add=a b" stays in the link because
        // the argument is already one item of the list.
        QTest::newRow("options in any order, with =")
            << QStringList{"--now", "--category=Home", "--add=a b", "--note="} << run << true
            << AddRequest{"a b", "", "Home", true};
        // The equals sign ties the value to --add. The link becomes "--now" and the last field
        // stays false, so the value is not read as an option a second time.
        QTest::newRow("a link that looks like an option") << QStringList{"--add=--now"} << run << true
                                                           << AddRequest{"--now", "", "", false};
        QTest::newRow("help") << QStringList{"--help"} << done << false << none;
        QTest::newRow("short help") << QStringList{"-h"} << done << false << none;
        QTest::newRow("version") << QStringList{"--version"} << done << false << none;
        QTest::newRow("unknown option") << QStringList{"--bogus"} << bad << false << none;
        QTest::newRow("add without its link") << QStringList{"--add"} << bad << false << none;
        QTest::newRow("add with an empty link") << QStringList{"--add", ""} << bad << false << none;
        // --now, --note and --category only describe an added link, so without --add they are
        // errors and are not silently ignored.
        QTest::newRow("now alone") << QStringList{"--now"} << bad << false << none;
        QTest::newRow("note without add") << QStringList{"--note", "x"} << bad << false << none;
        QTest::newRow("category without add") << QStringList{"--category", "Work"} << bad << false << none;
        // A repeated option is refused; neither the first nor the last value wins.
        QTest::newRow("add twice") << QStringList{"--add", "a", "--add", "b"} << bad << false << none;
        QTest::newRow("note twice") << QStringList{"--add", "a", "--note", "x", "--note", "y"} << bad << false
                                    << none;
        QTest::newRow("a plain argument") << QStringList{"https://example.org"} << bad << false << none;

        // The query must be split at & before percent signs are decoded. "%26d" then stays in the
        // url value and becomes "&d", and the raw & before title ends that value. Decoding first
        // would cut the link at "b=c". The title becomes the note.
        QTest::newRow("quillbox link")
            << QStringList{"quillbox:add?url=https%3A%2F%2Fexample.org%2Fa%3Fb%3Dc%26d&title=Caf%C3%A9%20%26%20more"}
            << run << true << AddRequest{"https://example.org/a?b=c&d", "Caf\u00e9 & more", "", false};
        QTest::newRow("quillbox link without title") << QStringList{"quillbox:add?url=x"} << run << true
                                                     << AddRequest{"x", "", "", false};
        // Keys other than url and title are no error, but they have no effect: now, with or
        // without a value, leaves the last field false. On the command line --now sets it.
        QTest::newRow("quillbox link never stores by itself")
            << QStringList{"quillbox:add?url=x&title=t&now=1&now"} << run << true << AddRequest{"x", "t", "", false};
        // The scheme of a URL has no letter case, so the comparison must ignore it.
        QTest::newRow("quillbox link, scheme in capitals") << QStringList{"QUILLBOX:add?url=x"} << run << true
                                                           << AddRequest{"x", "", "", false};
        // A quillbox link must be the sole argument. An option after it, an option before it and a
        // second link are each refused.
        QTest::newRow("quillbox link with options") << QStringList{"quillbox:add?url=x", "--now"} << bad << false
                                                    << none;
        QTest::newRow("quillbox link and add") << QStringList{"--add", "y", "quillbox:add?url=x"} << bad << false
                                               << none;
        QTest::newRow("two quillbox links") << QStringList{"quillbox:add?url=x", "quillbox:add?url=y"} << bad
                                            << false << none;
        // The url must be there and must not be empty, the same rule as for the value of --add.
        QTest::newRow("quillbox link without url") << QStringList{"quillbox:add?title=t"} << bad << false << none;
        QTest::newRow("quillbox link with an empty url") << QStringList{"quillbox:add?url=&title=t"} << bad << false
                                                         << none;
        QTest::newRow("quillbox link, another action") << QStringList{"quillbox:delete?url=x"} << bad << false
                                                       << none;
        // With two slashes "add" is the host of the URL and no longer its path, so no action is
        // found.
        QTest::newRow("quillbox link with a host") << QStringList{"quillbox://add?url=x"} << bad << false << none;
        QTest::newRow("quillbox link, nothing but the scheme") << QStringList{"quillbox:"} << bad << false << none;
    }

    void parse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(bool, asksToAdd);
        QFETCH(AddRequest, request);
        // The first item is the program name, as in QCoreApplication::arguments(). The row
        // "nothing" therefore passes a list of one item, not an empty one.
        const commandline::Parsed parsed = commandline::parse(QStringList{"quillbox"} + arguments);
        QCOMPARE(parsed.reply.has_value(), status >= 0);
        if (parsed.reply) {
            QCOMPARE(parsed.reply->status, status);
            // Every answer says something: the help, the version, or why.
            QVERIFY(!parsed.reply->text.isEmpty());
        }
        QCOMPARE(parsed.request.has_value(), asksToAdd);
        // Rows without a request end here; their placeholder value is never compared.
        if (parsed.request)
            QCOMPARE(*parsed.request, request);
    }

    void answersSayWhat()
    {
        QVERIFY(commandline::parse({"quillbox", "--help"}).reply->text.contains("--add <link>"));
        // The pattern is anchored at both ends: "Quillbox 1.2.3" matches, while "Quillbox 1.2" or
        // a line with words in front does not.
        QVERIFY(QRegularExpression("^Quillbox \\d+\\.\\d+\\.\\d+$")
                    .match(commandline::parse({"quillbox", "--version"}).reply->text)
                    .hasMatch());
        // An error must quote what was refused: the option's name here, the whole link below.
        QVERIFY(commandline::parse({"quillbox", "--bogus"}).reply->text.contains("bogus"));
        QVERIFY(commandline::parse({"quillbox", "quillbox:delete?url=x"}).reply->text.contains("quillbox:delete?url=x"));
    }
};

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
