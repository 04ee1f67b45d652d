/*
 * Checks that an installation keeps one device id across calls. LoadOrCreateDeviceId returns the
 * id in the device-id file if it is usable; otherwise it moves the file aside, creates a new id
 * and saves it. The tests therefore look at the returned id, the file and the copies kept aside
 * together.
 */
#include "platform/DeviceId.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ScratchDirTest.h"
#include "support/LogWatch.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The form of a newly made id: 32 lowercase hex digits. Ids already on disk may look different, as
// "Custom-ID:42~" does below.
bool IsFreshId(const std::string& id) {
    return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

class DeviceIdTest : public ScratchDirTest {
protected:
    fs::path IdFile() const { return dir / "device-id"; }
    std::vector<std::string> AsideFiles() const { return NamesStartingWith("device-id.corrupt"); }
};

TEST_F(DeviceIdTest, FirstCallCreatesIdLaterCallsReturnIt) {
    const std::string id = LoadOrCreateDeviceId(dir);
    EXPECT_TRUE(IsFreshId(id)) << id;
    EXPECT_EQ(ReadText(IdFile()), id + "\n");
    EXPECT_EQ(LoadOrCreateDeviceId(dir), id);
    EXPECT_EQ(LoadOrCreateDeviceId(dir), id);

    // Another installation gets another id.
    fs::create_directory(dir / "other");
    EXPECT_NE(LoadOrCreateDeviceId(dir / "other"), id);
}

TEST_F(DeviceIdTest, ExistingIdIsTrimmedAndKept) {
    WriteText(IdFile(), "  Custom-ID:42~\r\n");
    EXPECT_EQ(LoadOrCreateDeviceId(dir), "Custom-ID:42~");
    // Trimming affects the returned value; the file keeps its spaces and line end.
    EXPECT_EQ(ReadText(IdFile()), "  Custom-ID:42~\r\n");
    EXPECT_TRUE(AsideFiles().empty());
}

class DeviceIdGarbageTest : public DeviceIdTest,
                            public ::testing::WithParamInterface<std::string> {};

TEST_P(DeviceIdGarbageTest, GarbageIsKeptAsideAndReplaced) {
    WriteText(IdFile(), GetParam());

    const std::string id = LoadOrCreateDeviceId(dir);
    EXPECT_TRUE(IsFreshId(id)) << id;
    ASSERT_EQ(AsideFiles().size(), 1u);
    EXPECT_EQ(ReadText(dir / AsideFiles()[0]), GetParam());
    // The replacement was saved, so the next call finds a usable file and returns the same id.
    EXPECT_EQ(LoadOrCreateDeviceId(dir), id);
}

// The samples fail on length (7 and 129 characters), on spaces or control characters inside, or on
// bytes outside ASCII. The one with a NUL passes its length of 9, as the string would otherwise
// end after "abc".
INSTANTIATE_TEST_SUITE_P(Contents, DeviceIdGarbageTest,
                         ::testing::Values(std::string(), "\n", "1234567", "has inner space",
                                           std::string(129, 'a'), "caf\xc3\xa9-1234",
                                           std::string("abc\0defgh", 9), "tab\tinside1",
                                           std::string(5000, 'x')));

TEST_F(DeviceIdTest, EveryUnusableFileIsKeptUnderANameOfItsOwn) {
    for (const char* bad : {"first bad", "second bad"}) {
        // The second pass overwrites the good id that the first pass saved. Both moves can fall
        // within one second, so a time stamp alone would not keep the names apart.
        WriteText(IdFile(), bad);
        LoadOrCreateDeviceId(dir);
    }
    std::vector<std::string> contents;
    for (const auto& name : AsideFiles()) contents.push_back(ReadText(dir / name));
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first bad", "second bad"}));
}

TEST_F(DeviceIdTest, NonRegularFileIsMovedAsideWithoutBeingRead) {
    MakeFifo(IdFile());
    std::string id;
    // Reading the FIFO would wait for a writer, so it has to be recognised by its type and moved
    // as it is.
    EXPECT_TRUE(ReturnsWithoutBlockingOn(IdFile(), [&] { id = LoadOrCreateDeviceId(dir); }));
    EXPECT_TRUE(IsFreshId(id)) << id;
    ASSERT_EQ(AsideFiles().size(), 1u);
    EXPECT_TRUE(fs::is_fifo(dir / AsideFiles()[0]));
    EXPECT_EQ(LoadOrCreateDeviceId(dir), id);
}

TEST_F(DeviceIdTest, UnsavableIdIsStillReturned) {
    WriteText(dir / "file", "x");
    glumhop::test::ExpectErrorLog expected("cannot save device id", 1);
    // The given folder is really a file, so nothing can be saved below it. The caller still gets
    // an id, with one error logged.
    EXPECT_TRUE(IsFreshId(LoadOrCreateDeviceId(dir / "file")));
    EXPECT_EQ(ReadText(dir / "file"), "x");
}

}  // namespace
}  // namespace platform
