/*
 * Runs a Program with StartRequests listening and plays a later start against it within one
 * process. handOver() sends a command line to the socket of the program's folder from a second
 * thread, while the first keeps its event loop turning so that the request can be carried out. The
 * tests compare the reply and then look at the store, the file on disk or the main window for the
 * effect. Form_Initialize() and Form_Load() come before listen() in each of them.
 */
#include "app/commandline.h"
#include "app/program.h"
#include "app/startrequests.h"
#include "desktopenv.h"
#include "mainwindow/mainwindow.h"
#include "store/categoryfile.h"
#include "store/namesfile.h"

#include <QDir>
#include <QTest>

#include <future>

using platform::Reply;

namespace {

// What a later start gets from the copy listening beside folder's lock;
// the hand-over blocks, so it runs on a thread of its own while this one
// answers.
std::optional<Reply> handOver(const QString &folder, const QStringList &arguments)
{
    // The path is worked out here and both values are copied into the lambda, so the thread holds
    // its own. launch::async forces a real thread; a deferred call would never become ready in the
    // loop below. The deadline of 10000 ms ends a hand-over that gets no answer.
    auto later = std::async(std::launch::async, [path = StartRequests::socketPath(folder), arguments] {
        return platform::handover::handOver(path, arguments, QDeadlineTimer(10000));
    });
    // Waiting zero milliseconds only polls. qWait() handles events in between; going straight to
    // get() would block the very thread that has to answer.
    while (later.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        QTest::qWait(10);
    return later.get();
}

} // namespace

// The running copy answers the starts after it: what each command line
// asks is done there, and the answer goes back.
class TestStartRequests : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { testenv::reset(); }

    void laterStartsAreAnswered_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("said");
        QTest::newRow("stored now") << QStringList{"--add", "https://example.org", "--note", "n", "--now"}
                                    << int(Reply::Done) << "Added to Category 0";
        QTest::newRow("no such category") << QStringList{"--add", "x", "--category", "Work", "--now"}
                                          << int(Reply::Failed)
                                          << "Quillbox has no category named \u201cWork\u201d. Its categories: "
                                             "Category 0.";
        QTest::newRow("wrong arguments") << QStringList{"--note", "n"} << int(Reply::BadArguments)
                                         << "--note, --category and --now go with --add LINK.\n"
                                            "See quillbox --help for what Quillbox takes.";
        QTest::newRow("the dialog") << QStringList{"--add", "x"} << int(Reply::Done) << "";
    }

    void laterStartsAreAnswered()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, said);
        Program program;
        QCOMPARE(program.Form_Initialize(), Program::Start::Run);
        program.Form_Load();
        StartRequests requests(program);
        requests.listen();
        QCOMPARE(handOver(program.folder(), arguments), std::optional<Reply>(Reply{status, said}));
        // Both conditions are needed: the unknown category is also sent with --now but fails, and
        // the dialog row is Done with nothing stored.
        const bool stored = status == Reply::Done && arguments.contains("--now");
        QCOMPARE(program.store().rowCount(), stored ? 1 : 0);
        QCOMPARE(categoryfile::decode(testenv::readFile(program.store().categoryFile(0))).links.size(), stored ? 1 : 0);
    }

    void aStartWithNothingToAddBringsTheMainWindowBack()
    {
        Program program;
        QCOMPARE(program.Form_Initialize(), Program::Start::Run);
        program.Form_Load();
        program.mainWindow().setHidesWhenMinimised(true);
        // The window is both minimised and hidden, so showing it alone would not do; the two
        // checks at the end test each half.
        program.mainWindow().setWindowState(Qt::WindowMinimized);
        program.mainWindow().hide();
        StartRequests requests(program);
        requests.listen();
        QCOMPARE(handOver(program.folder(), {}), std::optional<Reply>(Reply{}));
        QVERIFY(program.mainWindow().isVisible());
        QVERIFY(!program.mainWindow().isMinimized());
    }

    // The socket goes along with the lock when the collection moves.
    void theSocketFollowsTheDataFolder()
    {
        const QString other = testenv::dataFolder() + "/../elsewhere";
        QDir().mkpath(other);
        testenv::writeFile(namesfile::path(other), namesfile::encode({{"Theirs", 0}}).value());
        Program program;
        QCOMPARE(program.Form_Initialize(), Program::Start::Run);
        program.Form_Load();
        StartRequests requests(program);
        requests.listen();
        const QString before = program.folder();
        // listen() is not called again, so the requests have to follow the move themselves.
        program.useDataFolder(QFileInfo(other).canonicalFilePath());
        QCOMPARE(handOver(program.folder(), {"--add", "x", "--now"}),
                 std::optional<Reply>(Reply{Reply::Done, "Added to Theirs"}));
        // nullopt means that no reply came at all, which differs from a Failed one: nothing
        // answers at the old folder's socket any more.
        QCOMPARE(handOver(before, {"--add", "y", "--now"}), std::nullopt);
        // This folder lies beside the data folder, not in it, so the test removes it itself.
        QDir(other).removeRecursively();
    }
};

QTEST_MAIN(TestStartRequests)
#include "tst_startrequests.moc"
