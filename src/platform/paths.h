#pragma once

#include <QString>

namespace platform {

// The per-user folder that holds the category files, the export and
// "user.bmp" ($XDG_DATA_HOME/Quillbox). Created when missing.
QString dataFolder();

} // namespace platform
