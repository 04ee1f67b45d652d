#pragma once

#include <functional>
#include <string>

namespace glumhop {

// Reads back the frame just drawn. The window sets the grabber (its renderer
// reads its target and encodes the picture as PNG); headless nothing is
// drawn, so there is none and nothing is captured.
class ScreenCapture {
public:
    // Fills `png` with the frame drawn this frame as a PNG of the screen's
    // size; false with a reason in `error` when it cannot.
    using Grabber = std::function<bool(std::string& png, std::string& error)>;
    static void SetGrabber(Grabber grabber);
    static bool HasGrabber();
    // False with "nothing is drawn in this run" when no grabber is set.
    static bool Grab(std::string& png, std::string& error);
};

}  // namespace glumhop
