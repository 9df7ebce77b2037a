#pragma once

#include <QSettings>
#include <QString>

#include <optional>

namespace platform {

// The per-user settings store: text values under application "Quillbox",
// section "Settings" ($XDG_CONFIG_HOME/Quillbox/Quillbox.conf).
class SettingsStore final
{
public:
    SettingsStore();
    std::optional<QString> read(const QString &key) const;
    QString read(const QString &key, const QString &fallback) const;
    void write(const QString &key, const QString &value);
    void remove(const QString &key);
    // Deletes every section and key under the application name.
    void removeAll();
    // Writes what was written or removed since the last sync to the file.
    // False when it did not all reach the disk: the file is then as it was,
    // and what was written stays in memory for the next sync. (A key
    // removed since may come back with it.)
    bool sync();
    QString fileName() const;

private:
    mutable QSettings m_settings;
    bool m_unsynced = false;
};

} // namespace platform
