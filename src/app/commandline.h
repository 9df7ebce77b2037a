#pragma once

#include "commands/addrequest.h"
#include "desktop/handover.h"

#include <QStringList>

#include <optional>

// What a start of Quillbox is asked on its command line:
//   quillbox --add LINK [--note TEXT] [--category NAME] [--now]
//   quillbox 'quillbox:add?url=LINK&title=NOTE'   (a browser's link)
//   quillbox --help | --version
// Read alike by the start itself and by the running copy it hands them to.
namespace commandline {

struct Parsed
{
    // Set when the start ends with this at once: the help, the version, or
    // arguments that make no sense (BadArguments, saying why).
    std::optional<platform::Reply> reply;
    // A link to add; none when Quillbox is only to run (or come forward).
    std::optional<AddRequest> request;
};

// arguments as QCoreApplication gives them, the program first.
Parsed parse(const QStringList &arguments);

} // namespace commandline
