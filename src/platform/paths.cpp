#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

QString dataFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                           + QStringLiteral("/Quillbox");
    QDir().mkpath(folder);
    return folder;
}

QString shippedFile(const QString &name)
{
    const QStringList folders = {
        dataFolder(),
        QCoreApplication::applicationDirPath(),
        QCoreApplication::applicationDirPath() + QStringLiteral("/../share/quillbox"),
    };
    for (const QString &folder : folders) {
        const QFileInfo info(folder + QLatin1Char('/') + name);
        if (info.isFile())
            return info.absoluteFilePath();
    }
    return {};
}

} // namespace platform
