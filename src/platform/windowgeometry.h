#pragma once

#include <QEvent>
#include <QList>
#include <QMargins>
#include <QRectF>
#include <QSizeF>

#include <optional>

class QWidget;

// A top-level window's outer (frame) geometry in twips. The frame is the one
// the window manager reports for the window now; before it has framed the
// window the frame is unknown and taken as empty, and WindowFrameFix asks
// for the intended outer geometry again once the frame is known.
namespace platform {

// The window's frame in pixels; nothing while the window manager has not
// framed the window yet.
std::optional<QMargins> frameMargins(const QWidget *window);

QRectF outerGeometry(const QWidget *window);
void setOuterGeometry(QWidget *window, const QRectF &twips);
void setOuterSize(QWidget *window, const QSizeF &twips);
void moveOuter(QWidget *window, double left, double top);

// Posted to a window whose frame the window manager has changed. Qt has no
// event for that: right after maximising or un-maximising, for one, the
// frame changes after the last move and resize events.
QEvent::Type frameChangeEvent();

// The screen area in twips (the primary screen).
QRectF screenTwips();
// The primary screen's area less its panels and docks, in twips.
QRectF availableTwips();
// The areas of all screens in twips.
QList<QRectF> screensTwips();
// True when part of a window (its outer geometry) is on one of the screens.
bool shownOnAnyScreen(const QRectF &window, const QList<QRectF> &screens);

// Sets a window's outer size and place, and, when its frame is not known
// yet, sets them again once the window has its frame, so that a window
// neither grows by its frame at every start nor lands a title bar's height
// off. A maximised window waits until it is back in its normal state with
// its normal frame.
class WindowFrameFix final
{
public:
    void setOuterGeometry(QWidget *window, const QRectF &twips);
    void setOuterSize(QWidget *window, const QSizeF &twips);
    void moveOuter(QWidget *window, const QPointF &twips);
    // Sets again what was set without the window's frame, once the window
    // has it. Call from the window's resize, move and show events and on
    // frameChangeEvent().
    void check(QWidget *window);

private:
    // The frame to place the window by; nothing while it is unknown or stale.
    std::optional<QMargins> usableFrame(const QWidget *window) const;

    std::optional<QSizeF> m_size;
    std::optional<QPointF> m_position;
    // The frame the window had while maximised, which is not the one of its
    // normal state.
    std::optional<QMargins> m_stale;
};

} // namespace platform
