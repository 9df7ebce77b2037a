#include "platform/filebytes.h"

#include <QFile>

#include <algorithm>
#include <limits>

#include <sys/mman.h>

namespace platform {

namespace {

constexpr qsizetype kHugePage = qsizetype(2) << 20;

// The first huge page boundary at or after buffer.
char *hugePageStart(char *buffer)
{
    const auto address = reinterpret_cast<quintptr>(buffer);
    return buffer + (kHugePage - address % kHugePage) % kHugePage;
}

} // namespace

QByteArray readToEnd(QFile &file)
{
    const qint64 size = file.size() - file.pos();
    if (size < kHugePage || size > std::numeric_limits<qsizetype>::max() / 2)
        return file.readAll();
    // Whole huge pages over the bytes; the last one too when they fill at
    // least half of it, so that at most half a huge page goes unused.
    const qsizetype covered = (qsizetype(size) + kHugePage / 2) / kHugePage * kHugePage;
    // With room to start the bytes on a huge page boundary; the room in
    // front is never touched, so it takes no memory.
    QByteArray buffer(std::max(qsizetype(size), covered) + kHugePage, Qt::Uninitialized);
    char *start = hugePageStart(buffer.data());
    madvise(start, size_t(covered), MADV_HUGEPAGE);
    const qint64 read = file.read(start, size);
    if (read < 0)
        return {};
    buffer.truncate(start - buffer.data() + qsizetype(read));
    // Dropping the room in front moves where the array begins, not its bytes.
    buffer.remove(0, start - buffer.data());
    // A file that grew while it was read.
    if (!file.atEnd())
        buffer.append(file.readAll());
    return buffer;
}

} // namespace platform
