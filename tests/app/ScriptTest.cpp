/*
 * Feeds script text to ParseScript through string streams and checks the actions it returns,
 * without starting the game. Accepted scripts are checked for frame order, kinds and arguments;
 * rejected ones for the ScriptError that carries the line number and the reason.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/Script.h"

namespace glumhop::app {
namespace {

TEST(ScriptTest, ReadsEveryActionAndSortsByFrame) {
    std::istringstream in(
        "# a comment\n"
        "120 tap left\n"
        "\n"
        "30 key escape\r\n"
        "400 click UI_Main/StartButton\n"
        "30 background\n"
        "500 foreground\n"
        "600 quit\n");
    const auto actions = ParseScript(in);
    ASSERT_EQ(actions.size(), 6u);
    EXPECT_EQ(actions[0].frame, 30u);
    EXPECT_EQ(actions[0].kind, ScriptAction::Kind::Key);
    EXPECT_EQ(actions[0].arg, "escape");
    // The sort has to be stable: key and background both fall on frame 30, and key comes first in
    // the text.
    EXPECT_EQ(actions[1].kind, ScriptAction::Kind::Background);  // same frame: file order
    EXPECT_EQ(actions[2].kind, ScriptAction::Kind::Tap);
    EXPECT_EQ(actions[2].arg, "left");
    EXPECT_EQ(actions[3].arg, "UI_Main/StartButton");
    EXPECT_EQ(actions[5].kind, ScriptAction::Kind::Quit);
    EXPECT_EQ(actions[5].line, 8);
}

// A wheel action may leave out its point, and hasPoint tells the two forms apart. Its steps are
// signed whole notches.
TEST(ScriptTest, ReadsPointerActionsWithTheirPoints) {
    std::istringstream in(
        "5 press 360 940.5\n"
        "6 drag 200 940\n"
        "7 release 180 940\n"
        "8 wheel -2\n"
        "9 wheel 1 360 940\n"
        "10 key enter\n");
    const auto a = ParseScript(in);
    ASSERT_EQ(a.size(), 6u);
    EXPECT_EQ(a[0].kind, ScriptAction::Kind::Press);
    EXPECT_FLOAT_EQ(a[0].x, 360.0f);
    EXPECT_FLOAT_EQ(a[0].y, 940.5f);
    EXPECT_EQ(a[1].kind, ScriptAction::Kind::Drag);
    EXPECT_EQ(a[2].kind, ScriptAction::Kind::Release);
    EXPECT_EQ(a[3].kind, ScriptAction::Kind::Wheel);
    EXPECT_EQ(a[3].steps, -2);
    EXPECT_FALSE(a[3].hasPoint);
    EXPECT_EQ(a[4].steps, 1);
    EXPECT_TRUE(a[4].hasPoint);
    EXPECT_FLOAT_EQ(a[4].y, 940.0f);
    EXPECT_EQ(a[5].arg, "enter");
}

TEST(ScriptTest, ABadLineNamesItsNumber) {
    const std::pair<const char*, const char*> cases[] = {
        {"10 tap up", "tap needs left, center or right"},
        {"ten tap left", "not a frame number"},
        {"-5 tap left", "not a frame number"},
        {"10 jump", "unknown action 'jump'"},
        {"10", "missing action"},
        {"10 key f13", "unknown key"},
        {"10 click", "click needs one node path"},
        {"10 quit now", "takes no argument"},
        {"10 press 360", "press needs a layout point"},
        {"10 drag x 3", "drag needs a layout point"},
        {"10 wheel 1.5", "wheel needs whole notches"},
        {"10 wheel 1 360", "wheel needs whole notches"},
    };
    for (auto [line, why] : cases) {
        std::istringstream in(std::string("1 tap left\n") + line + "\n");
        try {
            ParseScript(in);
            // Reached only if nothing was thrown. It records a failure without leaving the loop,
            // so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << line;
        } catch (const ScriptError& e) {
            EXPECT_EQ(e.Line(), 2) << line;
            EXPECT_NE(std::string(e.what()).find(why), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace glumhop::app
