#pragma once

#include <QByteArray>

class QFile;

namespace platform {

// The bytes of an open file from its position to its end, as
// QIODevice::readAll() gives them. A file of megabytes goes into memory
// that the system may back with huge pages: its bytes are then mapped in a
// few steps instead of one for every 4 KiB page, which, when such a file is
// read and walked through (the current category at start-up), costs more
// than the reading itself.
QByteArray readToEnd(QFile &file);

} // namespace platform
