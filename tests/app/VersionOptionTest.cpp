// --version names the build and, with --verbose, where the program would find its data and
// keep the player's; --help ends with examples. None of them starts the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Runs the built program with its information options and checks exit status and printed text.
// Expected paths are worked out from the program's own location and a scratch folder, so the test
// holds wherever the build lives. Labels and their padding are matched exactly, so changing them
// in the program means changing them here.
TEST(VersionOption, NamesTheBuildAndWhereTheDataIsWithoutStartingTheGame) {
    glumhop::test::TempDir scratch;
    const auto r = glumhop::test::RunProgram(GLUMHOP_APP_PATH, "--version", scratch.Path());
    ASSERT_EQ(r.status, 0) << r.err;
    // regex_match must cover the whole output, so an additional line would fail. "Glumhop 1.2.3
    // (commit 0abc)" and a newline would pass.
    EXPECT_TRUE(std::regex_match(
        r.out, std::regex(R"(Glumhop \d+\.\d+\.\d+ \(commit ([0-9a-f]{4,}|unknown)\)\n)")))
        << r.out;

    const fs::path data = scratch.Path() / "given";
    const fs::path xdg = scratch.Path() / "xdg";
    // Resolves links and dots, because the program is expected to print its resolved path.
    const fs::path program = fs::canonical(GLUMHOP_APP_PATH);
    const auto given = glumhop::test::RunProgram(
        GLUMHOP_APP_PATH, "--version --verbose --data-dir " + data.string(), scratch.Path());
    ASSERT_EQ(given.status, 0) << given.err;
    EXPECT_NE(given.out.find("program:        " + program.string() + "\n"), std::string::npos)
        << given.out;
    // Packaged data sits two levels up from the program and the settings file beside it:
    // /game/bin/glumhop gives /game/content and /game/bin/glumhop-settings.json.
    EXPECT_NE(given.out.find("packaged data:  " +
                             (program.parent_path().parent_path() / "content").string() + "\n"),
              std::string::npos)
        << given.out;
    EXPECT_NE(given.out.find("settings file:  " +
                             (program.parent_path() / "glumhop-settings.json").string() + "\n"),
              std::string::npos)
        << given.out;
    EXPECT_NE(given.out.find("data folder:    " + data.string() + "\n"), std::string::npos)
        << given.out;

    // The assignment in front of the command sets the variable for this run alone. With no
    // --data-dir, the folder becomes glumhop inside it.
    const auto shown =
        glumhop::test::RunProgram("XDG_DATA_HOME=" + xdg.string() + " " + GLUMHOP_APP_PATH,
                                  "--version --verbose", scratch.Path());
    ASSERT_EQ(shown.status, 0) << shown.err;
    EXPECT_NE(shown.out.find("data folder:    " + (xdg / "glumhop").string() + "\n"),
              std::string::npos)
        << shown.out;
    // Showing the folders changes nothing on the disk.
    EXPECT_FALSE(fs::exists(xdg));
    EXPECT_FALSE(fs::exists(data));
}

TEST(VersionOption, VerboseAloneIsRefusedAndHelpEndsWithExamples) {
    glumhop::test::TempDir scratch;
    const auto alone = glumhop::test::RunProgram(GLUMHOP_APP_PATH, "--verbose", scratch.Path());
    EXPECT_NE(alone.status, 0);
    // The refusal has to mention the option that --verbose depends on.
    EXPECT_NE(alone.err.find("--version"), std::string::npos) << alone.err;

    const auto help = glumhop::test::RunProgram(GLUMHOP_APP_PATH, "--help", scratch.Path());
    ASSERT_EQ(help.status, 0) << help.err;
    const auto examples = help.out.find("Examples:");
    ASSERT_NE(examples, std::string::npos) << help.out;
    // Each search starts at the "Examples:" heading, so the same text higher up in the option list
    // does not count.
    for (const char* example : {"--headless --autoplay", "--screenshot shop.png",
                                "--version --verbose", "~/.local/share/glumhop"})
        EXPECT_NE(help.out.find(example, examples), std::string::npos) << example;
}

}  // namespace
