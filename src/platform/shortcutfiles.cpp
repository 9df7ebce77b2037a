#include "platform/shortcutfiles.h"

#include "platform/codepage.h"
#include "platform/logging.h"
#include "platform/systemerror.h"
#include "platform/wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace platform {

namespace {

// The folder of the program's shortcuts, inside the Favorites folder.
const QString kProgramFolder = QStringLiteral("Quillbox");

// A name made safe and then kept to one harmless path component: an empty
// name, "." and ".." would name the program folder or the Favorites folder.
QString component(const QString &name)
{
    QString safe = name;
    SafeFileName(safe);
    if (safe.isEmpty() || safe == QLatin1String(".") || safe == QLatin1String(".."))
        safe.fill(QLatin1Char('_'), qMax<qsizetype>(1, safe.size()));
    return safe;
}

QString shortcutName(const QString &note)
{
    QString name = note;
    SafeFileName(name);
    return name + QStringLiteral(".url");
}

bool isRealFolder(const QFileInfo &info)
{
    return info.isDir() && !info.isSymLink();
}

// Something of that name is there, a dangling symbolic link included.
bool taken(const QFileInfo &info)
{
    return info.exists() || info.isSymLink();
}

// The folder, made when missing; empty when it is not a folder of its own
// (a symbolic link, a file) or could not be made.
QString realFolder(const QString &parent, const QString &name)
{
    const QString path = parent + QLatin1Char('/') + name;
    const QFileInfo info(path);
    if (!taken(info) && !QDir(parent).mkdir(name)) {
        qCWarning(lcPlatform, "Favorites mirror: cannot make the folder %ls: %ls", qUtf16Printable(path),
                  qUtf16Printable(systemError(errno)));
        return {};
    }
    if (!isRealFolder(QFileInfo(path))) {
        qCWarning(lcPlatform, "Favorites mirror: %ls is not a folder of its own", qUtf16Printable(path));
        return {};
    }
    return path;
}

// The program folder and the category's folder when both are real folders.
QString existingCategoryFolder(const QString &favoritesPath, const QString &category)
{
    const QString program = favoritesPath + QLatin1Char('/') + kProgramFolder;
    const QString folder = program + QLatin1Char('/') + component(category);
    if (!isRealFolder(QFileInfo(program)) || !isRealFolder(QFileInfo(folder)))
        return {};
    return folder;
}

void removeRegularFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.isSymLink())
        return;
    QFile file(path);
    if (!file.remove()) {
        qCWarning(lcPlatform, "Favorites mirror: cannot delete %ls: %ls", qUtf16Printable(path),
                  qUtf16Printable(file.errorString()));
    }
}

} // namespace

void SafeFileName(QString &text)
{
    static const QString kUnsafe = QStringLiteral("*?+:/\r\n");
    for (QChar &c : text) {
        if (kUnsafe.contains(c))
            c = QLatin1Char('_');
    }
}

std::optional<QByteArray> shortcutBytes(const QString &link)
{
    return encodeWindows1252(QStringLiteral("[InternetShortcut]\r\nURL=") + link + QStringLiteral("\r\n"));
}

void writeShortcut(const QString &favoritesPath, const QString &category, const QString &note, const QString &link)
{
    if (favoritesPath.isEmpty())
        return;
    const QString program = realFolder(favoritesPath, kProgramFolder);
    const QString folder = program.isEmpty() ? QString() : realFolder(program, component(category));
    if (folder.isEmpty())
        return;
    const QString path = folder + QLatin1Char('/') + shortcutName(note);
    const std::optional<QByteArray> bytes = shortcutBytes(link);
    if (!bytes) {
        qCWarning(lcPlatform, "Favorites mirror: no shortcut %ls: its link has characters Windows-1252 cannot hold",
                  qUtf16Printable(path));
        return;
    }
    const QFileInfo info(path);
    // A whole-file write follows a symbolic link; only a file of our own is replaced.
    if (info.isSymLink() || (taken(info) && !info.isFile())) {
        qCWarning(lcPlatform, "Favorites mirror: %ls is not a file of its own; it stays as it is",
                  qUtf16Printable(path));
        return;
    }
    QString error;
    if (!writeWholeFile(path, *bytes, &error)) {
        qCWarning(lcPlatform, "Favorites mirror: cannot write %ls: %ls", qUtf16Printable(path),
                  qUtf16Printable(error));
    }
}

void deleteShortcut(const QString &favoritesPath, const QString &category, const QString &note)
{
    if (favoritesPath.isEmpty())
        return;
    const QString folder = existingCategoryFolder(favoritesPath, category);
    if (!folder.isEmpty())
        removeRegularFile(folder + QLatin1Char('/') + shortcutName(note));
}

void deleteCategoryFolder(const QString &favoritesPath, const QString &category, const QStringList &notes)
{
    if (favoritesPath.isEmpty())
        return;
    const QString folder = existingCategoryFolder(favoritesPath, category);
    if (folder.isEmpty())
        return;
    for (const QString &note : notes)
        removeRegularFile(folder + QLatin1Char('/') + shortcutName(note));
    // Only an empty folder goes: whatever else is left in it stays.
    if (QDir().rmdir(folder))
        return;
    const QString reason = systemError(errno);
    if (QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        qCWarning(lcPlatform, "Favorites mirror: cannot delete the folder %ls: %ls", qUtf16Printable(folder),
                  qUtf16Printable(reason));
    }
}

void renameCategoryFolder(const QString &favoritesPath, const QString &oldName, const QString &newName)
{
    if (favoritesPath.isEmpty())
        return;
    const QString from = existingCategoryFolder(favoritesPath, oldName);
    const QString to = favoritesPath + QLatin1Char('/') + kProgramFolder + QLatin1Char('/') + component(newName);
    if (from.isEmpty() || from == to)
        return;
    if (taken(QFileInfo(to))) {
        qCWarning(lcPlatform, "Favorites mirror: %ls keeps its name: %ls is taken", qUtf16Printable(from),
                  qUtf16Printable(to));
        return;
    }
    if (!QDir().rename(from, to)) {
        qCWarning(lcPlatform, "Favorites mirror: cannot rename %ls to %ls: %ls", qUtf16Printable(from),
                  qUtf16Printable(to), qUtf16Printable(systemError(errno)));
    }
}

} // namespace platform
