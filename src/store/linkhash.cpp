#include "store/linkhash.h"

#include "platform/codepage.h"
#include "store/linkform.h"

#include <QHashFunctions>

namespace {

// One fixed seed: hashes made on the worker's thread and the asking one must
// agree.
constexpr size_t kSeed = 0x5eed;

quint64 hashOfForm(QStringView comparable)
{
    return qHash(comparable, kSeed);
}

} // namespace

quint64 linkHash(const QString &link)
{
    return hashOfForm(comparableLink(link));
}

quint64 linkHash(QByteArrayView windows1252, QString &buffer)
{
    platform::decodeWindows1252(windows1252, buffer);
    // NormalizeLink's rewrites (angle brackets, a bare mail address) are
    // rare: those links take the copying way.
    if (!isNormalLink(buffer))
        return linkHash(buffer);
    makeComparable(buffer);
    return hashOfForm(buffer);
}
