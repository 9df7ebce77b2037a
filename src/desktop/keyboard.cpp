/*
 * Reports whether Control is down right now, from a value the tests hold if one is set, and from
 * the window system otherwise.
 */
#include "desktop/keyboard.h"

#include <QGuiApplication>

#include <optional>

namespace platform {

namespace {
std::optional<bool> &seam()
{
    static std::optional<bool> held;
    return held;
}
} // namespace

bool controlKeyHeld()
{
    if (seam())
        return *seam();
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}

void setControlKeySeam(bool held)
{
    seam() = held;
}

void resetControlKeySeam()
{
    seam().reset();
}

} // namespace platform
