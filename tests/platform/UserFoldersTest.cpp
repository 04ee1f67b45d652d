#include "platform/UserFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/UserFoldersScope.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using glumhop::test::UserFoldersScope;

TEST(UserFolders, TheCacheFolderFollowsXdgCacheHomeElseTheHome) {
    UserFoldersScope folders;
    EXPECT_EQ(CacheFolder(), folders.Cache() / "glumhop");
    EXPECT_TRUE(fs::is_directory(folders.Cache() / "glumhop"));
    // A relative value is not a cache home.
    ::setenv("XDG_CACHE_HOME", "relative/cache", 1);
    EXPECT_EQ(CacheFolder(), folders.Home() / ".cache" / "glumhop");
    ::unsetenv("XDG_CACHE_HOME");
    EXPECT_EQ(CacheFolder(), folders.Home() / ".cache" / "glumhop");
    EXPECT_TRUE(fs::is_directory(folders.Home() / ".cache" / "glumhop"));
}

TEST(UserFolders, PicturesGoWhereTheDesktopSaysElseToPictures) {
    UserFoldersScope folders;
    // Nothing configured: the tool answers with the home folder, which is
    // not a pictures folder.
    EXPECT_EQ(PicturesFolder(), folders.Home() / "Pictures");
    EXPECT_TRUE(fs::is_directory(folders.Home() / "Pictures"));
    folders.SetPicturesFolder("My Shots");
    if (!XdgUserDir("PICTURES")) GTEST_SKIP() << "xdg-user-dir is not installed";
    EXPECT_EQ(PicturesFolder(), folders.Home() / "My Shots");
    EXPECT_TRUE(fs::is_directory(folders.Home() / "My Shots"));
    // One that cannot be made is an error, not a crash.
    folders.SetPicturesFolder("Blocked");
    std::ofstream(folders.Home() / "Blocked") << "a file";
    std::string error;
    EXPECT_EQ(PicturesFolder(&error), std::nullopt);
    EXPECT_NE(error.find("Blocked"), std::string::npos) << error;
}

}  // namespace
}  // namespace platform
