#include "mainwindow/trayicon.h"

#include "mainwindow/mainwindow.h"
#include "platform/messages.h"

#include <QCursor>
#include <QMenu>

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
