#pragma once

#include <QPoint>
#include <QRect>
#include <QRectF>

class QWidget;

// Geometry is kept in twips (1/1440 inch) throughout the program; this is the
// one place that turns it into Qt's device-independent pixels and back.
namespace platform {

double twipsPerPixel();
int toPixels(double twips);
double toTwips(int pixels);
// Places a control in its window's client area by a rectangle in twips.
void placeTwips(QWidget *widget, const QRectF &twips);

} // namespace platform
