/*
 * Exercises both ends of the handover, in which a later start passes its arguments over a local
 * socket to the copy already running and gets a Reply back. The first tests feed bytes straight to
 * takeRequest and takeReply; the others put a HandoverServer on socketPath() and call handOver
 * against it. The server lives in the test's thread and handOver blocks, so the call runs on a
 * second thread while resultOf keeps the event loop turning. All of them share the one socket
 * path, which init() clears before each test.
 */
#include "desktop/handover.h"
#include "desktop/handoverserver.h"
#include "desktopenv.h"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTest>
#include <QtEndian>

#include <future>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using platform::Reply;
namespace handover = platform::handover;

Q_DECLARE_METATYPE(platform::handover::Taken<QStringList>::State)

namespace {

QString socketPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + "/test.socket";
}

// A frame as the other side might send it: the length, then the body as is.
QByteArray frame(const QByteArray &body, qsizetype claimed = -1)
{
    // The length is four bytes, most significant first. A body of 6 bytes gives 00 00 00 06 unless
    // claimed is set; frame("\x01", 0x7fffffff) promises about 2 GiB and carries one byte.
    QByteArray bytes(4, '\0');
    qToBigEndian(quint32(claimed < 0 ? body.size() : claimed), bytes.data());
    return bytes + body;
}

// handOver on a thread of its own: it blocks, and the server answers only
// from this thread's event loop.
std::future<std::optional<Reply>> handOverLater(const QStringList &arguments, int milliseconds = 10000)
{
    // The arguments are captured by value because the caller's list may be gone before the thread
    // reads it. The deadline is made inside the thread, so its time starts when the call does.
    return std::async(std::launch::async, [arguments, milliseconds] {
        return handover::handOver(socketPath(), arguments, QDeadlineTimer(milliseconds));
    });
}

std::optional<Reply> resultOf(std::future<std::optional<Reply>> &future)
{
    // Asking with a zero wait and then running the event loop for 10 ms lets the server in this
    // thread accept, read and answer. Calling get() straight away would stop that loop, and
    // handOver would wait for an answer nobody could send.
    while (future.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        QTest::qWait(10);
    return future.get();
}

// The running copy's side: records what it is asked and answers answer.
struct Running
{
    // The callback keeps this, so a Running has to stay at the address where it was made.
    explicit Running(Reply answer = {Reply::AlreadyKept, "Already in Work"})
        : server([this, answer](const QStringList &arguments, const HandoverServer::Answer &reply) {
            asked.append(arguments);
            reply(answer);
        })
    {
    }
    // Declared before server, so it is built first and destroyed last: the server's callback
    // appends to it.
    QList<QStringList> asked;
    HandoverServer server;
};

} // namespace

class TestHandover : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        testenv::reset();
        // A test that stopped early may leave its socket file, which would make the next test
        // start from the wrong state.
        QFile::remove(socketPath());
    }

    void framesGoThroughWhole_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("none") << QStringList{};
        QTest::newRow("one empty") << QStringList{""};
        QTest::newRow("add") << QStringList{"--add", "https://example.org", "--note", "read later", "--now"};
        QTest::newRow("beyond Latin-1") << QStringList{"--note", "Caf\u00e9 \u20ac \U0001F600 \u4e2d"};
    }

    void framesGoThroughWhole()
    {
        QFETCH(QStringList, arguments);
        const QByteArray bytes = handover::requestFrame(arguments);
        const auto request = handover::takeRequest(bytes);
        QCOMPARE(request.state, handover::Taken<QStringList>::Complete);
        QCOMPARE(request.value, arguments);
        // Any shorter part of it is not a request yet.
        for (qsizetype size = 0; size < bytes.size(); ++size)
            QCOMPARE(handover::takeRequest(bytes.first(size)).state, handover::Taken<QStringList>::Incomplete);
        for (int status : {Reply::Done, Reply::Failed, Reply::BadArguments, Reply::AlreadyKept}) {
            // Joined by newlines because a reply's text may hold no zero byte, as the refused
            // replies below show. With no arguments the text is empty, which must go through too.
            const Reply reply{status, arguments.join('\n')};
            const auto taken = handover::takeReply(handover::replyFrame(reply));
            QCOMPARE(taken.state, handover::Taken<Reply>::Complete);
            QCOMPARE(taken.value, reply);
        }
    }

    void requestsThatAreNotQuillboxsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Read as a length, "GET " is 0x47455420, or 1195725856. The answer has to be Invalid at
        // once; Incomplete would leave the reader waiting for a body that never comes.
        QTest::newRow("text") << QByteArray("GET / HTTP/1.0\r\n\r\n");
        QTest::newRow("empty body") << frame("");
        // The _ba suffix keeps the zero bytes inside the literal; a plain char pointer would end
        // at the first. A body is a version byte, 1, then each argument followed by a zero byte.
        QTest::newRow("another version") << frame("\x02--add\0x\0"_ba);
        QTest::newRow("an argument not ended") << frame("\x01--add\0x"_ba);
        QTest::newRow("not UTF-8") << frame("\x01--add\0\xff\xfe\0"_ba);
        QTest::newRow("more than a frame") << frame("\x01--add\0x\0"_ba) + "more";
        QTest::newRow("longer than allowed") << frame("\x01", handover::kMostBody + 1);
        // Taken as a signed 32-bit number this length would be -1 and pass a check for an upper
        // limit alone.
        QTest::newRow("as long as 4 GiB") << frame("\x01", 0xffffffff);
        // Each of the 130 zero bytes becomes "a" and a zero byte, so the body holds 130 one-letter
        // arguments in 261 bytes with the version. It is well formed otherwise; the number of
        // arguments is what gets it refused.
        QTest::newRow("too many arguments") << frame("\x01" + QByteArray(65 * 2, '\0').replace('\0', "a\0"_ba));
    }

    void requestsThatAreNotQuillboxsAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QCOMPARE(handover::takeRequest(bytes).state, handover::Taken<QStringList>::Invalid);
    }

    void repliesThatAreNotQuillboxsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("no status") << frame("\x01");
        QTest::newRow("unknown status") << frame("\x01\x04text");
        // The second byte of a reply's body is the status. 0xff is -1 as a signed byte and 255 as
        // an unsigned one, and neither is a status.
        QTest::newRow("negative status") << frame("\x01\xfftext");
        QTest::newRow("zero byte in the text") << frame("\x01\x00te\0xt"_ba);
        // 0xc3 opens a two-byte UTF-8 character, and the body ends before its second byte.
        QTest::newRow("not UTF-8") << frame("\x01\x00\xc3"_ba);
        QTest::newRow("another version") << frame("\x02\x00"_ba);
    }

    void repliesThatAreNotQuillboxsAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QCOMPARE(handover::takeReply(bytes).state, handover::Taken<Reply>::Invalid);
    }

    void aLaterStartHandsOverAndGetsItsAnswer()
    {
        Running running;
        QVERIFY(running.server.listen(socketPath()));
        auto later = handOverLater({"--add", "https://example.org", "--now"});
        QCOMPARE(resultOf(later), std::optional<Reply>(Reply{Reply::AlreadyKept, "Already in Work"}));
        QCOMPARE(running.asked, QList<QStringList>({{"--add", "https://example.org", "--now"}}));
        // Only this user reaches the socket.
        QCOMPARE(QFile::permissions(socketPath()) & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup
                                                     | QFile::WriteGroup),
                 QFileDevice::Permissions());
    }

    void anAnswerMayComeLater()
    {
        // Declared before the server, whose callback writes to it by reference.
        HandoverServer::Answer pending;
        HandoverServer server([&](const QStringList &, const HandoverServer::Answer &answer) { pending = answer; });
        QVERIFY(server.listen(socketPath()));
        auto later = handOverLater({"--add", "x", "--now"});
        QTRY_VERIFY(pending);
        // The request has arrived but is unanswered, so handOver must still be blocking after 200
        // ms. The answer is then given from outside the callback, after it has returned.
        QCOMPARE(later.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
        pending({Reply::Done, "Added to Work"});
        QCOMPARE(resultOf(later), std::optional<Reply>(Reply{Reply::Done, "Added to Work"}));
    }

    void nobodyListening()
    {
        // No value means that no copy took the request, which a caller must be able to tell from a
        // copy that took it and failed.
        QCOMPARE(handover::handOver(socketPath(), {}, QDeadlineTimer(2000)), std::nullopt);
    }

    void aCopyThatDoesNotAnswerIsReportedAsSuch()
    {
        // The callback drops its Answer without calling it, so the 300 ms deadline ends the call.
        // The connection was made, so the result is a Failed reply and not an empty one.
        HandoverServer server([](const QStringList &, const HandoverServer::Answer &) {});
        QVERIFY(server.listen(socketPath()));
        auto later = handOverLater({}, 300);
        const std::optional<Reply> reply = resultOf(later);
        QVERIFY(reply);
        QCOMPARE(reply->status, Reply::Failed);
        QVERIFY(reply->text.contains("did not answer"));
    }

    void aSocketFileLeftByACrashIsReplaced()
    {
        // Bound, then closed without removing its file: what a killed copy leaves.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // Zeroed first, because the copy below leaves out the path's terminating zero.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(socketPath());
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        ::close(fd);
        QVERIFY(QFileInfo::exists(socketPath()));
        // The file exists but nothing listens behind it, and that must count the same as no file
        // at all.
        QCOMPARE(handover::handOver(socketPath(), {}, QDeadlineTimer(2000)), std::nullopt);

        Running running;
        QVERIFY2(running.server.listen(socketPath()), qPrintable(running.server.errorString()));
        auto later = handOverLater({});
        QCOMPARE(resultOf(later)->status, Reply::AlreadyKept);
    }

    void theSocketGoesWhenTheCopyStopsListening()
    {
        {
            Running running;
            QVERIFY(running.server.listen(socketPath()));
            QVERIFY(QFileInfo::exists(socketPath()));
        }
        QVERIFY(!QFileInfo::exists(socketPath()));
        // Nothing is left of how the socket was made.
        const QDir runtime(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation));
        // Hidden entries are listed as well, so a temporary file or folder left in the runtime
        // folder fails this.
        QCOMPARE(runtime.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }

    void aSocketThatAnswersIsNotTakenOver()
    {
        Running first;
        QVERIFY(first.server.listen(socketPath()));
        // Its answer differs from the first copy's, so the reply's text below shows which of the
        // two got the request.
        Running second({Reply::Done, "second"});
        QVERIFY(!second.server.listen(socketPath()));
        QVERIFY(second.server.errorString().contains(socketPath()));
        auto later = handOverLater({"x"});
        QCOMPARE(resultOf(later)->text, QStringLiteral("Already in Work"));
        QCOMPARE(first.asked.size(), 1);
        QVERIFY(second.asked.isEmpty());
    }

    void aPeerThatSendsGarbageIsCutOffWithoutHarm_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("text") << QByteArray("hello\n");
        QTest::newRow("a huge length") << frame("\x01", 0x7fffffff);
        QTest::newRow("another version") << frame("\x07--add\0x\0"_ba);
        QTest::newRow("not UTF-8") << frame("\x01--add\0\xc3\0"_ba);
        // With its last 3 bytes missing the request is never complete and never wrong, so only the
        // server's time limit can end the connection. That is why the wait for the disconnect is
        // kRequestTime and 2 seconds more.
        QTest::newRow("half a request, then nothing") << handover::requestFrame({"--add", "x"}).chopped(3);
    }

    void aPeerThatSendsGarbageIsCutOffWithoutHarm()
    {
        QFETCH(QByteArray, bytes);
        Running running;
        QVERIFY(running.server.listen(socketPath()));
        QLocalSocket peer;
        peer.connectToServer(socketPath());
        QVERIFY(peer.waitForConnected(2000));
        peer.write(bytes);
        QVERIFY(peer.waitForBytesWritten(2000));
        QTRY_COMPARE_WITH_TIMEOUT(peer.state(), QLocalSocket::UnconnectedState, HandoverServer::kRequestTime + 2000);
        // The peer is dropped without a reply, and the callback never hears of it.
        QCOMPARE(peer.readAll(), QByteArray());
        QVERIFY(running.asked.isEmpty());
        // The copy goes on answering.
        auto later = handOverLater({"--add", "y"});
        QCOMPARE(resultOf(later)->status, Reply::AlreadyKept);
        QCOMPARE(running.asked, QList<QStringList>({{"--add", "y"}}));
    }

    void thePeerIsThisUser()
    {
        int pair[2];
        // Both ends of the pair belong to this process, so the peer's user is the one running the
        // test.
        QCOMPARE(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
        QVERIFY(platform::peerIsThisUser(pair[0]));
        ::close(pair[0]);
        ::close(pair[1]);
        // Not a socket: no peer to vouch for.
        QVERIFY(!platform::peerIsThisUser(-1));
    }
};

QTEST_MAIN(TestHandover)
#include "tst_handover.moc"
