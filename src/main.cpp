#include "store/program.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillbox"));
    QApplication::setOrganizationName(QStringLiteral("Quillbox"));
    // The tray and the Target window keep the program alive; only shut-down ends it.
    QApplication::setQuitOnLastWindowClosed(false);

    Program program;
    if (!program.Form_Initialize())
        return 0;
    program.Form_Load();
    // Logging off ends the program without a close; save on the way out.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &program, [&program] { program.Form_Unload(); });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &program, [&program] { program.Form_Unload(); });
    return app.exec();
}
