#include "desktop/localsocket.h"

#include "platform/systemerror.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace platform::localsocket {

namespace {

// How long a connect waits before it tries again a listener whose queue
// of connections not yet taken is full.
constexpr int kQueueFullRetryMs = 10;
// Connections a listener holds before the program takes them.
constexpr int kBacklog = 16;

// The address of path; false when the path is too long for one.
bool addressOf(const QByteArray &path, sockaddr_un &address)
{
    address = {};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || size_t(path.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return true;
}

Socket newSocket()
{
    return Socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
}

// Waits until the socket is ready for events, or deadline; false when
// deadline came first.
bool waitFor(const Socket &socket, short events, QDeadlineTimer deadline)
{
    for (;;) {
        pollfd ready{socket.descriptor(), events, 0};
        const qint64 remaining = deadline.remainingTime();
        const int answered = ::poll(&ready, 1, remaining < 0 ? -1 : int(std::min<qint64>(remaining, 1 << 30)));
        if (answered > 0)
            return true;
        if (answered == 0 || errno != EINTR)
            return false;
    }
}

} // namespace

Socket::Socket(Socket &&other) noexcept
    : m_descriptor(std::exchange(other.m_descriptor, -1))
{
}

Socket &Socket::operator=(Socket &&other) noexcept
{
    if (this != &other) {
        Socket gone(std::exchange(m_descriptor, std::exchange(other.m_descriptor, -1)));
    }
    return *this;
}

Socket::~Socket()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

Socket connectTo(const QString &path, QDeadlineTimer deadline)
{
    sockaddr_un address;
    if (!addressOf(QFile::encodeName(path), address))
        return {};
    for (;;) {
        Socket socket = newSocket();
        if (!socket.isValid())
            return {};
        if (::connect(socket.descriptor(), reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0)
            return socket;
        // A listener's full queue is the one wait a connect to a local
        // socket may meet; anything else means nobody listens there.
        if (errno != EAGAIN || deadline.hasExpired())
            return {};
        QThread::msleep(kQueueFullRetryMs);
    }
}

Socket listenAt(const QString &path, QString &error)
{
    const QByteArray target = QFile::encodeName(path);
    sockaddr_un address;
    if (!addressOf(target, address)) {
        error = QStringLiteral("the path %1 is too long for a socket").arg(path);
        return {};
    }
    // Made in a folder of its own that only this user may enter, narrowed
    // to this user there and only then moved to its name: no other user can
    // reach it in between.
    QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath()) + "/.quillbox-XXXXXX";
    if (::mkdtemp(folder.data()) == nullptr) {
        error = systemError(errno);
        return {};
    }
    const QByteArray made = folder + "/s";
    Socket socket = newSocket();
    sockaddr_un madeAddress;
    bool ok = socket.isValid() && addressOf(made, madeAddress)
              && ::bind(socket.descriptor(), reinterpret_cast<const sockaddr *>(&madeAddress), sizeof madeAddress) == 0
              && ::chmod(made.constData(), S_IRUSR | S_IWUSR) == 0 && ::listen(socket.descriptor(), kBacklog) == 0
              && ::rename(made.constData(), target.constData()) == 0;
    if (!ok) {
        error = systemError(errno);
        ::unlink(made.constData());
    }
    ::rmdir(folder.constData());
    return ok ? std::move(socket) : Socket();
}

bool sendAll(const Socket &socket, QByteArrayView bytes, QDeadlineTimer deadline)
{
    while (!bytes.isEmpty()) {
        const ssize_t sent = ::send(socket.descriptor(), bytes.data(), size_t(bytes.size()), MSG_NOSIGNAL);
        if (sent > 0) {
            bytes = bytes.sliced(sent);
        } else if (sent < 0 && errno == EINTR) {
            continue;
        } else if (sent < 0 && errno == EAGAIN) {
            if (!waitFor(socket, POLLOUT, deadline))
                return false;
        } else {
            return false;
        }
    }
    return true;
}

Received receive(const Socket &socket, QByteArray &buffer, QDeadlineTimer deadline)
{
    char chunk[16384];
    for (;;) {
        const ssize_t got = ::recv(socket.descriptor(), chunk, sizeof chunk, 0);
        if (got > 0) {
            buffer.append(chunk, got);
            return Received::Some;
        }
        if (got == 0)
            return Received::Closed;
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN)
            return Received::Failed;
        if (!waitFor(socket, POLLIN, deadline))
            return Received::Some;
    }
}

} // namespace platform::localsocket
