#pragma once

#include "desktop/handover.h"
#include "desktop/localsocket.h"

#include <QObject>

#include <functional>
#include <memory>

class QSocketNotifier;

// The running copy's end of the hand-over: a local socket that only this
// user can reach, where later starts hand their command lines over. A peer
// of another user, or one that sends anything but one whole request in
// time, is cut off without an answer and nothing is asked of the program.
class HandoverServer final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HandoverServer)

public:
    // Answers a request once, at once or later; an answer for a start
    // that is gone meanwhile is dropped.
    using Answer = std::function<void(const platform::Reply &)>;
    using Handler = std::function<void(const QStringList &arguments, Answer answer)>;

    explicit HandoverServer(Handler handler, QObject *parent = nullptr);
    ~HandoverServer() override;

    // Listens at path from now on, instead of where it listened. Only the
    // holder of the single-copy lock may call it: a socket file there that
    // nothing answers is one a crash left behind, and is replaced. False,
    // with why in errorString(), when another program answers there or the
    // socket cannot be made.
    bool listen(const QString &path);
    QString errorString() const { return m_error; }
    // How long a peer may take to send its whole request.
    static constexpr int kRequestTime = 5000;

private:
    class Peer;

    void close();
    void takeConnections();

    Handler m_handler;
    platform::localsocket::Socket m_socket;
    std::unique_ptr<QSocketNotifier> m_incoming;
    // Where it listens, its socket file removed when it stops.
    QString m_path;
    QString m_error;
};

namespace platform {

// Whether the process at the other end of the connected local socket runs
// as this process's user (the kernel's word, not the peer's).
bool peerIsThisUser(qintptr socketDescriptor);

} // namespace platform
