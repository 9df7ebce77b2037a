#pragma once

#include <QStringView>

namespace platform {

// What the window system lets Quillbox do with its own windows. Wayland lets
// no program put its window in a place, tell where the window is, or keep it
// above the others; X11 (XWayland too) does.
struct WindowSystem
{
    bool placesWindows = true;
    bool keepsOnTop = true;

    // Of the Qt platform of that name ("xcb", "wayland", ...).
    static WindowSystem named(QStringView platformName);
    // Of the platform Quillbox runs on.
    static WindowSystem current();
};

} // namespace platform
