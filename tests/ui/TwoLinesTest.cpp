#include <gtest/gtest.h>

#include "ui/TwoLines.h"

namespace glumhop {
namespace {

TEST(TwoLines, LongTextBreaksAtTheSpaceNearestItsMiddle) {
    const struct {
        const char* text;
        std::size_t oneLine;
        const char* expected;
    } cases[] = {
        {"Reach stage 3", 28, "Reach stage 3"},  // fits
        {"aaaa bb cccc", 8, "aaaa bb\ncccc"},    // nearest the middle
        {"Tap a lane to hop onto its plank!", 24, "Tap a lane to hop\nonto its plank!"},
        {"nospacesatalltoolong", 8, "nospacesatalltoolong"},            // nowhere to break
        {"already\nbroken text here", 8, "already\nbroken text here"},  // left as written
        // Characters, not bytes: eight Korean syllables fit a line of eight.
        {"\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80 \xea\xb0\x80\xea\xb0\x80\xea\xb0\x80", 8,
         "\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80 \xea\xb0\x80\xea\xb0\x80\xea\xb0\x80"},
        {"\xea\xb0\x80\xea\xb0\x80 \xea\xb0\x80\xea\xb0\x80 \xea\xb0\x80\xea\xb0\x80", 6,
         "\xea\xb0\x80\xea\xb0\x80 \xea\xb0\x80\xea\xb0\x80\n\xea\xb0\x80\xea\xb0\x80"},
    };
    for (const auto& c : cases) EXPECT_EQ(InTwoLines(c.text, c.oneLine), c.expected) << c.text;
}

}  // namespace
}  // namespace glumhop
