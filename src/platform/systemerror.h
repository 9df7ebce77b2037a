#pragma once

#include <QString>

#include <cstring>

namespace platform {

// The system's text for the errno value code, in the user's language.
inline QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

} // namespace platform
