#include "platform/instancelock.h"

#include "platform/systemerror.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

InstanceLock::InstanceLock(const QString &folder)
    : m_folder(folder)
{
}

InstanceLock::~InstanceLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QString InstanceLock::pathFor(const QString &folder)
{
    return runtimePathFor(folder, QStringLiteral(".lock"));
}

QString InstanceLock::runtimePathFor(const QString &folder, const QString &ending)
{
    // One folder reached by two paths is one folder.
    const QByteArray name = QFileInfo(folder).canonicalFilePath().toUtf8();
    const QByteArray key = QCryptographicHash::hash(name, QCryptographicHash::Sha256).toHex().left(16);
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/quillbox-")
           + QString::fromLatin1(key) + ending;
}

InstanceLock::Result InstanceLock::tryLock()
{
    QDir().mkpath(m_folder);
    const QByteArray folder = QFile::encodeName(m_folder);
    // A lock file that can still be opened says nothing about whether new
    // files can be made beside it.
    if (::access(folder.constData(), W_OK | X_OK) != 0) {
        m_error = systemError(errno);
        return Result::FolderUnusable;
    }
    const QByteArray path = QFile::encodeName(pathFor(m_folder));
    m_fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd < 0) {
        m_error = systemError(errno);
        return Result::FolderUnusable;
    }
    if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        const int code = errno;
        ::close(m_fd);
        m_fd = -1;
        if (code == EWOULDBLOCK)
            return Result::HeldByOtherCopy;
        m_error = systemError(code);
        return Result::FolderUnusable;
    }
    // The process id, for people looking; writing it also shows a full disk.
    const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
    if (::ftruncate(m_fd, 0) != 0 || ::pwrite(m_fd, pid.constData(), size_t(pid.size()), 0) != pid.size()) {
        m_error = systemError(errno);
        ::close(m_fd);
        m_fd = -1;
        return Result::FolderUnusable;
    }
    return Result::Locked;
}

} // namespace platform
