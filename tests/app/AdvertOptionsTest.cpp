// The command line's advert settings: accepted as documented, a fill that
// is none of them refused with a usage status.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

TEST(AdvertOptions, TheProgramTakesTheBreakSettingsAndRefusesAnUnknownFill) {
    glumhop::test::TempDir scratch;
    const std::string data = "--headless --frames 30 --data-dir " + (scratch.Path() / "d").string();
    std::filesystem::create_directory(scratch.Path() / "d");
    for (const char* ok : {"--ad-fill never --ad-length 2.5", "--ad-fill 3 --ad-offline",
                           "--ad-fill always"}) {
        const auto r = glumhop::test::RunProgram(GLUMHOP_APP_PATH, data + " " + ok, scratch.Path());
        EXPECT_EQ(r.status, 0) << ok << ": " << r.err;
    }
    for (const char* bad : {"--ad-fill often", "--ad-fill -1", "--ad-length -2"}) {
        const auto r = glumhop::test::RunProgram(GLUMHOP_APP_PATH, data + " " + bad, scratch.Path());
        EXPECT_NE(r.status, 0) << bad;
        EXPECT_NE(r.err.find("ad-"), std::string::npos) << bad << ": " << r.err;
    }
}

}  // namespace
