#include "mainwindow/toolbar.h"

#include "desktop/twips.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

using platform::toPixels;

namespace {

// The sunken border around the buttons, two pixels wide.
constexpr int kBorder = 2;
constexpr double kButtonWidth = 375;
constexpr double kButtonHeight = 330;
constexpr double kTooltipHeight = 240;
// The tooltip's bottom is 30 twips above the toolbar.
constexpr double kTooltipAbove = 270;

const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kDarkGrey(0x80, 0x80, 0x80);
const QColor kLightGrey(0xC0, 0xC0, 0xC0);

const char *const kImages[] = {"tool_add", "tool_edit", "tool_copy", "tool_call", "tool_search", "tool_save",
                               "tool_misc"};

QPixmap picture(const char *name)
{
    return QPixmap(QStringLiteral(":/resources/%1.png").arg(QLatin1String(name)));
}

// Pixel art is scaled by whole pixels, never smoothed, at any pixel ratio.
void drawPixels(QPainter &painter, const QRect &target, const QPixmap &image)
{
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawPixmap(target, image);
}

} // namespace

ToolbarButton::ToolbarButton(int index, const QPixmap &image, QWidget *parent)
    : QWidget(parent)
    , m_index(index)
    , m_image(image)
{
    setObjectName(QStringLiteral("Icones%1").arg(index));
    // Every move over the button counts, held button or not.
    setMouseTracking(true);
}

void ToolbarButton::DrawToolbarButton(Frame frame)
{
    m_frame = frame;
    update();
}

void ToolbarButton::placePressed(bool pressed)
{
    if (pressed == m_pressedPlace)
        return;
    m_pressedPlace = pressed;
    move(pos() + (pressed ? QPoint(1, 1) : QPoint(-1, -1)));
}

void ToolbarButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawPixels(painter, rect(), m_image);
    const QColor first = m_frame == Frame::Raised ? kWhite : m_frame == Frame::Sunken ? kDarkGrey : kLightGrey;
    const QColor second = m_frame == Frame::Raised ? kDarkGrey : m_frame == Frame::Sunken ? kWhite : kLightGrey;
    // Four edges one pixel wide, each over the one before: left and top in
    // the first colour, right and bottom in the second, the bottom one pixel
    // further left than the left edge. Whole-pixel rectangles stay sharp at
    // any pixel ratio.
    const int right = width() - 2;
    const int bottom = height() - 2;
    painter.fillRect(QRect(QPoint(1, 1), QPoint(1, bottom)), first);
    painter.fillRect(QRect(QPoint(1, 1), QPoint(right, 1)), first);
    painter.fillRect(QRect(QPoint(right, 1), QPoint(right, bottom)), second);
    painter.fillRect(QRect(QPoint(0, bottom), QPoint(right, bottom)), second);
}

void ToolbarButton::mouseMoveEvent(QMouseEvent *event)
{
    Q_EMIT pointerMoved(this, rect().contains(event->position().toPoint()), event->buttons());
}

void ToolbarButton::leaveEvent(QEvent *)
{
    Q_EMIT pointerMoved(this, false, QGuiApplication::mouseButtons());
}

void ToolbarButton::mousePressEvent(QMouseEvent *)
{
    Q_EMIT pressed(this);
}

void ToolbarButton::mouseReleaseEvent(QMouseEvent *)
{
    Q_EMIT released(this);
}

Toolbar::Toolbar(QWidget *window)
    : QWidget(window)
    , ToolbarCaptions{QStringLiteral("Add"),    QStringLiteral("Edit"), QStringLiteral("Copy"),
                      QStringLiteral("Call"),   QStringLiteral("Search"), QStringLiteral("Save"),
                      QStringLiteral("Misc.")}
    , picTooltip(new QLabel(window))
    , m_greyStrip(picture("tool_grey"))
{
    setObjectName(QStringLiteral("ToolBar"));
    for (int i = 0; i < ButtonCount; ++i) {
        auto *button = new ToolbarButton(i, picture(kImages[i]), this);
        Icones[static_cast<size_t>(i)] = button;
        connect(button, &ToolbarButton::pointerMoved, this, &Toolbar::Icones_MouseMove);
        connect(button, &ToolbarButton::pressed, this, &Toolbar::Capture_MouseDown);
        connect(button, &ToolbarButton::released, this, &Toolbar::Capture_MouseUp);
    }

    picTooltip->setObjectName(QStringLiteral("picTooltip"));
    picTooltip->setFrameShape(QFrame::Box);
    picTooltip->setLineWidth(1);
    // The text starts right inside the border, as wide as it is: a label's
    // own indent would push its trailing spaces out.
    picTooltip->setIndent(0);
    picTooltip->setMargin(0);
    picTooltip->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picTooltip->setAutoFillBackground(true);
    QPalette tipPalette = picTooltip->palette();
    tipPalette.setColor(QPalette::Window, tipPalette.color(QPalette::ToolTipBase));
    tipPalette.setColor(QPalette::WindowText, tipPalette.color(QPalette::ToolTipText));
    picTooltip->setPalette(tipPalette);
    picTooltip->hide();
}

QRect Toolbar::normalPlace(int button) const
{
    const int left = toPixels(button * kButtonWidth);
    return {kBorder + left, kBorder, toPixels((button + 1) * kButtonWidth) - left, toPixels(kButtonHeight)};
}

void Toolbar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    for (ToolbarButton *button : Icones) {
        QRect place = normalPlace(button->index());
        if (button->inPressedPlace())
            place.translate(1, 1);
        button->setGeometry(place);
    }
}

void Toolbar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect inside = rect().adjusted(kBorder, kBorder, -kBorder, -kBorder);
    painter.fillRect(inside, kLightGrey);
    const QRect strip = normalPlace(0).united(normalPlace(Save));
    drawPixels(painter, strip, m_greyStrip);
    // Sunken: dark above and left, light below and right, two rings, the
    // outer one on the strip's own edge pixels.
    const QRect outer = rect();
    const QRect inner = outer.adjusted(1, 1, -1, -1);
    const auto ring = [&painter](const QRect &r, const QColor &topLeft, const QColor &bottomRight) {
        painter.fillRect(QRect(r.topLeft(), r.topRight()), topLeft);
        painter.fillRect(QRect(r.topLeft(), r.bottomLeft()), topLeft);
        painter.fillRect(QRect(r.bottomLeft(), r.bottomRight()), bottomRight);
        painter.fillRect(QRect(r.topRight(), r.bottomRight()), bottomRight);
    };
    ring(outer, kDarkGrey, kWhite);
    ring(inner, QColor(0x40, 0x40, 0x40), kLightGrey);
}

void Toolbar::UpdateToolbar(bool rowSelected, bool listDirty)
{
    enable(Edit, rowSelected);
    enable(Copy, rowSelected);
    enable(Call, rowSelected);
    enable(Save, listDirty);
    enable(Add, true);
    enable(Search, true);
    enable(Misc, true);
}

void Toolbar::enable(int button, bool enabled)
{
    ToolbarButton *icon = Icones[static_cast<size_t>(button)];
    if (enabled == !icon->isHidden())
        return;
    if (!enabled) {
        // A hidden button has no frame and no tooltip, and cannot be held.
        icon->DrawToolbarButton(ToolbarButton::Frame::Flat);
        icon->placePressed(false);
        if (m_hoverIndex == button) {
            picTooltip->hide();
            m_pressedIndex = kNoButton;
        }
    }
    icon->setVisible(enabled);
}

void Toolbar::Icones_MouseMove(ToolbarButton *button, bool inside, Qt::MouseButtons buttons)
{
    m_hoverIndex = button->index();
    // Only the left button alone counts as held.
    const bool leftHeld = buttons == Qt::LeftButton;
    if (!inside) {
        button->DrawToolbarButton(leftHeld ? ToolbarButton::Frame::Raised : ToolbarButton::Frame::Flat);
        button->placePressed(false);
        picTooltip->hide();
        m_pressedIndex = kNoButton;
    } else if (leftHeld) {
        button->DrawToolbarButton(ToolbarButton::Frame::Sunken);
        button->placePressed(true);
        m_pressedIndex = m_hoverIndex;
    } else {
        button->DrawToolbarButton(ToolbarButton::Frame::Raised);
        button->placePressed(false);
        showTooltip(button);
    }
}

void Toolbar::Capture_MouseDown(ToolbarButton *button)
{
    m_hoverIndex = button->index();
    m_pressedIndex = m_hoverIndex;
    button->DrawToolbarButton(ToolbarButton::Frame::Sunken);
    button->placePressed(true);
    picTooltip->hide();
}

void Toolbar::Capture_MouseUp(ToolbarButton *button)
{
    button->DrawToolbarButton(ToolbarButton::Frame::Flat);
    button->placePressed(false);
    // Qt reports the pointer's move before a release elsewhere, so a
    // release away from the pressed button finds the press cancelled.
    const bool run = m_pressedIndex == m_hoverIndex;
    m_pressedIndex = kNoButton;
    if (!run)
        return;
    picTooltip->hide();
    Q_EMIT commandRequested(m_hoverIndex);
}

void Toolbar::showTooltip(ToolbarButton *button)
{
    const QString text = QLatin1Char(' ') + ToolbarCaptions[static_cast<size_t>(button->index())] +
                         QLatin1String("  ");
    picTooltip->setText(text);
    // The text's own width inside the one-pixel border.
    const int width = picTooltip->fontMetrics().horizontalAdvance(text) + 2 * picTooltip->lineWidth();
    const QRect place = normalPlace(button->index()).translated(pos());
    picTooltip->setGeometry(place.left() + (place.width() - width) / 2, y() - toPixels(kTooltipAbove), width,
                            toPixels(kTooltipHeight));
    picTooltip->raise();
    picTooltip->show();
}
