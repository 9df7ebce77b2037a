#include "desktop/displayprobe.h"
#include "desktop/sessionplatform.h"
#include "app/launch.h"

#include <QApplication>

#include <memory>
#include <optional>

int main(int argc, char *argv[])
{
    if (const std::optional<int> answered = answerWithoutDisplay(argc, argv))
        return *answered;
    platform::chooseSessionPlatform(argc, argv);
    // Qt would abort on a display it cannot open, with advice to reinstall:
    // say which display it is instead.
    auto opening = std::make_unique<platform::DisplayOpening>(argc, argv);
    QApplication app(argc, argv);
    opening.reset();
    QApplication::setApplicationName(QStringLiteral("Quillbox"));
    QApplication::setOrganizationName(QStringLiteral("Quillbox"));
    // The tray and the Target window keep the program alive; only shut-down ends it.
    QApplication::setQuitOnLastWindowClosed(false);

    return launch();
}
