/*
 * Decides, before the application object exists, whether Qt should run on X11, and passes the
 * choice to Qt in an environment variable. The start-up state is gathered first, the choice is
 * made from it and a probe of the X server, and the variable is removed again once Qt has read it.
 */
#include "desktop/sessionplatform.h"

#include "desktop/displayprobe.h"

#include <QCoreApplication>

namespace platform {

namespace {

const char kPlatformVariable[] = "QT_QPA_PLATFORM";

// Qt has read the platform by the time the application object runs this.
void forgetChosenPlatform()
{
    qunsetenv(kPlatformVariable);
}

} // namespace

SessionEnvironment SessionEnvironment::of(int argc, char **argv)
{
    SessionEnvironment session;
    session.platformOption = optionValue(argc, argv, "-platform");
    session.platformVariable = qgetenv(kPlatformVariable);
    session.waylandDisplay = qgetenv("WAYLAND_DISPLAY");
    session.sessionType = qgetenv("XDG_SESSION_TYPE");
    session.xDisplay = optionValue(argc, argv, "-display");
    if (session.xDisplay.isEmpty())
        session.xDisplay = qgetenv("DISPLAY");
    return session;
}

QByteArray sessionPlatform(const SessionEnvironment &session,
                           const std::function<bool(const QByteArray &display)> &xServerAnswers)
{
    if (!session.platformOption.isEmpty() || !session.platformVariable.isEmpty())
        return {};
    const bool wayland = !session.waylandDisplay.isEmpty() || session.sessionType == "wayland";
    // The probe stands last, so no X server is contacted without a Wayland session and a display
    // name.
    if (!wayland || session.xDisplay.isEmpty() || !xServerAnswers(session.xDisplay))
        return {};
    return QByteArrayLiteral("xcb");
}

void chooseSessionPlatform(int argc, char **argv)
{
    const QByteArray chosen = sessionPlatform(SessionEnvironment::of(argc, argv), xServerAnswers);
    if (chosen.isEmpty())
        return;
    qputenv(kPlatformVariable, chosen);
    // Registered only when the variable was set here, so a value the user set stays for child
    // programs.
    qAddPreRoutine(forgetChosenPlatform);
}

} // namespace platform
