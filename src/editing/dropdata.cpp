#include "editing/dropdata.h"

#include "platform/codepage.h"

#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include <algorithm>

namespace dropdata {

namespace {

const QLatin1String kShortcutSuffix(".url");
const QLatin1String kDesktopSuffix(".desktop");
// As much of a dropped shortcut or desktop entry as is read: room for the
// longest link a category file holds, and no more.
constexpr qsizetype kReadLimit = 64 * 1024;

// Where the line starting at from ends, and where the next one starts:
// CR LF, LF and CR all end a line.
std::pair<qsizetype, qsizetype> lineEnd(const QByteArray &bytes, qsizetype from)
{
    qsizetype end = from;
    while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
        ++end;
    qsizetype next = end;
    if (next < bytes.size())
        next += bytes.mid(next, 2) == "\r\n" ? 2 : 1;
    return {end, next};
}

// The head of a regular file, in whole lines: a FIFO or a device would
// block or never end, and a link cut off by the limit is no link.
std::optional<QByteArray> readHead(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.read(kReadLimit + 1);
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    if (bytes.size() > kReadLimit) {
        bytes.truncate(kReadLimit);
        bytes.truncate(std::max(bytes.lastIndexOf('\n'), bytes.lastIndexOf('\r')) + 1);
    }
    return bytes;
}

// The text of the data's own, not the one Qt makes of its URL list.
bool hasOwnText(const QMimeData &data)
{
    return data.hasFormat(QStringLiteral("text/plain")) || data.hasFormat(QStringLiteral("text/plain;charset=utf-8"));
}

// The last web (not local) address of a URL list, as an ASCII URL.
QString lastAddress(const QList<QUrl> &urls)
{
    const auto address = std::find_if(urls.rbegin(), urls.rend(), [](const QUrl &url) { return !url.isLocalFile(); });
    return address == urls.rend() ? QString() : address->toString(QUrl::FullyEncoded);
}

// A desktop entry value with its escapes (\s \n \t \r \\) resolved.
QString entryValue(QStringView raw)
{
    QString value;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] != QLatin1Char('\\') || i + 1 == raw.size()) {
            value += raw[i];
            continue;
        }
        const QChar code = raw[++i];
        if (code == QLatin1Char('s'))
            value += QLatin1Char(' ');
        else if (code == QLatin1Char('n'))
            value += QLatin1Char('\n');
        else if (code == QLatin1Char('t'))
            value += QLatin1Char('\t');
        else if (code == QLatin1Char('r'))
            value += QLatin1Char('\r');
        else
            value += code;
    }
    return value;
}

// The file's name without its folder and without the suffix.
QString nameWithout(const QString &path, qsizetype suffixLength)
{
    return QFileInfo(path).fileName().chopped(suffixLength);
}

} // namespace

Offer offered(const QMimeData &data)
{
    const QList<QUrl> urls = data.urls();
    if (!urls.isEmpty() && std::all_of(urls.begin(), urls.end(), [](const QUrl &url) { return url.isLocalFile(); }))
        return Offer::Files;
    return data.hasText() ? Offer::Text : Offer::None;
}

bool acceptable(const QMimeData &data)
{
    return data.hasUrls() || data.hasText();
}

bool takeAsCopy(QDropEvent &event)
{
    if (!(event.possibleActions() & Qt::CopyAction) || !acceptable(*event.mimeData())) {
        event.ignore();
        return false;
    }
    event.setDropAction(Qt::CopyAction);
    event.accept();
    return true;
}

std::optional<Dropped> read(const QMimeData &data)
{
    switch (offered(data)) {
    case Offer::Text: {
        // Qt would join the URLs of a list without text, spaces and all.
        const QString text = hasOwnText(data) ? data.text() : lastAddress(data.urls());
        if (text.isEmpty())
            return std::nullopt;
        return Dropped{text, std::nullopt};
    }
    case Offer::Files: {
        QStringList paths;
        for (const QUrl &url : data.urls())
            paths.append(url.toLocalFile());
        return readFiles(paths);
    }
    case Offer::None:
        break;
    }
    return std::nullopt;
}

std::optional<Dropped> readFiles(const QStringList &paths)
{
    std::optional<Dropped> dropped;
    for (const QString &path : paths) {
        if (!dropped)
            dropped.emplace();
        if (path.endsWith(kShortcutSuffix, Qt::CaseInsensitive)) {
            const std::optional<QByteArray> bytes = readHead(path);
            const std::optional<QString> link = bytes ? shortcutLink(*bytes) : std::nullopt;
            if (!link)
                return std::nullopt;
            dropped->note = nameWithout(path, kShortcutSuffix.size());
            dropped->link = *link;
            continue;
        }
        if (path.endsWith(kDesktopSuffix, Qt::CaseInsensitive)) {
            const std::optional<QByteArray> bytes = readHead(path);
            if (const std::optional<Dropped> entry = bytes ? desktopLink(*bytes) : std::nullopt) {
                dropped->note = entry->note.value_or(nameWithout(path, kDesktopSuffix.size()));
                dropped->link = entry->link;
                continue;
            }
        }
        dropped->link = path;
    }
    return dropped;
}

std::optional<QString> shortcutLink(const QByteArray &bytes)
{
    bool inShortcut = false;
    for (qsizetype line = 0; line < bytes.size();) {
        const auto [end, next] = lineEnd(bytes, line);
        const QByteArrayView text = QByteArrayView(bytes).sliced(line, end - line);
        line = next;
        if (text.trimmed().startsWith('[')) {
            inShortcut = text.trimmed().compare("[InternetShortcut]", Qt::CaseInsensitive) == 0;
            continue;
        }
        if (inShortcut && text.size() >= 4 && text.first(4).compare("URL=", Qt::CaseInsensitive) == 0)
            return platform::decodeWindows1252(text.sliced(4));
    }
    // Without that section the second line is taken whatever it holds.
    const auto [firstEnd, second] = lineEnd(bytes, 0);
    // Nothing after the first line: there is no second line to read.
    if (second == firstEnd || second >= bytes.size())
        return std::nullopt;
    const qsizetype secondEnd = lineEnd(bytes, second).first;
    return platform::decodeWindows1252(QByteArrayView(bytes).sliced(second, secondEnd - second)).mid(4);
}

std::optional<Dropped> desktopLink(const QByteArray &bytes)
{
    const QString text = QString::fromUtf8(bytes);
    bool inEntry = false;
    bool isLink = false;
    Dropped dropped;
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!inEntry || equals < 0)
            continue;
        const QStringView key = line.first(equals).trimmed();
        const QString value = entryValue(line.sliced(equals + 1).trimmed());
        if (key == QLatin1String("Type"))
            isLink = value == QLatin1String("Link");
        // KDE marks a value that may hold variables with [$e].
        else if (key == QLatin1String("URL") || key == QLatin1String("URL[$e]"))
            dropped.link = value;
        else if (key == QLatin1String("Name"))
            dropped.note = value;
    }
    if (!isLink)
        return std::nullopt;
    return dropped;
}

} // namespace dropdata
