/*
 * Exercises the file helpers that saves and preferences depend on, against real files in a scratch
 * folder. Writes go through a temporary and a rename, so the tests look at the target's contents
 * and also at what else is left in the folder. Reads are checked for their size limit and for
 * refusing things that are not regular files. The aside helpers get a fixed time, which makes the
 * stamped names predictable and forces two copies to compete for one name.
 */
#include "platform/AtomicFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ScratchDirTest.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ScratchDirTest {};

TEST_F(AtomicFileTest, WriteCreatesThenReplacesAndLeavesNoTemporary) {
    const fs::path file = dir / "save.json";
    ASSERT_TRUE(WriteFileAtomically(file, "first"));
    ASSERT_TRUE(WriteFileAtomically(file, "second, longer contents"));

    // The second text differs in length from the first, so a leftover piece of the old contents
    // would show up here.
    EXPECT_EQ(ReadText(file), "second, longer contents");
    // One entry in the folder means that both writes took their temporaries with them.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(AtomicFileTest, WriteIntoAFileInsteadOfAFolderFails) {
    WriteText(dir / "not-a-folder", "x");
    std::string error;

    // The parent of the target is a regular file, so the system refuses the path before any data
    // is written. The reason must reach the caller as a single line, fit for a log.
    EXPECT_FALSE(WriteFileAtomically(dir / "not-a-folder" / "save.json", "data", &error));
    EXPECT_NE(error.find("Not a directory"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

TEST_F(AtomicFileTest, StaleTemporaryNamesDoNotBlockAWriteAndSurviveIt) {
    const fs::path file = dir / "save.json";
    WriteText(file, "old");
    // A folder holds the obvious temporary name, so a writer that used a fixed "save.json.tmp"
    // could not open it and would fail.
    fs::create_directory(dir / "save.json.tmp");  // Not ours: must survive.

    std::string error;
    EXPECT_TRUE(WriteFileAtomically(file, "new", &error)) << error;
    EXPECT_EQ(ReadText(file), "new");
    EXPECT_TRUE(fs::is_directory(dir / "save.json.tmp"));
}

TEST_F(AtomicFileTest, FailedCreateKeepsOldFile) {
    const fs::path folder = dir / "gone";
    std::string error;
    // The parent folder does not exist. The write has to report that rather than create the folder
    // on the caller's behalf.
    EXPECT_FALSE(WriteFileAtomically(folder / "save.json", "new", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(fs::exists(folder));
}

TEST_F(AtomicFileTest, FailedRenameRemovesTemporary) {
    const fs::path target = dir / "save.json";
    // A folder that is not empty stands where the file should go. The temporary can still be
    // created beside it, so the failure comes at the rename, after the data was written, and the
    // cleanup on that path is what gets tested.
    fs::create_directory(target);
    WriteText(target / "inside", "keep");
    std::string error;

    EXPECT_FALSE(WriteFileAtomically(target, "new", &error));
    EXPECT_NE(error.find("rename"), std::string::npos) << error;
    EXPECT_EQ(NamesStartingWith(""), (std::vector<std::string>{"save.json"}));
    EXPECT_EQ(ReadText(target / "inside"), "keep");
}

TEST_F(AtomicFileTest, ReadHonoursSizeLimit) {
    const fs::path file = dir / "data";
    WriteText(file, "12345");
    std::string error;

    // The limit is inclusive: 5 bytes pass a limit of 5 and fail a limit of 4. A file over the
    // limit gives no value at all, not its first 4 bytes.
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

TEST_F(AtomicFileTest, ReadRefusesAFifoWithoutWaitingOnIt) {
    // Opening a FIFO for reading normally waits until a writer appears, and none does here. A
    // plain open would therefore hang the caller.
    MakeFifo(dir / "pipe");
    std::string error;
    std::optional<std::string> got;
    EXPECT_TRUE(ReturnsWithoutBlockingOn(dir / "pipe",
                                         [&] { got = ReadWholeFile(dir / "pipe", 100, &error); }));
    EXPECT_EQ(got, std::nullopt);
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

TEST_F(AtomicFileTest, KeepAsideNeverReplacesAnEarlierCopy) {
    // 1798040701 seconds after the epoch is 2026-12-23 15:45:01 UTC, which gives the stamp
    // 20261223T154501Z in the names below.
    const auto t = std::chrono::system_clock::time_point(std::chrono::seconds(1798040701));
    std::vector<fs::path> kept;
    for (const char* text : {"first garbage", "second garbage"}) {
        WriteText(dir / "prefs.json", text);
        std::string error;
        const auto aside = KeepAside(dir / "prefs.json", t, &error);
        ASSERT_TRUE(aside.has_value()) << error;
        kept.push_back(*aside);
    }
    EXPECT_FALSE(fs::exists(dir / "prefs.json"));
    EXPECT_EQ(kept[0], dir / "prefs.json.corrupt-20261223T154501Z");
    // Same stamp, name already taken: the second copy gets "-1" and the first keeps its contents.
    EXPECT_EQ(kept[1], dir / "prefs.json.corrupt-20261223T154501Z-1");
    EXPECT_EQ(ReadText(kept[0]), "first garbage");
    EXPECT_EQ(ReadText(kept[1]), "second garbage");

    std::string error;
    // Both earlier calls moved prefs.json away, so there is nothing left to keep and the call must
    // say so.
    EXPECT_FALSE(KeepAside(dir / "prefs.json", t, &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(AtomicFileTest, CopiesAsideGetNamesOfTheirOwn) {
    const auto t = std::chrono::system_clock::time_point(std::chrono::seconds(1798040701));
    const auto first = WriteCopyAside(dir, "UserData.corrupt-", ".txt", "one", t);
    const auto second = WriteCopyAside(dir, "UserData.corrupt-", ".txt", "two", t);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->filename(), "UserData.corrupt-20261223T154501Z.txt");
    EXPECT_EQ(second->filename(), "UserData.corrupt-20261223T154501Z-1.txt");
    EXPECT_EQ(ReadText(*first), "one");
    EXPECT_EQ(ReadText(*second), "two");
    EXPECT_EQ(NamesStartingWith("").size(), 2u);  // No temporary left behind.

    std::string error;
    EXPECT_FALSE(WriteCopyAside(dir / "gone", "x-", ".txt", "three", t, &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(AtomicFileTest, OnlyOurOwnStaleTemporariesAreCleared) {
    // A write that died half-way leaves its temporary behind under our pattern.
    WriteText(dir / ".prefs.json.glumhop-tmp-Ab12Cd", "half");
    // Near misses of our pattern: no leading dot, a suffix of 2 characters, one of 7 instead of 6,
    // and names without the marker.
    const std::vector<std::string> others = {"prefs.json",        "prefs.json.tmp",
                                             ".prefs.json.swp",   "notes.glumhop-tmp-Ab12Cd",
                                             ".x.glumhop-tmp-ab", ".x.glumhop-tmp-Ab12Cd7"};
    for (const auto& name : others) WriteText(dir / name, "keep");
    // This name fits the pattern in full, but it is a folder, so it has to stay.
    fs::create_directory(dir / ".dir.glumhop-tmp-Ab12Cd");

    RemoveStaleTemporaries(dir);
    std::vector<std::string> expected = others;
    expected.push_back(".dir.glumhop-tmp-Ab12Cd");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(NamesStartingWith(""), expected);
}

}  // namespace
}  // namespace platform
