#include "store/folderwatch.h"

#include <QDir>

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
        rewatchFiles();
        Q_EMIT changed();
    });
    const auto burst = [this] { m_quiet.start(); };
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, burst);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, burst);
    m_watcher.addPath(folder);
    rewatchFiles();
}

void FolderWatch::rewatchFiles()
{
    // A file written in place tells only its own watch, and a file renamed
    // into place is a new file to watch.
    const QStringList watched = m_watcher.files();
    if (!watched.isEmpty())
        m_watcher.removePaths(watched);
    const QFileInfoList files = QDir(m_folder).entryInfoList(QDir::Files | QDir::NoSymLinks);
    QStringList paths;
    for (const QFileInfo &file : files)
        paths.append(file.filePath());
    if (!paths.isEmpty())
        m_watcher.addPaths(paths);
}
