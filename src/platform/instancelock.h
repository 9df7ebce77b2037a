#pragma once

#include <QLockFile>
#include <QString>

namespace platform {

// One running copy per data folder: a lock file in that folder. A lock left
// behind by a copy that crashed is taken over.
class InstanceLock final
{
public:
    explicit InstanceLock(const QString &folder);
    bool tryLock();

private:
    QLockFile m_lock;
};

} // namespace platform
