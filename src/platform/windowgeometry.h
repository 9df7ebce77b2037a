#pragma once

#include <QRectF>
#include <QSizeF>

#include <optional>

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

// Remembers the outer size and place asked for while the frame was unknown,
// and asks for them again when the frame shows up, so that a window neither
// grows by its frame at every start nor lands a title bar's height off.
class WindowFrameFix final
{
public:
    void requestedSize(const QWidget *window, const QSizeF &outerTwips);
    void requestedPosition(const QWidget *window, const QPointF &outerTwips);
    // Call from the window's resize and move events.
    void check(QWidget *window);

private:
    std::optional<QSizeF> m_size;
    std::optional<QPointF> m_position;
};

} // namespace platform
