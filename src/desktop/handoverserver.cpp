#include "desktop/handoverserver.h"

#include "platform/logging.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

bool peerIsThisUser(qintptr socketDescriptor)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    if (::getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || size != sizeof peer)
        return false;
    return peer.uid == ::getuid();
}

} // namespace platform

// One later start's connection: its request read as it comes, until it is
// whole or its time is up, then answered once.
class HandoverServer::Peer final : public QObject
{
public:
    Peer(platform::localsocket::Socket socket, HandoverServer *server)
        : QObject(server)
        , m_server(server)
        , m_socket(std::move(socket))
        , m_readable(m_socket.descriptor(), QSocketNotifier::Read)
    {
        connect(&m_readable, &QSocketNotifier::activated, this, &Peer::read);
        // A peer that never finishes its request is not waited for.
        m_timeout.setSingleShot(true);
        connect(&m_timeout, &QTimer::timeout, this, &QObject::deleteLater);
        m_timeout.start(kRequestTime);
    }

private:
    void read()
    {
        using platform::localsocket::Received;
        using Taken = platform::handover::Taken<QStringList>;
        const Received received = platform::localsocket::receive(m_socket, m_buffer, QDeadlineTimer(0));
        const Taken request = platform::handover::takeRequest(m_buffer);
        if (request.state == Taken::Incomplete && received == Received::Some)
            return;
        m_readable.setEnabled(false);
        m_timeout.stop();
        if (request.state != Taken::Complete) {
            if (request.state == Taken::Invalid)
                qCWarning(lcPlatform) << "A request that is not Quillbox's was refused at" << m_server->m_path;
            deleteLater();
            return;
        }
        m_server->m_handler(request.value, [peer = QPointer<Peer>(this)](const platform::Reply &reply) {
            if (peer)
                peer->answer(reply);
        });
    }

    void answer(const platform::Reply &reply)
    {
        if (!m_socket.isValid())
            return;
        // A reply is short: the system takes it whole at once unless the
        // peer stopped reading, which the deadline bounds.
        platform::localsocket::sendAll(m_socket, platform::handover::replyFrame(reply),
                                       QDeadlineTimer(kReplyTime));
        m_socket = {};
        deleteLater();
    }

    static constexpr int kReplyTime = 1000;

    HandoverServer *m_server;
    platform::localsocket::Socket m_socket;
    // Goes before the socket it watches.
    QSocketNotifier m_readable;
    QTimer m_timeout;
    QByteArray m_buffer;
};

HandoverServer::HandoverServer(Handler handler, QObject *parent)
    : QObject(parent)
    , m_handler(std::move(handler))
{
}

HandoverServer::~HandoverServer()
{
    close();
}

bool HandoverServer::listen(const QString &path)
{
    close();
    if (QFileInfo::exists(path) && platform::localsocket::connectTo(path, QDeadlineTimer(1000)).isValid()) {
        m_error = QStringLiteral("another program answers at %1").arg(path);
        return false;
    }
    // A socket file that nothing answers at is replaced.
    platform::localsocket::Socket socket = platform::localsocket::listenAt(path, m_error);
    if (!socket.isValid())
        return false;
    m_socket = std::move(socket);
    m_path = path;
    m_incoming = std::make_unique<QSocketNotifier>(m_socket.descriptor(), QSocketNotifier::Read);
    connect(m_incoming.get(), &QSocketNotifier::activated, this, &HandoverServer::takeConnections);
    return true;
}

void HandoverServer::close()
{
    if (!m_socket.isValid())
        return;
    m_incoming.reset();
    m_socket = {};
    QFile::remove(m_path);
}

void HandoverServer::takeConnections()
{
    for (;;) {
        platform::localsocket::Socket peer(
            ::accept4(m_socket.descriptor(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
        if (!peer.isValid()) {
            // Taken all; a peer that went before it was taken leaves the rest.
            if (errno == ECONNABORTED || errno == EINTR)
                continue;
            return;
        }
        if (!platform::peerIsThisUser(peer.descriptor())) {
            qCWarning(lcPlatform) << "A start of another user was refused at" << m_path;
            continue;
        }
        new Peer(std::move(peer), this);
    }
}
