#include "app/launch.h"

#include "app/commandline.h"
#include "app/program.h"
#include "app/startrequests.h"
#include "commands/linkcommands.h"
#include "desktop/handover.h"
#include "platform/terminationsignals.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QSessionManager>
#include <QThread>

#include <algorithm>
#include <cstdio>

namespace {

// How long a later start tries to reach the copy that holds the lock (which
// may be starting still) and how long it waits for that copy's answer.
constexpr int kReachTime = 20000;
constexpr int kAnswerTime = 10000;
constexpr int kRetryTime = 100;

void print(const QString &text, std::FILE *stream)
{
    if (text.isEmpty())
        return;
    std::fputs(text.toLocal8Bit().append('\n').constData(), stream);
    std::fflush(stream);
}

void print(const platform::Reply &reply)
{
    print(reply.text, reply.isError() ? stderr : stdout);
}

// The start holds the lock and was asked to store a link at once: no
// window, and the program ends when it is stored.
int storeAndEnd(Program &program, const AddRequest &request)
{
    program.loadStoreOnly();
    // What the store would show in a message box goes where a script sees it.
    QObject::connect(&program.store(), &LinkStore::noticed, &program,
                     [](const QString &message) { print(message, stderr); });
    std::optional<platform::Reply> reply;
    program.links().addNow(request, [&reply](const platform::Reply &stored) {
        reply = stored;
        QCoreApplication::exit();
    });
    if (!reply)
        QCoreApplication::exec();
    print(*reply);
    return reply->status;
}

int run(Program &program, const commandline::Parsed &parsed)
{
    program.Form_Load();
    // Being told to end is quitting: save first.
    platform::TerminationSignals termination;
    QObject::connect(&termination, &platform::TerminationSignals::received, &program, &Program::mnuQuit_Click);
    // A logout may still be cancelled: save, but keep running.
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, &program, &Program::saveForSession);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &program, [&program] { program.Form_Unload(); });
    StartRequests requests(program);
    requests.listen();
    if (parsed.request)
        requests.act(parsed, [](const platform::Reply &reply) { print(reply); });
    return QApplication::exec();
}

} // namespace

std::optional<int> answerWithoutDisplay(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const QStringList asking{QStringLiteral("-h"), QStringLiteral("--help"), QStringLiteral("--help-all"),
                             QStringLiteral("-v"), QStringLiteral("--version")};
    if (std::none_of(arguments.cbegin() + 1, arguments.cend(),
                     [&asking](const QString &argument) { return asking.contains(argument); }))
        return std::nullopt;
    const commandline::Parsed parsed = commandline::parse(arguments);
    if (!parsed.reply)
        return std::nullopt;
    print(*parsed.reply);
    return parsed.reply->status;
}

int launch()
{
    const QStringList arguments = QCoreApplication::arguments();
    const commandline::Parsed parsed = commandline::parse(arguments);
    if (parsed.reply) {
        print(*parsed.reply);
        return parsed.reply->status;
    }
    Program program;
    // The lock decides which start is the running copy; one that finds it
    // held asks the holder, which may be starting still, or ending.
    const QDeadlineTimer reach(kReachTime);
    Program::Start start =
        program.Form_Initialize(parsed.request ? Program::SecondCopyBeeps::No : Program::SecondCopyBeeps::Yes);
    while (start == Program::Start::SecondCopy) {
        const std::optional<platform::Reply> reply = platform::handover::handOver(
            StartRequests::socketPath(program.folder()), arguments.mid(1), QDeadlineTimer(kAnswerTime));
        if (reply) {
            print(*reply);
            return reply->status;
        }
        if (reach.hasExpired()) {
            print({platform::Reply::Failed,
                   QStringLiteral("Quillbox is running already but cannot be reached (nothing answers at %1). "
                                  "Quit it and start it again.")
                       .arg(StartRequests::socketPath(program.folder()))});
            return platform::Reply::Failed;
        }
        QThread::msleep(kRetryTime);
        start = program.Form_Initialize(Program::SecondCopyBeeps::No);
    }
    if (start == Program::Start::FolderUnusable)
        return platform::Reply::Failed;
    if (parsed.request && parsed.request->now)
        return storeAndEnd(program, *parsed.request);
    return run(program, parsed);
}
