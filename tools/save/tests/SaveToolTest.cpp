/*
 * Runs the built save tool as a separate program on a throwaway data folder, then checks its exit
 * status, its output and the files it leaves. Tests seed the folder through PrefsStore or with raw
 * file text, start the tool through the fixture, and read the result back from disk, so nothing
 * rests on state inside the test process. Files handed to import or written by export lie beside
 * the data folder, which lets a snapshot of that folder show only what the tool itself did there.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/TempDir.h"
#include "data/RecordCipher.h"
#include "data/UserData.h"
#include "platform/PrefsStore.h"
#include "support/RunProgram.h"

namespace glumhop {
namespace {

namespace fs = std::filesystem;

using glumhop::test::RunResult;

// When the time runs out, timeout exits with 124, which is none of the statuses 0, 1 and 2 that
// the tests expect, so a hang shows up as a wrong status.
RunResult RunSave(const std::string& args, const fs::path& scratch) {
    // Bounded so a tool stuck on a file fails the test instead of hanging it.
    return glumhop::test::RunProgram(std::string("timeout 30 ") + GLUMHOP_SAVE_PATH, args, scratch);
}

// Every entry below `root`: its type, and for files its contents.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
    // The map sorts by relative path, so two snapshots compare equal whatever order the directory
    // iterator gives. Times and permissions are not part of it.
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        const auto rel = fs::relative(e.path(), root).string();
        // Does not follow links, and lets a FIFO be recorded by type alone; opening one to read it
        // would block.
        const auto status = e.symlink_status();
        if (fs::is_regular_file(status)) {
            std::ifstream in(e.path(), std::ios::binary);
            std::stringstream ss;
            ss << in.rdbuf();
            // The prefixes keep a file's contents from ever matching an entry that is not a file.
            out[rel] = "file:" + ss.str();
        } else {
            out[rel] = "type:" + std::to_string(static_cast<int>(status.type()));
        }
    }
    return out;
}

// A missing file reads as an empty string, the same as an empty file.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The temporary stream closes at the end of the statement, so the text has left its buffer before
// the tool is started. Earlier contents are replaced.
void WriteFile(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// Only the coin count varies, so records made with the same count are equal and those with
// different counts are not.
UserData Record(int coin) {
    UserData r(nullptr);
    r.commonInfo.coin = coin;
    r.commonInfo.highScore = 1234;
    r.characterInfo.ownedCharacterList = {0, 2};
    return r;
}

// Gives each test its own empty data folder and the helpers to fill it, run the tool on it and
// look at what is left.
class StoreSaveTool : public ::testing::Test {
protected:
    // Must stay above the data path, which is built from it: members are initialised in the order
    // they are declared.
    test::TempDir scratch;
    fs::path data = scratch.Path() / "data";
    void SetUp() override { fs::create_directory(data); }

    // A failed ASSERT leaves only this helper; the calling test is marked as failed but goes on
    // with its next line.
    void StoreRecordText(const std::string& text) {
        platform::PrefsStore store(data);
        store.Load();
        store.SetString("UserData", text);
        ASSERT_TRUE(store.Flush());
    }
    // Loads a new store on each call, so it sees what the tool wrote to disk and not a copy held
    // in memory.
    std::string StoredRecordText() const {
        platform::PrefsStore store(data);
        store.Load();
        return store.GetString("UserData");
    }
    RunResult Run(const std::string& args) {
        return RunSave("--data-dir " + data.string() + " " + args, scratch.Path());
    }
    // rfind with position 0 is a starts-with test. The order of the result is unspecified, so a
    // test that uses an element first checks that there is just one.
    std::vector<fs::path> Kept(const std::string& prefix) const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(data))
            if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
        return out;
    }
};

TEST_F(StoreSaveTool, ShowExportImportRoundTrip) {
    const UserData before = Record(50);
    StoreRecordText(before.ToJson());

    const RunResult shown = Run("show");
    ASSERT_EQ(shown.status, 0) << shown.err;
    // The text must come out exactly as stored, with one newline added.
    EXPECT_EQ(shown.out, before.ToJson() + "\n");

    const fs::path exported = scratch.Path() / "record.json";
    ASSERT_EQ(Run("export " + exported.string()).status, 0);
    // Compared as parsed records, so the layout of the exported text is left open.
    EXPECT_EQ(UserData::FromJson(ReadFile(exported)), before);

    // Support edits the export and puts it back.
    const UserData edited = Record(9000);
    WriteFile(exported, edited.ToJson());
    const RunResult imported = Run("import " + exported.string());
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(UserData::FromJson(StoredRecordText()), edited);

    const auto kept = Kept("UserData.before-import-");
    // Has to stop the test on failure, because the lines below read the first element.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadFile(kept[0]), before.ToJson());
    // The import must tell the user the name of the copy it kept of the replaced record.
    EXPECT_NE(imported.out.find(kept[0].filename().string()), std::string::npos) << imported.out;
}

// A refused import must leave the preference file the same byte for byte and keep no copy of the
// old record.
TEST_F(StoreSaveTool, BadImportIsRefusedAndChangesNothing) {
    StoreRecordText(Record(50).ToJson());
    const std::string prefsBefore = ReadFile(data / "prefs.json");
    const fs::path bad = scratch.Path() / "bad.json";
    // Three ways to be wrong: no JSON at all, a member of the wrong type, and JSON whose top level
    // is not an object.
    for (const char* text : {"not json", "{\"commonInfo\":{\"coin\":\"lots\"}}", "[1,2]"}) {
        SCOPED_TRACE(text);
        WriteFile(bad, text);
        const RunResult r = Run("import " + bad.string());
        EXPECT_EQ(r.status, 1);
        EXPECT_FALSE(r.err.empty());
        EXPECT_EQ(ReadFile(data / "prefs.json"), prefsBefore);
        EXPECT_TRUE(Kept("UserData.").empty());
    }
    EXPECT_EQ(Run("import " + (scratch.Path() / "absent.json").string()).status, 1);

    // A float past the single-precision range would be stored as null and
    // lose the whole record at the next start: refused, naming the member.
    WriteFile(bad, R"({"commonInfo":{"comboValue":1e39,"coin":4242}})");
    // 1e39 is valid JSON and fits a double, but the largest float is about 3.4e38, so a check for
    // syntax alone would let it through.
    const RunResult r = Run("import " + bad.string());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("commonInfo.comboValue"), std::string::npos) << r.err;
    EXPECT_EQ(ReadFile(data / "prefs.json"), prefsBefore);
}

TEST_F(StoreSaveTool, EncryptedLegacyRecordIsShownAsPlainJson) {
    const std::string id = "0123456789abcdef0123456789abcdef";
    // The file ends in a newline that the id used for encryption lacks, so the reader has to drop
    // it to get the same key.
    WriteFile(data / "device-id", id + "\n");
    const UserData record = Record(77);
    StoreRecordText(RecordCipher::EncryptString(record.ToJson(), id));

    const RunResult r = Run("show");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(UserData::FromJson(r.out), record);
}

TEST_F(StoreSaveTool, EncryptedRecordWithoutDeviceIdIsReportedAndNoIdIsMade) {
    StoreRecordText(RecordCipher::EncryptString(Record(1).ToJson(), "some-device"));
    const RunResult r = Run("show");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("device-id"), std::string::npos) << r.err;
    // Looking for the id must not create one: a new id could not decrypt a record made with
    // another.
    EXPECT_FALSE(fs::exists(data / "device-id"));
}

TEST_F(StoreSaveTool, ShowAndExportChangeNothingInTheDataFolder) {
    const fs::path exported = scratch.Path() / "record.json";
    const std::string record = Record(777).ToJson();
    // Each case is a whole preference file. The record is JSON text inside a "string" entry, so
    // dump() is used to escape its quotes. In the second case a neighbour is a bare number without
    // such a wrapper, and the record must still be readable.
    struct Case {
        const char* name;
        std::string prefs;
        int status;
    } cases[] = {
        {"sound", "{\"UserData\": " + nlohmann::json{{"string", record}}.dump() + "}", 0},
        {"one bad entry",
         "{\"BGM_Status\": 0, \"UserData\": " + nlohmann::json{{"string", record}}.dump() + "}", 0},
        {"not JSON", "garbage", 1},
    };
    // An older kept-aside copy is put there so that replacing or removing it would show in the
    // snapshot.
    WriteFile(data / "prefs.json.corrupt-20261223T154501Z", "an earlier copy");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(data / "prefs.json", c.prefs);
        // Taken after the preference file is written and compared after both runs, so it covers
        // show and export together.
        const auto before = Snapshot(data);
        const RunResult shown = Run("show");
        EXPECT_EQ(shown.status, c.status) << shown.err;
        if (c.status == 0) {
            EXPECT_EQ(shown.out, record + "\n");
        }
        const RunResult exportedRun = Run("export " + exported.string());
        EXPECT_EQ(exportedRun.status, c.status) << exportedRun.err;
        EXPECT_EQ(Snapshot(data), before);
    }
}

TEST_F(StoreSaveTool, ShowNamesTheWrongMemberOfTheStoredRecord) {
    StoreRecordText(R"({"commonInfo":{"coin":"lots"}})");
    const RunResult r = Run("show");
    EXPECT_EQ(r.status, 1);
    // The message must give the path of the member, and must not take wrongly typed JSON for text
    // that is no JSON.
    EXPECT_NE(r.err.find("commonInfo.coin: expected"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("not plain JSON"), std::string::npos) << r.err;
}

TEST_F(StoreSaveTool, ShowRefusesAFifoWithoutWaitingOnIt) {
    // Opening a FIFO for reading waits for a writer, and there is none here, so the tool has to
    // check the file type without a blocking open.
    ASSERT_EQ(::mkfifo((data / "prefs.json").c_str(), 0600), 0);
    const auto before = Snapshot(data);
    const RunResult r = Run("show");
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("not a regular file"), std::string::npos) << r.err;
    EXPECT_EQ(Snapshot(data), before);
}

TEST_F(StoreSaveTool, ImportIsRefusedWhileTheGameHoldsTheFolder) {
    const UserData stored = Record(50);
    StoreRecordText(stored.ToJson());
    const fs::path file = scratch.Path() / "new.json";
    WriteFile(file, Record(9000).ToJson());

    // Held the way a running game holds it.
    const int fd = ::open((data / "glumhop.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    // The lock belongs to this open descriptor and lasts until it is closed. O_CLOEXEC keeps the
    // tool from inheriting the descriptor when it is started.
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    const std::string pid = std::to_string(::getpid());
    // The refusal is expected to name the holder by this number.
    ASSERT_EQ(::write(fd, pid.data(), pid.size()), static_cast<ssize_t>(pid.size()));

    const RunResult refused = Run("import " + file.string());
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("process " + pid), std::string::npos) << refused.err;
    EXPECT_EQ(UserData::FromJson(StoredRecordText()), stored);
    EXPECT_TRUE(Kept("UserData.").empty());
    EXPECT_EQ(Run("show").status, 0);  // reading is fine meanwhile

    ::close(fd);
    // The same import now succeeds, which shows that the lock alone caused the refusal.
    const RunResult imported = Run("import " + file.string());
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(UserData::FromJson(StoredRecordText()), Record(9000));
}

TEST_F(StoreSaveTool, AKeptAsidePreferenceFileImportsItsRecord) {
    StoreRecordText(Record(1).ToJson());
    const fs::path kept = scratch.Path() / "prefs.json.corrupt-20261223T154501Z";
    // A whole preference file instead of a bare record: the import has to find the record text
    // inside its UserData entry.
    WriteFile(kept, "{\"BGM_Status\": 0, \"UserData\": " +
                        nlohmann::json{{"string", Record(777).ToJson()}}.dump() + "}");
    const RunResult r = Run("import " + kept.string());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(UserData::FromJson(StoredRecordText()), Record(777));

    WriteFile(kept, R"({"UserData": {"int": 5}})");
    const RunResult bad = Run("import " + kept.string());
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("not a record text"), std::string::npos) << bad.err;
    // The refused second import leaves the record of the first one in place.
    EXPECT_EQ(UserData::FromJson(StoredRecordText()), Record(777));
}

// 2 stands for a wrong command line, 1 for a proper command that could not be carried out, and 0
// for success, help included.
TEST_F(StoreSaveTool, ExitCodesForUsageAndUnusableFolders) {
    EXPECT_EQ(RunSave("show", scratch.Path()).status, 2);  // no --data-dir
    EXPECT_EQ(Run("").status, 2);                          // no command
    EXPECT_EQ(Run("frobnicate").status, 2);
    EXPECT_EQ(RunSave("--help", scratch.Path()).status, 0);

    const RunResult missing =
        RunSave("--data-dir " + (scratch.Path() / "nowhere").string() + " show", scratch.Path());
    EXPECT_EQ(missing.status, 1);
    // One newline means the whole complaint is a single line.
    EXPECT_EQ(std::count(missing.err.begin(), missing.err.end(), '\n'), 1) << missing.err;

    EXPECT_EQ(Run("show").status, 1);  // folder without a record
}

}  // namespace
}  // namespace glumhop
