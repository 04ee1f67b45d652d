#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/TempDir.h"
#include "data/RecordCipher.h"
#include "data/UserData.h"
#include "platform/PrefsStore.h"
#include "support/RunProgram.h"

namespace glumhop {
namespace {

namespace fs = std::filesystem;

using glumhop::test::RunResult;

RunResult RunSave(const std::string& args, const fs::path& scratch) {
    return glumhop::test::RunProgram(GLUMHOP_SAVE_PATH, args, scratch);
}

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteFile(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

UserData Record(int coin) {
    UserData r(nullptr);
    r.commonInfo.coin = coin;
    r.commonInfo.highScore = 1234;
    r.characterInfo.ownedCharacterList = {0, 2};
    return r;
}

class StoreSaveTool : public ::testing::Test {
protected:
    test::TempDir scratch;
    fs::path data = scratch.Path() / "data";
    void SetUp() override { fs::create_directory(data); }

    void StoreRecordText(const std::string& text) {
        platform::PrefsStore store(data);
        store.Load();
        store.SetString("UserData", text);
        ASSERT_TRUE(store.Flush());
    }
    std::string StoredRecordText() const {
        platform::PrefsStore store(data);
        store.Load();
        return store.GetString("UserData");
    }
    RunResult Run(const std::string& args) {
        return RunSave("--data-dir " + data.string() + " " + args, scratch.Path());
    }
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
    EXPECT_EQ(shown.out, before.ToJson() + "\n");

    const fs::path exported = scratch.Path() / "record.json";
    ASSERT_EQ(Run("export " + exported.string()).status, 0);
    EXPECT_EQ(UserData::FromJson(ReadFile(exported)), before);

    // Support edits the export and puts it back.
    const UserData edited = Record(9000);
    WriteFile(exported, edited.ToJson());
    const RunResult imported = Run("import " + exported.string());
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(UserData::FromJson(StoredRecordText()), edited);

    const auto kept = Kept("UserData.before-import-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadFile(kept[0]), before.ToJson());
    EXPECT_NE(imported.out.find(kept[0].filename().string()), std::string::npos) << imported.out;
}

TEST_F(StoreSaveTool, BadImportIsRefusedAndChangesNothing) {
    StoreRecordText(Record(50).ToJson());
    const std::string prefsBefore = ReadFile(data / "prefs.json");
    const fs::path bad = scratch.Path() / "bad.json";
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
    const RunResult r = Run("import " + bad.string());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("commonInfo.comboValue"), std::string::npos) << r.err;
    EXPECT_EQ(ReadFile(data / "prefs.json"), prefsBefore);
}

TEST_F(StoreSaveTool, EncryptedLegacyRecordIsShownAsPlainJson) {
    const std::string id = "0123456789abcdef0123456789abcdef";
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
    EXPECT_FALSE(fs::exists(data / "device-id"));
}

TEST_F(StoreSaveTool, ExitCodesForUsageAndUnusableFolders) {
    EXPECT_EQ(RunSave("show", scratch.Path()).status, 2);  // no --data-dir
    EXPECT_EQ(Run("").status, 2);                          // no command
    EXPECT_EQ(Run("frobnicate").status, 2);
    EXPECT_EQ(RunSave("--help", scratch.Path()).status, 0);

    const RunResult missing =
        RunSave("--data-dir " + (scratch.Path() / "nowhere").string() + " show", scratch.Path());
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(std::count(missing.err.begin(), missing.err.end(), '\n'), 1) << missing.err;

    EXPECT_EQ(Run("show").status, 1);  // folder without a record
}

}  // namespace
}  // namespace glumhop
