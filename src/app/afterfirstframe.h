#pragma once

#include <functional>

class QWidget;

// Runs work once the window's first frame has been painted and sent to the
// display, so that what start-up can leave until then does not hold back
// the first sight of the window. At once when the window is not shown, as
// nothing will be painted; after kFirstFrameLatestMs at the latest, should
// the window never be painted (a window manager that keeps it off screen).
// Nothing runs when the window goes first.
void afterFirstFrame(QWidget *window, std::function<void()> work);

constexpr int kFirstFrameLatestMs = 2000;
