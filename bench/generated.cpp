#include "generated.h"

namespace generated {

namespace {

// Letters as a user's texts hold them: mostly small ASCII letters, some
// capitals, and now and then an accented letter of Windows-1252 in either
// case, so that every path that handles more than ASCII is timed.
QChar letter(quint32 seed)
{
    static const QString kAccented = QStringLiteral("àáâäçèéêëíîïñóôöùúûüÿœšžßÀÁÂÄÇÈÉÊËÍÎÏÑÓÔÖÙÚÛÜŸŒŠŽ");
    const quint32 pick = (seed >> 8) % 32;
    const auto base = static_cast<char16_t>((seed >> 16) % 26);
    if (pick == 0)
        return kAccented.at(static_cast<qsizetype>((seed >> 20) % quint32(kAccented.size())));
    if (pick < 6)
        return QChar(u'A' + base);
    return QChar(u'a' + base);
}

// Exactly length characters of words.
QString words(quint32 &seed, int length, QChar separator)
{
    QString text;
    text.reserve(length);
    while (text.size() < length) {
        seed = seed * 1664525u + 1013904223u;
        if (!text.isEmpty() && (seed >> 28) < 3)
            text.append(separator);
        else
            text.append(letter(seed));
    }
    return text;
}

} // namespace

bare::Rows category(quint32 seed)
{
    bare::Rows entries;
    entries.links.reserve(kEntries);
    entries.notes.reserve(kEntries);
    for (int row = 0; row < kEntries; ++row) {
        entries.links.append(QStringLiteral("https://www.") + words(seed, 12, u'-') + QStringLiteral(".example.org/")
                             + words(seed, 33, u'/') + QStringLiteral("?id=") + QString::number(100000 + row));
        entries.notes.append(words(seed, 40, u' '));
    }
    return entries;
}

void writeCategory(const QString &path, const bare::Rows &rows)
{
    const std::optional<QByteArray> bytes = bare::encode(rows.links, rows.notes);
    if (!bytes || !bare::writeSynced(path, *bytes))
        qFatal("cannot write %s", qPrintable(path));
}

} // namespace generated
