/*
 * Finds out whether a display server can be reached by making a short connection of its own to it.
 * displayProblem() works out from the options and the environment which servers Qt may try, and
 * probes those. DisplayOpening installs holdBack() as Qt's message handler and shares one Opening
 * with it, where messages queue under a lock. A fatal message makes holdBack() run
 * displayProblem() on the saved arguments; otherwise the destructor passes the queue on.
 */
#include "desktop/displayprobe.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QList>
#include <QRecursiveMutex>
#include <QStringList>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {

// A Wayland display is a socket, by its path or by its name in the
// runtime folder.
bool waylandAnswers(const QByteArray &display)
{
    QByteArray path = display;
    if (!path.startsWith('/')) {
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        if (runtime.isEmpty())
            return false;
        // With XDG_RUNTIME_DIR as /run/user/1000, "wayland-0" becomes /run/user/1000/wayland-0.
        path = runtime + '/' + path;
    }
    sockaddr_un address{};
    // The path must be shorter than sun_path, so that a zero byte of the cleared structure still
    // ends it.
    if (static_cast<size_t>(path.size()) >= sizeof(address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool answers = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0;
    ::close(fd);
    return answers;
}

// What DisplayOpening holds: Qt takes its own options out of argv as it
// reads them, so the arguments are kept as they came.
struct Opening
{
    // QMessageLogContext holds bare pointers, so the strings are copied to outlast the call that
    // brought them.
    struct Said
    {
        QtMsgType type;
        QByteArray file;
        int line;
        QByteArray function;
        QByteArray category;
        QString text;
    };

    QByteArrayList arguments;
    QtMessageHandler previous = nullptr;
    // Telling the problem may say something too.
    QRecursiveMutex lock;
    QList<Said> held;

    void passOn()
    {
        // The list is emptied before the loop, so a message appended while previous() runs does
        // not disturb the iteration.
        for (const Said &said : std::exchange(held, {})) {
            const QMessageLogContext context(said.file.constData(), said.line, said.function.constData(),
                                             said.category.constData());
            previous(said.type, context, said.text);
        }
    }
};

// Never destroyed: a thread of Qt's may still be saying something as the
// handler is put back.
Opening &opening()
{
    static Opening &state = *new Opening;
    return state;
}

void holdBack(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    const QMutexLocker locker(&opening().lock);
    if (type != QtFatalMsg) {
        opening().held.append({type, context.file, context.line, context.function, context.category, text});
        return;
    }
    // These pointers lead into the saved arguments, which stay put while the lock is held.
    QList<char *> argv;
    for (QByteArray &argument : opening().arguments)
        argv.append(argument.data());
    const QString problem = displayProblem(int(argv.size()), argv.data());
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", problem.toLocal8Bit().constData());
        std::fflush(stderr);
        // _Exit() runs no destructors or exit handlers, and need not flush streams, hence the
        // fflush() before it.
        std::_Exit(1);
    }
    // The fatal message has another cause, so the held ones go out first, in the order they were
    // said.
    opening().passOn();
    opening().previous(type, context, text);
}

} // namespace

QByteArray optionValue(int argc, char **argv, const char *option)
{
    // The loop stops one short, so an option that comes last, without a value, counts as absent.
    // The first match wins.
    for (int i = 1; i + 1 < argc; ++i) {
        const char *argument = argv[i];
        // Skipping one dash makes "--platform" compare equal to "-platform".
        if (std::strncmp(argument, "--", 2) == 0)
            ++argument;
        if (std::strcmp(argument, option) == 0)
            return argv[i + 1];
    }
    return {};
}

bool xServerAnswers(const QByteArray &display)
{
    xcb_connection_t *connection = xcb_connect(display.constData(), nullptr);
    // xcb_connect() does not return null on failure; the error is in the connection object, which
    // must be disconnected in either case.
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

DisplayOpening::DisplayOpening(int argc, char **argv)
{
    const QMutexLocker locker(&opening().lock);
    opening().arguments.clear();
    for (int i = 0; i < argc; ++i)
        opening().arguments.append(argv[i]);
    // Installed with the lock held: a message from another thread waits in holdBack() until
    // previous is set.
    opening().previous = qInstallMessageHandler(holdBack);
}

DisplayOpening::~DisplayOpening()
{
    // The old handler returns before the queue is emptied, so later messages go straight to it and
    // do not join a list that is no longer passed on.
    qInstallMessageHandler(opening().previous);
    const QMutexLocker locker(&opening().lock);
    opening().passOn();
}

QString displayProblem(int argc, char **argv)
{
    QByteArray platforms = optionValue(argc, argv, "-platform");
    if (platforms.isEmpty())
        platforms = qgetenv("QT_QPA_PLATFORM");
    const QByteArray waylandDisplay = qgetenv("WAYLAND_DISPLAY");
    // With no platform named, X is tried, and Wayland only when WAYLAND_DISPLAY is set.
    bool tryX = platforms.isEmpty();
    bool tryWayland = platforms.isEmpty() && !waylandDisplay.isEmpty();
    // "name:options", several of them separated by semicolons.
    for (const QByteArray &entry : platforms.split(';')) {
        // "wayland;xcb" sets both flags, while "xcb;offscreen" ends the check with no problem,
        // since Qt can fall back on a platform that needs neither server.
        const QByteArray name = entry.split(':').constFirst();
        if (name == "xcb")
            tryX = true;
        else if (name == "wayland")
            tryWayland = true;
        else if (!name.isEmpty())
            return {};
    }

    QByteArray xDisplay = optionValue(argc, argv, "-display");
    if (xDisplay.isEmpty())
        xDisplay = qgetenv("DISPLAY");
    const QByteArray wayland = waylandDisplay.isEmpty() ? QByteArrayLiteral("wayland-0") : waylandDisplay;
    // One server that answers is enough.
    if ((tryX && !xDisplay.isEmpty() && xServerAnswers(xDisplay)) || (tryWayland && waylandAnswers(wayland)))
        return {};

    QStringList tried;
    if (tryX) {
        tried << (xDisplay.isEmpty() ? QStringLiteral("an X display (DISPLAY is not set)")
                                     : QStringLiteral("the display %1").arg(QString::fromLocal8Bit(xDisplay)));
    }
    if (tryWayland)
        tried << QStringLiteral("the Wayland display %1").arg(QString::fromLocal8Bit(wayland));
    // With both tried this reads "Quillbox cannot open the display :0, nor the Wayland display
    // wayland-0."
    return QStringLiteral("Quillbox cannot open %1.").arg(tried.join(QStringLiteral(", nor ")));
}

} // namespace platform
