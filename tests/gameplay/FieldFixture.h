/*
 * Sets up a small play field without the rest of the game: a host, a temporary data folder holding
 * written table files, and a FootholdController wired to its layer and start marker. The
 * constructor's order matters, as the folder must be set and the files written before SetLocalData
 * loads the tables. No rows exist until NewField is called, so a test can also use the layer alone
 * and lay its own foothold. EventLog sits on a node of the same host and records the event kinds
 * passed to Listen.
 */
#pragma once

#include <string>
#include <vector>

#include "core/GameEventHandler.h"
#include "core/GameEventLayout.h"
#include "support/TempDir.h"
#include "data/TableFiles.h"
#include "data/AssetBundleManager.h"
#include "data/TableManager.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "gameplay/FootholdController.h"
#include "gameplay/Item_Foothold.h"
#include "templates/GameTemplates.h"

namespace glumhop::test {

// Records every raise of the kinds it is given.
class EventLog : public GameEventHandler {
public:
    // In the order raised, with repeats kept.
    std::vector<GameEventType> kinds;
    // The first argument of each Dead_Character raise as a number, so the size is the count of
    // deaths.
    std::vector<int> deadTypes;
    void Listen(std::initializer_list<GameEventType> list) {
        for (GameEventType t : list) RegisterGameEvent(t);
    }
    int Count(GameEventType t) const {
        int n = 0;
        for (GameEventType k : kinds) n += k == t ? 1 : 0;
        return n;
    }
    void HandleGameEvent(GameEvent& ge) override {
        kinds.push_back(ge.event_type);
        if (ge.event_type == GameEventType::Dead_Character)
            deadTypes.push_back(
                ToUnderlying(std::get<0>(ReadEventArgs<GameEventType::Dead_Character>(ge))));
    }
};

// Section 1 covers every row in group 1, whose positions 1..3 lay the
// centre, left and right lanes 100 apart; percents and extra rows are
// filled in per test.
inline std::string FieldTables(int fh2Percent, int fh3Percent, const std::string& constraints) {
    // The constraints go in as they are, so they must be empty or JSON objects parted by commas.
    // Minimum and maximum distance are equal, which fixes the row height: with the start marker at
    // -400, row 3 stands at -100.
    return R"({"constraint_list": [)" + constraints + R"(],
      "set_foothold_list": [{"stage": 1, "tile_count_min": 1, "tile_count_max": 1000000,
        "foothold_gidx": 1, "next_fh2_percent": )" +
           std::to_string(fh2Percent) + R"(, "next_fh3_percent": )" + std::to_string(fh3Percent) +
           R"(, "camera_speed": 0.3}],
      "foothold_list": [
        {"index": 1, "gidx": 1, "foothold_num": 1, "rarity": 1, "dist_min": 100, "dist_max": 100,
         "fh_property": "plate_wood1", "spawn_pos": "CENTER", "sound_id": "SFX_1"},
        {"index": 2, "gidx": 1, "foothold_num": 2, "rarity": 1, "dist_min": 100, "dist_max": 100,
         "fh_property": "plate_wood2", "spawn_pos": "LEFT", "sound_id": "SFX_1"},
        {"index": 3, "gidx": 1, "foothold_num": 3, "rarity": 1, "dist_min": 100, "dist_max": 100,
         "fh_property": "plate_thorn", "spawn_pos": "RIGHT", "sound_id": "null"}],
      "foothold_list_2nd": [
        {"index": 11, "gidx": 1, "rarity": 1, "fh_property": "plate_wood3", "spawn_pos": "LEFT"},
        {"index": 12, "gidx": 1, "rarity": 1, "fh_property": "plate_wood3", "spawn_pos": "RIGHT"},
        {"index": 13, "gidx": 1, "rarity": 1, "fh_property": "plate_wood3", "spawn_pos": "CENTER"}],
      "foothold_list_3rd": [
        {"index": 21, "gidx": 1, "rarity": 1, "fh_property": "plate_wood4", "spawn_pos": "LEFT"},
        {"index": 22, "gidx": 1, "rarity": 1, "fh_property": "plate_wood4", "spawn_pos": "RIGHT"},
        {"index": 23, "gidx": 1, "rarity": 1, "fh_property": "plate_wood4", "spawn_pos": "CENTER"}]
    })";
}

class FieldTest {
public:
    explicit FieldTest(int fh2 = 0, int fh3 = 0, const std::string& constraints = "") {
        RegisterGameTemplates();
        AssetBundleManager::SetPackagedDataFolder(dir.Path());
        WriteTableFiles(dir.Path(), FieldTables(fh2, fh3, constraints));
        TableManager::Instance()->SetLocalData();
        log = host.CreateNode("Log")->AddComponent<EventLog>();
        engine::Node* field = host.CreateNode("Field");
        layer = field->AddChild("FootholdLayer");
        start = field->AddChild("Start");
        start->SetLocalPosition({0.0f, -400.0f, 0.0f});
        controller = field->AddComponent<FootholdController>();
        controller->createItemParent = layer;
        controller->firstItemPosition = start;
    }
    // The folder setting is static and outlives the fixture, and dir is destroyed right after this
    // body, so the path is cleared first.
    ~FieldTest() { AssetBundleManager::SetPackagedDataFolder({}); }

    void NewField() {
        controller->CreateItems();
        controller->Init_FootHoldCollocate();
    }
    // Footholds of row n in pool order: main, second, third. Tests rely on that order when they
    // index the result. Parked objects are inactive and drop out, and mData is checked before the
    // number is asked for.
    std::vector<Item_Foothold*> Row(int n) const {
        std::vector<Item_Foothold*> out;
        for (auto* list : {&controller->footholdItems, &controller->prefareItems_2nd,
                           &controller->prefareItems_3rd})
            for (Item_Foothold* f : *list)
                if (f->GetNode()->ActiveSelf() && f->mData && f->GetNumber() == n) out.push_back(f);
        return out;
    }

    // The 11 is the random seed. FieldLayoutTest.cpp passes the same number to
    // FootholdLaying::Lay, so the two must change together.
    engine::Host host{11};
    TempDir dir;
    EventLog* log = nullptr;
    engine::Node* layer = nullptr;
    engine::Node* start = nullptr;
    FootholdController* controller = nullptr;
};

}  // namespace glumhop::test
