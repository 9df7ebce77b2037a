#include "platform/settingsstore.h"

#include "platform/logging.h"
#include "platform/systemerror.h"
#include "platform/wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <cerrno>
#include <unistd.h>

namespace platform {

namespace {

const QString kSection = QStringLiteral("Settings/");

// The file holds a line for each of keys, and is on the disk. QSettings
// writes the file front to back, one key to a line and a line feed after
// each: a file the disk cut short holds fewer whole key lines. False, with
// the reason in error, when it is not.
bool holdsEveryKey(const QString &path, qsizetype keys, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *error = file.errorString();
        return false;
    }
    qsizetype keyLines = 0;
    for (const QByteArray &line : bytes.split('\n'))
        keyLines += line.contains('=') ? 1 : 0;
    if ((!bytes.isEmpty() && !bytes.endsWith('\n')) || keyLines != keys) {
        *error = QStringLiteral("the file written was cut short");
        return false;
    }
    if (::fsync(file.handle()) != 0) {
        *error = systemError(errno);
        return false;
    }
    return true;
}

} // namespace

SettingsStore::SettingsStore()
{
    const QSettings file(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quillbox"),
                         QStringLiteral("Quillbox"));
    m_path = file.fileName();
    const QStringList keys = file.allKeys();
    for (const QString &key : keys)
        m_values.insert(key, file.value(key));
}

std::optional<QString> SettingsStore::read(const QString &key) const
{
    const QVariant value = m_values.value(kSection + key);
    if (!value.isValid())
        return std::nullopt;
    return value.toString();
}

QString SettingsStore::read(const QString &key, const QString &fallback) const
{
    return read(key).value_or(fallback);
}

void SettingsStore::write(const QString &key, const QString &value)
{
    m_values.insert(kSection + key, value);
    m_unsynced = true;
}

void SettingsStore::remove(const QString &key)
{
    m_values.remove(kSection + key);
    m_unsynced = true;
}

void SettingsStore::removeAll()
{
    m_values.clear();
    m_unsynced = true;
    sync();
}

bool SettingsStore::sync()
{
    if (!m_unsynced)
        return true;
    QDir().mkpath(QFileInfo(m_path).path());
    QString error;
    // QSettings writes no file without keys.
    if (m_values.isEmpty() ? writeWholeFile(m_path, QByteArray(), &error) : writeBeside(&error))
        m_unsynced = false;
    else
        qCWarning(lcPlatform, "cannot write the settings file %ls: %ls", qUtf16Printable(m_path),
                  qUtf16Printable(error));
    return !m_unsynced;
}

bool SettingsStore::writeBeside(QString *error) const
{
    // QSettings never writes the settings file itself: its QSaveFile puts a
    // file the disk cut short in place as if it were whole (commit() misses
    // a failed flush), even when QSettings flushes on its own later. It
    // writes a file beside, which takes the settings file's place only when
    // it holds every key.
    // A settings file made read-only stays as it is, though a file beside
    // could take its place.
    const QFileInfo old(m_path);
    if (old.exists() && !old.isWritable()) {
        *error = QStringLiteral("the file is read-only");
        return false;
    }
    const QString written = m_path + QStringLiteral(".new");
    QFile::remove(written);
    bool whole = false;
    {
        QSettings file(written, QSettings::IniFormat);
        file.clear();
        for (auto value = m_values.cbegin(); value != m_values.cend(); ++value)
            file.setValue(value.key(), value.value());
        file.sync();
        whole = file.status() == QSettings::NoError;
    }
    if (old.exists())
        QFile::setPermissions(written, old.permissions());
    if (!whole) {
        *error = QStringLiteral("%1 could not be written").arg(written);
    } else if (holdsEveryKey(written, m_values.size(), error)) {
        if (replaceFile(written, m_path))
            return true;
        *error = systemError(errno);
    }
    QFile::remove(written);
    return false;
}

} // namespace platform
