#include "platform/shippedfiles.h"

#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace platform {

QStringList shippedFileFolders()
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    // The share folder is found from the installed executable, so that an
    // installation under any prefix finds its own files.
    return {dataFolder(),
            QDir::cleanPath(programFolder + QLatin1Char('/') + QStringLiteral(QUILLBOX_SHARE_FROM_BIN)),
            programFolder};
}

QString findShippedFile(const QString &name, const QStringList &folders)
{
    for (const QString &folder : folders) {
        const QString path = folder + QLatin1Char('/') + name;
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

} // namespace platform
