/*
 * Reads and writes the names file of one folder and passes on the folder watch's signal. read()
 * and write() both leave a stamp of the file in m_namesStamp, and namesChanged() compares it with
 * the file's present stamp.
 */
#include "store/syncedfolder.h"

#include "platform/wholefile.h"

#include <QFile>
#include <QFileInfo>

SyncedFolder::SyncedFolder(const QString &folder, QObject *parent)
    : QObject(parent)
    , m_folder(folder)
    , m_watch(folder)
{
    connect(&m_watch, &FolderWatch::changed, this, &SyncedFolder::changed);
}

bool SyncedFolder::keepsNames(const QString &folder)
{
    return QFileInfo::exists(namesfile::path(folder));
}

std::optional<namesfile::Categories> SyncedFolder::read(QString *error)
{
    const QString path = namesfile::path(m_folder);
    // Taken before the read: a write in between shows as a change later.
    m_namesStamp = platform::fileStamp(path);
    QFile file(path);
    // A failed open keeps the stamp just taken, so namesChanged() turns true only once the file
    // differs from this state.
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return std::nullopt;
    }
    return namesfile::decode(file.readAll(), error);
}

bool SyncedFolder::write(const namesfile::Categories &categories, QString *error)
{
    const std::optional<QByteArray> bytes = namesfile::encode(categories);
    if (!bytes) {
        *error = QStringLiteral("A category name holds a line break.");
        return false;
    }
    if (!platform::writeWholeFile(namesfile::path(m_folder), *bytes, error))
        return false;
    // Stamped anew so that namesChanged() does not take this write for someone else's.
    m_namesStamp = platform::fileStamp(namesfile::path(m_folder));
    return true;
}

bool SyncedFolder::namesChanged() const
{
    return platform::fileStamp(namesfile::path(m_folder)) != m_namesStamp;
}
