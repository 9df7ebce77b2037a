#include "platform/codepage.h"

namespace platform {

AnsiCodec::AnsiCodec()
    : m_encoder("windows-1252")
    , m_decoder("windows-1252")
{
}

QString AnsiCodec::decode(QByteArrayView bytes)
{
    return m_decoder.decode(bytes);
}

QByteArray AnsiCodec::encode(const QString &text)
{
    return m_encoder.encode(text);
}

bool AnsiCodec::canEncode(const QString &text)
{
    QStringEncoder probe("windows-1252");
    const QByteArray ignored = probe.encode(text);
    return !probe.hasError();
}

} // namespace platform
