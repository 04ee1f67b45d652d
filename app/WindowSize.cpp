/*
 * Sizes the first window from the display's usable area while keeping the screen's shape.
 */
#include <algorithm>

#include "app/WindowedApp.h"

namespace glumhop::app {

WindowSize DefaultWindowSize(int screenW, int screenH, int usableW, int usableH) {
    // A display that reports nothing gets the phone-sized default.
    if (usableW <= 0 || usableH <= 0) return {450, 450 * screenH / screenW};
    // A 720x1280 screen on a 1920x1080 area gives h 918 and w 516, under the 1824 limit.
    double h = usableH * 0.85;
    double w = h * screenW / screenH;
    if (w > usableW * 0.95) {
        w = usableW * 0.95;
        h = w * screenH / screenW;
    }
    return {std::max(kMinWindowWidth, static_cast<int>(w)),
            std::max(kMinWindowWidth * screenH / screenW, static_cast<int>(h))};
}

}  // namespace glumhop::app
