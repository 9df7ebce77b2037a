/*
 * Sets up a folder as a collection, either by copying category files and names into it or by
 * writing a names file for category files already there. copyCollection writes the category files
 * first and the names file last, reading each back, and removes its targets again on failure.
 * holdsCollection answers whether a folder is already taken; copyCollection does not check this
 * itself, so the caller has to.
 */
#include "store/datafolder.h"

#include "platform/wholefile.h"
#include "store/categoryfile.h"
#include "store/categorylimit.h"
#include "store/namesfile.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace datafolder {

namespace {

// The whole file (none for a missing one); std::nullopt, with the path and
// the reason in error, when it cannot be read.
std::optional<QByteArray> readAll(const QString &path, QString *error)
{
    QString reason;
    std::optional<QByteArray> bytes = platform::readWholeFile(path, &reason);
    if (!bytes)
        *error = QStringLiteral("%1: %2").arg(path, reason);
    return bytes;
}

// Writes bytes to path whole and reads them back.
bool writeChecked(const QString &path, const QByteArray &bytes, QString *error)
{
    // The reason is collected apart so that error can name the path in front of it; readAll does
    // the same.
    QString reason;
    if (!platform::writeWholeFile(path, bytes, &reason)) {
        *error = QStringLiteral("%1: %2").arg(path, reason);
        return false;
    }
    const std::optional<QByteArray> back = readAll(path, error);
    if (!back)
        return false;
    if (*back != bytes) {
        *error = QStringLiteral("%1 does not read back as it was written.").arg(path);
        return false;
    }
    return true;
}

// The numbers of the category files in folder, in order.
QList<int> categoryFiles(const QString &folder)
{
    QList<int> numbers;
    // The wildcard also lets through names such as conflict copies; fileNumber accepts the exact
    // form only.
    for (const QString &name : QDir(folder).entryList({QStringLiteral("Cat*.dat")}, QDir::Files)) {
        const int number = categoryfile::fileNumber(name);
        if (number >= 0 && number < kMostCategories)
            numbers.append(number);
    }
    // Name order would put Cat10 before Cat2.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

} // namespace

bool holdsCollection(const QString &folder)
{
    return QFileInfo::exists(namesfile::path(folder)) || !categoryFiles(folder).isEmpty();
}

bool nameCategories(const QString &folder, QString *error)
{
    if (QFileInfo::exists(namesfile::path(folder)))
        return true;
    // Gaps in the numbers stay: Cat0.dat and Cat3.dat are listed as "Category 0" and "Category 3",
    // each with its own file number.
    namesfile::Categories categories;
    for (const int file : categoryFiles(folder))
        categories.append({QStringLiteral("Category %1").arg(file), file});
    const std::optional<QByteArray> bytes = namesfile::encode(categories);
    if (!bytes) {
        *error = QStringLiteral("It holds no category file.");
        return false;
    }
    return platform::writeWholeFile(namesfile::path(folder), *bytes, error);
}

bool copyCollection(const QStringList &names, const QStringList &files, const QString &folder, QString *error)
{
    Q_ASSERT(names.size() == files.size());
    namesfile::Categories categories;
    for (qsizetype n = 0; n < names.size(); ++n)
        categories.append({names.at(n), int(n)});
    // Encoded before the folder is made, so names that cannot be stored fail without a trace on
    // disk.
    const std::optional<QByteArray> namesBytes = namesfile::encode(categories);
    if (!namesBytes) {
        *error = QStringLiteral("The category names cannot be written to a names file.");
        return false;
    }
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("The folder %1 could not be made.").arg(folder);
        return false;
    }
    QStringList written;
    // Removes whatever stands at the listed paths, including a file that was there before the
    // copy, which is why folder must hold no collection. The folder itself stays.
    const auto undo = [&written] {
        for (const QString &path : std::as_const(written))
            QFile::remove(path);
    };
    for (qsizetype n = 0; n < files.size(); ++n) {
        const std::optional<QByteArray> bytes = readAll(files.at(n), error);
        if (!bytes) {
            undo();
            return false;
        }
        // Listed before it is written, so that undo also removes a file whose write or read-back
        // failed.
        written.append(categoryfile::path(folder, int(n)));
        if (!writeChecked(written.last(), *bytes, error)) {
            undo();
            return false;
        }
    }
    // The names last: until they are there, the folder holds no collection
    // that another start could take for whole.
    written.append(namesfile::path(folder));
    if (!writeChecked(written.last(), *namesBytes, error)) {
        undo();
        return false;
    }
    return true;
}

} // namespace datafolder
