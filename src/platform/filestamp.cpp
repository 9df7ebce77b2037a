/*
 * Takes a file's stamp from one stat() call, which follows symbolic links, so a link yields its
 * target's stamp; any failure yields std::nullopt.
 */
#include "platform/filestamp.h"

#include <QFile>

#include <sys/stat.h>

namespace platform {

std::optional<FileStamp> fileStamp(const QString &path)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return FileStamp{quint64(status.st_ino), qint64(status.st_size), qint64(status.st_mtim.tv_sec),
                     qint64(status.st_mtim.tv_nsec)};
}

} // namespace platform
