#pragma once

#include <iosfwd>

#include "app/HeadlessDriver.h"

namespace glumhop::app {

// Runs the game in a window until it is closed. Without a display it says so
// in one line and returns non-zero.
int RunWindowed(const HeadlessOptions& options, std::ostream& err);

}  // namespace glumhop::app
