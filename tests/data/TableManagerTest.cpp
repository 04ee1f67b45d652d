/*
 * Tests loading the packaged tables and the lookups on them, using small tables written to a
 * temporary folder. Loaded reads them directly, while Reload goes through the start-up path: a
 * download, the ready flag, then Init. The lookups cover constants, captions, sections and
 * footholds, with the edge cases built into the rows of kData. Later tests load a second time to
 * show what is replaced, what is kept and what a failed load leaves alone. The packaged folder and
 * the ready flag are static, so the fixture resets both.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/TempDir.h"
#include "data/TableFiles.h"
#include "data/AssetBundleManager.h"
#include "data/TableManager.h"
#include "engine/Host.h"
#include "support/LogWatch.h"

namespace glumhop {
namespace {

// Group 1 runs positions 1..4, group 2 has a single position, group 3 starts
// at position 2, group 4 holds the weighted draw, group 5 only rarity 0 and
// group 6 a single position above 1.
const char* const kData = R"({
  "constraint_list": [
    {"constraint_name": "revive_price", "value_type": "TYPE_INT", "const_value": "250"},
    {"constraint_name": "revive_price", "value_type": "TYPE_INT", "const_value": "999"},
    {"constraint_name": "jump_speed", "value_type": 1, "const_value": "0.35"},
    {"constraint_name": "bad_int", "value_type": 0, "const_value": "12abc"},
    {"constraint_name": "bad_float", "value_type": 1, "const_value": "fast"},
    {"constraint_name": "app_link", "value_type": 2, "const_value": "market://glumhop"}
  ],
  "set_foothold_list": [
    {"stage": 1, "tile_count_min": 1, "tile_count_max": 10},
    {"stage": 2, "tile_count_min": 11, "tile_count_max": 20},
    {"stage": 3, "tile_count_min": 30, "tile_count_max": 40}
  ],
  "foothold_list": [
    {"index": 11, "gidx": 1, "foothold_num": 1, "rarity": 1},
    {"index": 12, "gidx": 1, "foothold_num": 2, "rarity": 1},
    {"index": 13, "gidx": 1, "foothold_num": 3, "rarity": 1},
    {"index": 14, "gidx": 1, "foothold_num": 4, "rarity": 1},
    {"index": 21, "gidx": 2, "foothold_num": 1, "rarity": 1},
    {"index": 32, "gidx": 3, "foothold_num": 2, "rarity": 1},
    {"index": 33, "gidx": 3, "foothold_num": 3, "rarity": 1},
    {"index": 41, "gidx": 4, "foothold_num": 1, "rarity": 1},
    {"index": 42, "gidx": 4, "foothold_num": 1, "rarity": 3},
    {"index": 43, "gidx": 4, "foothold_num": 1, "rarity": 0},
    {"index": 44, "gidx": 4, "foothold_num": 2, "rarity": 1},
    {"index": 51, "gidx": 5, "foothold_num": 1, "rarity": 0},
    {"index": 52, "gidx": 5, "foothold_num": 1, "rarity": 0},
    {"index": 62, "gidx": 6, "foothold_num": 2, "rarity": 1}
  ],
  "foothold_list_2nd": [
    {"index": 101, "gidx": 1, "rarity": 5, "spawn_pos": "LEFT"},
    {"index": 102, "gidx": 1, "rarity": 5, "spawn_pos": "RIGHT"},
    {"index": 201, "gidx": 2, "rarity": 5, "spawn_pos": "LEFT"}
  ],
  "foothold_list_3rd": [
    {"index": 301, "gidx": 1, "rarity": 5, "spawn_pos": "LEFT"},
    {"index": 302, "gidx": 1, "rarity": 5, "spawn_pos": "RIGHT"},
    {"index": 303, "gidx": 1, "rarity": 5, "spawn_pos": "CENTER"}
  ],
  "character_list": [
    {"idx": 3, "char_caption": "first"},
    {"idx": 3, "char_caption": "second"}
  ]
})";

const char* const kSound = R"({"sound_list": [{"idx": 1, "sound_name": "SFX_1"}]})";

// The same id appears twice to show that the first row is the one used.
const char* const kCaption = R"({"caption_all": [
  {"caption_id": "lobby_0001", "caption_en": "Play", "caption_fr": "Jouer"},
  {"caption_id": "lobby_0001", "caption_en": "Later row", "caption_fr": "Plus tard"}
]})";

class TableManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before any test asks for the manager, so that loading reads the temporary folder and
        // not the game's own.
        AssetBundleManager::SetPackagedDataFolder(dir.Path());
        test::WriteTableFiles(dir.Path(), kData, kSound, kCaption);
    }
    void TearDown() override {
        AssetBundleManager::SetPackagedDataFolder({});
        // A flag left set would let Init load in the next test, where it is expected to do
        // nothing.
        TableManager::SetAssetBundleInit(false);
    }
    // Loads without the ready flag. The expectation is not fatal because the helper returns a
    // reference, so a failed load shows up again in the lookups that follow.
    TableManager& Loaded() {
        TableManager* tables = TableManager::Instance();
        EXPECT_TRUE(tables->SetLocalData());
        return *tables;
    }
    // Reads the files again, as a new start-up would.
    bool Reload() {
        // The order matters: Init returns false without loading as long as the ready flag is
        // unset, and the flag stands for a download that has been started.
        AssetBundleManager::Instance()->StartDownload();
        TableManager::SetAssetBundleInit(true);
        return TableManager::Instance()->Init();
    }

    engine::Host host{7};
    test::TempDir dir;
};

TEST_F(TableManagerTest, BeforeLoadingLookupsGiveNullOrTheDefault) {
    TableManager* tables = TableManager::Instance();
    EXPECT_FALSE(tables->Init());  // bundles not ready: nothing happens
    EXPECT_EQ(tables->GetData(), nullptr);
    EXPECT_EQ(tables->GetAllSoundData(), nullptr);
    EXPECT_EQ(tables->GetSetFootholdNodes(1), nullptr);
    // Any value that the lookup would not produce by itself. Without tables the lookup returns
    // before it writes to next, so the 9 must survive.
    int next = 9;
    EXPECT_EQ(tables->GetFirstFootholdNode(1, 1, next), nullptr);
    EXPECT_EQ(next, 9);
    EXPECT_EQ(tables->GetSecondFootholdNode(1, SpawnPosition::LEFT), nullptr);
    EXPECT_EQ(tables->GetCharacterList(3), nullptr);
    // Differs from the default of 100, so the check shows that the default was written.
    int price = 0;
    tables->GetConstraints("revive_price", price, 100);
    EXPECT_EQ(price, 100);
    // An id without a caption comes back as the text itself.
    EXPECT_EQ(tables->GetCaption("lobby_0001"), "lobby_0001");
}

TEST_F(TableManagerTest, ConstantsOfTheAskedTypeElseTheDefault) {
    TableManager& tables = Loaded();
    // There are three outcomes: a row of the asked type gives its value, a missing name or another
    // type gives the default of -1, and a row of the right type with unreadable text gives 0.
    const std::pair<const char*, int> ints[] = {
        {"revive_price", 250},  // the first row of a name wins
        {"jump_speed", -1},     // a float asked as int
        {"bad_int", 0},         // badly written
        {"app_link", -1},      {"missing", -1},
    };
    for (const auto& [name, expected] : ints) {
        // Matches none of the expected results, so a call that leaves the variable alone is
        // noticed.
        int v = 123;
        tables.GetConstraints(name, v, -1);
        EXPECT_EQ(v, expected) << name;
    }
    const std::pair<const char*, float> floats[] = {
        {"jump_speed", 0.35f}, {"bad_float", 0.0f}, {"revive_price", -1.0f}, {"missing", -1.0f}};
    for (const auto& [name, expected] : floats) {
        float v = 123.0f;
        tables.GetConstraints(name, v, -1.0f);
        EXPECT_EQ(v, expected) << name;
    }
    std::string link;
    tables.GetConstraints("app_link", link, "none");
    EXPECT_EQ(link, "market://glumhop");
    // The variable still has the link from the call before, so this also shows that a mismatch
    // overwrites it with the default.
    tables.GetConstraints("jump_speed", link, "none");
    EXPECT_EQ(link, "none");
}

TEST_F(TableManagerTest, CaptionsInTheDeviceLanguageElseEnglish) {
    TableManager& tables = Loaded();
    // The caption rows have English and French only. German therefore falls back to English, and
    // an unknown id to the id itself.
    const std::tuple<platform::SystemLanguage, const char*, const char*> cases[] = {
        {platform::SystemLanguage::German, "lobby_0001", "Play"},
        {platform::SystemLanguage::English, "lobby_0001", "Play"},
        {platform::SystemLanguage::French, "lobby_0001", "Jouer"},
        {platform::SystemLanguage::French, "btn_0015", "btn_0015"},
    };
    for (const auto& [language, id, expected] : cases) {
        // Changed after the tables were loaded, so the language has to be looked up on each call
        // and not fixed at load time.
        host.Device().systemLanguage = language;
        EXPECT_EQ(tables.GetCaption(id), expected) << platform::ToString(language);
    }
}

TEST_F(TableManagerTest, SectionForATileNumber) {
    TableManager& tables = Loaded();
    // Both ends of a section belong to it, so 10 is still in stage 1 and 11 in stage 2. Tile 25
    // lies in the gap between 20 and 30 and has no section, nor has tile 0, but tiles past the
    // last section stay in it: 1000 gives stage 3.
    const std::pair<int, int> cases[] = {{0, 0},  {1, 1},  {10, 1}, {11, 2},
                                         {25, 0}, {30, 3}, {40, 3}, {1000, 3}};
    for (const auto& [tile, stage] : cases) {
        // Null is written as 0, which no section in the table uses as its stage.
        const auto section = tables.GetSetFootholdNodes(tile);
        EXPECT_EQ(section ? section->stage : 0, stage) << "tile " << tile;
    }
}

TEST_F(TableManagerTest, MainFootholdPositionsWrapAndStartOver) {
    TableManager& tables = Loaded();
    struct Case {
        int group, asked, index, next;  // index 0: null
    };
    // In group 1 the highest position is 4, so asking for 3 gives row 13 and next 4, and asking
    // for 4 gives row 14 and next 1. Asking for 5 starts over at position 1 with row 11. Group 3
    // has nothing at position 1, so starting over there gives null, yet next still moves on to 2
    // and the following call finds row 32.
    const Case cases[] = {
        {1, 1, 11, 2}, {1, 3, 13, 4}, {1, 4, 14, 1},  // last position wraps
        {1, 5, 11, 2}, {1, 0, 11, 2},                 // outside the range: start over
        {2, 1, 21, 1}, {2, 3, 21, 1}, {6, 2, 0, 2},   // single position: always 1
        {3, 5, 0, 2},  {3, 2, 32, 3}, {3, 3, 33, 1},  // starts above 1: position 1 is empty
        {9, 1, 0, 1},                                 // no such group
    };
    for (const Case& c : cases) {
        // Unlike before loading, next is written even when no row is found, so -7 must not remain.
        int next = -7;
        const auto row = tables.GetFirstFootholdNode(c.group, c.asked, next);
        EXPECT_EQ(row ? row->index : 0, c.index) << "group " << c.group << " at " << c.asked;
        EXPECT_EQ(next, c.next) << "group " << c.group << " at " << c.asked;
    }
}

TEST_F(TableManagerTest, WeightedDrawFollowsRarity) {
    TableManager& tables = Loaded();
    std::map<int, int> drawn;
    // The rarities 1, 3 and 0 add up to 4, so 4000 draws should give about 1000 and 3000. The
    // standard deviation is about 27, which puts the tolerance of 120 beyond four deviations.
    for (int i = 0; i < 4000; ++i) {
        int next = 0;
        const auto row = tables.GetFirstFootholdNode(4, 1, next);
        ASSERT_NE(row, nullptr);
        ++drawn[row->index];
    }
    EXPECT_EQ(drawn.count(43), 0u);  // rarity 0 is never drawn
    EXPECT_NEAR(drawn[41], 1000, 120);
    EXPECT_NEAR(drawn[42], 3000, 120);
    // Only rarity 0 at a position: nothing to pick.
    int next = 0;
    EXPECT_EQ(tables.GetFirstFootholdNode(5, 1, next), nullptr);
}

TEST_F(TableManagerTest, ExtraFootholdsAvoidTheTakenLanes) {
    TableManager& tables = Loaded();
    // The draw is random, so one correct lane could be luck. If the taken lanes were not left out,
    // fifty rounds would almost surely show it.
    for (int i = 0; i < 50; ++i) {
        const auto second = tables.GetSecondFootholdNode(1, SpawnPosition::LEFT);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->spawn_pos, SpawnPosition::RIGHT);
        const auto third = tables.GetThirdFootholdNode(
            1, std::vector<SpawnPosition>{SpawnPosition::LEFT, SpawnPosition::CENTER});
        ASSERT_NE(third, nullptr);
        EXPECT_EQ(third->spawn_pos, SpawnPosition::RIGHT);
    }
    // Group 2 has a single extra row and it is in the taken lane. The lookup gives null and does
    // not fall back to a blocked lane.
    EXPECT_EQ(tables.GetSecondFootholdNode(2, SpawnPosition::LEFT), nullptr);
    EXPECT_EQ(tables.GetThirdFootholdNode(
                  1, std::vector<SpawnPosition>{SpawnPosition::LEFT, SpawnPosition::RIGHT,
                                                SpawnPosition::CENTER}),
              nullptr);
}

TEST_F(TableManagerTest, LookupsHandOutTheSharedRow) {
    TableManager& tables = Loaded();
    const auto character = tables.GetCharacterList(3);
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->char_caption, "first");
    // The lookup returns the table's own row and not a copy, so this change is seen by each later
    // lookup of the same character.
    character->char_price = 77;
    EXPECT_EQ(tables.GetCharacterList(3)->char_price, 77);
    EXPECT_EQ(tables.GetCharacterList(4), nullptr);
    ASSERT_NE(tables.GetAllSoundData(), nullptr);
    EXPECT_EQ(tables.GetAllSoundData()->at(0)->sound_name, "SFX_1");
}

TEST_F(TableManagerTest, LoadingAgainKeepsConstantsAndCaptionsAndOnlyAdds) {
    TableManager& tables = Loaded();
    const auto firstData = tables.GetData();
    // One constant and one caption repeat a name with a new value, and one of each is new. There
    // is no foothold list, so an empty one afterwards shows that the gameplay table was replaced.
    test::WriteTableFiles(dir.Path(), R"({"constraint_list": [
        {"constraint_name": "revive_price", "value_type": 0, "const_value": "5"},
        {"constraint_name": "gacha_price", "value_type": 0, "const_value": "300"}]})",
                          kSound, R"({"caption_all": [
        {"caption_id": "lobby_0001", "caption_en": "New"},
        {"caption_id": "btn_0015", "caption_en": "OK"}]})");
    ASSERT_TRUE(Reload());
    EXPECT_NE(tables.GetData(), firstData);
    EXPECT_TRUE(tables.GetData()->foothold_list.empty());
    int v = 0;
    tables.GetConstraints("revive_price", v, -1);
    // The lookup keeps the first value it was given for a name across loads, so the 5 in the new
    // file is not used although GetData now returns the new table.
    EXPECT_EQ(v, 250);
    tables.GetConstraints("gacha_price", v, -1);
    EXPECT_EQ(v, 300);
    EXPECT_EQ(tables.GetCaption("lobby_0001"), "Play");
    EXPECT_EQ(tables.GetCaption("btn_0015"), "OK");
}

TEST_F(TableManagerTest, AFailedLoadKeepsThePreviousTables) {
    TableManager& tables = Loaded();
    const auto data = tables.GetData();
    const auto sound = tables.sound_table;
    // A good gameplay table beside a broken caption table: nothing is replaced.
    test::WriteTableFiles(dir.Path(), R"({"foothold_list": []})", kSound,
                          R"({"caption_all": [{"caption_id": 5}]})");
    // Set up before the load, so that the error it logs is expected and counted.
    test::ExpectErrorLog expected("caption_all[0].caption_id: expected a string", 1);
    EXPECT_FALSE(Reload());
    // The gameplay file was readable by itself, but the tables change only if all of them load, so
    // the earlier ones must still be in place.
    EXPECT_EQ(tables.GetData(), data);
    EXPECT_EQ(tables.sound_table, sound);
    // The new gameplay file has an empty foothold list, so rows here prove that it was not taken
    // over.
    EXPECT_FALSE(tables.GetData()->foothold_list.empty());
}

// The reason names the table that failed, whichever it is.
TEST_F(TableManagerTest, AFailedLoadSaysWhichTableAndWhy) {
    // One expectation for each of the two failing loads below, each to be logged once.
    test::ExpectErrorLog missing("table load failed: table folder", 1);
    test::ExpectErrorLog wrongType("table load failed: DT_QF_Caption_xlsx: caption_all[0]", 1);
    std::filesystem::remove(dir.Path() / "DT_QF_Datas.xlsx.json");
    TableManager* tables = TableManager::Instance();
    EXPECT_FALSE(tables->SetLocalData());
    EXPECT_NE(tables->LoadError().find("DT_QF_Datas.xlsx is missing"), std::string::npos)
        << tables->LoadError();
    // The sound file is present, so the reason must not mention it.
    EXPECT_EQ(tables->LoadError().find("Sound"), std::string::npos) << tables->LoadError();

    test::WriteTableFiles(dir.Path(), kData, kSound, R"({"caption_all": [{"caption_id": 5}]})");
    EXPECT_FALSE(Reload());
    // rfind with position 0 tests only the start of the text: the reason has to begin with the
    // document's name, followed by the path to the member.
    EXPECT_EQ(tables->LoadError().rfind("DT_QF_Caption_xlsx: caption_all[0].caption_id: ", 0), 0u)
        << tables->LoadError();
}

// A table outside the bounds the game's arithmetic holds in is refused with
// the validator's own text, and the tables loaded before stay.
TEST_F(TableManagerTest, ATableOutsideItsBoundsIsRefusedWithTheValidatorsText) {
    TableManager* tables = TableManager::Instance();
    ASSERT_TRUE(tables->SetLocalData());
    const auto before = tables->GetData();
    test::ExpectErrorLog refused(
        "table load failed: DT_QF_Datas_xlsx: constraint_list[\"jump_speed\"].const_value: 0 "
        "is outside 0.05 to 2",
        1);
    std::string hostile = kData;
    // Replaces the six characters of the quoted jump speed, quotes included. The value stays well
    // formed, so the load fails on the bounds and not in the reader.
    hostile.replace(hostile.find("\"0.35\""), 6, "\"0\"");
    test::WriteTableFiles(dir.Path(), hostile, kSound, kCaption);
    EXPECT_FALSE(Reload());
    // The refused tables must not replace the loaded ones, even though they could be read.
    EXPECT_EQ(tables->GetData(), before);
    EXPECT_NE(tables->LoadError().find("jump_speed"), std::string::npos) << tables->LoadError();
}

TEST_F(TableManagerTest, StartedInTheMainSceneItLoadsAtOnceAndSurvivesSceneLoads) {
    host.RegisterScene("Main", [](engine::Scene& scene, engine::Host&) {
        scene.CreateNode("Tables")->AddComponent<TableManager>();
    });
    host.RegisterScene("Other", [](engine::Scene&, engine::Host&) {});
    host.LoadScene("Main");
    // The frame lets the component start. Neither the download nor the ready flag is set up here,
    // so the load has to come from being started in the Main scene.
    host.StepFrame();
    TableManager* tables = TableManager::Instance();
    ASSERT_NE(tables, nullptr);
    // Instance must return the component placed in the scene and not create a second one on
    // another node.
    EXPECT_EQ(tables->GetNode()->Name(), "Tables");
    ASSERT_NE(tables->GetData(), nullptr);
    // Counts all the rows in the file, including those with rarity 0, which are loaded although
    // they cannot be drawn.
    EXPECT_EQ(tables->GetData()->foothold_list.size(), 14u);
    host.LoadScene("Other");
    host.StepFrame();
    // The node has moved to the persistent scene, so loading another scene leaves the manager and
    // its tables in place.
    EXPECT_EQ(TableManager::Instance(), tables);
    EXPECT_EQ(tables->GetNode()->GetScene(), host.PersistentScene());
}

TEST_F(TableManagerTest, ElsewhereItWaitsForTheStartUp) {
    // Created on demand outside the Main scene, the manager has no tables until Init runs with the
    // ready flag set.
    TableManager* tables = TableManager::Instance();
    EXPECT_EQ(tables->GetData(), nullptr);
    AssetBundleManager::Instance()->StartDownload();
    TableManager::SetAssetBundleInit(true);
    EXPECT_TRUE(tables->Init());
    EXPECT_NE(tables->GetData(), nullptr);
}

}  // namespace
}  // namespace glumhop
