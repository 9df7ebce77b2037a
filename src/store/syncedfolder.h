#pragma once

#include "platform/filestamp.h"
#include "store/folderwatch.h"
#include "store/namesfile.h"

#include <QObject>
#include <QString>

#include <optional>

// A data folder that keeps its category names in a names file, as one kept
// in a synced folder does: the names file's reads and writes, and word of
// whatever changes in the folder.
class SyncedFolder final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SyncedFolder)

public:
    // Watches folder from now on.
    explicit SyncedFolder(const QString &folder, QObject *parent = nullptr);

    // Whether folder keeps its names in a names file.
    static bool keepsNames(const QString &folder);

    // The names file as it is now; std::nullopt, with the reason in error,
    // when it cannot be read or is no names file.
    std::optional<namesfile::Categories> read(QString *error);
    // Replaces the names file whole; false, with the reason in error, when
    // it is as it was.
    bool write(const namesfile::Categories &categories, QString *error);
    // Whether the names file changed since this copy last read or wrote it.
    bool namesChanged() const;

Q_SIGNALS:
    // Files in the folder came, went or changed.
    void changed();

private:
    QString m_folder;
    std::optional<platform::FileStamp> m_namesStamp;
    FolderWatch m_watch;
};
