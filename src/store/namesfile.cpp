/*
 * Converts the list of categories to and from the bytes of a text file, without opening that file
 * itself. Writing and reading share one check, so a list with a bad count or a repeated file
 * number is neither produced nor accepted. A category's place in the list and its file number are
 * independent, which is why the lookups at the end search the list instead of indexing it.
 */
#include "store/namesfile.h"

#include "store/categoryfile.h"
#include "store/categorylimit.h"

#include <QSet>

#include <algorithm>

namespace namesfile {

namespace {

const QByteArray kHeader = QByteArrayLiteral("Quillbox categories");

bool validFiles(const Categories &categories)
{
    QSet<int> seen;
    for (const Category &category : categories) {
        if (category.file < 0 || category.file >= kMostCategories || seen.contains(category.file))
            return false;
        seen.insert(category.file);
    }
    return true;
}

} // namespace

QString path(const QString &folder)
{
    return folder + QStringLiteral("/Categories.txt");
}

std::optional<QByteArray> encode(const Categories &categories)
{
    if (categories.isEmpty() || categories.size() > kMostCategories || !validFiles(categories))
        return std::nullopt;
    QByteArray bytes = kHeader + "\r\n";
    for (const Category &category : categories) {
        // A line break would cut the entry in two. A tab may stay, since decode splits at the
        // first one and the file name before it holds none.
        if (category.name.contains(u'\n') || category.name.contains(u'\r'))
            return std::nullopt;
        bytes += "Cat" + QByteArray::number(category.file) + ".dat\t" + category.name.toUtf8() + "\r\n";
    }
    return bytes;
}

std::optional<Categories> decode(const QByteArray &bytes, QString *error)
{
    // A sync engine or an editor may have dropped the CRs.
    QList<QByteArray> lines = bytes.split('\n');
    // The closing line break leaves an empty last piece, as "a\r\n" splits into "a\r" and "". One
    // such piece is dropped; further blank lines go through the checks below.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    if (lines.isEmpty() || lines.first() != kHeader) {
        *error = QStringLiteral("It does not begin with the line \"%1\".").arg(QString::fromLatin1(kHeader));
        return std::nullopt;
    }
    Categories categories;
    for (qsizetype at = 1; at < lines.size(); ++at) {
        const QByteArray &line = lines.at(at);
        const qsizetype tab = line.indexOf('\t');
        const int file = categoryfile::fileNumber(QString::fromLatin1(tab < 0 ? QByteArray() : line.left(tab)));
        // Without a tab, tab + 1 is 0, so the whole line is taken as the name and the file name
        // looked up above is empty.
        const QString name = QString::fromUtf8(line.mid(tab + 1));
        if (file < 0 || name.toUtf8() != line.mid(tab + 1)) {
            *error = QStringLiteral("Line %1 is not a category file, a tab and a name in UTF-8.").arg(at + 1);
            return std::nullopt;
        }
        categories.append({name, file});
    }
    if (categories.isEmpty() || categories.size() > kMostCategories || !validFiles(categories)) {
        *error = QStringLiteral("It names %1 categories, or one file twice; it must name 1 to %2, each file once.")
                     .arg(categories.size())
                     .arg(kMostCategories);
        return std::nullopt;
    }
    return categories;
}

int freeFile(const Categories &categories)
{
    // Gaps are filled first: with files 0, 1 and 3 in use the result is 2.
    for (int file = 0; file < kMostCategories; ++file) {
        if (indexOfFile(categories, file) < 0)
            return file;
    }
    return -1;
}

int indexOfFile(const Categories &categories, int file)
{
    const auto found = std::find_if(categories.cbegin(), categories.cend(),
                                    [file](const Category &category) { return category.file == file; });
    return found == categories.cend() ? -1 : int(found - categories.cbegin());
}

} // namespace namesfile
