#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "support/TempDir.h"
#include "data/AssetBundleManager.h"
#include "engine/Host.h"
#include "gameplay/FootholdController.h"
#include "gameplay/Item_Character.h"
#include "support/GameHarness.h"

namespace glumhop {
namespace {

namespace fs = std::filesystem;

// The shipped tables with the climb above the two opening rows rewritten:
// each row's own foothold takes the kind of `cycle` its place in the
// group's sequence gives it, and the extra lanes, laid in `sidePercent` of
// the rows, are `side`.
class HazardTables {
public:
    HazardTables(const std::vector<std::string>& cycle, const std::string& side, int sidePercent) {
        const fs::path shipped = fs::path(GLUMHOP_SOURCE_DIR) / "content" / "tables";
        for (const auto& entry : fs::directory_iterator(shipped))
            fs::copy_file(entry.path(), dir.Path() / entry.path().filename());
        const fs::path datas = dir.Path() / "DT_QF_Datas.xlsx.json";
        nlohmann::ordered_json d = nlohmann::ordered_json::parse(std::ifstream(datas));
        for (auto& r : d["foothold_list"]) {
            if (r["gidx"].get<int>() == 1) continue;
            r["fh_property"] = cycle[r["foothold_num"].get<std::size_t>() % cycle.size()];
            r["respawn_item_type"] = "NONE";
        }
        for (const char* list : {"foothold_list_2nd", "foothold_list_3rd"})
            for (auto& r : d[list]) {
                r["fh_property"] = side;
                r["respawn_item_type"] = "NONE";
            }
        for (auto& s : d["set_foothold_list"]) {
            if (s["foothold_gidx"].get<int>() == 1) continue;
            s["next_fh2_percent"] = sidePercent;
            s["next_fh3_percent"] = 0;
        }
        std::ofstream(datas) << d.dump();
        AssetBundleManager::SetPackagedDataFolder(dir.Path());
    }
    ~HazardTables() { AssetBundleManager::SetPackagedDataFolder({}); }

private:
    test::TempDir dir;
};

struct Climb {
    int deaths = 0;
    std::set<int> rowsLanded;
};

Climb PlayFor(test::GameHarness& game, int frames) {
    engine::Node* bot = game.Host().PersistentScene()->CreateNode("Bot");
    bot->AddComponent<app::AutoPlayer>();
    game.StepFrames(frames);
    Climb c;
    c.deaths = static_cast<int>(game.EventsOf(GameEventType::Dead_Character).size());
    for (const auto& e : game.EventsOf(GameEventType::OnGroundedCharacter))
        c.rowsLanded.insert(e["args"][0].get<int>());
    return c;
}

struct HazardCase {
    std::string name;
    std::vector<std::string> cycle;
    std::string side;
    int sidePercent;
    std::uint64_t seed;
};

void PrintTo(const HazardCase& c, std::ostream* os) {
    *os << c.name;
}

class BotHazard : public testing::TestWithParam<HazardCase> {};

// The bot has to time every hazard from what it sees of its cycle (or know
// the plank's time) and still be able to hop on from it. Rows laid together
// cycle in step, so two fire or sign rows in a row leave no harmless
// landing: plain rows come between. A plank before a fire or sign row has to
// be left for the next harmless phase before it gives way.
TEST_P(BotHazard, ClimbsHazardRowsWithoutDying) {
    const HazardCase& c = GetParam();
    HazardTables tables(c.cycle, c.side, c.sidePercent);
    test::GameHarness game(c.seed);
    const Climb climb = PlayFor(game, 90 * 60);
    EXPECT_EQ(climb.deaths, 0);
    EXPECT_GE(climb.rowsLanded.size(), 30u);
}

const std::string kPlain = "plate_wood1", kFire = "plate_fire", kSign = "plate_sign",
                  kPlank = "plate_brokenwood", kThorn = "plate_thorn";

INSTANTIATE_TEST_SUITE_P(
    Bot, BotHazard,
    testing::Values(HazardCase{"Fire", {kPlain, kFire}, kPlain, 0, 1},
                    HazardCase{"FireInEveryLane", {kPlain, kFire}, kFire, 100, 2},
                    HazardCase{"Sign", {kPlain, kSign}, kPlain, 0, 3},
                    HazardCase{"SignInEveryLane", {kPlain, kSign}, kSign, 100, 4},
                    HazardCase{"Plank", {kPlank}, kPlank, 0, 5},
                    HazardCase{"PlankInEveryLane", {kPlank}, kPlank, 100, 6},
                    HazardCase{"PlankBeforeFire", {kPlain, kPlank, kFire}, kPlain, 0, 7},
                    HazardCase{"PlankBeforeSign", {kPlain, kPlank, kSign}, kPlain, 0, 8},
                    // A thorn beside every plain foothold, at the same height.
                    HazardCase{"ThornBeside", {kPlain}, kThorn, 100, 9}),
    [](const testing::TestParamInfo<HazardCase>& p) { return p.param.name; });

class BotShippedClimb : public testing::TestWithParam<std::uint64_t> {};

// The shipped mix of footholds, springs, sticky planks and pickups: two
// minutes of play without a death, and still climbing.
TEST_P(BotShippedClimb, PlaysTwoMinutesWithoutDying) {
    test::GameHarness game(GetParam());
    const Climb climb = PlayFor(game, 120 * 60);
    EXPECT_EQ(climb.deaths, 0);
    EXPECT_GE(climb.rowsLanded.size(), 100u);
}

INSTANTIATE_TEST_SUITE_P(Bot, BotShippedClimb, testing::Values(1u, 9u));

}  // namespace
}  // namespace glumhop
