/*
 * Builds, checks and exchanges the frames that carry a command line to the running copy and its
 * answer back. requestFrame() and replyFrame() make the bytes; takeRequest() and takeReply() read
 * them from a buffer that may still be growing, and leave length and version to takeBody().
 * handOver() is the asking side: it connects, sends, then receives and parses until a reply is
 * whole, the bytes are invalid or no more come in time.
 */
#include "desktop/handover.h"

#include "desktop/localsocket.h"

#include <QStringDecoder>
#include <QtEndian>

namespace platform::handover {

namespace {

constexpr char kVersion = 1;
constexpr qsizetype kLengthBytes = 4;
// More than any command line of Quillbox holds.
constexpr qsizetype kMostArguments = 64;

QByteArray frame(const QByteArray &body)
{
    // The length does not count itself: the single argument "a" makes the body 01 61 00, sent as
    // 00 00 00 03 01 61 00.
    QByteArray bytes(kLengthBytes, '\0');
    qToBigEndian(quint32(body.size()), bytes.data());
    return bytes + body;
}

// The body of the frame at the start of buffer; Incomplete or Invalid with
// no body.
Taken<QByteArray> takeBody(const QByteArray &buffer)
{
    // A default Taken is Incomplete, which tells the caller to read on.
    if (buffer.size() < kLengthBytes)
        return {};
    const quint32 length = qFromBigEndian<quint32>(buffer.constData());
    // Tested before the rest has arrived, so an excessive length is refused at once and not waited
    // for. The least is 1, the version byte.
    if (length < 1 || length > quint32(kMostBody))
        return {Taken<QByteArray>::Invalid, {}};
    if (buffer.size() < kLengthBytes + qsizetype(length))
        return {};
    // Whatever follows a frame is no part of it; neither side sends more.
    if (buffer.size() > kLengthBytes + qsizetype(length) || buffer.at(kLengthBytes) != kVersion)
        return {Taken<QByteArray>::Invalid, {}};
    return {Taken<QByteArray>::Complete, buffer.mid(kLengthBytes + 1)};
}

std::optional<QString> utf8(QByteArrayView bytes)
{
    // Stateless makes a character cut off at the end an error; otherwise the decoder would keep it
    // for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace

QByteArray requestFrame(const QStringList &arguments)
{
    QByteArray body(1, kVersion);
    for (const QString &argument : arguments)
        body += argument.toUtf8() + '\0';
    return frame(body);
}

QByteArray replyFrame(const Reply &reply)
{
    QByteArray body(1, kVersion);
    body += char(reply.status);
    body += reply.text.toUtf8();
    return frame(body);
}

Taken<QStringList> takeRequest(const QByteArray &buffer)
{
    const Taken<QByteArray> body = takeBody(buffer);
    // Each Taken<T> has a State enum of its own with the same values, so the cast keeps the
    // meaning.
    if (body.state != Taken<QByteArray>::Complete)
        return {Taken<QStringList>::State(body.state), {}};
    const Taken<QStringList> invalid{Taken<QStringList>::Invalid, {}};
    QByteArrayView rest(body.value);
    QStringList arguments;
    while (!rest.isEmpty()) {
        const qsizetype end = rest.indexOf('\0');
        // A 65th argument makes the request invalid, and so does a last one without its zero byte.
        // Empty arguments are kept: "a", zero, zero gives "a" and "".
        if (end < 0 || arguments.size() == kMostArguments)
            return invalid;
        std::optional<QString> argument = utf8(rest.first(end));
        if (!argument)
            return invalid;
        arguments.append(*argument);
        rest = rest.sliced(end + 1);
    }
    return {Taken<QStringList>::Complete, arguments};
}

Taken<Reply> takeReply(const QByteArray &buffer)
{
    const Taken<QByteArray> body = takeBody(buffer);
    if (body.state != Taken<QByteArray>::Complete)
        return {Taken<Reply>::State(body.state), {}};
    const Taken<Reply> invalid{Taken<Reply>::Invalid, {}};
    if (body.value.isEmpty())
        return invalid;
    // Where char is signed, a byte from 0x80 up turns negative here, and the range test below
    // refuses it too.
    const int status = body.value.at(0);
    const QByteArrayView bytes = QByteArrayView(body.value).sliced(1);
    if (status < Reply::Done || status > Reply::AlreadyKept || bytes.contains('\0'))
        return invalid;
    const std::optional<QString> text = utf8(bytes);
    if (!text)
        return invalid;
    return {Taken<Reply>::Complete, Reply{status, *text}};
}

std::optional<Reply> handOver(const QString &path, const QStringList &arguments, QDeadlineTimer deadline)
{
    const localsocket::Socket socket = localsocket::connectTo(path, deadline);
    if (!socket.isValid())
        return std::nullopt;
    QByteArray buffer;
    if (localsocket::sendAll(socket, requestFrame(arguments), deadline)) {
        for (;;) {
            const localsocket::Received received = localsocket::receive(socket, buffer, deadline);
            // The buffer is parsed before received is looked at, so a reply completed just as the
            // peer closes still counts.
            const Taken<Reply> reply = takeReply(buffer);
            if (reply.state == Taken<Reply>::Complete)
                return reply.value;
            if (reply.state == Taken<Reply>::Invalid || received != localsocket::Received::Some
                || deadline.hasExpired())
                break;
        }
    }
    // Once connected, the result is a Reply and not nullopt: the other copy may have acted
    // already, and a caller that tried again could do the command twice.
    return Reply{Reply::Failed, QStringLiteral("Quillbox is running already but did not answer. "
                                               "Look there whether it did what was asked.")};
}

} // namespace platform::handover
