#pragma once

#include <QString>

namespace platform {

// The user's Favorites folder: XDG_FAVORITES_DIR of user-dirs.dirs, else
// ~/Favorites when it exists, else "" (the Favorites features are then off).
QString GetShellFolder();

} // namespace platform
