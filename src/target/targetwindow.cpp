#include "target/targetwindow.h"

#include "desktop/twips.h"
#include "target/menus.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
// A thin title bar without system menu or buttons.
constexpr Qt::WindowFlags kFullForm = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

// Until the window manager has framed the window: a sizing border of 60
// twips and, in the full form, a title bar of 240 twips.
QMargins expectedFrame(bool little)
{
    const int border = platform::toPixels(60);
    return {border, border + (little ? 0 : platform::toPixels(240)), border, border};
}
} // namespace

TargetWindow::TargetWindow(QWidget *parent)
    : QWidget(parent, kFullForm)
    , m_menus(new Menus(this))
{
    setObjectName(QStringLiteral("Target"));
    setWindowTitle(QStringLiteral("Target"));
    setAcceptDrops(true);
    m_frameFix.expectFrame(expectedFrame(false));
    setPicture(QPixmap(QStringLiteral(":/resources/target.png")));
}

void TargetWindow::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    // Smaller than its picture, never larger: the window manager keeps to
    // that while the user sizes the window too.
    setMaximumSize(picture.size());
    updateFullSize();
    update();
}

void TargetWindow::updateFullSize()
{
    const QSize full = m_picture.size().grownBy(m_frameFix.frame(this));
    TargetMaxWidth = platform::toTwips(full.width());
    TargetMaxHeight = platform::toTwips(full.height());
}

QRectF TargetWindow::outerGeometry() const
{
    const QRect outer = geometry().marginsAdded(m_frameFix.frame(this));
    return {platform::toTwips(outer.x()), platform::toTwips(outer.y()), platform::toTwips(outer.width()),
            platform::toTwips(outer.height())};
}

void TargetWindow::setOuterGeometry(const QRectF &twips)
{
    setOuterSize(twips.size());
    moveOuter(twips.left(), twips.top());
}

void TargetWindow::moveOuter(double left, double top)
{
    m_frameFix.moveOuter(this, {left, top});
}

void TargetWindow::setOuterSize(const QSizeF &twips)
{
    const bool framed = m_frameFix.usableFrame(this).has_value();
    m_fullWidth = !framed && twips.width() >= TargetMaxWidth;
    m_fullHeight = !framed && twips.height() >= TargetMaxHeight;
    m_frameFix.setOuterSize(this, twips);
}

void TargetWindow::setOnTop(bool onTop)
{
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
    if (flags == windowFlags())
        return;
    platform::setWindowFlags(this, flags);
    platform::showTitleBar(this, LittleTarget == 0);
}

void TargetWindow::mnuTargetOnTop_Click()
{
    // The item has already reversed its check mark.
    setOnTop(m_menus->mnuTargetOnTop->isChecked());
}

void TargetWindow::mnuLittleTarget_Click()
{
    const QRectF before = outerGeometry();
    const double top = std::round(before.top());
    LittleTarget = (LittleTarget + 1) & 1;
    setWindowTitle(LittleTarget ? QString() : QStringLiteral("Target"));
    m_frameFix.reframing(this);
    m_frameFix.expectFrame(expectedFrame(LittleTarget == 1));
    platform::showTitleBar(this, LittleTarget == 0);
    updateFullSize();
    // The picture keeps its size: the window loses or gains the title bar
    // the window manager gives it, and its top edge stays where it was.
    moveOuter(before.left(), top);
}

void TargetWindow::fitFrame()
{
    const std::optional<platform::WindowFrameFix::Request> request = m_frameFix.take(this);
    if (!m_frameFix.usableFrame(this))
        return;
    updateFullSize();
    if (!request)
        return;
    const QRectF now = outerGeometry();
    const QSizeF size = request->size.value_or(now.size());
    const QPointF place = request->position.value_or(now.topLeft());
    // Asked for at its full size before the window had its frame: the
    // picture with the frame it has got. A window against a screen's right
    // edge, as in its first place, stays against it.
    const QSizeF outer(m_fullWidth ? TargetMaxWidth : size.width(), m_fullHeight ? TargetMaxHeight : size.height());
    const double right = place.x() + size.width();
    const QList<QRectF> screens = platform::screensTwips();
    const bool againstRightEdge = std::any_of(screens.begin(), screens.end(), [right](const QRectF &screen) {
        return qAbs(screen.right() - right) < platform::twipsPerPixel();
    });
    const double left = m_fullWidth && againstRightEdge ? right - outer.width() : place.x();
    m_fullWidth = m_fullHeight = false;
    platform::setOuterGeometry(this, QRectF(QPointF(left, place.y()), outer));
}

bool TargetWindow::event(QEvent *event)
{
    if (event->type() != platform::frameChangeEvent())
        return QWidget::event(event);
    fitFrame();
    return true;
}

void TargetWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}

void TargetWindow::mousePressEvent(QMouseEvent *event)
{
    m_pressPoint = event->position();
}

void TargetWindow::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() != Qt::LeftButton)
        return;
    const QPointF travel = event->position() - m_pressPoint;
    move(pos() + travel.toPoint());
}

void TargetWindow::mouseDoubleClickEvent(QMouseEvent *)
{
    Q_EMIT doubleClicked();
}

void TargetWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitFrame();
}

void TargetWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Qt has just asked for its flags' frame, before the window is mapped.
    platform::showTitleBar(this, LittleTarget == 0);
    fitFrame();
}

void TargetWindow::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    fitFrame();
}

void TargetWindow::closeEvent(QCloseEvent *event)
{
    // The window lives as long as the program; a window manager that still
    // offers a close button must not take it away for good.
    event->ignore();
}
