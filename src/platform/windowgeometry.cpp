#include "platform/windowgeometry.h"

#include "platform/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <utility>

namespace platform {

namespace {
QSize frameExtra(const QWidget *window)
{
    return window->frameGeometry().size() - window->size();
}
} // namespace

QRectF outerGeometry(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    return {toTwips(frame.x()), toTwips(frame.y()), toTwips(frame.width()), toTwips(frame.height())};
}

void setOuterSize(QWidget *window, const QSizeF &twips)
{
    const QSize extra = frameExtra(window);
    window->resize(qMax(1, toPixels(twips.width()) - extra.width()),
                   qMax(1, toPixels(twips.height()) - extra.height()));
}

void moveOuter(QWidget *window, double left, double top)
{
    window->move(toPixels(left), toPixels(top));
}

void setOuterGeometry(QWidget *window, const QRectF &twips)
{
    moveOuter(window, twips.left(), twips.top());
    setOuterSize(window, twips.size());
}

QRectF screenTwips()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    return {toTwips(area.x()), toTwips(area.y()), toTwips(area.width()), toTwips(area.height())};
}

void WindowFrameFix::requestedSize(const QWidget *window, const QSizeF &outerTwips)
{
    m_size.reset();
    if (frameExtra(window).isNull())
        m_size = outerTwips;
}

void WindowFrameFix::requestedPosition(const QWidget *window, const QPointF &outerTwips)
{
    m_position.reset();
    if (frameExtra(window).isNull())
        m_position = outerTwips;
}

void WindowFrameFix::check(QWidget *window)
{
    if ((!m_size && !m_position) || !window->isVisible())
        return;
    // A maximised window's place belongs to the window manager.
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        m_size.reset();
        m_position.reset();
        return;
    }
    if (frameExtra(window).isNull())
        return;
    const std::optional<QSizeF> size = std::exchange(m_size, std::nullopt);
    const std::optional<QPointF> position = std::exchange(m_position, std::nullopt);
    if (size)
        setOuterSize(window, *size);
    if (position)
        moveOuter(window, position->x(), position->y());
}

} // namespace platform
