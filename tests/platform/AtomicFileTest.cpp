#include "platform/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ScratchDirTest.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ScratchDirTest {};

TEST_F(AtomicFileTest, WriteCreatesThenReplacesAndLeavesNoTemporary) {
    const fs::path file = dir / "save.json";
    ASSERT_TRUE(WriteFileAtomically(file, "first"));
    ASSERT_TRUE(WriteFileAtomically(file, "second, longer contents"));

    EXPECT_EQ(ReadText(file), "second, longer contents");
    EXPECT_FALSE(fs::exists(dir / "save.json.tmp"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(AtomicFileTest, WriteIntoAFileInsteadOfAFolderFails) {
    WriteText(dir / "not-a-folder", "x");
    std::string error;

    EXPECT_FALSE(WriteFileAtomically(dir / "not-a-folder" / "save.json", "data", &error));
    EXPECT_NE(error.find("Not a directory"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

TEST_F(AtomicFileTest, FailedCreateKeepsOldFileAndWhatBlockedIt) {
    const fs::path file = dir / "save.json";
    WriteText(file, "old");
    fs::create_directory(dir / "save.json.tmp");  // Not ours: must survive the failure.
    std::string error;

    EXPECT_FALSE(WriteFileAtomically(file, "new", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadText(file), "old");
    EXPECT_TRUE(fs::is_directory(dir / "save.json.tmp"));
}

TEST_F(AtomicFileTest, FailedRenameRemovesTemporary) {
    const fs::path target = dir / "save.json";
    fs::create_directory(target);
    WriteText(target / "inside", "keep");
    std::string error;

    EXPECT_FALSE(WriteFileAtomically(target, "new", &error));
    EXPECT_NE(error.find("rename"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(dir / "save.json.tmp"));
    EXPECT_EQ(ReadText(target / "inside"), "keep");
}

TEST_F(AtomicFileTest, ReadHonoursSizeLimit) {
    const fs::path file = dir / "data";
    WriteText(file, "12345");
    std::string error;

    EXPECT_EQ(ReadWholeFile(file, 5, &error), "12345");
    EXPECT_EQ(ReadWholeFile(file, 4, &error), std::nullopt);
    EXPECT_NE(error.find("too large"), std::string::npos) << error;

    WriteText(file, "");
    EXPECT_EQ(ReadWholeFile(file, 0), "");
}

TEST_F(AtomicFileTest, ReadReportsMissingAndNonRegularFiles) {
    std::string error;
    EXPECT_EQ(ReadWholeFile(dir / "absent", 100, &error), std::nullopt);
    EXPECT_NE(error.find("missing"), std::string::npos) << error;

    EXPECT_EQ(ReadWholeFile(dir, 100, &error), std::nullopt);
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

TEST_F(AtomicFileTest, KeepAsideReplacesOlderAsideFile) {
    WriteText(dir / "prefs.json", "newer garbage");
    WriteText(dir / "prefs.json.corrupt", "older garbage");

    ASSERT_TRUE(KeepAside(dir / "prefs.json", dir / "prefs.json.corrupt"));
    EXPECT_FALSE(fs::exists(dir / "prefs.json"));
    EXPECT_EQ(ReadText(dir / "prefs.json.corrupt"), "newer garbage");

    std::string error;
    EXPECT_FALSE(KeepAside(dir / "prefs.json", dir / "prefs.json.corrupt", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadText(dir / "prefs.json.corrupt"), "newer garbage");
}

}  // namespace
}  // namespace platform
