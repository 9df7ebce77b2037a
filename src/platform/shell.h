#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

// Handing a link to the desktop: its default handler, or the program the
// desktop opens web pages (text/html) with. No shell and no command line is
// ever built from a link: it always travels as one argument.
namespace platform {

// What the desktop is asked to open for target: a URL when it names a scheme,
// otherwise target as a local file path.
QUrl urlFor(const QString &target);

// Opens target with the desktop's default handler. Failures are ignored.
void openDefault(const QString &target);

// The program and arguments that open link with the desktop's default
// application for text/html (the XDG mimeapps.list defaults, then the
// applications that declare text/html); empty when there is none.
QStringList htmlProgramCommand(const QString &link);

// Starts the text/html program with link; false when the desktop names none.
bool startHtmlProgram(const QString &link);

struct ShellSeam
{
    std::function<void(const QUrl &)> onOpen;
    std::function<void(const QString &program, const QStringList &arguments)> onStart;
};
// Records instead of launching while set; an empty seam launches again.
void setShellSeam(ShellSeam seam);

} // namespace platform
