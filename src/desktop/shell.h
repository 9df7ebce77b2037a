#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

// Handing a link to the desktop: its default handler, or the program the
// desktop opens web pages (text/html) with. No shell and no command line is
// ever built from a link: it always travels as one argument. A link that
// could not be handed on leaves a warning in the log, with the reason.
namespace platform {

// What the desktop is asked to open for target: a host name that starts with
// "www." or "ftp." as a web or FTP address, a URL when target names a scheme,
// an absolute path as a local file. Anything else is no link the desktop can
// open (an empty URL): a relative path has no folder the user meant.
QUrl urlFor(const QString &target);

// Opens target with the desktop's default handler; false when it is no link
// the desktop can open or no handler took it.
bool openDefault(const QString &target);

// The program and arguments that open link with the desktop's default
// application for text/html (the XDG mimeapps.list defaults, then the
// applications that declare text/html); empty when there is none.
QStringList htmlProgramCommand(const QString &link);

// Starts the text/html program with link; false when the desktop names none.
bool startHtmlProgram(const QString &link);

struct ShellSeam
{
    // Returns whether a handler took the URL.
    std::function<bool(const QUrl &)> onOpen;
    std::function<void(const QString &program, const QStringList &arguments)> onStart;
};
// Records instead of launching while set; an empty seam launches again.
void setShellSeam(ShellSeam seam);

} // namespace platform
