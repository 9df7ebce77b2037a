/*
 * Turns clicks on the tray icon into two actions, bringing back the main window or opening the
 * menu. Clicks arrive by the activated signal or, where Qt draws the icon as a widget, through an
 * event filter on the whole application; both routes end in leftClick() or rightClick(). The
 * window and the menu are held by reference, so they must outlive this object.
 */
#include "mainwindow/trayicon.h"

#include "desktop/messages.h"
#include "mainwindow/mainwindow.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QWidget>

TrayIcon::TrayIcon(MainWindow &mainWindow, QMenu &menu, QObject *parent)
    : QObject(parent)
    , m_main(mainWindow)
    , m_menu(menu)
    , m_icon(mainWindow.windowIcon())
{
    m_icon.setToolTip(QStringLiteral("Quillbox"));
    connect(&m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            leftClick();
        else if (reason == QSystemTrayIcon::Context)
            rightClick();
    });
    // Where Qt draws the icon itself (the X11 tray protocol) it reports
    // presses; the icon acts on releases, so its mouse events pass here.
    qApp->installEventFilter(this);
}

bool TrayIcon::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseButtonRelease)
        return false;
    if (!watched->isWidgetType() || !watched->inherits("QSystemTrayIconSys"))
        return false;
    if (type == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // A button let go after the pointer was dragged off the icon does nothing.
        if (static_cast<QWidget *>(watched)->rect().contains(mouse->position().toPoint())) {
            if (mouse->button() == Qt::LeftButton)
                leftClick();
            else if (mouse->button() == Qt::RightButton)
                rightClick();
        }
    }
    // Presses and double clicks are swallowed as well: if they reached Qt's widget, it would
    // report activated and one click would act twice.
    return true;
}

bool TrayIcon::available()
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayIcon::AddTrayIcon()
{
    m_icon.show();
}

void TrayIcon::remove()
{
    m_icon.hide();
}

void TrayIcon::leftClick()
{
    m_main.restore();
    if (!m_main.isVisible())
        platform::beep();
}

void TrayIcon::rightClick()
{
    m_menu.popup(QCursor::pos());
    if (!m_menu.isVisible())
        platform::beep();
}
