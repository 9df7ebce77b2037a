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
    // False when the store could not be written.
    bool sync();

private:
    mutable QSettings m_settings;
};

} // namespace platform
