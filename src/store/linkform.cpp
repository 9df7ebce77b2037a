#include "store/linkform.h"

#include <algorithm>

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// The length of a "scheme:" at from, without its colon; 0 when there is none.
qsizetype schemeLength(QStringView text, qsizetype from)
{
    if (from >= text.size() || !isAsciiLetter(text.at(from)))
        return 0;
    for (qsizetype i = from + 1; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char(':'))
            return i - from;
        if (!isAsciiLetter(c) && !c.isDigit() && c != QLatin1Char('+') && c != QLatin1Char('-')
            && c != QLatin1Char('.'))
            return 0;
    }
    return 0;
}

// Runs over every link of every category when they are all compared: ASCII,
// nearly all of a scheme and a host, is lowered without a call.
void lowerCase(QChar *text, qsizetype from, qsizetype to)
{
    for (qsizetype i = from; i < to; ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80)
            text[i] = QChar(c >= u'A' && c <= u'Z' ? char16_t(c | 0x20) : c);
        else
            text[i] = text[i].toLower();
    }
}

// The host that begins at from: it ends at the first of the characters in
// ends, or at the end, and begins after its last "@", if any.
struct Host
{
    qsizetype begin;
    qsizetype end;
};
Host hostAt(QStringView text, qsizetype from, QStringView ends)
{
    Host host{from, text.size()};
    for (qsizetype i = from; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Letters, the most of a host, come after every character sought.
        if (c > QLatin1Char('@'))
            continue;
        if (c == QLatin1Char('@'))
            host.begin = i + 1;
        else if (std::find(ends.begin(), ends.end(), c) != ends.end())
            return {host.begin, i};
    }
    return host;
}

// Lowers the scheme at from and, when "//" follows it, the host: after an
// optional "user@" and up to an optional ":port". False when no "//"
// follows a scheme there.
bool lowerSchemeAndHost(QString &text, qsizetype from)
{
    const qsizetype scheme = schemeLength(text, from);
    if (scheme == 0)
        return false;
    QChar *data = text.data();
    lowerCase(data, from, from + scheme);
    if (QStringView(text).sliced(from + scheme + 1).left(2) != QLatin1String("//"))
        return false;
    const Host host = hostAt(text, from + scheme + 3, u"/?#");
    lowerCase(data, host.begin, host.end);
    return true;
}

// The scheme of a URL as a browser reads it; lower case, empty when none.
QString browserScheme(const QString &url)
{
    QString text = url;
    text.removeIf([](QChar c) { return c == u'\t' || c == u'\n' || c == u'\r'; });
    const auto isEdge = [](QChar c) { return c.unicode() <= 0x20; };
    qsizetype from = 0;
    while (from < text.size() && isEdge(text.at(from)))
        ++from;
    const qsizetype scheme = schemeLength(text, from);
    return text.sliced(from, scheme).toLower();
}

} // namespace

bool isMailLink(QStringView link)
{
    return link.startsWith(QLatin1String("MAILTO:"), Qt::CaseInsensitive);
}

void NormalizeLink(QString &link)
{
    if (link.startsWith(QLatin1Char('<'))) {
        link.remove(0, 1);
        if (link.endsWith(QLatin1Char('>')))
            link.chop(1);
    }
    // Anything with an "@" is taken for a mail address.
    if (link.contains(QLatin1Char('@')) && !isMailLink(link))
        link.prepend(QStringLiteral("MAILTO:"));
}

bool isBrowserOnlyLink(const QString &link)
{
    QString normalized = link;
    NormalizeLink(normalized);
    for (const QString &form : {link, normalized}) {
        const QString scheme = browserScheme(form);
        if (scheme == u"javascript" || scheme == u"vbscript" || scheme == u"data" || scheme == u"place")
            return true;
    }
    return false;
}

bool isNormalLink(QStringView link)
{
    return !link.startsWith(QLatin1Char('<')) && (!link.contains(QLatin1Char('@')) || isMailLink(link));
}

void makeComparable(QString &text)
{
    if (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    if (!isMailLink(text)) {
        lowerSchemeAndHost(text, 0);
        return;
    }
    const qsizetype address = 7;
    lowerCase(text.data(), 0, address);
    // NormalizeLink takes a web link with an "@" in it for a mail address:
    // its host is still the web link's.
    if (lowerSchemeAndHost(text, address))
        return;
    // A mail address's host follows its last "@"; without one, there is none.
    const Host host = hostAt(text, address, u"?#/");
    if (host.begin > address)
        lowerCase(text.data(), host.begin, host.end);
}

QString comparableLink(const QString &link)
{
    QString text = link;
    NormalizeLink(text);
    makeComparable(text);
    return text;
}
