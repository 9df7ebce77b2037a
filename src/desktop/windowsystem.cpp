#include "desktop/windowsystem.h"

#include <QGuiApplication>

namespace platform {

WindowSystem WindowSystem::named(QStringView platformName)
{
    // "wayland", and the plugins for particular graphics ("wayland-egl").
    if (platformName.startsWith(u"wayland"))
        return {false, false};
    return {};
}

WindowSystem WindowSystem::current()
{
    return named(QGuiApplication::platformName());
}

} // namespace platform
