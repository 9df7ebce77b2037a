#pragma once

#include <QString>

namespace platform {

// One running copy per data folder on this machine: a kernel lock on a file
// in the user's runtime folder named after the data folder, held while the
// copy runs and let go by the system when it ends in any way. Outside the
// data folder, so that a data folder kept in a synced folder is locked on
// each machine alone and no lock file travels. What the file holds does not
// matter, so a file left by a crash, emptied or garbled never blocks a start.
class InstanceLock final
{
public:
    enum class Result { Locked, HeldByOtherCopy, FolderUnusable };

    explicit InstanceLock(const QString &folder);
    ~InstanceLock();
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    // Creates the folder when missing and takes the lock.
    Result tryLock();
    // The lock file of a data folder that exists.
    static QString pathFor(const QString &folder);
    // A file beside the lock, named alike with another ending (".socket").
    static QString runtimePathFor(const QString &folder, const QString &ending);
    // Why the folder cannot be used, after FolderUnusable.
    QString errorString() const { return m_error; }

private:
    QString m_folder;
    QString m_error;
    int m_fd = -1;
};

} // namespace platform
