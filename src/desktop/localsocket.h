#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDeadlineTimer>
#include <QString>

// Stream sockets in the file system, as the hand-over between two starts
// uses them: made straight on the system's calls, which Qt Core offers no
// class for, so that the program needs no network library at start-up.
namespace platform::localsocket {

// A socket's descriptor, closed when it goes.
class Socket
{
public:
    Socket() = default;
    explicit Socket(int descriptor)
        : m_descriptor(descriptor)
    {
    }
    Socket(Socket &&other) noexcept;
    Socket &operator=(Socket &&other) noexcept;
    Socket(const Socket &) = delete;
    Socket &operator=(const Socket &) = delete;
    ~Socket();

    int descriptor() const { return m_descriptor; }
    bool isValid() const { return m_descriptor >= 0; }

private:
    int m_descriptor = -1;
};

// Connected to the socket at path; not valid when nothing listens there (no
// file, or a file nobody listens at), or when the listener's queue stayed
// full until deadline.
Socket connectTo(const QString &path, QDeadlineTimer deadline);

// Listening at path, which only this user can reach, from the moment the
// name exists: a file that stands there is replaced. Not valid, with why in
// error, when the socket cannot be made there.
Socket listenAt(const QString &path, QString &error);

// Sends every byte, waiting while the peer's side is full; false when the
// peer is gone or deadline passed first.
bool sendAll(const Socket &socket, QByteArrayView bytes, QDeadlineTimer deadline);

enum class Received { Some, Closed, Failed };
// Appends to buffer what has arrived, waiting until deadline for anything
// to: Some (which may be nothing, once deadline passed), Closed once the
// peer has sent all it will, Failed when the connection broke.
Received receive(const Socket &socket, QByteArray &buffer, QDeadlineTimer deadline);

} // namespace platform::localsocket
