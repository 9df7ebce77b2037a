/*
 * Turns the raw bytes of a bookmark page into text and resolves character references in text.
 * decodeText tries its sources in a fixed order and the first that applies wins: the export's own
 * opening lines, the META charset, a byte-order mark, a UTF-8 validity check, then Windows-1252.
 * decodeEntities is a separate pass over text already decoded; decodeText does not call it.
 * Nothing is remembered between calls.
 */
#include "store/bookmarktext.h"

#include "platform/codepage.h"
#include "store/htmlentities.h"

#include <QStringDecoder>

#include <cctype>
#include <optional>

namespace bookmarkhtml {

namespace {

// How far into the page a META tag is looked for.
constexpr qsizetype kMetaSearchBytes = 16 * 1024;
constexpr qsizetype kLongestMeta = 1024;
// The longest entity name or number read between "&" and ";".
constexpr qsizetype kLongestEntity = 32;

const QByteArrayView kExportHead = "<HTML>";
const QByteArrayView kExportTitle = "<H1>My Quillbox Links &amp; Notes</H1>";

// Changes only A to Z, whatever the locale, so bytes above 0x7F pass through as they are.
char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// The charset named by the first META tag that names one; empty when none.
QByteArray metaCharset(QByteArrayView bytes)
{
    // The lower-casing serves the tag search and the result alike: decodeText and
    // isWindows1252Name compare the returned name with lower-case names only.
    QByteArray head = bytes.first(qMin(bytes.size(), kMetaSearchBytes)).toByteArray();
    for (char &c : head)
        c = lowerAscii(c);
    for (qsizetype meta = head.indexOf("<meta"); meta >= 0; meta = head.indexOf("<meta", meta + 5)) {
        // A META tag is short; a page of "<meta" without ">" is not read
        // to its end again for each one.
        const QByteArrayView rest = QByteArrayView(head).sliced(meta).first(qMin(head.size() - meta, kLongestMeta));
        const qsizetype end = rest.indexOf('>');
        const QByteArrayView tag = end < 0 ? rest : rest.first(end);
        qsizetype at = tag.indexOf("charset");
        if (at < 0)
            continue;
        // Steps over the 7 letters of "charset", then over spaces, "=" and quotes. In
        // content="text/html; charset=utf-8" the name then runs up to the closing quote and gives
        // utf-8.
        at += 7;
        while (at < tag.size() && (tag[at] == ' ' || tag[at] == '='))
            ++at;
        while (at < tag.size() && (tag[at] == '"' || tag[at] == '\''))
            ++at;
        qsizetype stop = at;
        // The cast matters: isalnum is undefined for the negative values that bytes above 0x7F
        // have where char is signed.
        while (stop < tag.size()
               && (std::isalnum(static_cast<unsigned char>(tag[stop])) || tag[stop] == '-' || tag[stop] == '_'
                   || tag[stop] == '.' || tag[stop] == ':'))
            ++stop;
        if (stop > at)
            return tag.sliced(at, stop - at).toByteArray();
    }
    return {};
}

bool isWindows1252Name(const QByteArray &name)
{
    // Pages that say Latin-1 or ASCII are read as Windows-1252, its superset.
    static const QByteArrayView names[] = {"windows-1252", "cp1252", "x-cp1252", "iso-8859-1", "iso8859-1",
                                           "latin1", "l1", "us-ascii", "ascii"};
    for (const QByteArrayView known : names) {
        if (name == known)
            return true;
    }
    return false;
}

QString decodeWith(QStringConverter::Encoding encoding, QByteArrayView bytes)
{
    // ConvertInitialBom keeps a leading mark in the output as U+FEFF, so it is taken off below,
    // once.
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

} // namespace

QString decodeEntities(QStringView text)
{
    if (!text.contains(u'&'))
        return text.toString();
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c != u'&') {
            out += c;
            ++i;
            continue;
        }
        qsizetype semicolon = -1;
        // With "&" at 0 the semicolon may stand at 33 at the latest, which leaves 32 characters
        // for the name.
        for (qsizetype j = i + 1; j < text.size() && j <= i + kLongestEntity + 1; ++j) {
            if (text[j] == u';') {
                semicolon = j;
                break;
            }
        }
        if (semicolon < 0) {
            out += c;
            ++i;
            continue;
        }
        const QStringView name = text.sliced(i + 1, semicolon - i - 1);
        char32_t code = 0;
        if (name.startsWith(u'#')) {
            bool ok = false;
            const bool hex = name.size() > 1 && (name[1] == u'x' || name[1] == u'X');
            // "&#x41;" parses "41" in base 16 and "&#65;" parses "65" in base 10, both giving "A".
            // "&#;" has no digits, so ok is false and U+FFFD results.
            const uint value = name.sliced(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
            // Nothing that is not a character: 0, surrogates, beyond Unicode.
            code = (ok && value > 0 && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF)) ? value : 0xFFFD;
        } else {
            code = namedCharacter(name);
        }
        // Only the ampersand is copied and the scan resumes right behind it, so a reference that
        // begins before the same semicolon is still found, as in "&x &lt;".
        if (code == 0) {
            out += c;
            ++i;
            continue;
        }
        // Going on behind the semicolon keeps output from being resolved twice: "&amp;lt;" becomes
        // "&lt;", not "<".
        out += QString::fromUcs4(&code, 1);
        i = semicolon + 1;
    }
    return out;
}

bool isQuillboxExport(QByteArrayView bytes)
{
    if (!bytes.startsWith(kExportHead))
        return false;
    QByteArrayView rest = bytes.sliced(kExportHead.size());
    if (rest.startsWith("\r"))
        rest = rest.sliced(1);
    return rest.startsWith("\n") && rest.sliced(1).startsWith(kExportTitle);
}

QString decodeText(QByteArrayView bytes)
{
    // This has to come before the UTF-8 check: an export whose only non-ASCII bytes are C3 A9
    // would pass as UTF-8 and show one character instead of two.
    if (isQuillboxExport(bytes))
        return platform::decodeWindows1252(bytes);
    const QByteArray charset = metaCharset(bytes);
    if (charset == "utf-8" || charset == "utf8")
        return decodeWith(QStringConverter::Utf8, bytes);
    if (isWindows1252Name(charset))
        return platform::decodeWindows1252(bytes);
    if (!charset.isEmpty()) {
        // A name the decoder does not know leaves it invalid, and the checks below decide as if no
        // charset had been named.
        QStringDecoder named(charset.constData(), QStringConverter::Flag::Stateless);
        if (named.isValid())
            return named.decode(bytes);
    }
    if (std::optional<QStringConverter::Encoding> bom = QStringConverter::encodingForData(bytes)) {
        // Without a mark the guess would be UTF-8 for anything.
        if (bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
            return decodeWith(*bom, bytes);
    }
    if (bytes.isValidUtf8())
        return decodeWith(QStringConverter::Utf8, bytes);
    return platform::decodeWindows1252(bytes);
}

} // namespace bookmarkhtml
