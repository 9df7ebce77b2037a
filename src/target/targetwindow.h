#pragma once

#include <QMargins>
#include <QPixmap>
#include <QPointF>
#include <QWidget>

#include "desktop/windowgeometry.h"

class Menus;

// The small floating drop target. It shows its picture, can be dragged
// anywhere with the left button, never grows past the picture's full size,
// and owns every menu of the program.
class TargetWindow final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TargetWindow)

public:
    explicit TargetWindow(QWidget *parent = nullptr);

    Menus &menus() { return *m_menus; }

    // The picture, and the full size that follows from it (twips): the
    // picture with the window's frame around it.
    void setPicture(const QPixmap &picture);
    double TargetMaxWidth = 0;
    double TargetMaxHeight = 0;
    int LittleTarget = 0;

    // Run when their check items are chosen, after the mark has been reversed.
    void mnuLittleTarget_Click();
    void mnuTargetOnTop_Click();
    // Puts the window into or out of the always-on-top layer.
    void setOnTop(bool onTop);
    // Outer geometry in twips, in either form.
    QRectF outerGeometry() const;
    void setOuterGeometry(const QRectF &twips);
    void moveOuter(double left, double top);
    void setOuterSize(const QSizeF &twips);

Q_SIGNALS:
    void doubleClicked();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void updateFullSize();
    // Follows the frame the window manager has given the window.
    void fitFrame();

    Menus *m_menus;
    QPixmap m_picture;
    QPointF m_pressPoint;
    platform::WindowFrameFix m_frameFix;
    // The full width or height was asked for before the window had its
    // frame: it is the full size with the frame the window gets.
    bool m_fullWidth = false;
    bool m_fullHeight = false;
};
