#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// The value that follows one of Qt's options (as "-platform") in argv,
// which Qt takes with two dashes as well; empty when it is not there.
QByteArray optionValue(int argc, char **argv, const char *option);

// Whether an X server takes a connection on display (as DISPLAY names it).
bool xServerAnswers(const QByteArray &display);

// Why the display that Qt is about to open cannot be reached, as a sentence
// for the user (it names the display), or empty when it can be, or when Qt
// is to use a platform that needs no display server. Asked before the
// application object exists: Qt itself would abort with advice to
// reinstall. The platform and the display come as Qt takes them: its
// -platform and -display options in argv, else QT_QPA_PLATFORM, DISPLAY
// and WAYLAND_DISPLAY.
QString displayProblem(int argc, char **argv);

// While it lives (around the making of the application object), what Qt
// says is held back and nothing asks the display anything more: should Qt
// fail to open the display, which it takes as fatal with advice to
// reinstall, displayProblem says which display, alone on standard error,
// and the program ends at once with status 1. Otherwise what Qt said is
// passed on as it goes.
class DisplayOpening final
{
public:
    DisplayOpening(int argc, char **argv);
    ~DisplayOpening();
    DisplayOpening(const DisplayOpening &) = delete;
    DisplayOpening &operator=(const DisplayOpening &) = delete;
};

} // namespace platform
