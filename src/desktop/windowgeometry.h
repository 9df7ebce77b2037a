#pragma once

#include <QEvent>
#include <QList>
#include <QMargins>
#include <QRectF>
#include <QSizeF>
#include <Qt>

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

// Gives a window other flags as it is: recreating it, as QWidget does, would
// hide it and lose its place to the window manager.
void setWindowFlags(QWidget *window, Qt::WindowFlags flags);
// Shows or hides a window's title bar and keeps a border that sizes it, with
// no buttons. Qt's flags have no border without a title bar, so under X11
// the window manager is asked directly, in one change, and Qt's flags are
// left alone; Qt asks anew when it creates the window or its flags change,
// so call this again after that.
void showTitleBar(QWidget *window, bool shown);

// The screen area in twips (the primary screen).
QRectF screenTwips();
// The primary screen's area less its panels and docks, in twips.
QRectF availableTwips();
// The areas of all screens in twips.
QList<QRectF> screensTwips();
// Moves a window so that it stands in the middle of the primary screen.
void centreOnScreen(QWidget *window);
// True when part of a window (its outer geometry) is on one of the screens.
bool shownOnAnyScreen(const QRectF &window, const QList<QRectF> &screens);

// Sets a window's outer size and place, and, when its frame is not known
// yet or is about to be replaced, sets them again once the window has its
// frame, so that a window neither grows by its frame at every start nor
// lands a title bar's height off. A maximised window waits until it is back
// in its normal state with its normal frame.
class WindowFrameFix final
{
public:
    struct Request
    {
        std::optional<QSizeF> size;
        std::optional<QPointF> position;
    };

    void setOuterGeometry(QWidget *window, const QRectF &twips);
    void setOuterSize(QWidget *window, const QSizeF &twips);
    void moveOuter(QWidget *window, const QPointF &twips);
    // Call before changing flags that give the window another frame: what is
    // set from then on is set again with the new frame.
    void reframing(const QWidget *window);
    // What was set without the window's frame, once the window has it;
    // taking it clears it.
    std::optional<Request> take(const QWidget *window);
    // Sets again what take() gives. Call from the window's resize, move and
    // show events and on frameChangeEvent().
    void check(QWidget *window);
    // The frame to place the window by; nothing while it is unknown, or is
    // still the one being replaced.
    std::optional<QMargins> usableFrame(const QWidget *window) const;
    // Until then, the frame the window is expected to get (none unless set).
    void expectFrame(const QMargins &frame) { m_expected = frame; }
    QMargins frame(const QWidget *window) const { return usableFrame(window).value_or(m_expected); }

private:
    Request m_request;
    // A frame not to place the window by: the one being replaced, or the
    // one the window had while maximised, which is not its normal frame.
    std::optional<QMargins> m_stale;
    QMargins m_expected;
};

} // namespace platform
