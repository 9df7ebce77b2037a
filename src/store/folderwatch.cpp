#include "store/folderwatch.h"

#include <QDir>

#include <utility>

namespace {

// Long enough for a sync engine to put a file in place, short enough that
// what another machine did shows at once.
constexpr int kQuietMs = 300;

} // namespace

FolderWatch::FolderWatch(const QString &folder, QObject *parent)
    : QObject(parent)
    , m_folder(folder)
{
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(kQuietMs);
    connect(&m_quiet, &QTimer::timeout, this, [this] {
        // A folder made or changed in the folder changes the folder alone.
        const bool filesChanged = rewatchFiles();
        if (filesChanged || std::exchange(m_fileChanged, false))
            Q_EMIT changed();
    });
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] { m_quiet.start(); });
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, [this] {
        m_fileChanged = true;
        m_quiet.start();
    });
    m_watcher.addPath(folder);
    rewatchFiles();
}

bool FolderWatch::rewatchFiles()
{
    // A file written in place tells only its own watch, and a file renamed
    // into place is a new file to watch.
    const QStringList watched = m_watcher.files();
    if (!watched.isEmpty())
        m_watcher.removePaths(watched);
    const QFileInfoList files = QDir(m_folder).entryInfoList(QDir::Files | QDir::NoSymLinks);
    QStringList paths;
    QMap<QString, platform::FileStamp> stamps;
    for (const QFileInfo &file : files) {
        paths.append(file.filePath());
        stamps.insert(file.fileName(), platform::fileStamp(file.filePath()).value_or(platform::FileStamp{}));
    }
    if (!paths.isEmpty())
        m_watcher.addPaths(paths);
    const bool same = stamps == m_files;
    m_files = std::move(stamps);
    return !same;
}
