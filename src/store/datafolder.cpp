#include "store/datafolder.h"

#include "platform/wholefile.h"
#include "store/categoryfile.h"
#include "store/categorylimit.h"
#include "store/namesfile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace datafolder {

namespace {

// The whole file; an empty array for a missing one. False when it exists
// and cannot be read.
bool readAll(const QString &path, QByteArray *bytes, QString *error)
{
    QFile file(path);
    if (!file.exists()) {
        bytes->clear();
        return true;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    *bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

// Writes bytes to path whole and reads them back.
bool writeChecked(const QString &path, const QByteArray &bytes, QString *error)
{
    QString reason;
    if (!platform::writeWholeFile(path, bytes, &reason)) {
        *error = QStringLiteral("%1: %2").arg(path, reason);
        return false;
    }
    QByteArray back;
    if (!readAll(path, &back, error))
        return false;
    if (back != bytes) {
        *error = QStringLiteral("%1 does not read back as it was written.").arg(path);
        return false;
    }
    return true;
}

// The numbers of the category files in folder, in order.
QList<int> categoryFiles(const QString &folder)
{
    static const QRegularExpression categoryFile(QStringLiteral("^Cat(0|[1-9][0-9]?)\\.dat$"));
    QList<int> numbers;
    for (const QString &name : QDir(folder).entryList({QStringLiteral("Cat*.dat")}, QDir::Files)) {
        const QRegularExpressionMatch match = categoryFile.match(name);
        if (match.hasMatch() && match.captured(1).toInt() < kMostCategories)
            numbers.append(match.captured(1).toInt());
    }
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
    const auto undo = [&written] {
        for (const QString &path : std::as_const(written))
            QFile::remove(path);
    };
    for (qsizetype n = 0; n < files.size(); ++n) {
        QByteArray bytes;
        if (!readAll(files.at(n), &bytes, error)) {
            undo();
            return false;
        }
        written.append(categoryfile::path(folder, int(n)));
        if (!writeChecked(written.last(), bytes, error)) {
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
