#pragma once

#include <iosfwd>

#include "app/HeadlessDriver.h"

namespace glumhop::app {

struct WindowSize {
    int w = 0;
    int h = 0;
};
// The narrowest the window may be made.
inline constexpr int kMinWindowWidth = 270;
// The window's first size for a screen of that shape on a display whose
// usable area is usableW x usableH (0 when unknown): the shape kept, at most
// 85 % of the usable height and 95 % of its width.
WindowSize DefaultWindowSize(int screenW, int screenH, int usableW, int usableH);

// Runs the game in a window until it is closed. Without a display it says so
// in one line and returns non-zero.
int RunWindowed(const HeadlessOptions& options, std::ostream& err);

}  // namespace glumhop::app
