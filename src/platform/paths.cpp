/*
 * Joins the application's folder name to the generic data location and creates missing parents
 * too, on each call.
 */
#include "platform/paths.h"

#include <QDir>
#include <QStandardPaths>

namespace platform {

QString dataFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                           + QStringLiteral("/Quillbox");
    QDir().mkpath(folder);
    return folder;
}

} // namespace platform
