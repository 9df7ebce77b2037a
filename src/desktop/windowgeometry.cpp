/*
 * Sets and reports a top-level window's outer rectangle in twips, although Qt sizes and places
 * only the client area in pixels. Everything turns on frameMargins(), which asks X11Frames under
 * X11 and Qt elsewhere; resizeOuter() and placeOuter() then take those margins off the size or add
 * them to the position. The free functions count an unknown frame as empty and forget the call.
 * WindowFrameFix instead keeps what was set without a usable frame in m_request, and check()
 * applies it again later. Under X11 the native event filter posts frameChangeEvent(), the cue to
 * call check().
 */
#include "desktop/windowgeometry.h"

#include "desktop/twips.h"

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

// The frames of an X11 window manager. It reports them in
// _NET_FRAME_EXTENTS; Qt reads that property only after a window's configure
// events and keeps what it read, which is stale when the window manager
// changes the frame later, and garbage while it reparents a new window; so
// it is read here each time, and its changes are passed on as
// frameChangeEvent(). A window counts as framed once mapped: until then the
// window manager may still place it anew.
class X11Frames final : public QAbstractNativeEventFilter
{
public:
    // Nothing when the program does not run on X11.
    static const X11Frames *instance()
    {
        // Created once, on the first call, and a null result is kept as well: the application
        // object must exist by then, since create() goes through qGuiApp.
        static X11Frames *const frames = create();
        return frames;
    }

    std::optional<QMargins> read(WId id) const
    {
        const auto window = static_cast<xcb_window_t>(id);
        // Both requests go out before either reply is awaited, so reading a frame costs one round
        // trip to the server rather than two.
        const xcb_get_window_attributes_cookie_t state = xcb_get_window_attributes(m_connection, window);
        const xcb_get_property_cookie_t cookie =
            xcb_get_property(m_connection, 0, window, m_extents, XCB_ATOM_CARDINAL, 0, 4);
        xcb_get_window_attributes_reply_t *attributes = xcb_get_window_attributes_reply(m_connection, state, nullptr);
        // Viewable means that the window and all its ancestors are mapped; a window mapped inside
        // a parent that is still hidden does not count.
        const bool mapped = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(attributes);
        // Fetched even when the window is not mapped: a reply nobody collects would stay queued in
        // the connection.
        xcb_get_property_reply_t *reply = xcb_get_property_reply(m_connection, cookie, nullptr);
        std::optional<QMargins> frame;
        // A window without the property answers with format 0 and no data, which gives no frame
        // rather than a frame of zeros.
        if (mapped && reply && reply->format == 32
            && xcb_get_property_value_length(reply) == 4 * sizeof(quint32)) {
            // Left, right, top, bottom.
            const auto *value = static_cast<const quint32 *>(xcb_get_property_value(reply));
            // QMargins takes left, top, right, bottom, so the middle values change places: a
            // reported 1, 2, 30, 4 becomes left 1, top 30, right 2, bottom 4.
            frame = QMargins(int(value[0]), int(value[2]), int(value[1]), int(value[3]));
        }
        std::free(reply);
        return frame;
    }

    // The Motif hints that window managers read for the decorations: a
    // border that sizes the window, with or without a title bar, and no
    // buttons; the window can be moved and sized.
    void askDecorations(WId window, bool titleBar) const
    {
        enum : quint32 { Functions = 1, Decorations = 2 };
        enum : quint32 { Resize = 2, Move = 4 };
        enum : quint32 { Border = 2, ResizeHandle = 4, Title = 8 };
        // The first value says which of the next two count, here both (3). The decorations are 14
        // with a title bar and 2 without; the last two fields stay unused.
        const quint32 hints[5] = {Functions | Decorations, Resize | Move,
                                  titleBar ? Border | ResizeHandle | Title : Border, 0, 0};
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window), m_motifHints,
                            m_motifHints, 32, 5, hints);
        // xcb buffers requests; without the flush the change could wait until something else is
        // sent.
        xcb_flush(m_connection);
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        xcb_window_t changed = XCB_WINDOW_NONE;
        // The top bit marks events sent by another client; it is masked off so that these are
        // recognised too.
        switch (event->response_type & ~0x80) {
        case XCB_PROPERTY_NOTIFY: {
            const auto *property = static_cast<const xcb_property_notify_event_t *>(message);
            if (property->atom == m_extents)
                changed = property->window;
            break;
        }
        // read() gives no frame before mapping, so extents set earlier become readable only now,
        // perhaps with no property change to follow.
        case XCB_MAP_NOTIFY:
            changed = static_cast<const xcb_map_notify_event_t *>(message)->window;
            break;
        default:
            break;
        }
        // Native windows that belong to no widget of this program are passed over. The event is
        // posted, so its handler runs after this native event has been dealt with.
        if (QWidget *window = changed != XCB_WINDOW_NONE ? QWidget::find(changed) : nullptr)
            QCoreApplication::postEvent(window, new QEvent(frameChangeEvent()));
        return false;
    }

private:
    X11Frames(xcb_connection_t *connection, xcb_atom_t extents, xcb_atom_t motifHints)
        : m_connection(connection)
        , m_extents(extents)
        , m_motifHints(motifHints)
    {
        // Frame changes are noticed only from here on, that is, after the first call that needs
        // instance().
        qGuiApp->installNativeEventFilter(this);
    }

    static X11Frames *create()
    {
        const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (QGuiApplication::platformName() != QLatin1String("xcb") || !x11 || !x11->connection())
            return nullptr;
        xcb_connection_t *connection = x11->connection();
        const auto atom = [connection](const QByteArray &name) {
            // The 0 has the server create an unknown atom, so no atom means that the request
            // failed.
            xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
                connection, xcb_intern_atom(connection, 0, name.size(), name.constData()), nullptr);
            const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
            std::free(reply);
            return found;
        };
        const xcb_atom_t extents = atom(QByteArrayLiteral("_NET_FRAME_EXTENTS"));
        const xcb_atom_t motifHints = atom(QByteArrayLiteral("_MOTIF_WM_HINTS"));
        if (extents == XCB_ATOM_NONE || motifHints == XCB_ATOM_NONE)
            return nullptr;
        return new X11Frames(connection, extents, motifHints);
    }

    xcb_connection_t *m_connection;
    xcb_atom_t m_extents;
    xcb_atom_t m_motifHints;
};

QRectF twipsRect(const QRect &pixels)
{
    return {toTwips(pixels.x()), toTwips(pixels.y()), toTwips(pixels.width()), toTwips(pixels.height())};
}

// At 96 dpi an outer width of 6000 twips is 400 pixels; borders of 1 and 1 leave a client width of
// 398. A size smaller than the frame ends at 1 pixel, not at zero or below.
void resizeOuter(QWidget *window, const QSizeF &twips, const QMargins &frame)
{
    window->resize(qMax(1, toPixels(twips.width()) - frame.left() - frame.right()),
                   qMax(1, toPixels(twips.height()) - frame.top() - frame.bottom()));
}

// The client area is placed: Qt's own frame-inclusive move goes by the frame
// Qt last read, which may be stale.
void placeOuter(QWidget *window, const QPointF &twips, const QMargins &frame)
{
    const QPoint client(toPixels(twips.x()) + frame.left(), toPixels(twips.y()) + frame.top());
    window->setGeometry(QRect(client, window->size()));
}

} // namespace

std::optional<QMargins> frameMargins(const QWidget *window)
{
    // Unlike winId(), this does not create a native window merely because someone asked.
    const WId id = window->internalWinId();
    if (!window->isWindow() || !id)
        return std::nullopt;
    // Under X11 this answer is final: an unknown frame stays unknown and does not fall back on
    // Qt's margins.
    if (const X11Frames *frames = X11Frames::instance())
        return frames->read(id);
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
    setOuterSize(window, twips.size());
    moveOuter(window, twips.left(), twips.top());
}

void setWindowFlags(QWidget *window, Qt::WindowFlags flags)
{
    // This changes only the widget's record of its flags; an existing native window has to be told
    // separately.
    window->overrideWindowFlags(flags);
    if (QWindow *handle = window->windowHandle())
        handle->setFlags(flags);
}

void showTitleBar(QWidget *window, bool shown)
{
    if (const X11Frames *frames = X11Frames::instance()) {
        // Before the native window exists there is nothing to set the hints on, and the wish is
        // not remembered.
        if (window->internalWinId())
            frames->askDecorations(window->internalWinId(), shown);
        return;
    }
    Qt::WindowFlags flags = window->windowFlags();
    flags.setFlag(Qt::FramelessWindowHint, !shown);
    if (flags == window->windowFlags())
        return;
    setWindowFlags(window, flags);
    // Nothing reports the new frame: it is taken once the flags have had
    // their effect.
    QCoreApplication::postEvent(window, new QEvent(frameChangeEvent()));
}

QEvent::Type frameChangeEvent()
{
    // Each registration hands out a new number, so the first is kept for posting and comparing
    // alike.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

QRectF screenTwips()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return twipsRect(screen ? screen->geometry() : QRect(0, 0, 1024, 768));
}

void centreOnScreen(QWidget *window)
{
    QRectF outer = outerGeometry(window);
    // Moves the rectangle without resizing it: 6000 twips wide on a screen of 28800 gives a left
    // edge of 11400.
    outer.moveCenter(screenTwips().center());
    moveOuter(window, outer.left(), outer.top());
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
    // Merely touching edges do not count: a window whose left edge is at 28800 is off a screen
    // that spans 0 to 28800. An empty list gives false.
    return std::any_of(screens.begin(), screens.end(),
                       [&window](const QRectF &screen) { return screen.intersects(window); });
}

std::optional<QMargins> WindowFrameFix::usableFrame(const QWidget *window) const
{
    const std::optional<QMargins> frame = frameMargins(window);
    // Frames are compared by value, so the old one stays unusable for as long as the window
    // manager goes on reporting it.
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
    const bool framed = usableFrame(window).has_value();
    resizeOuter(window, twips, frame(window));
    // Applied at once either way, but remembered only if the frame was not usable. With a usable
    // frame an older waiting size is dropped, or check() would later bring it back.
    m_request.size = framed ? std::nullopt : std::optional(twips);
}

void WindowFrameFix::moveOuter(QWidget *window, const QPointF &twips)
{
    const bool framed = usableFrame(window).has_value();
    placeOuter(window, twips, frame(window));
    m_request.position = framed ? std::nullopt : std::optional(twips);
}

void WindowFrameFix::reframing(const QWidget *window)
{
    // If no frame is known yet, this clears m_stale, and the first frame reported will do.
    m_stale = frameMargins(window);
}

std::optional<WindowFrameFix::Request> WindowFrameFix::take(const QWidget *window)
{
    if (!window->isVisible())
        return std::nullopt;
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        // Just after un-maximising, the window may still report this frame; remembering it keeps
        // take() waiting for a different one. The request itself is left untouched.
        if (const std::optional<QMargins> frame = frameMargins(window))
            m_stale = frame;
        return std::nullopt;
    }
    if (!usableFrame(window))
        return std::nullopt;
    // The replacement has arrived, so the old value is no longer barred and may be a valid frame
    // again later.
    m_stale.reset();
    if (!m_request.size && !m_request.position)
        return std::nullopt;
    // Emptied before check() acts on it, so the resize and move events that follow find nothing to
    // repeat.
    return std::exchange(m_request, Request());
}

void WindowFrameFix::check(QWidget *window)
{
    const std::optional<Request> request = take(window);
    if (!request)
        return;
    // Goes to resizeOuter() directly, not through setOuterSize(), so that no new request is
    // recorded.
    if (request->size)
        resizeOuter(window, *request->size, frame(window));
    if (request->position)
        placeOuter(window, *request->position, frame(window));
}

} // namespace platform
