#include "platform/instancelock.h"

namespace platform {

InstanceLock::InstanceLock(const QString &folder)
    : m_lock(folder + QStringLiteral("/Quillbox.lock"))
{
    // A live owner keeps the lock however old it is; a dead one loses it.
    m_lock.setStaleLockTime(0);
}

bool InstanceLock::tryLock()
{
    return m_lock.tryLock(0);
}

} // namespace platform
