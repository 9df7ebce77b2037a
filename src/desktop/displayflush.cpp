/*
 * Writes out the requests buffered on Qt's own XCB connection; without one it does nothing.
 */
#include "desktop/displayflush.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

namespace platform {

void flushDisplay()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 && x11->connection())
        xcb_flush(x11->connection());
}

} // namespace platform
