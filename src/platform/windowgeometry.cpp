/*
 * Measures and places top-level windows by their outer edge, frame included, in twips, while the
 * widget calls underneath work on the client area in pixels. Each request reads the current frame,
 * subtracts it from the size or adds it to the position, and then sets the client geometry. On X11
 * the frame comes straight from the window's property, and a native event filter posts an event
 * when it may have changed. WindowFrameFix covers the time when no usable frame is known: it
 * applies a request without a frame, remembers it, and repeats it from check() once the frame is
 * there.
 */
#include "platform/windowgeometry.h"

#include "platform/twips.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace platform {

namespace {

// The frames an X11 window manager reports in _NET_FRAME_EXTENTS. Qt reads
// that property only after a window's configure events and keeps what it
// read, which is stale when the window manager changes the frame later, and
// garbage while it reparents a new window; so it is read here each time, and
// its changes are passed on as frameChangeEvent(). A window counts as framed
// once mapped: until then the window manager may still place it anew.
class FrameExtents final : public QAbstractNativeEventFilter
{
public:
    // Nothing when the program does not run on X11.
    static const FrameExtents *instance()
    {
        // Made on the first call, which needs a running QGuiApplication; a null result is kept as
        // well. Until that call no filter is installed and no frameChangeEvent() is posted.
        static FrameExtents *const extents = create();
        return extents;
    }

    std::optional<QMargins> read(WId id) const
    {
        const auto window = static_cast<xcb_window_t>(id);
        // Both requests go out before either reply is awaited, which costs one round trip instead
        // of two.
        const xcb_get_window_attributes_cookie_t state = xcb_get_window_attributes(m_connection, window);
        const xcb_get_property_cookie_t cookie =
            xcb_get_property(m_connection, 0, window, m_atom, XCB_ATOM_CARDINAL, 0, 4);
        xcb_get_window_attributes_reply_t *attributes = xcb_get_window_attributes_reply(m_connection, state, nullptr);
        // The window manager has done with a window it maps: framed and placed it.
        const bool mapped = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(attributes);
        xcb_get_property_reply_t *reply = xcb_get_property_reply(m_connection, cookie, nullptr);
        std::optional<QMargins> frame;
        // A window that is gone gives null replies, and a property that is missing or not four
        // 32-bit values fails the format or length test; both leave the frame unknown rather than
        // zero.
        if (mapped && reply && reply->format == 32
            && xcb_get_property_value_length(reply) == 4 * sizeof(quint32)) {
            // Left, right, top, bottom.
            const auto *value = static_cast<const quint32 *>(xcb_get_property_value(reply));
            // QMargins takes left, top, right, bottom, so the middle values swap: 1, 2, 30, 4
            // becomes left 1, top 30, right 2, bottom 4.
            frame = QMargins(int(value[0]), int(value[2]), int(value[1]), int(value[3]));
        }
        std::free(reply);
        return frame;
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        xcb_window_t changed = XCB_WINDOW_NONE;
        // The top bit only marks an event sent by another client, so it is masked off before the
        // type is compared.
        switch (event->response_type & ~0x80) {
        case XCB_PROPERTY_NOTIFY: {
            const auto *property = static_cast<const xcb_property_notify_event_t *>(message);
            if (property->atom == m_atom)
                changed = property->window;
            break;
        }
        // Mapping counts as a change too, because read() gives no frame before it, even if the
        // property was set earlier.
        case XCB_MAP_NOTIFY:
            changed = static_cast<const xcb_map_notify_event_t *>(message)->window;
            break;
        default:
            break;
        }
        // Posted rather than sent, so the widget handles it after this native event is done with.
        // find() gives null for a window that belongs to no widget here.
        if (QWidget *window = changed != XCB_WINDOW_NONE ? QWidget::find(changed) : nullptr)
            QCoreApplication::postEvent(window, new QEvent(frameChangeEvent()));
        // False lets Qt process the event as usual.
        return false;
    }

private:
    FrameExtents(xcb_connection_t *connection, xcb_atom_t atom)
        : m_connection(connection)
        , m_atom(atom)
    {
        qGuiApp->installNativeEventFilter(this);
    }

    static FrameExtents *create()
    {
        const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (QGuiApplication::platformName() != QLatin1String("xcb") || !x11 || !x11->connection())
            return nullptr;
        xcb_connection_t *connection = x11->connection();
        const QByteArray name("_NET_FRAME_EXTENTS");
        // The 0 has the server create the atom if it doesn't exist yet, so a window manager that
        // sets the property later is still recognised.
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, name.size(), name.constData()), nullptr);
        if (!reply)
            return nullptr;
        const xcb_atom_t atom = reply->atom;
        std::free(reply);
        return new FrameExtents(connection, atom);
    }

    xcb_connection_t *m_connection;
    xcb_atom_t m_atom;
};

QRectF twipsRect(const QRect &pixels)
{
    return {toTwips(pixels.x()), toTwips(pixels.y()), toTwips(pixels.width()), toTwips(pixels.height())};
}

// With a frame of 1 left and 2 right, an outer width of 800 pixels leaves a client width of 797.
// The minimum of 1 keeps the size positive when the frame is larger than the request.
void resizeOuter(QWidget *window, const QSizeF &twips, const QMargins &frame)
{
    window->resize(qMax(1, toPixels(twips.width()) - frame.left() - frame.right()),
                   qMax(1, toPixels(twips.height()) - frame.top() - frame.bottom()));
}

// The client area is placed: Qt's own frame-inclusive move goes by the frame
// Qt last read, which may be stale.
void placeOuter(QWidget *window, const QPointF &twips, const QMargins &frame)
{
    // The outer corner moves in by the frame: (100, 50) with 1 left and 30 top puts the client at
    // (101, 80).
    const QPoint client(toPixels(twips.x()) + frame.left(), toPixels(twips.y()) + frame.top());
    window->setGeometry(QRect(client, window->size()));
}

} // namespace

std::optional<QMargins> frameMargins(const QWidget *window)
{
    // internalWinId() doesn't create a native window as winId() would, so asking for the frame has
    // no side effect on a widget not yet shown.
    const WId id = window->internalWinId();
    if (!window->isWindow() || !id)
        return std::nullopt;
    if (const FrameExtents *extents = FrameExtents::instance())
        return extents->read(id);
    // Without X11, Qt's own idea of the frame of a shown window.
    const QWindow *handle = window->windowHandle();
    if (!handle || !window->isVisible())
        return std::nullopt;
    const QMargins margins = handle->frameMargins();
    if (margins.left() < 0 || margins.top() < 0 || margins.right() < 0 || margins.bottom() < 0)
        return std::nullopt;
    return margins;
}

QRectF outerGeometry(const QWidget *window)
{
    // An unknown frame counts as zero, so the result is then the client area alone.
    return twipsRect(window->geometry().marginsAdded(frameMargins(window).value_or(QMargins())));
}

void setOuterSize(QWidget *window, const QSizeF &twips)
{
    resizeOuter(window, twips, frameMargins(window).value_or(QMargins()));
}

void moveOuter(QWidget *window, double left, double top)
{
    placeOuter(window, {left, top}, frameMargins(window).value_or(QMargins()));
}

void setOuterGeometry(QWidget *window, const QRectF &twips)
{
    // Size before position: placing passes on the window's current size, which has to be the new
    // one by then.
    setOuterSize(window, twips.size());
    moveOuter(window, twips.left(), twips.top());
}

QEvent::Type frameChangeEvent()
{
    // Registered once and kept, so the filter and the receivers compare the same number.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

QRectF screenTwips()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return twipsRect(screen ? screen->geometry() : QRect(0, 0, 1024, 768));
}

QRectF availableTwips()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return twipsRect(screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768));
}

QList<QRectF> screensTwips()
{
    QList<QRectF> areas;
    for (const QScreen *screen : QGuiApplication::screens())
        areas.append(twipsRect(screen->geometry()));
    return areas;
}

bool shownOnAnyScreen(const QRectF &window, const QList<QRectF> &screens)
{
    // Touching edges don't count: a window whose left edge lies exactly on a screen's right edge
    // is not on it. An empty list gives false.
    return std::any_of(screens.begin(), screens.end(),
                       [&window](const QRectF &screen) { return screen.intersects(window); });
}

std::optional<QMargins> WindowFrameFix::usableFrame(const QWidget *window) const
{
    const std::optional<QMargins> frame = frameMargins(window);
    // A frame equal to the one noted while maximized or full screen is treated as unknown, since
    // it may not have been updated yet.
    if (!frame || (m_stale && *frame == *m_stale))
        return std::nullopt;
    return frame;
}

void WindowFrameFix::setOuterGeometry(QWidget *window, const QRectF &twips)
{
    setOuterSize(window, twips.size());
    moveOuter(window, twips.topLeft());
}

void WindowFrameFix::setOuterSize(QWidget *window, const QSizeF &twips)
{
    const std::optional<QMargins> frame = usableFrame(window);
    resizeOuter(window, twips, frame.value_or(QMargins()));
    // A request made without a usable frame is kept for check(); one made with a frame clears any
    // older pending size. The position is tracked the same way but separately, so a new move
    // leaves a pending size alone.
    m_size = frame ? std::nullopt : std::optional(twips);
}

void WindowFrameFix::moveOuter(QWidget *window, const QPointF &twips)
{
    const std::optional<QMargins> frame = usableFrame(window);
    placeOuter(window, twips, frame.value_or(QMargins()));
    m_position = frame ? std::nullopt : std::optional(twips);
}

// Has to be called again when the frame or window state may have changed, as pending requests are
// applied only here.
void WindowFrameFix::check(QWidget *window)
{
    if (!window->isVisible())
        return;
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        // No pending request is applied in these states; the frame seen now is noted so that it
        // isn't mistaken for the normal one afterwards.
        if (const std::optional<QMargins> frame = frameMargins(window))
            m_stale = frame;
        return;
    }
    const std::optional<QMargins> frame = usableFrame(window);
    if (!frame)
        return;
    m_stale.reset();
    // Exchanging empties the request as it is taken, so it is applied once and later checks don't
    // undo a resize by the user. The size goes first because placing reuses the current size.
    if (const std::optional<QSizeF> size = std::exchange(m_size, std::nullopt))
        resizeOuter(window, *size, *frame);
    if (const std::optional<QPointF> position = std::exchange(m_position, std::nullopt))
        placeOuter(window, *position, *frame);
}

} // namespace platform
