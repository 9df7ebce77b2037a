#include "platform/codepage.h"

#include <array>

namespace platform {

namespace {

// Bytes 80 to 9F; every other byte is the character of the same number.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// 80 to 9F: the bytes that the table maps.
constexpr bool isHighControl(unsigned char byte)
{
    return (byte & 0xE0) == 0x80;
}

// True unless c is 00 to 7F or A0 to FF, the characters whose byte has
// their own number.
constexpr bool outsideLatin1Part(char16_t c)
{
    return c > 0xFF || (c & 0xE0) == 0x80;
}

// The byte for a character, or -1 when the code page has none.
int byteFor(char16_t c)
{
    if (!outsideLatin1Part(c))
        return c;
    for (size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == c)
            return static_cast<int>(0x80 + i);
    }
    return -1;
}

// The characters of bytes into text, which has room for as many.
void decode(QByteArrayView bytes, QChar *text)
{
    char16_t *out = reinterpret_cast<char16_t *>(text);
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.data());
    // Every byte is widened as it stands, in a loop without branches that
    // the compiler turns into vector instructions (which a bool gathering
    // the finding would prevent); only text that holds a byte from 80 to 9F
    // goes through the table after that.
    unsigned char highControls = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        out[i] = in[i];
        highControls |= isHighControl(in[i]);
    }
    if (highControls) {
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            if (isHighControl(in[i]))
                out[i] = kHighControls[in[i] - 0x80];
        }
    }
}

} // namespace

QString decodeWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    decode(bytes, text.data());
    return text;
}

void decodeWindows1252(QByteArrayView bytes, QString &text)
{
    text.resize(bytes.size());
    decode(bytes, text.data());
}

bool appendWindows1252(QByteArray &bytes, QStringView text)
{
    const qsizetype start = bytes.size();
    bytes.resize(start + text.size());
    char *out = bytes.data() + start;
    const char16_t *in = text.utf16();
    // As for the decode: narrowed as it stands first, without branches.
    char16_t outside = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        out[i] = static_cast<char>(in[i]);
        outside |= outsideLatin1Part(in[i]);
    }
    if (!outside)
        return true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = byteFor(in[i]);
        if (b < 0) {
            bytes.truncate(start);
            return false;
        }
        out[i] = static_cast<char>(b);
    }
    return true;
}

std::optional<QByteArray> encodeWindows1252(QStringView text)
{
    QByteArray bytes;
    if (!appendWindows1252(bytes, text))
        return std::nullopt;
    return bytes;
}

qsizetype firstUnencodable(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (byteFor(text.at(i).unicode()) < 0)
            return i;
    }
    return -1;
}

} // namespace platform
