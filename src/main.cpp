#include "desktop/displayprobe.h"
#include "desktop/sessionplatform.h"
#include "platform/terminationsignals.h"
#include "app/program.h"

#include <QApplication>
#include <QSessionManager>

#include <memory>

int main(int argc, char *argv[])
{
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

    Program program;
    switch (program.Form_Initialize()) {
    case Program::Start::Run:
        break;
    case Program::Start::SecondCopy:
        return 0;
    case Program::Start::FolderUnusable:
        return 1;
    }
    program.Form_Load();
    // Being told to end is quitting: save first.
    platform::TerminationSignals termination;
    QObject::connect(&termination, &platform::TerminationSignals::received, &program, &Program::mnuQuit_Click);
    // A logout may still be cancelled: save, but keep running.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &program, &Program::saveForSession);
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &program, [&program] { program.Form_Unload(); });
    return app.exec();
}
