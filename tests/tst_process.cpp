// One running copy per data folder, the signals that end a copy, and a
// display that cannot be opened.
#include "desktop/displayprobe.h"
#include "platform/instancelock.h"
#include "platform/terminationsignals.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <csignal>
#include <memory>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// An X display number that no server on this machine has taken.
QString unusedDisplay()
{
    // The search has no upper limit and takes the first number for which neither the socket nor
    // the lock file exists, since either one alone marks a number as taken. With only a lock file
    // for 90 and nothing for 91, the result is ":91".
    for (int n = 90;; ++n) {
        if (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) && !QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
            return QStringLiteral(":%1").arg(n);
    }
}

// A listening Unix socket, as a Wayland compositor offers.
class ListeningSocket
{
public:
    explicit ListeningSocket(const QString &path)
        : m_fd(::socket(AF_UNIX, SOCK_STREAM, 0))
    {
        // The braces zero the whole address. That supplies the null byte after the path, because
        // the copy below takes only the path's own bytes.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray bytes = path.toLocal8Bit();
        std::memcpy(address.sun_path, bytes.constData(), static_cast<size_t>(bytes.size()));
        // bind() creates the socket file and fails if the path already exists, so the caller has
        // to clear the path first. Nothing here accepts a connection: a client's connect()
        // succeeds as soon as the socket listens.
        m_listening = ::bind(m_fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0
            && ::listen(m_fd, 1) == 0;
    }
    // Closing the descriptor leaves the socket file on disk.
    ~ListeningSocket() { ::close(m_fd); }
    Q_DISABLE_COPY_MOVE(ListeningSocket)

    bool listening() const { return m_listening; }

private:
    int m_fd;
    // True only when both bind() and listen() succeeded. A constructor cannot return a failure, so
    // the test asks for this before it relies on the socket.
    bool m_listening = false;
};

} // namespace

class TestProcess : public QObject
{
    Q_OBJECT

    QString lockFile() { return platform::InstanceLock::pathFor(testenv::dataFolder()); }

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row, so every row
    // starts from the same reset state.
    void init() { testenv::reset(); }

    // Both locks live in one process and the first is still in scope when the second asks. A check
    // that only compared process ids would take the holder for itself.
    void aLiveCopyIsAlwaysDetected()
    {
        platform::InstanceLock first(testenv::dataFolder());
        QCOMPARE(first.tryLock(), platform::InstanceLock::Result::Locked);
        platform::InstanceLock second(testenv::dataFolder());
        QCOMPARE(second.tryLock(), platform::InstanceLock::Result::HeldByOtherCopy);
    }

    // A data folder in a synced folder must not carry a lock to the other
    // machines; one folder reached by another path is the same folder.
    void eachFolderHasItsLockOutsideIt()
    {
        const QString folder = testenv::dataFolder() + "/collection";
        platform::InstanceLock first(folder);
        QCOMPARE(first.tryLock(), platform::InstanceLock::Result::Locked);
        QVERIFY(QFileInfo::exists(platform::InstanceLock::pathFor(folder)));
        // Hidden is in the filter because a lock file whose name starts with a dot would otherwise
        // go unnoticed.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        const QString link = testenv::dataFolder() + "/same";
        QVERIFY(QFile::link(folder, link));
        // The first lock is still held, so the link has to lead to the same lock file as the
        // folder it points to. The next lock shows the reverse: a different folder is free
        // although this process already holds a lock.
        platform::InstanceLock sameByLink(link);
        QCOMPARE(sameByLink.tryLock(), platform::InstanceLock::Result::HeldByOtherCopy);
        platform::InstanceLock other(testenv::dataFolder() + "/other");
        QCOMPARE(other.tryLock(), platform::InstanceLock::Result::Locked);
    }

    void theLockGoesWithItsCopy()
    {
        {
            // The inner block ends the first lock by its destructor alone, with no explicit
            // unlock, and the same folder must then be free at once.
            platform::InstanceLock first(testenv::dataFolder());
            QCOMPARE(first.tryLock(), platform::InstanceLock::Result::Locked);
        }
        platform::InstanceLock next(testenv::dataFolder());
        QCOMPARE(next.tryLock(), platform::InstanceLock::Result::Locked);
    }

    // What a lock file holds never keeps a start from happening.
    void leftLockFilesNeverBlock_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("junk") << QByteArray("\x01\xff garbage\n\n\n");
        // The number is far above the highest process id Linux gives out, so no running process
        // can match it.
        QTest::newRow("dead copy") << QByteArray("999999999\nQuillbox\nthis-host\n");
        // Process 1 always runs on a Linux machine, so judging this file by its process id alone
        // would report a living holder.
        QTest::newRow("other machine") << QByteArray("1\nQuillbox\nsome-other-machine\n");
    }

    void leftLockFilesNeverBlock()
    {
        QFETCH(QByteArray, content);
        testenv::writeFile(lockFile(), content);
        platform::InstanceLock lock(testenv::dataFolder());
        QCOMPARE(lock.tryLock(), platform::InstanceLock::Result::Locked);
        // The whole file is compared, so the old content must be gone and not just overwritten at
        // its start. The longer rows would otherwise leave a tail behind the new process id.
        QCOMPARE(testenv::readFile(lockFile()), QByteArray::number(QCoreApplication::applicationPid()) + "\n");
    }

    // The path exists but cannot serve as a directory. The result must differ from
    // HeldByOtherCopy, and there must be an error text to go with it.
    void aFolderThatIsAFileIsUnusable()
    {
        const QString folder = testenv::dataFolder() + "/plain-file";
        testenv::writeFile(folder, "x");
        platform::InstanceLock lock(folder);
        QCOMPARE(lock.tryLock(), platform::InstanceLock::Result::FolderUnusable);
        QVERIFY(!lock.errorString().isEmpty());
    }

    void aFullDiskIsUnusable()
    {
        const QString folder = testenv::dataFolder() + "/fresh";
        platform::InstanceLock lock(folder);
        // The limit has to be in force before tryLock(), which writes the process id into the lock
        // file. With no room for even that, the result must be FolderUnusable and not Locked.
        testenv::FileSizeLimit full(0);
        QCOMPARE(lock.tryLock(), platform::InstanceLock::Result::FolderUnusable);
        QVERIFY(!lock.errorString().isEmpty());
    }

    // Before Qt opens the display, a display that no server answers on is
    // named; a platform that needs none is left to Qt.
    void displayThatCannotBeOpenedIsNamed_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("wayland");
        QTest::addColumn<QStringList>("arguments");
        // An empty text means that no problem is to be reported.
        QTest::addColumn<QString>("said");
        const QString none = unusedDisplay();
        const QString noWayland = "quillbox-test-no-such-display";
        QTest::newRow("X by default") << QString() << none << QString() << QStringList()
                                      << "Quillbox cannot open the display " + none + ".";
        QTest::newRow("X asked for") << "xcb" << none << QString() << QStringList()
                                     << "Quillbox cannot open the display " + none + ".";
        QTest::newRow("X with options") << "xcb:nograb" << none << QString() << QStringList()
                                        << "Quillbox cannot open the display " + none + ".";
        QTest::newRow("no DISPLAY") << QString() << QString() << QString() << QStringList()
                                    << "Quillbox cannot open an X display (DISPLAY is not set).";
        // DISPLAY is empty in this row, so the name in the message can only come from the
        // argument.
        QTest::newRow("-display on the command line") << "xcb" << QString() << QString()
                                                      << QStringList{"-display", none}
                                                      << "Quillbox cannot open the display " + none + ".";
        QTest::newRow("Wayland asked for") << "wayland" << none << noWayland << QStringList()
                                           << "Quillbox cannot open the Wayland display " + noWayland + ".";
        QTest::newRow("neither X nor Wayland") << QString() << none << noWayland << QStringList()
                                               << "Quillbox cannot open the display " + none
                + ", nor the Wayland display " + noWayland + ".";
        // Order in the platform list does not change the message, which names X first. With
        // WAYLAND_DISPLAY empty, the name falls back to wayland-0, the default of Wayland clients.
        QTest::newRow("one of two platforms") << "wayland;xcb" << none << QString() << QStringList()
                                              << "Quillbox cannot open the display " + none
                + ", nor the Wayland display wayland-0.";
        QTest::newRow("a platform without a display") << "offscreen" << none << QString() << QStringList() << "";
        // The X display is as dead as in the rows above, yet nothing is reported, because the
        // argument replaces xcb with offscreen. The next row turns this round.
        QTest::newRow("-platform on the command line wins") << "xcb" << none << QString()
                                                            << QStringList{"-platform", "offscreen"} << "";
        QTest::newRow("--platform as well") << "offscreen" << none << QString()
                                            << QStringList{"--platform", "xcb"}
                                            << "Quillbox cannot open the display " + none + ".";
        // The word "listening" is a marker, not a display name: the test puts the path of its own
        // socket in its place.
        QTest::newRow("a Wayland display that answers") << "wayland" << none << "listening" << QStringList() << "";
        QTest::newRow("X fails, Wayland answers") << QString() << none << "listening" << QStringList() << "";
    }

    void displayThatCannotBeOpenedIsNamed()
    {
        QFETCH(QString, platform);
        QFETCH(QString, display);
        QFETCH(QString, wayland);
        QFETCH(QStringList, arguments);
        QFETCH(QString, said);
        const QString socketPath = testenv::dataFolder() + "/wayland-test";
        QVERIFY(QDir().mkpath(testenv::dataFolder()));
        QFile::remove(socketPath);
        ListeningSocket compositor(socketPath);
        QVERIFY(compositor.listening());
        // These objects need names. An unnamed temporary would be destroyed at the end of its own
        // statement, before displayProblem() reads the environment.
        const testenv::EnvironmentValue platformValue("QT_QPA_PLATFORM", platform);
        const testenv::EnvironmentValue displayValue("DISPLAY", display);
        const testenv::EnvironmentValue waylandValue("WAYLAND_DISPLAY", wayland == "listening" ? socketPath : wayland);
        testenv::Argv argv(arguments);
        QCOMPARE(platform::displayProblem(argv.argc(), argv.argv()), said);
    }

    // What Qt says while it opens the display is passed on, in order,
    // once the display is open: only a display it cannot open stops it.
    void whatQtSaysOpeningTheDisplayIsPassedOn()
    {
        // The message handler is a plain function pointer, so its lambda can capture nothing and
        // has to reach the list through static storage. Static also means it outlives a run, hence
        // the clear().
        static QStringList said;
        said.clear();
        const QtMessageHandler before = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &context, const QString &text) {
                said << QString::fromLatin1(context.category) + ": " + text;
            });
        char name[] = "quillbox";
        char *argv[] = {name};
        // Held by pointer so that the test can choose the moment the opening ends. Its own handler
        // has to be installed before this, as that is where the held messages are to arrive.
        auto opening = std::make_unique<platform::DisplayOpening>(1, argv);
        qWarning("first");
        qDebug("second");
        // The copy records what had arrived before the opening ended. Both comparisons wait until
        // the earlier handler is back, because a failing QCOMPARE returns at once and would leave
        // this one installed.
        const QStringList heldBack = said;
        opening.reset();
        qWarning("after");
        qInstallMessageHandler(before);
        QCOMPARE(heldBack, QStringList());
        QCOMPARE(said, (QStringList{"default: first", "default: second", "default: after"}));
    }

    void terminationSignalsReachTheEventLoop_data()
    {
        QTest::addColumn<int>("number");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGHUP") << SIGHUP;
        QTest::newRow("SIGINT") << SIGINT;
    }

    void terminationSignalsReachTheEventLoop()
    {
        QFETCH(int, number);
        // This must exist before the signal is raised: the default action of all three signals is
        // to end the process, and the test with it.
        platform::TerminationSignals termination;
        QSignalSpy received(&termination, &platform::TerminationSignals::received);
        std::raise(number);
        // wait() counts only what is emitted while it runs. A signal passed on inside raise(), and
        // not later from the event loop, would therefore fail here after five seconds.
        QVERIFY(received.wait(5000));
        QCOMPARE(received.first().first().toInt(), number);
    }
};

QTEST_MAIN(TestProcess)
#include "tst_process.moc"
