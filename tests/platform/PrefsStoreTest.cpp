/*
 * Puts a typed preference store through its paces on real files, mostly in a scratch folder made
 * new for the test. Entries are set in memory or raw text is written to prefs.json, then Load or
 * Flush runs and the outcome is read back, often through a second store, so that the values
 * compared have passed through the file. Input that cannot be used must turn up next to prefs.json
 * under a name starting with prefs.json.corrupt, with its content intact. The dirty flag ties
 * these steps together: it tells whether the next Flush has anything to write. Captured log text
 * pins how many lines a problem may cost.
 */
#include "platform/PrefsStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LogCapture.h"
#include "ScratchDirTest.h"
#include "support/LogWatch.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using Type = PrefsStore::EntryType;

class PrefsStoreTest : public ScratchDirTest {
protected:
    fs::path PrefsFile() const { return dir / "prefs.json"; }
    // Matches by prefix, so a copy counts whatever suffix it got. The folder is read again on
    // every call, and the names come back sorted and without the folder, hence the `dir /` where
    // they are opened.
    std::vector<std::string> AsideFiles() const { return NamesStartingWith("prefs.json.corrupt"); }

    // Not a pure read: Load moves an unusable prefs.json aside, so calling this can change the
    // folder. On a sound file it can be repeated freely.
    PrefsStore Reloaded() const {
        PrefsStore store(dir);
        store.Load();
        return store;
    }
};

TEST_F(PrefsStoreTest, ValuesSurviveAFreshStore) {
    // The limits show up any detour through another type: 2147483647 has no exact float form and
    // would come back as 2147483648.
    const std::vector<std::int32_t> ints = {0, -1, std::numeric_limits<std::int32_t>::min(),
                                            std::numeric_limits<std::int32_t>::max()};
    // Values without a short decimal form, the extremes, a subnormal and negative zero.
    const std::vector<float> floats = {0.1f,    1.0f / 3.0f, -2.5e-7f, FLT_MAX,
                                       FLT_MIN, 1e-45f,      -0.0f};
    // The last string is built with an explicit length, because a plain literal would end at the
    // NUL and test only "a".
    const std::vector<std::string> strings = {"",
                                              "plain",
                                              "quote \" and \\ backslash",
                                              "line\nbreak",
                                              "한국어 ünïcödé",
                                              std::string("a\0b", 3)};
    {
        // The writing store lives in its own scope, so by the time of the reload only the file can
        // still carry the values.
        PrefsStore store(dir);
        store.Load();
        for (std::size_t i = 0; i < ints.size(); ++i)
            store.SetInt("i" + std::to_string(i), ints[i]);
        for (std::size_t i = 0; i < floats.size(); ++i)
            store.SetFloat("f" + std::to_string(i), floats[i]);
        for (std::size_t i = 0; i < strings.size(); ++i)
            store.SetString("s" + std::to_string(i), strings[i]);
        ASSERT_TRUE(store.Flush());
    }

    const PrefsStore store = Reloaded();
    // Loading a sound file counts as no change, or the next Flush would rewrite it for nothing.
    EXPECT_FALSE(store.IsDirty());
    for (std::size_t i = 0; i < ints.size(); ++i) {
        EXPECT_EQ(store.TypeOf("i" + std::to_string(i)), Type::Int);
        // 42 is not among the stored numbers, so a lost entry cannot pass for one that was read.
        // The other two loops choose their defaults the same way.
        EXPECT_EQ(store.GetInt("i" + std::to_string(i), 42), ints[i]);
    }
    for (std::size_t i = 0; i < floats.size(); ++i) {
        EXPECT_EQ(store.TypeOf("f" + std::to_string(i)), Type::Float);
        const float back = store.GetFloat("f" + std::to_string(i), 42.0f);
        EXPECT_EQ(back, floats[i]) << "float #" << i;
        // -0.0f == 0.0f holds, so the comparison above would not notice a lost sign.
        EXPECT_EQ(std::signbit(back), std::signbit(floats[i])) << "float #" << i;
    }
    for (std::size_t i = 0; i < strings.size(); ++i) {
        EXPECT_EQ(store.TypeOf("s" + std::to_string(i)), Type::String);
        EXPECT_EQ(store.GetString("s" + std::to_string(i), "default"), strings[i]);
    }
}

TEST_F(PrefsStoreTest, GetOfAnotherTypeOrAbsentKeyGivesDefault) {
    PrefsStore store(dir);
    store.SetInt("int", 7);
    store.SetFloat("float", 7.0f);
    store.SetString("string", "7");

    // The three entries all spell seven. A store that converted between types would answer 7 here
    // instead of the default.
    EXPECT_EQ(store.GetInt("float", -1), -1);
    EXPECT_EQ(store.GetInt("string", -1), -1);
    EXPECT_EQ(store.GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(store.GetFloat("string", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("int", "none"), "none");
    EXPECT_EQ(store.GetString("float", "none"), "none");
    EXPECT_EQ(store.GetInt("absent", -1), -1);
    EXPECT_EQ(store.TypeOf("absent"), Type::None);
    EXPECT_FALSE(store.HasKey("absent"));

    // Setting another type replaces the entry rather than adding a second one.
    store.SetString("int", "now text");
    EXPECT_EQ(store.TypeOf("int"), Type::String);
    EXPECT_EQ(store.GetInt("int", -1), -1);
}

TEST_F(PrefsStoreTest, FileHasOneTypedObjectPerKeySorted) {
    PrefsStore store(dir);
    // Set in an order that is not alphabetical, so sorted output cannot come from insertion order.
    store.SetString("zeta", "last");
    store.SetFloat("alpha", 0.5f);
    store.SetInt("mid", -3);
    ASSERT_TRUE(store.Flush());

    const std::string text = ReadText(PrefsFile());
    const auto expected = nlohmann::json::parse(
        R"({"alpha": {"float": 0.5}, "mid": {"int": -3}, "zeta": {"string": "last"}})");
    EXPECT_EQ(nlohmann::json::parse(text), expected);
    // Order has to be checked on the raw text: parsed objects compare equal whatever order their
    // keys had in the file.
    EXPECT_LT(text.find("alpha"), text.find("mid"));
    EXPECT_LT(text.find("mid"), text.find("zeta"));
}

TEST_F(PrefsStoreTest, AcceptsHandWrittenFile) {
    // A person may write 2 where the store means 2.0, so a whole number under "float" has to load
    // as a float. The two ints sit exactly on the int32 limits and must still be accepted.
    WriteText(PrefsFile(),
              R"({"a": {"int": 2147483647}, "b": {"float": 2}, "c": {"int": -2147483648}})");
    const PrefsStore store = Reloaded();

    EXPECT_EQ(store.GetInt("a"), 2147483647);
    EXPECT_EQ(store.TypeOf("b"), Type::Float);
    EXPECT_EQ(store.GetFloat("b"), 2.0f);
    EXPECT_EQ(store.GetInt("c"), std::numeric_limits<std::int32_t>::min());
    EXPECT_TRUE(AsideFiles().empty());
}

TEST_F(PrefsStoreTest, MissingFileIsAQuietEmptyStore) {
    LogCapture log;
    PrefsStore store(dir);
    store.Load();

    EXPECT_FALSE(store.IsDirty());
    // With nothing to save, Flush reports success; false is kept for a write that failed.
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(fs::exists(PrefsFile()));  // Nothing to save, nothing written.
    EXPECT_EQ(log.Text(), "");
}

// A file that is not a JSON object at all: nothing in it can be used, so it is kept aside whole.
class PrefsStoreCorruptTest : public PrefsStoreTest,
                              public ::testing::WithParamInterface<const char*> {};

TEST_P(PrefsStoreCorruptTest, BadFileIsKeptAsideAndReplaced) {
    const std::string bad = GetParam();
    WriteText(PrefsFile(), bad);
    LogCapture log;

    PrefsStore store = Reloaded();
    EXPECT_FALSE(store.HasKey("a"));
    // Dropping the bad content leaves the store dirty, so a Flush replaces the file even when no
    // entry is set in between.
    EXPECT_TRUE(store.IsDirty());
    ASSERT_EQ(AsideFiles().size(), 1u);
    EXPECT_EQ(ReadText(dir / AsideFiles()[0]), bad);
    EXPECT_EQ(log.Count("warning"), 1) << log.Text();

    store.SetInt("fresh", 1);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(Reloaded().GetInt("fresh"), 1);
    // The reload above met a good file, so the count must stay at one. A second copy would mean
    // the fresh file was rejected as well.
    ASSERT_EQ(AsideFiles().size(), 1u);
    EXPECT_EQ(ReadText(dir / AsideFiles()[0]), bad);
}

// "[]" and "42" are valid JSON but not objects, and the third text lacks its closing brace. In the
// last one the byte 0xff cannot occur in UTF-8, which spoils the whole text and not just entry
// "a".
INSTANTIATE_TEST_SUITE_P(Contents, PrefsStoreCorruptTest,
                         ::testing::Values("", "not json", R"({"a": {"int": 1})", "[]", "42",
                                           "{\"a\": {\"string\": \"\xff\"}}"));

// A malformed entry in a valid object: only that entry is dropped; the file as it was is kept
// aside (so the dropped text survives) and every other entry is used.
class PrefsStoreBadEntryTest : public PrefsStoreTest,
                               public ::testing::WithParamInterface<const char*> {};

// The parameter is spliced in as the value of "a" between two good entries. For 5 the file reads
// {"ok": {"int": 1}, "a": 5, "z": {"string": "last"}}, and both neighbours must survive.
TEST_P(PrefsStoreBadEntryTest, OnlyTheBadEntryIsDroppedAndTheFileIsKeptAside) {
    const std::string text =
        std::string(R"({"ok": {"int": 1}, "a": )") + GetParam() + R"(, "z": {"string": "last"}})";
    WriteText(PrefsFile(), text);
    LogCapture log;

    PrefsStore store = Reloaded();
    EXPECT_EQ(store.GetInt("ok"), 1);
    EXPECT_EQ(store.GetString("z"), "last");
    EXPECT_FALSE(store.HasKey("a"));
    ASSERT_EQ(AsideFiles().size(), 1u);
    EXPECT_EQ(ReadText(dir / AsideFiles()[0]), text);
    EXPECT_EQ(log.Count("warning"), 1) << log.Text();
    // The one warning has to name both the dropped key and the copy, so that a reader of the log
    // can find the lost text.
    EXPECT_NE(log.Text().find("\"a\""), std::string::npos) << log.Text();
    EXPECT_NE(log.Text().find(AsideFiles()[0]), std::string::npos) << log.Text();

    // The next save writes the file without the bad entry and leaves the copy alone.
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(nlohmann::json::parse(ReadText(PrefsFile())),
              nlohmann::json::parse(R"({"ok": {"int": 1}, "z": {"string": "last"}})"));
    EXPECT_EQ(ReadText(dir / AsideFiles()[0]), text);
}

// 2147483648 and -2147483649 lie one step outside int32, the twenty-digit number does not fit 64
// bits either, and 1e39 is above FLT_MAX, about 3.4e38. They must be dropped, not clamped or
// wrapped. An entry with two types is refused because neither can be preferred.
INSTANTIATE_TEST_SUITE_P(Entries, PrefsStoreBadEntryTest,
                         ::testing::Values(R"(5)", R"({})", R"({"int": 1, "float": 2})",
                                           R"({"bool": true})", R"({"int": 2147483648})",
                                           R"({"int": -2147483649})",
                                           R"({"int": 99999999999999999999})", R"({"int": 1.5})",
                                           R"({"int": "1"})", R"({"float": "x"})",
                                           R"({"float": 1e39})", R"({"float": null})",
                                           R"({"string": 3})", R"([1])"));

TEST_F(PrefsStoreTest, OneMalformedPreferenceDoesNotCostTheRecord) {
    WriteText(PrefsFile(),
              R"({"BGM_Status": 0, "UserData": {"string": "{\"commonInfo\":{\"coin\":777}}"}})");
    LogCapture log;

    const PrefsStore store = Reloaded();
    // The value is itself JSON text held in a string: loading removes one level of escaping and
    // does not parse what is inside.
    EXPECT_EQ(store.GetString("UserData"), R"({"commonInfo":{"coin":777}})");
    EXPECT_FALSE(store.HasKey("BGM_Status"));
    EXPECT_NE(log.Text().find("BGM_Status"), std::string::npos) << log.Text();
}

TEST_F(PrefsStoreTest, EveryUnreadableFileIsKeptUnderANameOfItsOwn) {
    // Takes the plain name beforehand, so a move that used it without looking would destroy this
    // text.
    WriteText(dir / "prefs.json.corrupt", "kept by an older version");
    for (const char* bad : {"first garbage", "second garbage", "{\"a\": 1}"}) {
        WriteText(PrefsFile(), bad);
        // Called only for its side effect of moving the file; the store itself is dropped. The
        // third text is a valid object with a bad entry, so that path has to find a free name too.
        Reloaded();
    }
    std::vector<std::string> contents;
    for (const auto& name : AsideFiles()) contents.push_back(ReadText(dir / name));
    // Sorted by content, since the test does not fix which name a text ends up under.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first garbage", "kept by an older version",
                                                  "second garbage", "{\"a\": 1}"}));
}

TEST_F(PrefsStoreTest, NonRegularFileIsMovedAsideWithoutBeingRead) {
    MakeFifo(PrefsFile());
    PrefsStore store(dir);
    // Opening a FIFO for reading waits until a writer appears, so a Load that simply opened the
    // path would hang here.
    EXPECT_TRUE(ReturnsWithoutBlockingOn(PrefsFile(), [&] { store.Load(); }));

    const auto aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(fs::is_fifo(dir / aside[0]));
    store.SetInt("fresh", 1);
    ASSERT_TRUE(store.Flush());
    EXPECT_TRUE(fs::is_regular_file(PrefsFile()));
    EXPECT_EQ(Reloaded().GetInt("fresh"), 1);
}

TEST_F(PrefsStoreTest, FileOverSizeCapIsKeptAside) {
    WriteText(PrefsFile(), "{}");
    // The size is 16777217 bytes, one more than 16 MiB; the added part reads as zeros.
    fs::resize_file(PrefsFile(), 16 * 1024 * 1024 + 1);  // Sparse: no 16 MiB actually written.

    PrefsStore store = Reloaded();
    EXPECT_EQ(AsideFiles().size(), 1u);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(nlohmann::json::parse(ReadText(PrefsFile())), nlohmann::json::object());
}

TEST_F(PrefsStoreTest, FlushWithoutChangesDoesNotRewrite) {
    PrefsStore store(dir);
    store.Load();
    store.SetInt("score", 10);
    store.SetString("name", "glum");
    ASSERT_TRUE(store.Flush());

    // Anything written from now on would overwrite this marker.
    WriteText(PrefsFile(), "marker");
    store.SetInt("score", 10);  // Same value as before.
    store.SetString("name", "glum");
    store.DeleteKey("absent");
    // Setting an equal value or deleting an absent key leaves the store clean. Flush then succeeds
    // without touching the disk, which is why the marker survives.
    EXPECT_FALSE(store.IsDirty());
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(ReadText(PrefsFile()), "marker");
}

TEST_F(PrefsStoreTest, DeletionsAreSaved) {
    {
        PrefsStore store(dir);
        store.SetInt("keep", 1);
        store.SetInt("drop", 2);
        // "drop" has to be on disk first. Otherwise the deletion would only undo an unsaved entry
        // and prove nothing about the file.
        ASSERT_TRUE(store.Flush());
        store.DeleteKey("drop");
        EXPECT_TRUE(store.IsDirty());
        ASSERT_TRUE(store.Flush());
    }
    EXPECT_FALSE(Reloaded().HasKey("drop"));
    EXPECT_TRUE(Reloaded().HasKey("keep"));

    PrefsStore store = Reloaded();
    store.DeleteAll();
    ASSERT_TRUE(store.Flush());
    // Deleting everything leaves a file holding an empty object, not a missing file.
    EXPECT_EQ(nlohmann::json::parse(ReadText(PrefsFile())), nlohmann::json::object());
}

TEST_F(PrefsStoreTest, FailedWriteKeepsOldFileStaysDirtyAndLogsOnce) {
    // The store gets a subfolder, so it can be renamed away while the scratch folder itself stays
    // in place.
    const fs::path folder = dir / "data";
    const fs::path away = dir / "away";
    fs::create_directory(folder);
    PrefsStore store(folder);
    store.SetInt("volume", 3);
    ASSERT_TRUE(store.Flush());
    const std::string saved = ReadText(folder / "prefs.json");
    // With the folder gone nothing can be written, whoever runs the tests.
    fs::rename(folder, away);
    LogCapture log;

    store.SetInt("volume", 4);
    EXPECT_FALSE(store.Flush());
    // Repeated failures are the point: three failed saves in a row may cost one error line, or a
    // store flushed often would flood the log.
    EXPECT_FALSE(store.Flush());
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(store.IsDirty());
    EXPECT_EQ(ReadText(away / "prefs.json"), saved);
    EXPECT_EQ(log.Count("error"), 1) << log.Text();

    fs::rename(away, folder);
    // No value is set before this save. It writes 4 only because the failed attempts left the
    // store dirty.
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(store.IsDirty());
    PrefsStore back(folder);
    back.Load();
    EXPECT_EQ(back.GetInt("volume"), 4);

    // A new run of failures is worth a new line.
    fs::rename(folder, away);
    store.SetInt("volume", 5);
    EXPECT_FALSE(store.Flush());
    // The capture still holds the first line, so two means one more. The successful save in
    // between is what allows the store to log again.
    EXPECT_EQ(log.Count("error"), 2) << log.Text();
}

TEST_F(PrefsStoreTest, StaleTemporaryOfAnyKindNeverBlocksASave) {
    // A directory cannot be opened as a file, and with something inside it a plain remove fails
    // too. A save that insisted on this one name could not succeed.
    fs::create_directory(dir / "prefs.json.tmp");
    WriteText(dir / "prefs.json.tmp" / "inside", "x");
    PrefsStore store(dir);
    store.SetInt("volume", 3);

    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(Reloaded().GetInt("volume"), 3);
    EXPECT_EQ(ReadText(dir / "prefs.json.tmp" / "inside"), "x");  // Not ours: left alone.
}

TEST_F(PrefsStoreTest, WriteIntoMissingFolderFailsAndStaysDirty) {
    WriteText(dir / "file", "x");
    // The store's folder is a regular file, so no path below it can be created, whatever rights
    // the tests run with.
    PrefsStore store(dir / "file");
    store.SetInt("volume", 3);

    glumhop::test::ExpectErrorLog expected("cannot save preferences", 1);
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(store.IsDirty());
    EXPECT_EQ(ReadText(dir / "file"), "x");
}

TEST_F(PrefsStoreTest, OddValuesNeverBreakTheFile) {
    PrefsStore store(dir);
    store.SetFloat("speed", 1.5f);
    // JSON has no NaN or infinity. The unusable value must leave the earlier 1.5 in place, while
    // "inf", which had no earlier value, ends up without an entry.
    store.SetFloat("speed", std::numeric_limits<float>::quiet_NaN());
    store.SetFloat("inf", std::numeric_limits<float>::infinity());
    store.SetString("bytes", "caf\xe9");  // Latin-1, not UTF-8.
    ASSERT_TRUE(store.Flush());

    const PrefsStore back = Reloaded();
    EXPECT_TRUE(AsideFiles().empty());
    EXPECT_EQ(back.GetFloat("speed"), 1.5f);
    EXPECT_FALSE(back.HasKey("inf"));
    // 0xe9 announces a longer UTF-8 sequence that never follows, so it is replaced by U+FFFD, the
    // bytes ef bf bd. Written as it was, it would make the whole file unreadable on the next load.
    EXPECT_EQ(back.GetString("bytes"), "caf\xef\xbf\xbd");
}

}  // namespace
}  // namespace platform
