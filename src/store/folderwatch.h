#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

// Tells when files in a folder came, went or changed. Sync engines replace a
// file by renaming a new one over it, so the folder is watched, not only
// the files; a burst of changes (a temporary file written, renamed, its
// neighbours following) is told once, when the folder has been quiet for a
// moment.
class FolderWatch final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FolderWatch)

public:
    explicit FolderWatch(const QString &folder, QObject *parent = nullptr);

Q_SIGNALS:
    void changed();

private:
    void rewatchFiles();

    QString m_folder;
    QFileSystemWatcher m_watcher;
    QTimer m_quiet;
};
