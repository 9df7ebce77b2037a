#include "platform/settingsstore.h"

#include "platform/wholefile.h"

#include <QFile>

#include <sys/stat.h>

namespace platform {

namespace {

const QString kSection = QStringLiteral("Settings/");

// Which file the name stands for on its file system; std::nullopt when
// there is none.
std::optional<ino_t> fileNumber(const QString &path)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return info.st_ino;
}

// QSettings writes the file front to back, one key to a line and a line
// feed after each: a file the disk cut short holds fewer whole key lines.
bool holdsEveryKey(const QString &path, qsizetype keys)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError || (!bytes.isEmpty() && !bytes.endsWith('\n')))
        return false;
    qsizetype keyLines = 0;
    for (const QByteArray &line : bytes.split('\n'))
        keyLines += line.contains('=') ? 1 : 0;
    return keyLines == keys;
}

} // namespace

SettingsStore::SettingsStore()
    : m_settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quillbox"),
                 QStringLiteral("Quillbox"))
{
}

std::optional<QString> SettingsStore::read(const QString &key) const
{
    const QVariant value = m_settings.value(kSection + key);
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
    m_settings.setValue(kSection + key, value);
    m_unsynced = true;
}

void SettingsStore::remove(const QString &key)
{
    m_settings.remove(kSection + key);
    m_unsynced = true;
}

void SettingsStore::removeAll()
{
    m_settings.clear();
    m_settings.sync();
}

QString SettingsStore::fileName() const
{
    return m_settings.fileName();
}

bool SettingsStore::sync()
{
    if (!m_unsynced) {
        m_settings.sync();
        return true;
    }
    // QSettings puts the file it wrote in place even when the disk took only
    // part of it (QSaveFile::commit() misses a failed flush), and its
    // status() keeps the first error for good. So the file is kept under a
    // second name first, and the write counts only when a new file holding
    // every key took its place; otherwise the kept file goes back.
    const QString path = m_settings.fileName();
    const QString suffix = QStringLiteral(".previous");
    QFile::remove(path + suffix);
    QString error;
    const QString kept = keepBeside(path, suffix, &error);
    if (!error.isEmpty())
        return false;
    const std::optional<ino_t> before = fileNumber(path);
    m_settings.sync();
    const bool replaced = fileNumber(path) != before;
    const bool written = replaced && holdsEveryKey(path, m_settings.allKeys().size());
    if (written) {
        m_unsynced = false;
    } else if (replaced) {
        if (kept.isEmpty())
            QFile::remove(path);
        else
            replaceFile(kept, path);
        // QSettings took the cut file for written and would read the file
        // put back in its place: every value is made a change to write.
        const QStringList keys = m_settings.allKeys();
        for (const QString &key : keys)
            m_settings.setValue(key, m_settings.value(key));
    }
    if (!kept.isEmpty())
        QFile::remove(kept);
    return written;
}

} // namespace platform
