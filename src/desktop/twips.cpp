#include "desktop/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace platform {

double twipsPerPixel()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

int toPixels(double twips)
{
    return static_cast<int>(std::lround(twips / twipsPerPixel()));
}

double toTwips(int pixels)
{
    return pixels * twipsPerPixel();
}

void placeTwips(QWidget *widget, const QRectF &twips)
{
    // Edges are converted, not sizes, so that controls that touch in twips
    // touch in pixels too.
    const int x = toPixels(twips.left());
    const int y = toPixels(twips.top());
    widget->setGeometry(x, y, qMax(0, toPixels(twips.right()) - x), qMax(0, toPixels(twips.bottom()) - y));
}

} // namespace platform
