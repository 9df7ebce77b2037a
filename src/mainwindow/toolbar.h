#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <array>

class QLabel;

// One button of the toolbar, Icones(i): its colour image with a frame drawn
// over the edges. Visible exactly while the button is enabled.
class ToolbarButton final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ToolbarButton)

public:
    enum class Frame { Flat, Raised, Sunken };

    ToolbarButton(int index, const QPixmap &image, QWidget *parent);

    int index() const { return m_index; }
    Frame frame() const { return m_frame; }
    bool inPressedPlace() const { return m_pressedPlace; }
    // Frame and place: normal, or one pixel right and down.
    void DrawToolbarButton(Frame frame);
    void placePressed(bool pressed);

Q_SIGNALS:
    void pointerMoved(ToolbarButton *button, bool inside, Qt::MouseButtons buttons);
    void pressed(ToolbarButton *button);
    void released(ToolbarButton *button);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int m_index;
    QPixmap m_image;
    Frame m_frame = Frame::Flat;
    bool m_pressedPlace = false;
};

// The toolbar ToolBar: seven drawn buttons in a sunken strip whose grey
// images show wherever a button is disabled, and a tooltip above them.
// Releasing a button over itself asks for its command.
class Toolbar final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Toolbar)

public:
    enum Button { Add, Edit, Copy, Call, Search, Save, Misc, ButtonCount };
    static constexpr int kNoButton = 255;

    // The tooltip belongs to window, above the toolbar.
    explicit Toolbar(QWidget *window);

    const std::array<QString, ButtonCount> ToolbarCaptions;
    std::array<ToolbarButton *, ButtonCount> Icones{};
    QLabel *picTooltip;

    int hoverIndex() const { return m_hoverIndex; }
    int pressedIndex() const { return m_pressedIndex; }

    // Which buttons are enabled, from whether the list has a selected row
    // and whether the category has unsaved changes.
    void UpdateToolbar(bool rowSelected, bool listDirty);

Q_SIGNALS:
    void commandRequested(int button);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Icones_MouseMove(ToolbarButton *button, bool inside, Qt::MouseButtons buttons);
    void Capture_MouseDown(ToolbarButton *button);
    void Capture_MouseUp(ToolbarButton *button);
    void showTooltip(ToolbarButton *button);
    void enable(int button, bool enabled);
    QRect normalPlace(int button) const;

    QPixmap m_greyStrip;
    int m_hoverIndex = 0;
    int m_pressedIndex = kNoButton;
};
