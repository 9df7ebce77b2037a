/*
 * Opens links and web pages through the desktop. One path turns a target into a URL and hands it
 * to QDesktopServices. The other finds the program for text/html itself: it collects candidate ids
 * from the association files, looks up the desktop entry of each, splits its Exec line and puts
 * the link in, and the first candidate that is installed and runnable wins. The files are read
 * afresh on each call; the only state kept between calls is the seam, which can take over the last
 * step of either path.
 */
#include "desktop/shell.h"

#include "platform/logging.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>

#include <optional>
#include <utility>

namespace platform {

namespace {

ShellSeam &seam()
{
    static ShellSeam instance;
    return instance;
}

const QString kHtmlType = QStringLiteral("text/html");

using Group = QHash<QString, QString>;
using Groups = QHash<QString, Group>;

// The groups of a desktop-entry style file (mimeapps.list, a .desktop file,
// mimeinfo.cache). QSettings cannot read them: their keys hold "/".
Groups readGroups(const QString &path)
{
    Groups groups;
    QFile file(path);
    // A missing file is the normal case, since most lookup places hold none; it counts as a file
    // without groups.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return groups;
    QTextStream in(&file);
    QString name;
    bool inGroup = false;
    QString line;
    while (in.readLineInto(&line)) {
        line = line.trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            name = line.mid(1, line.size() - 2);
            inGroup = true;
            continue;
        }
        // Only the first equals sign separates, so "Exec=app --url=%u" gives the key Exec and the
        // value "app --url=%u". Keys before the first group header are skipped, and a key repeated
        // within a group keeps its last value.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!inGroup || equals <= 0 || line.startsWith(QLatin1Char('#')))
            continue;
        groups[name].insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return groups;
}

QStringList desktopIds(const Group &group)
{
    // The list usually ends in a semicolon: "a.desktop;b.desktop;" gives two ids, as the empty
    // part after the last one is skipped.
    return group.value(kHtmlType).split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

QStringList dataDirs()
{
    return QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
}

QStringList currentDesktops()
{
    // Lowered because the names become file name prefixes: "ubuntu:GNOME" leads to
    // ubuntu-mimeapps.list and then gnome-mimeapps.list.
    return qEnvironmentVariable("XDG_CURRENT_DESKTOP").toLower().split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

// The mimeapps.list files, most important first, as the XDG lookup orders them.
QStringList mimeappsFiles()
{
    QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    for (const QString &dir : dataDirs())
        folders.append(dir + QStringLiteral("/applications"));
    const QStringList desktops = currentDesktops();
    QStringList files;
    // The order of this list decides which program wins. Configuration folders come before data
    // folders, and within one folder the files for the current desktop come before the general
    // one.
    for (const QString &folder : folders) {
        for (const QString &desktop : desktops)
            files.append(folder + QLatin1Char('/') + desktop + QStringLiteral("-mimeapps.list"));
        files.append(folder + QStringLiteral("/mimeapps.list"));
    }
    return files;
}

// Desktop file ids that may open text/html, the user's choice first.
QStringList htmlCandidates()
{
    QStringList defaults;
    QStringList added;
    QStringList removed;
    for (const QString &file : mimeappsFiles()) {
        const Groups groups = readGroups(file);
        defaults += desktopIds(groups.value(QStringLiteral("Default Applications")));
        added += desktopIds(groups.value(QStringLiteral("Added Associations")));
        removed += desktopIds(groups.value(QStringLiteral("Removed Associations")));
    }
    QStringList declared;
    for (const QString &dir : dataDirs()) {
        const QString applications = dir + QStringLiteral("/applications/");
        defaults += desktopIds(
            readGroups(applications + QStringLiteral("defaults.list")).value(QStringLiteral("Default Applications")));
        declared += desktopIds(
            readGroups(applications + QStringLiteral("mimeinfo.cache")).value(QStringLiteral("MIME Cache")));
    }
    // Every default goes ahead of every added or declared id, and removals filter only the latter
    // two. An id may appear more than once; that does no harm, as the search stops at the first
    // usable one and a repeated failure just fails again.
    QStringList candidates = defaults;
    for (const QString &id : added + declared) {
        if (!removed.contains(id))
            candidates.append(id);
    }
    return candidates;
}

// A desktop file id names a file below an applications folder, with "-"
// standing for the "/" of a subfolder.
QString findInFolder(const QString &folder, const QString &id)
{
    const QString direct = folder + QLatin1Char('/') + id;
    if (QFileInfo(direct).isFile())
        return direct;
    // Any dash may stand for a slash, so each is tried from the left. For "kde-foo-bar.desktop"
    // this looks for foo-bar.desktop below kde, then for bar.desktop below kde-foo. Each recursion
    // gets a shorter id, so it ends.
    for (qsizetype dash = id.indexOf(QLatin1Char('-')); dash > 0; dash = id.indexOf(QLatin1Char('-'), dash + 1)) {
        const QString sub = folder + QLatin1Char('/') + id.left(dash);
        if (QFileInfo(sub).isDir()) {
            const QString found = findInFolder(sub, id.mid(dash + 1));
            if (!found.isEmpty())
                return found;
        }
    }
    return {};
}

QString desktopFile(const QString &id)
{
    // The user's own data folder is listed before the system's, so a user's entry hides a system
    // entry with the same id.
    for (const QString &dir : dataDirs()) {
        const QString found = findInFolder(dir + QStringLiteral("/applications"), id);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

// The escapes of a desktop entry's string values.
QString unescapeValue(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar ch = value.at(i);
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (ch != QLatin1Char('\\') || i + 1 == value.size()) {
            out.append(ch);
            continue;
        }
        const QChar next = value.at(++i);
        switch (next.unicode()) {
        case 's': out.append(QLatin1Char(' ')); break;
        case 'n': out.append(QLatin1Char('\n')); break;
        case 't': out.append(QLatin1Char('\t')); break;
        case 'r': out.append(QLatin1Char('\r')); break;
        default: out.append(next); break;
        }
    }
    return out;
}

// An Exec line split into its arguments: blanks separate, double quotes
// group, and inside quotes a backslash takes the next character as it is.
QStringList splitExec(const QString &exec)
{
    QStringList arguments;
    QString current;
    // Tells an empty quoted argument from a mere run of blanks: app "" x gives three arguments,
    // the second one empty. Quotes may also open in mid-argument, so a"b c"d is the single
    // argument ab cd.
    bool started = false;
    bool quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar ch = exec.at(i);
        if (quoted) {
            if (ch == QLatin1Char('\\') && i + 1 < exec.size())
                current.append(exec.at(++i));
            else if (ch == QLatin1Char('"'))
                quoted = false;
            else
                current.append(ch);
        } else if (ch == QLatin1Char(' ') || ch == QLatin1Char('\t')) {
            if (started)
                arguments.append(current);
            current.clear();
            started = false;
        } else {
            quoted = ch == QLatin1Char('"');
            if (!quoted)
                current.append(ch);
            started = true;
        }
    }
    // The last argument has no blank after it; an unclosed quote ends here too, with everything
    // after it in this argument.
    if (started)
        arguments.append(current);
    return arguments;
}

bool isFileCode(QChar code)
{
    return code == QLatin1Char('f') || code == QLatin1Char('F') || code == QLatin1Char('u') || code == QLatin1Char('U');
}

// The Exec arguments with the link in place of the file or URL field code
// (appended when there is none); the other field codes are dropped.
QStringList expandExec(const QStringList &exec, const QString &link)
{
    QStringList arguments;
    bool linkPlaced = false;
    for (const QString &argument : exec) {
        // An argument that is nothing but a field code vanishes entirely when it is dropped,
        // rather than leaving an empty argument. With the link L, the arguments app, --url=%u and
        // %F become app and --url=L: the %F goes because the link is already placed.
        if (argument.size() == 2 && argument.at(0) == QLatin1Char('%') && argument.at(1) != QLatin1Char('%')) {
            if (isFileCode(argument.at(1)) && !linkPlaced) {
                arguments.append(link);
                linkPlaced = true;
            }
            continue;
        }
        QString expanded;
        // Codes inside a longer argument are replaced in place, "%%" becomes a single percent
        // sign, and other codes leave only the text around them. The link goes in after the
        // splitting, so blanks in it never break it into several arguments.
        for (qsizetype i = 0; i < argument.size(); ++i) {
            if (argument.at(i) != QLatin1Char('%') || i + 1 == argument.size()) {
                expanded.append(argument.at(i));
                continue;
            }
            const QChar code = argument.at(++i);
            if (code == QLatin1Char('%')) {
                expanded.append(code);
            } else if (isFileCode(code)) {
                expanded.append(link);
                linkPlaced = true;
            }
        }
        arguments.append(expanded);
    }
    if (!linkPlaced)
        arguments.append(link);
    return arguments;
}

bool runnable(const QString &program)
{
    // A bare name is looked up in PATH, while an absolute path is checked directly.
    return !program.isEmpty() && !QStandardPaths::findExecutable(program).isEmpty();
}

// The Exec arguments of an installed, runnable application; nothing otherwise.
std::optional<QStringList> execOf(const QString &id)
{
    const QString path = desktopFile(id);
    if (path.isEmpty())
        return std::nullopt;
    const Group entry = readGroups(path).value(QStringLiteral("Desktop Entry"));
    // A hidden entry counts as deleted. As the lookup stops at the first file for an id, a user's
    // hidden entry also switches off the system entry it covers.
    if (entry.value(QStringLiteral("Hidden")) == QLatin1String("true"))
        return std::nullopt;
    const QString tryExec = unescapeValue(entry.value(QStringLiteral("TryExec")));
    if (!tryExec.isEmpty() && !runnable(tryExec))
        return std::nullopt;
    // The value's escapes must be undone before the quotes are read, as the two layers are nested:
    // "\\$x" in the file becomes "\$x" here and then the argument $x.
    const QStringList exec = splitExec(unescapeValue(entry.value(QStringLiteral("Exec"))));
    if (exec.isEmpty() || !runnable(exec.first()))
        return std::nullopt;
    return exec;
}

} // namespace

QUrl urlFor(const QString &target)
{
    if (target.isEmpty())
        return {};
    // Host names first: "www.example.com:8080" would parse as a scheme.
    static const std::pair<QLatin1String, QLatin1String> kHostPrefixes[] = {
        {QLatin1String("www."), QLatin1String("http://")},
        {QLatin1String("ftp."), QLatin1String("ftp://")},
    };
    for (const auto &[prefix, scheme] : kHostPrefixes) {
        if (target.startsWith(prefix, Qt::CaseInsensitive))
            return QUrl(QString(scheme) + target, QUrl::TolerantMode);
    }
    // A plain path such as /home/a.html has no scheme and falls through to the local file case
    // below; a relative name such as notes.txt ends up as an empty URL.
    const QUrl url(target, QUrl::TolerantMode);
    // A one-letter "scheme" is a drive letter, not a kind of link.
    if (url.isValid() && url.scheme().size() > 1)
        return url;
    // Never against the working folder, which the user never chose.
    if (QDir::isAbsolutePath(target))
        return QUrl::fromLocalFile(target);
    return {};
}

bool openDefault(const QString &target)
{
    const QUrl url = urlFor(target);
    if (url.isEmpty()) {
        qCWarning(lcPlatform, "cannot open %ls: it is no link the desktop can open", qUtf16Printable(target));
        return false;
    }
    // The seam's answer is treated like the desktop's, so a test can also play a failed opening.
    const bool opened = seam().onOpen ? seam().onOpen(url) : QDesktopServices::openUrl(url);
    if (!opened) {
        qCWarning(lcPlatform, "cannot open %ls: no handler of the desktop took it",
                  qUtf16Printable(url.toDisplayString()));
    }
    return opened;
}

QStringList htmlProgramCommand(const QString &link)
{
    for (const QString &id : htmlCandidates()) {
        // Association files may name programs that are no longer installed, so unusable candidates
        // are passed over instead of ending the search.
        if (const std::optional<QStringList> exec = execOf(id))
            return expandExec(*exec, link);
    }
    return {};
}

bool startHtmlProgram(const QString &link)
{
    const QStringList command = htmlProgramCommand(link);
    if (command.isEmpty()) {
        qCWarning(lcPlatform, "cannot open %ls: the desktop names no program for web pages", qUtf16Printable(link));
        return false;
    }
    // The command is worked out before the seam is asked, so a test sees the real choice of
    // program and arguments, and the seam is not called when no program is found.
    if (seam().onStart) {
        seam().onStart(command.first(), command.mid(1));
        return true;
    }
    QProcess process;
    process.setProgram(command.first());
    process.setArguments(command.mid(1));
    if (!process.startDetached()) {
        qCWarning(lcPlatform, "cannot start %ls for %ls: %ls", qUtf16Printable(command.first()),
                  qUtf16Printable(link), qUtf16Printable(process.errorString()));
    }
    return true;
}

void setShellSeam(ShellSeam replacement)
{
    // Replaces the whole seam at once: a callback left empty goes back to the real desktop.
    seam() = std::move(replacement);
}

} // namespace platform
