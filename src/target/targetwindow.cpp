#include "target/targetwindow.h"

#include "platform/twips.h"
#include "target/menus.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include <cmath>

namespace {
// A thin title bar without system menu or buttons.
constexpr Qt::WindowFlags kFullForm = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
constexpr Qt::WindowFlags kLittleForm = Qt::Tool | Qt::FramelessWindowHint;
constexpr double kTitleBar = 240;
} // namespace

TargetWindow::TargetWindow(QWidget *parent)
    : QWidget(parent, kFullForm)
    , m_menus(new Menus(this))
{
    setObjectName(QStringLiteral("Target"));
    setWindowTitle(QStringLiteral("Target"));
    setAcceptDrops(true);
    setPicture(QPixmap(QStringLiteral(":/resources/target.png")));
}

void TargetWindow::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    TargetMaxWidth = platform::toTwips(picture.width()) + 120;
    TargetMaxHeight = platform::toTwips(picture.height()) + 360;
    update();
}

void TargetWindow::setOuterGeometry(const QRectF &twips)
{
    m_frameFix.setOuterGeometry(this, twips);
}

QRectF TargetWindow::outerGeometry() const
{
    // The little form has no frame, whatever the window manager last said
    // about the framed one.
    if (LittleTarget == 1) {
        const QRect client = geometry();
        return {platform::toTwips(client.x()), platform::toTwips(client.y()), platform::toTwips(client.width()),
                platform::toTwips(client.height())};
    }
    return platform::outerGeometry(this);
}

void TargetWindow::moveOuter(double left, double top)
{
    if (LittleTarget == 1) {
        setGeometry(QRect(QPoint(platform::toPixels(left), platform::toPixels(top)), size()));
        return;
    }
    m_frameFix.moveOuter(this, {left, top});
}

void TargetWindow::setOuterSize(const QSizeF &twips)
{
    if (LittleTarget == 1) {
        resize(qMax(1, platform::toPixels(twips.width())), qMax(1, platform::toPixels(twips.height())));
        return;
    }
    m_frameFix.setOuterSize(this, twips);
}

void TargetWindow::reshow(Qt::WindowFlags flags, const QRectF &outer)
{
    // The flags go to the window as it is: recreating it would hide it and
    // lose its place to the window manager.
    overrideWindowFlags(flags);
    if (QWindow *window = windowHandle())
        window->setFlags(flags);
    // The client area is placed, which does not depend on what the window
    // manager has yet said about a frame that is just coming or going.
    const QMargins frame = LittleTarget == 1 ? QMargins() : m_fullFrame;
    if (LittleTarget == 0 && frame.isNull()) {
        setOuterGeometry(outer);
        return;
    }
    const QRect pixels(QPoint(platform::toPixels(outer.left()), platform::toPixels(outer.top())),
                       QPoint(platform::toPixels(outer.right()) - 1, platform::toPixels(outer.bottom()) - 1));
    setGeometry(pixels.marginsRemoved(frame));
}

void TargetWindow::noteFrame()
{
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                           frame.bottom() - client.bottom());
    if (LittleTarget == 0 && isVisible() && !margins.isNull())
        m_fullFrame = margins;
}

void TargetWindow::setOnTop(bool onTop)
{
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
    if (flags != windowFlags())
        reshow(flags, outerGeometry());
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
    QSizeF size = before.size();
    Qt::WindowFlags flags = (LittleTarget ? kLittleForm : kFullForm);
    flags.setFlag(Qt::WindowStaysOnTopHint, windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    if (LittleTarget == 0) {
        setWindowTitle(QStringLiteral("Target"));
        TargetMaxHeight += kTitleBar;
        size.rheight() += kTitleBar;
    } else {
        setWindowTitle(QString());
        TargetMaxHeight -= kTitleBar;
        size.rheight() -= kTitleBar;
    }
    reshow(flags, QRectF(QPointF(before.left(), top), size));
    Form_Resize();
}

void TargetWindow::Form_Resize()
{
    const QSizeF outer = outerGeometry().size();
    QSizeF limited = outer;
    if (outer.width() > TargetMaxWidth)
        limited.setWidth(TargetMaxWidth);
    if (outer.height() > TargetMaxHeight)
        limited.setHeight(TargetMaxHeight);
    if (limited != outer)
        setOuterSize(limited);
}

bool TargetWindow::event(QEvent *event)
{
    if (event->type() != platform::frameChangeEvent())
        return QWidget::event(event);
    m_frameFix.check(this);
    noteFrame();
    Form_Resize();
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
    m_frameFix.check(this);
    noteFrame();
    Form_Resize();
}

void TargetWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_frameFix.check(this);
    noteFrame();
}

void TargetWindow::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    m_frameFix.check(this);
    noteFrame();
}

void TargetWindow::closeEvent(QCloseEvent *event)
{
    // The window lives as long as the program; a window manager that still
    // offers a close button must not take it away for good.
    event->ignore();
}
