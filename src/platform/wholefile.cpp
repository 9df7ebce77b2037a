#include "platform/wholefile.h"

#include "platform/systemerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace platform {

namespace {

// Writes all of bytes; QFileDevice returns a short count when the file
// system takes only part, and the error shows on the next write.
bool writeAll(QFileDevice &file, const QByteArray &bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

} // namespace

bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    // Unbuffered: a buffered write that fails inside commit() is not caught.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        *error = file.errorString();
        return false;
    }
    if (!writeAll(file, bytes)) {
        *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (::fsync(file.handle()) != 0) {
        *error = systemError(errno);
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

std::optional<QByteArray> readWholeFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.exists())
        return QByteArray();
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    if (!file.isOpen() || file.error() != QFileDevice::NoError) {
        *error = file.errorString();
        return std::nullopt;
    }
    return bytes;
}

bool appendWhole(const QString &path, const QByteArray &bytes, QString *error)
{
    QFile file(path);
    // Unbuffered: bytes that a failed write left in a buffer would be written
    // again by resize() and close(), past every check.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        *error = file.errorString();
        return false;
    }
    const qint64 oldSize = file.size();
    if (writeAll(file, bytes)) {
        if (::fsync(file.handle()) == 0)
            return true;
        *error = systemError(errno);
    } else {
        *error = file.errorString();
    }
    // Part of the bytes would damage every later read of the file.
    if (!file.resize(oldSize))
        *error += QStringLiteral("\nIt could not be cut back to its old size: %1").arg(file.errorString());
    else if (::fsync(file.handle()) != 0)
        *error += QStringLiteral("\nIts old size could not be synced to disk: %1").arg(systemError(errno));
    return false;
}

QString keepBeside(const QString &path, const QString &suffix, QString *error)
{
    error->clear();
    if (!QFileInfo::exists(path))
        return {};
    const QByteArray source = QFile::encodeName(path);
    for (int n = 1; n < 1000; ++n) {
        const QString kept = path + suffix + (n == 1 ? QString() : QStringLiteral("-%1").arg(n));
        if (QFileInfo::exists(kept) || QFileInfo(kept).isSymLink())
            continue;
        // A second name for the same bytes: nothing to read, nothing to copy.
        if (::link(source.constData(), QFile::encodeName(kept).constData()) == 0)
            return kept;
        if (errno == EEXIST)
            continue;
        // File systems without hard links get a copy.
        QFile original(path);
        if (!original.open(QIODevice::ReadOnly)) {
            *error = original.errorString();
            return {};
        }
        const QByteArray bytes = original.readAll();
        if (original.error() != QFileDevice::NoError) {
            *error = original.errorString();
            return {};
        }
        if (!writeWholeFile(kept, bytes, error))
            return {};
        return kept;
    }
    *error = QStringLiteral("There are too many kept copies beside it.");
    return {};
}

bool replaceFile(const QString &from, const QString &to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

void removeInterruptedWrites(const QString &folder, const QString &finalNames)
{
    // A write in progress is "<name>.XXXXXX" until it is renamed into place.
    const QRegularExpression leftover(QStringLiteral("^(%1)\\.[A-Za-z0-9]{6}$").arg(finalNames));
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo &entry : entries) {
        if (leftover.match(entry.fileName()).hasMatch())
            QFile::remove(entry.filePath());
    }
}

} // namespace platform
