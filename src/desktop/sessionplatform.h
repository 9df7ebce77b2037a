#pragma once

#include <QByteArray>

#include <functional>

namespace platform {

// What the platform Quillbox runs on depends on, as the program found it.
struct SessionEnvironment
{
    // Qt's -platform option on the command line.
    QByteArray platformOption;
    // QT_QPA_PLATFORM, WAYLAND_DISPLAY, XDG_SESSION_TYPE.
    QByteArray platformVariable;
    QByteArray waylandDisplay;
    QByteArray sessionType;
    // Qt's -display option on the command line, else DISPLAY.
    QByteArray xDisplay;

    static SessionEnvironment of(int argc, char **argv);
};

// The platform to tell Qt to use, or empty to leave Qt its own choice. On a
// Wayland desktop that has XWayland (an X server answering on xDisplay) it
// is X11 ("xcb"): Wayland lets no program keep a window on top or put it in
// a place, and the Target window needs both. A platform the user named wins.
// xServerAnswers is asked only when its answer counts.
QByteArray sessionPlatform(const SessionEnvironment &session,
                           const std::function<bool(const QByteArray &display)> &xServerAnswers);

// Called before the application object is made: tells Qt the platform that
// sessionPlatform chooses. Only Quillbox runs on it: the programs it starts
// (a browser for a link) make their own choice.
void chooseSessionPlatform(int argc, char **argv);

} // namespace platform
