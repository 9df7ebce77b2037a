#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

// Text in category files, the export and shortcut files is Windows-1252: one
// byte per character through a fixed table. The five bytes the code page
// leaves undefined (81 8D 8F 90 9D) stand for the control characters of the
// same number, so every byte sequence survives a decode and an encode.
namespace platform {

QString decodeWindows1252(QByteArrayView bytes);
// The same into text, whose room is used again when it is not shared.
void decodeWindows1252(QByteArrayView bytes, QString &text);
// std::nullopt when a character has no Windows-1252 byte: nothing is ever
// written in its place.
std::optional<QByteArray> encodeWindows1252(QStringView text);
// The same bytes appended to bytes; false, and bytes as they were, when a
// character has no Windows-1252 byte.
bool appendWindows1252(QByteArray &bytes, QStringView text);
// The index of the first character without a Windows-1252 byte; -1 when none.
qsizetype firstUnencodable(QStringView text);

} // namespace platform
