#pragma once

#include <QString>

namespace platform {

// Why the display that Qt is about to open cannot be reached, as a sentence
// for the user (it names the display), or empty when it can be, or when Qt
// is to use a platform that needs no display server. Asked before the
// application object exists: Qt itself would abort with advice to
// reinstall. The platform and the display come as Qt takes them: its
// -platform and -display options in argv, else QT_QPA_PLATFORM, DISPLAY
// and WAYLAND_DISPLAY.
QString displayProblem(int argc, char **argv);

} // namespace platform
