#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringEncoder>
#include <QStringDecoder>

// Text in category files, the export and shortcut files is Windows-1252.
namespace platform {

class AnsiCodec final
{
public:
    AnsiCodec();
    QString decode(QByteArrayView bytes);
    QByteArray encode(const QString &text);
    // True when every character of text has a Windows-1252 byte.
    bool canEncode(const QString &text);

private:
    QStringEncoder m_encoder;
    QStringDecoder m_decoder;
};

} // namespace platform
