#pragma once

#include <QString>

namespace platform {

// One running copy per data folder: a kernel lock on the file "Quillbox.lock"
// in that folder, held while the copy runs and let go by the system when it
// ends in any way. What the file holds does not matter, so a file left by a
// crash, emptied, garbled or written on another machine never blocks a start.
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
    // Why the folder cannot be used, after FolderUnusable.
    QString errorString() const { return m_error; }

private:
    QString m_folder;
    QString m_error;
    int m_fd = -1;
};

} // namespace platform
