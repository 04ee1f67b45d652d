/*
 * Tests how the player's record is loaded, saved, set aside when unreadable, and exchanged with
 * the cloud. The fixture gives DataManager a preference store in a temporary folder, a fixed
 * device id and a fixed clock, so stored text and file names are predictable. DataManager keeps
 * its state in statics: GetData loads on first use, and a test that wants stored text read again
 * has to call Reset first. The cutting of cloud text into pieces is tested without the fixture, as
 * it depends on its argument alone.
 */
#include "data/DataManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/BusTestSupport.h"
#include "support/TempDir.h"
#include "core/QXUtil.h"
#include "data/RecordCipher.h"
#include "data/RecordSaver.h"
#include "engine/Host.h"
#include "platform/LogCapture.h"
#include "platform/PrefsStore.h"

namespace glumhop {
namespace {

// Serves both as the device's identifier and as the password in the encrypted cases, so the two
// have to stay the same.
constexpr const char* kDeviceId = "3f9a0c51d2e84b7690aa1c2e5d7f4b63";

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The order of a directory listing is unspecified, so callers compare counts or sort what they
// read.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> out;
    for (const auto& e : std::filesystem::directory_iterator(dir)) out.push_back(e.path());
    return out;
}

// Starts from the same null construction that the tests use for a fresh record, then changes a few
// members so that the two can be told apart.
UserData SampleRecord() {
    UserData r(nullptr);
    r.commonInfo.coin = 4321;
    r.commonInfo.highScore = 777;
    r.characterInfo.ownedCharacterList = {0, 3};
    r.characterInfo.currentCharacter = 3;
    return r;
}

class StoreDataManager : public ::testing::Test {
protected:
    // Declared before folder, which is initialised from its path; members are initialised in the
    // order of their declaration.
    test::TempDir dir;
    std::filesystem::path folder = dir.Path() / "data";
    std::unique_ptr<platform::PrefsStore> prefs;
    engine::Host host;

    void SetUp() override {
        std::filesystem::create_directory(folder);
        prefs = std::make_unique<platform::PrefsStore>(folder);
        QXUtil::SetPrefsStore(prefs.get());
        host.Device().deviceUniqueIdentifier = kDeviceId;
        // A record left in the statics by an earlier test would otherwise be returned without
        // looking at this test's store.
        DataManager::Reset();
        DataManager::SetDataFolder(folder);
        // 2026-12-23 15:45:01 UTC
        QXUtil::SetClock(
            [] { return std::chrono::system_clock::time_point(std::chrono::seconds(1798040701)); });
    }
    // The statics outlive the fixture. The store pointer is raw and would dangle once prefs is
    // destroyed, and a caption source set by a test would carry over into the next.
    void TearDown() override {
        DataManager::Reset();
        DataManager::SetDataFolder({});
        DataManager::captionSource() = nullptr;
        QXUtil::SetClock(nullptr);
        QXUtil::SetPrefsStore(nullptr);
    }
    // Writes past DataManager, straight into the store. A record that is already loaded does not
    // notice this.
    void Store(const std::string& text) { prefs->SetString("UserData", text); }
    // Picks out the copies by their name's prefix, so other files in the same folder are not
    // counted.
    std::vector<std::filesystem::path> KeptFiles() const {
        std::vector<std::filesystem::path> out;
        for (const auto& p : FilesIn(folder))
            if (p.filename().string().rfind("UserData.", 0) == 0) out.push_back(p);
        return out;
    }
};

TEST_F(StoreDataManager, PlainAndEncryptedStoredFormsLoadToEqualRecords) {
    const UserData sample = SampleRecord();
    const std::string json = sample.ToJson();
    // The loop runs once with plain JSON and once with the encrypted form, and both must load to
    // the same record without setting a copy aside.
    for (const std::string& stored : {json, RecordCipher::EncryptString(json, kDeviceId)}) {
        DataManager::Reset();
        Store(stored);
        EXPECT_EQ(DataManager::GetData(), sample) << stored;
    }
    EXPECT_TRUE(KeptFiles().empty());
}

TEST_F(StoreDataManager, UnreadableStoredTextIsKeptAsideThenReplacedByFreshRecord) {
    const std::string json = SampleRecord().ToJson();
    // Two ways of being cut short, the second lacking only the closing brace, and one text that is
    // whole but was encrypted with another password.
    const std::string cases[] = {"{\"commonInfo\":", json.substr(0, json.size() - 1),
                                 // Encrypted on another device: the id here cannot read it.
                                 RecordCipher::EncryptString(json, "another-device-id-0000")};
    for (const std::string& stored : cases) {
        SCOPED_TRACE(stored);
        // The clock stands still, so a copy left by the case before would occupy the expected name
        // and spoil the count of one.
        for (const auto& p : KeptFiles()) std::filesystem::remove(p);
        DataManager::Reset();
        Store(stored);

        EXPECT_EQ(DataManager::GetData(), UserData(nullptr));
        const auto kept = KeptFiles();
        ASSERT_EQ(kept.size(), 1u);
        // The name carries the time of the fixed clock in UTC, to the second.
        EXPECT_EQ(kept[0].filename(), "UserData.corrupt-20261223T154501Z.txt");
        EXPECT_EQ(ReadFile(kept[0]), stored);
        // The stored entry is only replaced by the next save.
        EXPECT_EQ(prefs->GetString("UserData"), stored);
        // Saving stores the fresh record now in use. Until this call the unreadable text is still
        // in the store as well as in the copy.
        DataManager::SetUserData();
        EXPECT_EQ(prefs->GetString("UserData"), UserData(nullptr).ToJson());
    }
}

TEST_F(StoreDataManager, SecondUnreadableTextInTheSameSecondDoesNotOverwriteTheFirst) {
    // Both rounds see the same time, so the second copy would by default get the name of the
    // first.
    for (const char* stored : {"garbage one", "garbage two"}) {
        DataManager::Reset();
        Store(stored);
        DataManager::GetData();
    }
    std::vector<std::string> contents;
    for (const auto& p : KeptFiles()) contents.push_back(ReadFile(p));
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"garbage one", "garbage two"}));
}

TEST_F(StoreDataManager, LogSaysWhichMemberOfTheStoredRecordIsWrongAndWhy) {
    platform::LogCapture log;
    // The text is valid JSON and fails only on one member's type, so the log can name the path to
    // it.
    Store(R"({"commonInfo":{"coin":"many"}})");
    DataManager::GetData();
    EXPECT_EQ(log.Count("warning"), 1) << log.Text();
    EXPECT_NE(log.Text().find("commonInfo.coin: expected"), std::string::npos) << log.Text();
}

TEST_F(StoreDataManager, EntryOfTheWrongTypeIsKeptAsideLikeAnyUnreadableRecord) {
    platform::LogCapture log;
    // The entry exists but is a number, so there is no text to copy. What is kept is a small JSON
    // object with the type and the value.
    prefs->SetInt("UserData", 5);

    EXPECT_EQ(DataManager::GetData(), UserData(nullptr));
    const auto kept = KeptFiles();
    ASSERT_EQ(kept.size(), 1u);
    // Compared as parsed JSON, so spacing in the kept file does not matter.
    EXPECT_EQ(nlohmann::json::parse(ReadFile(kept[0])), nlohmann::json::parse(R"({"int":5})"));
    EXPECT_EQ(log.Count("warning"), 1) << log.Text();
    EXPECT_NE(log.Text().find(kept[0].filename().string()), std::string::npos) << log.Text();
}

TEST_F(StoreDataManager, UnreadableRecordThatCannotBeKeptIsNeverSavedOver) {
    // Nowhere to write the copy: a full or read-only folder behaves the same way.
    DataManager::SetDataFolder(folder / "gone");
    platform::LogCapture log;
    const std::string stored = "{\"commonInfo\":";
    Store(stored);

    // The fresh record stays usable in memory. Only the save that follows is held back, because it
    // would destroy the sole copy of the old text.
    DataManager::GetData().commonInfo.coin = 12;  // the session plays on
    DataManager::SetUserData();
    EXPECT_EQ(prefs->GetString("UserData"), stored);
    EXPECT_EQ(log.Count("error"), 1) << log.Text();
    EXPECT_NE(log.Text().find("left as it is"), std::string::npos) << log.Text();
    EXPECT_NE(log.Text().find("nothing will be saved"), std::string::npos) << log.Text();

    // Not by a record from the cloud either.
    EXPECT_TRUE(DataManager::SetUserDataString(SampleRecord().ToJson()));
    EXPECT_EQ(prefs->GetString("UserData"), stored);
}

TEST_F(StoreDataManager, AbsentEntryGivesFreshRecordAndKeepsNothing) {
    EXPECT_EQ(DataManager::GetData(), UserData(nullptr));
    EXPECT_TRUE(KeptFiles().empty());
    // Reading leaves the default behind, as the preference helpers always do.
    EXPECT_TRUE(prefs->HasKey("UserData"));
}

TEST_F(StoreDataManager, ReadableCloudTextReplacesRecordSavesItAndAlerts) {
    auto* probe = test::AddProbe(host, "Probe");
    std::vector<std::string> alerts;
    // Collects the alert texts, so the test can check both the wording and that there was just
    // one.
    probe->onEvent = [&](GameEvent& ge) {
        alerts.push_back(std::get<0>(ReadEventArgs<GameEventType::ShowAlertMessage>(ge)));
    };
    probe->RegisterGameEvent(GameEventType::ShowAlertMessage);
    // Stands in for the caption table and puts the key into the text, which lets the alert show
    // which caption was asked for.
    DataManager::captionSource() = [](const std::string& key) { return "caption of " + key; };

    // Gives the record in use a different coin value, so that equality with the cloud record
    // proves a replacement.
    DataManager::GetData().commonInfo.coin = 5;
    const UserData cloud = SampleRecord();
    EXPECT_TRUE(DataManager::SetUserDataString(cloud.ToJson()));
    EXPECT_EQ(DataManager::GetData(), cloud);
    EXPECT_EQ(prefs->GetString("UserData"), cloud.ToJson());
    EXPECT_EQ(alerts, (std::vector<std::string>{"caption of warning_0016"}));

    // The encrypted form is accepted from the cloud too.
    DataManager::GetData().commonInfo.coin = 1;
    EXPECT_TRUE(
        DataManager::SetUserDataString(RecordCipher::EncryptString(cloud.ToJson(), kDeviceId)));
    EXPECT_EQ(DataManager::GetData(), cloud);
}

TEST_F(StoreDataManager, UnreadableCloudTextLeavesRecordInUseAndStoreUntouched) {
    auto* probe = test::AddProbe(host, "Probe");
    probe->RegisterGameEvent(GameEventType::ShowAlertMessage);
    Store(SampleRecord().ToJson());
    UserData& inUse = DataManager::GetData();
    // Changed only in memory. The store still has 4321, so an unwanted save would show as 999 and
    // an unwanted reload as 4321.
    inUse.commonInfo.coin = 999;  // unsaved progress

    // An empty text, a text that is not JSON, and JSON with a member of the wrong type must all be
    // refused alike.
    for (const char* cloud : {"", "not a record", "{\"commonInfo\":{\"coin\":\"many\"}}"}) {
        EXPECT_FALSE(DataManager::SetUserDataString(cloud)) << cloud;
        EXPECT_EQ(DataManager::GetData().commonInfo.coin, 999) << cloud;
    }
    EXPECT_EQ(prefs->GetString("UserData"), SampleRecord().ToJson());
    EXPECT_EQ(probe->calls, 0);
    EXPECT_TRUE(KeptFiles().empty());
}

TEST(StoreCloudPieces, CutIntoThousandCharacterPieces) {
    // The number of pieces is length / 1000 + 1, so a multiple of 1000 ends with an empty piece:
    // 2000 gives 1000, 1000 and 0, while 2001 gives 1000, 1000 and 1.
    struct Case {
        std::size_t length;
        std::vector<std::size_t> sizes;
    } cases[] = {{0, {0}},
                 {999, {999}},
                 {1000, {1000, 0}},
                 {2000, {1000, 1000, 0}},
                 {2001, {1000, 1000, 1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        std::string text;
        // The alphabet repeats every 26 letters, which does not divide 1000, so the second piece
        // starts at 'm' and swapped pieces would not join to the same text.
        for (std::size_t i = 0; i < c.length; ++i) text.push_back(static_cast<char>('a' + i % 26));
        const auto pieces = DataManager::CutIntoPieces(text);
        ASSERT_EQ(pieces.size(), c.sizes.size());
        std::string joined;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_EQ(pieces[i].key, "CloudData" + std::to_string(i + 1));
            EXPECT_EQ(pieces[i].data.size(), c.sizes[i]);
            joined += pieces[i].data;
        }
        EXPECT_EQ(joined, text);
    }
}

TEST(StoreCloudPieces, NeverSplitsACharacter) {
    std::string text;
    for (int i = 0; i < 1001; ++i) text += "\xea\xb0\x80";  // U+AC00, three bytes
    const auto pieces = DataManager::CutIntoPieces(text);
    ASSERT_EQ(pieces.size(), 2u);
    // The limit counts characters and not bytes: 1000 characters of three bytes fill the first
    // piece, and the remaining one goes into the second.
    EXPECT_EQ(pieces[0].data.size(), 3000u);
    EXPECT_EQ(pieces[1].data, "\xea\xb0\x80");
}

TEST_F(StoreDataManager, SettingCloudDataCutsTheRecordInUse) {
    DataManager::SettingCloudData();
    EXPECT_EQ(DataManager::cloudMax, 0);  // no record loaded: nothing to cut

    DataManager::GetData();
    DataManager::SettingCloudData();
    const std::string json = *DataManager::GetUserDataString();
    // Counting bytes here matches the count of characters only while the record's JSON is plain
    // ASCII.
    ASSERT_EQ(DataManager::cloudMax, static_cast<int>(json.size() / 1000 + 1));
    std::string joined;
    for (int i = 0; i < DataManager::cloudMax; ++i)
        joined += DataManager::GetUserDataString(i).data;
    EXPECT_EQ(joined, json);
    // Indexes start at 0 and keys at 1. An index outside the pieces, on either side, gives an
    // empty key.
    EXPECT_EQ(DataManager::GetUserDataString(0).key, "CloudData1");
    EXPECT_EQ(DataManager::GetUserDataString(DataManager::cloudMax).key, "");
    EXPECT_EQ(DataManager::GetUserDataString(-1).key, "");
}

TEST_F(StoreDataManager, SaverWritesOnBackgroundOnlyOnceARecordIsLoaded) {
    host.CreateNode("Saver")->AddComponent<RecordSaver>();
    host.StepFrame();

    host.NotifyApplication(engine::ApplicationEvent::Background);
    // With no record loaded there is nothing to save, and the saver must not load one just to
    // write it.
    EXPECT_FALSE(prefs->HasKey("UserData"));
    EXPECT_TRUE(DataManager::IsNull());

    DataManager::GetData().commonInfo.coin = 42;
    host.NotifyApplication(engine::ApplicationEvent::Background);
    // GetUserDataString gives an optional, so this also fails if there is no record.
    EXPECT_EQ(prefs->GetString("UserData"), DataManager::GetUserDataString());

    DataManager::GetData().commonInfo.coin = 43;
    host.NotifyApplication(engine::ApplicationEvent::Quit);
    // Drops the record from memory, so the 43 read next can come only from what the quit event
    // saved.
    DataManager::Reset();
    EXPECT_EQ(DataManager::GetData().commonInfo.coin, 43);
}

}  // namespace
}  // namespace glumhop
