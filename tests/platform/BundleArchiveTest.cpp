// The bundle container and cache: what a server could send that must be
// refused, and a cache that only ever holds whole bundles.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/BundleArchive.h"
#include "platform/BundleCache.h"
#include "support/RawZip.h"
#include "support/TempDir.h"

namespace platform {
namespace {
namespace fs = std::filesystem;

// A zip entry has a field for its modification time, so equal bytes also mean that no changing
// time gets into the archive.
TEST(BundleArchive, PacksTheSameFilesToTheSameBytesAndReadsThemBack) {
    const std::vector<BundleEntry> files{{"a.json", "{\"a\": 1}"},
                                         {"b.json", std::string(5000, 'b')}};
    std::string error;
    const std::string zip = BundleArchive::Write(files, error);
    ASSERT_FALSE(zip.empty()) << error;
    EXPECT_EQ(BundleArchive::Write(files, error), zip);
    const auto read = BundleArchive::Read(zip);
    ASSERT_TRUE(read) << read.error;
    ASSERT_EQ(read.entries.size(), 2u);
    EXPECT_EQ(read.entries[0].name, "a.json");
    EXPECT_EQ(read.entries[1].data, files[1].data);
    // The writer applies the name rule too, and reports a refusal by returning an empty string.
    EXPECT_TRUE(BundleArchive::Write({{"../x", "y"}}, error).empty());
}

// The archives are built with a raw zip writer because BundleArchive::Write itself refuses a name
// such as "../x". The limits count unpacked bytes: 16 MiB for one file and 64 MiB for the bundle.
TEST(BundleArchive, RefusesWhatCouldLeaveAFolderOrFillTheMemory) {
    glumhop::test::TempDir dir;
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
        // Part of the expected error, which shows that the archive was refused for this reason and
        // not by some other check.
        const char* reason;
    };
    // The size cases sit right at the edges. One file of 16777216 + 1 bytes breaks the limit for a
    // file. Four files of exactly 16777216 bytes reach 67108864, which is still allowed, and the
    // single byte of "e" takes the total over.
    const Case cases[] = {
        {"up a folder", {{"../a.json", "x"}}, "'../a.json' is not a plain file name"},
        {"dots inside", {{"a..json", "x"}}, "is not a plain file name"},
        {"absolute", {{"/etc/a.json", "x"}}, "is not a plain file name"},
        {"in a folder", {{"t/a.json", "x"}}, "is not a plain file name"},
        {"a folder entry", {{"t/", ""}}, "is not a plain file name"},
        {"backslash", {{"t\\a.json", "x"}}, "is not a plain file name"},
        {"control character", {{"a\n.json", "x"}}, "is not a plain file name"},
        {"over 16 MiB unpacked",
         {{"big.bin", std::string(16u * 1024u * 1024u + 1u, 'z')}},
         "unpacks to 16777217 bytes, over the 16777216 byte limit"},
        {"over 64 MiB unpacked in all",
         {{"a", std::string(16u << 20, 'a')},
          {"b", std::string(16u << 20, 'b')},
          {"c", std::string(16u << 20, 'c')},
          {"d", std::string(16u << 20, 'd')},
          {"e", "e"}},
         "the bundle unpacks to over 67108864 bytes"},
    };
    for (const Case& c : cases) {
        const fs::path zip = dir.Path() / "b.zip";
        glumhop::test::WriteRawZip(zip, c.files);
        std::string error;
        // The limit of 1 GiB is far above these archives, so that a refusal comes from
        // BundleArchive::Read and not from reading the file.
        const auto bytes = ReadWholeFile(zip, 1u << 30, &error);
        ASSERT_TRUE(bytes) << error;
        const auto read = BundleArchive::Read(*bytes);
        EXPECT_FALSE(read) << c.what;
        // A refused bundle hands out no entries, not even those that came before the bad one.
        EXPECT_TRUE(read.entries.empty()) << c.what;
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << c.what << ": " << read.error;
    }
    for (const std::string& junk :
         {std::string(), std::string("not a zip"), std::string("PK\x03\x04 broken")}) {
        const auto read = BundleArchive::Read(junk);
        EXPECT_FALSE(read);
        EXPECT_NE(read.error.find("zip"), std::string::npos) << read.error;
    }
    // A good archive cut short fails its consistency check.
    std::string error;
    const std::string zip = BundleArchive::Write({{"a.json", std::string(4000, 'q')}}, error);
    // Half of the bytes lose the end record, which the zip format places last and which leads to
    // the list of entries.
    EXPECT_FALSE(BundleArchive::Read(std::string_view(zip).substr(0, zip.size() / 2)));
    EXPECT_FALSE(BundleArchive::Read(std::string(BundleArchive::kMaxBundleBytes + 1, 'x')));
}

TEST(BundleCache, KeepsOneWholeVersionPerNameAndRefusesNamesThatAreNotPlain) {
    glumhop::test::TempDir dir;
    BundleCache cache(dir.Path() / "bundles");
    std::string error;
    EXPECT_FALSE(cache.Find("tables", 1));
    ASSERT_TRUE(cache.Store("tables", 1, "one", error)) << error;
    EXPECT_EQ(cache.Find("tables", 1), "one");
    EXPECT_FALSE(cache.Find("tables", 2));
    // Storing version 2 also removes version 1, so a caller that still needs the old one must read
    // it before this call.
    ASSERT_TRUE(cache.Store("tables", 2, "two", error)) << error;
    EXPECT_EQ(cache.Find("tables", 2), "two");
    EXPECT_FALSE(cache.Find("tables", 1)) << "the older version is gone";
    EXPECT_TRUE(fs::exists(dir.Path() / "bundles/tables/2/bundle.zip"));
    // A bundle name becomes a folder name in the cache, so a name with a separator or dots could
    // lead out of it. Store and Find both have to refuse it.
    for (const char* name : {"../up", "a/b", "", "."}) {
        EXPECT_FALSE(cache.Store(name, 1, "x", error)) << name;
        EXPECT_FALSE(cache.Find(name, 1)) << name;
    }
    std::size_t files = 0;
    // The walk starts one level above the cache folder, so a file written through "../up" would be
    // counted as well. What remains is tables/2/bundle.zip.
    for (const auto& e : fs::recursive_directory_iterator(dir.Path()))
        if (e.is_regular_file()) ++files;
    EXPECT_EQ(files, 1u) << "no temporary or stray file";
}

}  // namespace
}  // namespace platform
