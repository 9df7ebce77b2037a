/*
 * Finds the Favorites folder by trying the configured path first and the default second, taking
 * either only when it is an existing directory. When neither is, the result is an empty string.
 */
#include "platform/favoritesfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

namespace {

// Reads one key of user-dirs.dirs: KEY="value", with $HOME expanded.
QString userDirsValue(const QString &key)
{
    const QString configHome = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QFile file(configHome + QStringLiteral("/user-dirs.dirs"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QString prefix = key + QLatin1Char('=');
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        // The equals sign in prefix keeps a longer key with the same start from matching; a line
        // commented out with # fails here too.
        if (!line.startsWith(prefix))
            continue;
        QString value = line.mid(prefix.size());
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        // With the home folder /home/u, "$HOME/Links" becomes /home/u/Links.
        value.replace(QStringLiteral("$HOME"), QDir::homePath());
        return value;
    }
    return {};
}

} // namespace

QString GetShellFolder()
{
    const QString configured = userDirsValue(QStringLiteral("XDG_FAVORITES_DIR"));
    if (!configured.isEmpty() && QFileInfo(configured).isDir())
        return QDir::cleanPath(configured);
    const QString fallback = QDir::homePath() + QStringLiteral("/Favorites");
    if (QFileInfo(fallback).isDir())
        return fallback;
    return {};
}

} // namespace platform
