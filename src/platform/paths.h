#pragma once

#include <QString>

namespace platform {

// The per-user folder that holds the category files, the export and
// "user.bmp" ($XDG_DATA_HOME/Quillbox). Created when missing.
QString dataFolder();

// A file that ships with the program: looked for in the data folder, then
// beside the executable, then in the installed share folder. Empty when none.
QString shippedFile(const QString &name);

} // namespace platform
