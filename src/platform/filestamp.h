#pragma once

#include <QString>

#include <optional>

namespace platform {

// What tells that a file changed without reading it: its size, the time it
// was last written, to the nanosecond the file system keeps, and which file
// it is, since a sync engine puts a new file in place keeping the time.
struct FileStamp
{
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedSeconds = 0;
    qint64 modifiedNanoseconds = 0;

    bool operator==(const FileStamp &) const = default;
};

// The stamp of the file at path; std::nullopt when there is none. One
// system call, with no time zone work, so that a sweep over every category
// file stays cheap.
std::optional<FileStamp> fileStamp(const QString &path);

} // namespace platform
