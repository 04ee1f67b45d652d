// The command line's advert settings: accepted as documented, a fill that
// is none of them refused with a usage status.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

TEST(AdvertOptions, TheProgramTakesTheBreakSettingsAndRefusesAnUnknownFill) {
    glumhop::test::TempDir scratch;
    const std::string data = "--headless --frames 30 --data-dir " + (scratch.Path() / "d").string();
    std::filesystem::create_directory(scratch.Path() / "d");
    for (const char* ok :
         {"--ad-fill never --ad-length 2.5", "--ad-fill 3 --ad-offline", "--ad-fill always"}) {
        const auto r = glumhop::test::RunProgram(GLUMHOP_APP_PATH, data + " " + ok, scratch.Path());
        EXPECT_EQ(r.status, 0) << ok << ": " << r.err;
    }
    for (const char* bad : {"--ad-fill often", "--ad-fill -1", "--ad-length -2"}) {
        const auto r =
            glumhop::test::RunProgram(GLUMHOP_APP_PATH, data + " " + bad, scratch.Path());
        EXPECT_NE(r.status, 0) << bad;
        EXPECT_NE(r.err.find("ad-"), std::string::npos) << bad << ": " << r.err;
    }
}

}  // namespace

namespace {

// The play-games settings: a named profile signs in without asking and
// plays through to its score; an unknown failure is refused.
TEST(PlayGamesOptions, ANamedProfileSignsInAndAnUnknownFailureIsRefused) {
    glumhop::test::TempDir scratch;
    const auto dir = scratch.Path() / "d";
    std::filesystem::create_directory(dir);
    const std::string data = "--headless --data-dir " + dir.string();
    const auto ok = glumhop::test::RunProgram(
        GLUMHOP_APP_PATH,
        data +
            " --frames 30 --play-games-name Mira --play-games-fail open --play-games-fail "
            "write --cloud-folder " +
            (scratch.Path() / "c").string(),
        scratch.Path());
    EXPECT_EQ(ok.status, 0) << ok.err;
    std::ifstream profile(dir / "playgames.json");
    const std::string text((std::istreambuf_iterator<char>(profile)), {});
    EXPECT_NE(text.find("\"Mira\""), std::string::npos) << text;
    const auto bad = glumhop::test::RunProgram(
        GLUMHOP_APP_PATH, data + " --frames 30 --play-games-fail network", scratch.Path());
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("--play-games-fail"), std::string::npos) << bad.err;
}

}  // namespace
