#pragma once

#include "platform/filestamp.h"

#include <QFileSystemWatcher>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTimer>

// Tells when files in a folder came, went or changed. Sync engines replace a
// file by renaming a new one over it, so the folder is watched, not only
// the files; a burst of changes (a temporary file written, renamed, its
// neighbours following) is told once, when the folder has been quiet for a
// moment. Only the folder's own files count: a change inside a folder in it
// (its backups, the merged conflict copies) is none.
class FolderWatch final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FolderWatch)

public:
    explicit FolderWatch(const QString &folder, QObject *parent = nullptr);

Q_SIGNALS:
    void changed();

private:
    // Watches the folder's files as they are now; true when they are not
    // those it watched before.
    bool rewatchFiles();

    QString m_folder;
    QFileSystemWatcher m_watcher;
    QTimer m_quiet;
    QMap<QString, platform::FileStamp> m_files;
    // A watched file told of a change during the burst.
    bool m_fileChanged = false;
};
