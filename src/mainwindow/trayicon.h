#pragma once

#include <QObject>
#include <QSystemTrayIcon>

class MainWindow;
class QMenu;

// The icon in the notification area: a left click brings the main window
// back, a right click opens the main menu. Present from start-up to shut-down.
class TrayIcon final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TrayIcon)

public:
    TrayIcon(MainWindow &mainWindow, QMenu &menu, QObject *parent = nullptr);
    static bool available();
    void AddTrayIcon();
    void remove();

    // What a left and a right button release over the icon do.
    void leftClick();
    void rightClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    MainWindow &m_main;
    QMenu &m_menu;
    QSystemTrayIcon m_icon;
};
