/*
 * Checks what InitLogging installs as spdlog's default logger and what reaches glumhop.log. The
 * default logger is shared by the whole process, so the fixture keeps the one it found and puts it
 * back after each test.
 */
#include "platform/Logging.h"

#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ScratchDirTest.h"
#include "support/LogWatch.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class LoggingTest : public ScratchDirTest {
protected:
    void SetUp() override {
        ScratchDirTest::SetUp();
        previous = spdlog::default_logger();
    }
    void TearDown() override {
        // Also closes the log file before the folder goes.
        spdlog::set_default_logger(previous);
        ScratchDirTest::TearDown();
    }

    static std::size_t Occurrences(const std::string& text, const std::string& what) {
        std::size_t count = 0;
        // The search resumes one character after the last match, so overlapping matches count too:
        // "aa" occurs twice in "aaa".
        for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
            ++count;
        }
        return count;
    }

    std::shared_ptr<spdlog::logger> previous;
};

TEST_F(LoggingTest, FileGetsInfoAndAboveOnce) {
    InitLogging(dir, true);
    InitLogging(dir, true);  // Replacing the logger must not add a second file sink.
    ASSERT_EQ(spdlog::default_logger()->name(), "glumhop");
    spdlog::debug("debug-line");
    spdlog::info("info-line");
    {
        glumhop::test::ExpectErrorLog expected("error-line", 1);
        spdlog::error("error-line");
    }
    // Lines may still sit in the file's buffer, so they are flushed before the file is read.
    spdlog::default_logger()->flush();

    const std::string text = ReadText(dir / "glumhop.log");
    EXPECT_EQ(Occurrences(text, "debug-line"), 0u);
    EXPECT_EQ(Occurrences(text, "info-line"), 1u) << text;
    EXPECT_EQ(Occurrences(text, "error-line"), 1u) << text;
}

TEST_F(LoggingTest, UnopenableLogFileStillInstallsLogger) {
    WriteText(dir / "file", "x");
    // A regular file stands in for the folder, so no log file can be opened below it. Logging must
    // go on without one.
    InitLogging(dir / "file", true);

    EXPECT_EQ(spdlog::default_logger()->name(), "glumhop");
    spdlog::info("still fine");
    EXPECT_EQ(ReadText(dir / "file"), "x");
}

}  // namespace
}  // namespace platform
