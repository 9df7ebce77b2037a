#pragma once

#include <QString>
#include <QStringList>

// Files that ship with the program ("quillboxh.txt", "firstaid.gif"): a
// user's own copy in the data folder wins over the installed one, and a
// program run from its build folder finds the copies the build put beside it.
namespace platform {

// The data folder, the installed share folder, the executable's folder.
QStringList shippedFileFolders();

// The first of folders that holds a file called name; empty when none does.
QString findShippedFile(const QString &name, const QStringList &folders = shippedFileFolders());

} // namespace platform
