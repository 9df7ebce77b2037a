#pragma once

namespace platform {

// Sends what the program has asked of the display server so far, its
// windows' painted frames among them, without waiting for the event loop
// to do so before it next sleeps. Nothing to do where Qt talks to no X
// server.
void flushDisplay();

} // namespace platform
