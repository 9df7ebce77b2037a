#include "platform/settingsstore.h"

namespace platform {

namespace {
const QString kSection = QStringLiteral("Settings/");
}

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
}

void SettingsStore::remove(const QString &key)
{
    m_settings.remove(kSection + key);
}

void SettingsStore::removeAll()
{
    m_settings.clear();
    m_settings.sync();
}

bool SettingsStore::sync()
{
    m_settings.sync();
    return m_settings.status() == QSettings::NoError;
}

} // namespace platform
