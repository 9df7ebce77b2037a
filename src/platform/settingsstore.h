#pragma once

#include <QMap>
#include <QString>
#include <QVariant>

#include <optional>

namespace platform {

// The per-user settings store: text values under application "Quillbox",
// section "Settings" ($XDG_CONFIG_HOME/Quillbox/Quillbox.conf). What is
// written is held here until sync() writes the whole file.
class SettingsStore final
{
public:
    // Reads the file as it is now.
    SettingsStore();
    std::optional<QString> read(const QString &key) const;
    QString read(const QString &key, const QString &fallback) const;
    void write(const QString &key, const QString &value);
    void remove(const QString &key);
    // Deletes every section and key under the application name.
    void removeAll();
    // Writes what was written or removed since the last sync to the file.
    // False, with a warning logged, when it did not all reach the disk: the
    // file is then as it was, and what was written stays here for the next
    // sync.
    bool sync();
    QString fileName() const { return m_path; }

private:
    // Writes m_values to a file beside the settings file, which takes its
    // place when whole; false, with the reason in error, and the settings
    // file as it was, otherwise.
    bool writeBeside(QString *error) const;

    QString m_path;
    // Every key of the file, its section in front.
    QMap<QString, QVariant> m_values;
    bool m_unsynced = false;
};

} // namespace platform
