/*
 * Checks how the default data folder is chosen from the environment and how an unusable folder is
 * explained. DefaultDataFolder reads XDG_DATA_HOME and HOME, so the fixture saves both before a
 * test changes them and restores them afterwards. CheckDataFolder returns nothing for a usable
 * folder and a reason otherwise.
 */
#include "platform/DataFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ScratchDirTest.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class DataFolderTest : public ScratchDirTest {
protected:
    void SetUp() override {
        ScratchDirTest::SetUp();
        for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
            const char* value = ::getenv(name);
            // The value is copied, since a later setenv may invalidate the pointer from getenv. An
            // unset variable is kept as nullopt, apart from one that is set but empty, so that
            // TearDown can unset it again.
            saved.push_back(
                {name, value != nullptr ? std::optional<std::string>(value) : std::nullopt});
        }
    }

    void TearDown() override {
        for (const auto& [name, value] : saved) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
        ScratchDirTest::TearDown();
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST_F(DataFolderTest, PrefersXdgDataHomeAndCreatesFolder) {
    ::setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
    ::setenv("HOME", (dir / "home").c_str(), 1);

    const fs::path folder = DefaultDataFolder();
    EXPECT_EQ(folder, dir / "xdg" / "glumhop");
    // Neither "xdg" nor "home" was created beforehand, so the missing parents are made as well.
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(CheckDataFolder(folder), std::nullopt);
}

TEST_F(DataFolderTest, FallsBackToHomeWhenXdgUnsetEmptyOrRelative) {
    ::setenv("HOME", (dir / "home").c_str(), 1);
    // The cast gives the list one element type; a bare nullptr beside string literals would not
    // compile here. From the second pass on, the folder already exists and must be accepted as it
    // is.
    for (const char* xdg : {static_cast<const char*>(nullptr), "", "relative/data"}) {
        if (xdg != nullptr) {
            ::setenv("XDG_DATA_HOME", xdg, 1);
        } else {
            ::unsetenv("XDG_DATA_HOME");
        }
        const fs::path folder = DefaultDataFolder();
        EXPECT_EQ(folder, dir / "home" / ".local" / "share" / "glumhop") << (xdg ? xdg : "unset");
        EXPECT_TRUE(fs::is_directory(folder));
    }
}

TEST_F(DataFolderTest, CheckLeavesNoProbeBehind) {
    ASSERT_EQ(CheckDataFolder(dir), std::nullopt);
    // Trying out whether the folder takes files must not leave one there.
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(DataFolderTest, CheckExplainsUnusableFolders) {
    WriteText(dir / "file", "x");
    const auto missing = CheckDataFolder(dir / "absent");
    const auto notFolder = CheckDataFolder(dir / "file");

    ASSERT_TRUE(missing.has_value());
    EXPECT_NE(missing->find("does not exist"), std::string::npos) << *missing;
    // A path that exists but is a file gets a reason of its own, so the user can tell it from a
    // missing folder.
    ASSERT_TRUE(notFolder.has_value());
    EXPECT_NE(notFolder->find("not a directory"), std::string::npos) << *notFolder;
}

TEST_F(DataFolderTest, CheckRejectsFolderThatRefusesFiles) {
    // Even root cannot create files in /proc, so this works whoever runs the tests.
    if (!fs::is_directory("/proc/self")) GTEST_SKIP() << "no /proc";
    // /proc exists and is a folder, so it passes the two checks tested above and fails when a file
    // is to be created.
    const auto reason = CheckDataFolder("/proc");
    ASSERT_TRUE(reason.has_value());
    EXPECT_NE(reason->find("not writable"), std::string::npos) << *reason;
}

}  // namespace
}  // namespace platform
