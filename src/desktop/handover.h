#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>
#include <QStringList>

#include <optional>

// A later start of Quillbox hands its command line to the copy that runs
// already, over a local socket, and prints that copy's answer. Both sides
// send one frame: four bytes of length (big-endian), then the body, which
// opens with the protocol's version byte. A request's body holds the
// arguments in UTF-8, each ended by a zero byte; a reply's body the exit
// status (one byte) and the text to print, in UTF-8.
namespace platform {

// What a start ends with: its exit status and the text it prints, on
// standard output for Done and AlreadyKept, on standard error otherwise.
struct Reply
{
    enum Status { Done = 0, Failed = 1, BadArguments = 2, AlreadyKept = 3 };
    int status = Done;
    QString text;

    bool isError() const { return status == Failed || status == BadArguments; }
    bool operator==(const Reply &) const = default;
};

namespace handover {

// The most a frame's body may hold: far more than two texts a category
// file can store, far less than would hurt to hold in memory.
constexpr qsizetype kMostBody = 1024 * 1024;

QByteArray requestFrame(const QStringList &arguments);
QByteArray replyFrame(const Reply &reply);

// What a frame at the start of buffer says, once buffer holds it whole.
template<typename T>
struct Taken
{
    enum State { Incomplete, Complete, Invalid };
    State state = Incomplete;
    T value{};
};
// The peer's bytes are checked before anything is believed: the length
// against kMostBody, the version, the text as UTF-8 (without zero bytes
// inside an argument or a reply), the status against those known.
Taken<QStringList> takeRequest(const QByteArray &buffer);
Taken<Reply> takeReply(const QByteArray &buffer);

// Hands arguments to the copy listening at path and waits for its reply
// until deadline. Nothing when no copy listens there (none yet, or a copy
// about to end): the caller may try the lock again. A copy that takes the
// request and does not answer gives a Failed reply that says so.
std::optional<Reply> handOver(const QString &path, const QStringList &arguments, QDeadlineTimer deadline);

} // namespace handover
} // namespace platform
