// The window's first size: the screen's shape, fitted to the display.
#include <gtest/gtest.h>

#include "app/WindowedApp.h"

namespace glumhop::app {
namespace {

TEST(WindowSize, KeepsTheShapeAtMostEightyFivePercentOfTheUsableHeight) {
    struct Case {
        int screenW, screenH, usableW, usableH;
        int w, h;
    } cases[] = {
        {720, 1280, 1920, 1040, 497, 884},   // a landscape desktop: height-bound
        {720, 1280, 1280, 1600, 765, 1360},  // a tall virtual screen
        {1080, 2400, 1920, 1040, 397, 884},  // 9:19.5
        {1280, 720, 1366, 728, 1100, 618},   // a landscape window stays landscape
        {720, 1280, 600, 1900, 570, 1013},   // a narrow display: width-bound
        {720, 1280, 320, 400, 270, 480},     // never under the minimum
        {720, 1280, 0, 0, 450, 800},         // a display that reports nothing
    };
    for (const auto& c : cases) {
        const WindowSize s = DefaultWindowSize(c.screenW, c.screenH, c.usableW, c.usableH);
        EXPECT_EQ(s.w, c.w) << c.screenW << "x" << c.screenH << " on " << c.usableW << "x"
                            << c.usableH;
        EXPECT_EQ(s.h, c.h) << c.screenW << "x" << c.screenH << " on " << c.usableW << "x"
                            << c.usableH;
    }
}

}  // namespace
}  // namespace glumhop::app
