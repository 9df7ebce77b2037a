#pragma once

namespace platform {

// True while the Control key is held down (asked of the window system at
// this moment, not taken from an event).
bool controlKeyHeld();

// Tests decide what controlKeyHeld() answers; reset() asks the system again.
void setControlKeySeam(bool held);
void resetControlKeySeam();

} // namespace platform
