#include "generated.h"

#include <QFile>

namespace generated {

namespace {

// Exactly length characters of words of lower-case letters.
QString words(quint32 &seed, int length, QChar separator)
{
    QString text;
    text.reserve(length);
    while (text.size() < length) {
        seed = seed * 1664525u + 1013904223u;
        if (!text.isEmpty() && (seed >> 28) < 3)
            text.append(separator);
        else
            text.append(QChar(u'a' + static_cast<char16_t>((seed >> 16) % 26)));
    }
    return text;
}

} // namespace

categoryfile::Entries category(quint32 seed)
{
    categoryfile::Entries entries;
    entries.links.reserve(kEntries);
    entries.notes.reserve(kEntries);
    for (int row = 0; row < kEntries; ++row) {
        entries.links.append(QStringLiteral("https://www.") + words(seed, 12, u'-') + QStringLiteral(".example.org/")
                             + words(seed, 33, u'/') + QStringLiteral("?id=") + QString::number(100000 + row));
        entries.notes.append(words(seed, 40, u' '));
    }
    return entries;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

} // namespace generated
