#include "store/linkform.h"

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// The length of a "scheme:" at from, without its colon; 0 when there is none.
qsizetype schemeLength(const QString &text, qsizetype from)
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

void lowerCase(QString &text, qsizetype from, qsizetype to)
{
    for (qsizetype i = from; i < to; ++i)
        text[i] = text.at(i).toLower();
}

// Where the host that begins at from ends: at the first of the characters
// in ends, or at the end.
qsizetype hostEnd(const QString &text, qsizetype from, QLatin1StringView ends)
{
    for (qsizetype i = from; i < text.size(); ++i) {
        if (ends.contains(text.at(i)))
            return i;
    }
    return text.size();
}

// Lowers the scheme at from and, when "//" follows it, the host: after an
// optional "user@" and up to an optional ":port". False when no "//"
// follows a scheme there.
bool lowerSchemeAndHost(QString &text, qsizetype from)
{
    const qsizetype scheme = schemeLength(text, from);
    lowerCase(text, from, from + scheme);
    const qsizetype authority = from + scheme + 3;
    if (scheme == 0 || QStringView(text).sliced(from + scheme + 1).left(2) != QLatin1String("//"))
        return false;
    const qsizetype end = hostEnd(text, authority, QLatin1StringView("/?#"));
    const qsizetype at = text.lastIndexOf(QLatin1Char('@'), end - 1);
    lowerCase(text, at >= authority ? at + 1 : authority, end);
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

bool isMailLink(const QString &link)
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

QString comparableLink(const QString &link)
{
    QString text = link;
    NormalizeLink(text);
    if (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    if (!isMailLink(text)) {
        lowerSchemeAndHost(text, 0);
        return text;
    }
    const qsizetype address = 7;
    lowerCase(text, 0, address);
    // NormalizeLink takes a web link with an "@" in it for a mail address:
    // its host is still the web link's.
    if (lowerSchemeAndHost(text, address))
        return text;
    // A mail address's host follows its last "@".
    const qsizetype end = hostEnd(text, address, QLatin1StringView("?#/"));
    const qsizetype at = text.lastIndexOf(QLatin1Char('@'), end - 1);
    if (at >= address)
        lowerCase(text, at + 1, end);
    return text;
}
