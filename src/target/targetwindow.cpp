#include "target/targetwindow.h"

#include "platform/twips.h"
#include "target/menus.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>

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
    platform::setOuterGeometry(this, twips);
    m_frameFix.requested(this, twips.size());
}

void TargetWindow::setOuterSize(const QSizeF &twips)
{
    platform::setOuterSize(this, twips);
    m_frameFix.requested(this, twips);
}

void TargetWindow::setWindowFlagsKeepingPlace(Qt::WindowFlags flags)
{
    // Changing the flags of a shown window hides it.
    const bool shown = isVisible();
    const QPoint place = pos();
    setWindowFlags(flags);
    move(place);
    if (shown)
        show();
}

void TargetWindow::setOnTop(bool onTop)
{
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
    if (flags != windowFlags())
        setWindowFlagsKeepingPlace(flags);
}

void TargetWindow::mnuTargetOnTop_Click()
{
    // The item has already reversed its check mark.
    setOnTop(m_menus->mnuTargetOnTop->isChecked());
}

void TargetWindow::mnuLittleTarget_Click()
{
    const double top = std::round(platform::outerGeometry(this).top());
    LittleTarget = (LittleTarget + 1) & 1;
    QSizeF size = platform::outerGeometry(this).size();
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
    setWindowFlagsKeepingPlace(flags);
    setOuterSize(size);
    Form_Resize();
    platform::moveOuter(this, platform::outerGeometry(this).left(), top);
}

void TargetWindow::Form_Resize()
{
    const QSizeF outer = platform::outerGeometry(this).size();
    QSizeF limited = outer;
    if (outer.width() > TargetMaxWidth)
        limited.setWidth(TargetMaxWidth);
    if (outer.height() > TargetMaxHeight)
        limited.setHeight(TargetMaxHeight);
    if (limited != outer)
        platform::setOuterSize(this, limited);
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
    Form_Resize();
}

void TargetWindow::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    m_frameFix.check(this);
}

void TargetWindow::closeEvent(QCloseEvent *event)
{
    // The window lives as long as the program; a window manager that still
    // offers a close button must not take it away for good.
    event->ignore();
}
