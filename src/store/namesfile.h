#pragma once

#include <QList>
#include <QString>

#include <optional>

// The category names of a data folder that travels between machines (a
// synced folder): which categories there are, in their order, each with
// its name and the number of its file ("Cat" + number + ".dat"). A file
// keeps its category for good, whatever comes and goes before it, so a
// machine that sees the file change can never take one category's entries
// for another's. UTF-8, lines ended with CR LF:
//
//     Quillbox categories
//     Cat0.dat<TAB>Work
//     Cat3.dat<TAB>Reading
namespace namesfile {

struct Category
{
    QString name;
    int file = 0;

    bool operator==(const Category &) const = default;
};
using Categories = QList<Category>;

// "Categories.txt" in folder.
QString path(const QString &folder);

// The bytes of the file for categories; std::nullopt when a name holds a
// line break or a file number repeats or is out of range.
std::optional<QByteArray> encode(const Categories &categories);

// The categories in bytes; std::nullopt, with the line at fault in error,
// when they are not a names file of between 1 and 20 categories.
std::optional<Categories> decode(const QByteArray &bytes, QString *error);

// The lowest file number none of categories uses; -1 when all are taken.
int freeFile(const Categories &categories);

// The index of the category whose file number is file; -1 for none.
int indexOfFile(const Categories &categories, int file);

} // namespace namesfile
