#include "desktop/handoverserver.h"

#include "platform/logging.h"

#include <QFileInfo>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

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

HandoverServer::HandoverServer(Handler handler, QObject *parent)
    : QObject(parent)
    , m_handler(std::move(handler))
{
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &HandoverServer::takeConnection);
}

bool HandoverServer::listen(const QString &path)
{
    m_server.close();
    if (QFileInfo::exists(path)) {
        QLocalSocket probe;
        probe.connectToServer(path);
        if (probe.waitForConnected(1000)) {
            m_error = QStringLiteral("another program answers at %1").arg(path);
            return false;
        }
        QLocalServer::removeServer(path);
    }
    if (!m_server.listen(path)) {
        m_error = m_server.errorString();
        return false;
    }
    return true;
}

void HandoverServer::takeConnection()
{
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!platform::peerIsThisUser(socket->socketDescriptor())) {
            qCWarning(lcPlatform) << "A start of another user was refused at" << m_server.fullServerName();
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // A peer that never finishes its request is not waited for.
        auto *timeout = new QTimer(socket);
        timeout->setSingleShot(true);
        connect(timeout, &QTimer::timeout, socket, &QLocalSocket::abort);
        timeout->start(kRequestTime);
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, timeout, buffer] {
            if (!timeout->isActive())
                return;
            *buffer += socket->readAll();
            using Taken = platform::handover::Taken<QStringList>;
            const Taken request = platform::handover::takeRequest(*buffer);
            if (request.state == Taken::Incomplete)
                return;
            timeout->stop();
            if (request.state == Taken::Invalid) {
                qCWarning(lcPlatform) << "A request that is not Quillbox's was refused at" << m_server.fullServerName();
                socket->abort();
                return;
            }
            m_handler(request.value, [socket = QPointer<QLocalSocket>(socket)](const platform::Reply &reply) {
                if (!socket)
                    return;
                socket->write(platform::handover::replyFrame(reply));
                socket->disconnectFromServer();
            });
        });
    }
}
