#pragma once

#include <QRectF>
#include <QSizeF>

class QWidget;

// A top-level window's outer (frame) geometry in twips. Before the window
// manager has framed a window its frame is taken as empty; WindowFrameFix
// puts the intended outer size back once the real frame is known.
namespace platform {

QRectF outerGeometry(const QWidget *window);
void setOuterGeometry(QWidget *window, const QRectF &twips);
void setOuterSize(QWidget *window, const QSizeF &twips);
void moveOuter(QWidget *window, double left, double top);
// The screen area in twips (the primary screen).
QRectF screenTwips();

// Remembers the outer size asked for while the frame was unknown, and asks
// for it again when the frame first shows up, so that the window does not
// grow by its frame at every start.
class WindowFrameFix final
{
public:
    void requested(const QWidget *window, const QSizeF &outerTwips);
    // Call from the window's resize and move events.
    void check(QWidget *window);

private:
    QSizeF m_outer;
    bool m_pending = false;
};

} // namespace platform
