#include "platform/windowgeometry.h"

#include "platform/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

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

void WindowFrameFix::requested(const QWidget *window, const QSizeF &outerTwips)
{
    m_outer = outerTwips;
    m_pending = frameExtra(window).isNull();
}

void WindowFrameFix::check(QWidget *window)
{
    if (!m_pending || !window->isVisible() || frameExtra(window).isNull())
        return;
    m_pending = false;
    setOuterSize(window, m_outer);
}

} // namespace platform
