#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/ClimbSearch.h"
#include "tools/tables/FairnessCheck.h"

namespace glumhop {
namespace {

using Spot = ClimbSearch::Spot;
constexpr SpawnPosition L = SpawnPosition::LEFT;
constexpr SpawnPosition C = SpawnPosition::CENTER;
constexpr SpawnPosition R = SpawnPosition::RIGHT;
constexpr Property Wood = Property::plate_wood1;
constexpr Property Thorn = Property::plate_thorn;
constexpr Property Fire = Property::plate_fire;

Spot At(int row, SpawnPosition lane, double y, Property p, bool main = true,
        RespawnItemType item = RespawnItemType::NONE) {
    return Spot{row, lane, y, p, item, main};
}

// A plain climb up to a height, one row every 150 in the centre lane, so
// the rows under test are far from the open top.
std::vector<Spot> With(std::vector<Spot> rows) {
    int n = rows.back().number;
    double y = rows.back().y;
    for (int k = 0; k < 10; ++k) rows.push_back(At(++n, C, y += 150, Wood));
    return rows;
}

std::string Report(const ClimbSearch& search, int rows = 1000) {
    std::vector<FairnessCheck::Finding> out;
    FairnessCheck::Check(search, 7, rows, out);
    std::string text;
    for (const auto& f : out) text += f.ToString() + "\n";
    return text;
}

TEST(ClimbSearch, ATapLandsOnTheLowestFootholdOfItsLaneInReach) {
    const ClimbSearch s(With({At(0, L, 0, Property::Invalid), At(1, C, 120, Wood),
                              At(1, L, 120, Wood, false), At(2, C, 250, Wood),
                              At(3, R, 290, Wood), At(4, R, 400, Wood)}),
                        {});
    const auto taps = s.Taps(0);
    EXPECT_EQ(taps[static_cast<int>(C)], 1);  // row 1, not row 2 above it
    EXPECT_EQ(taps[static_cast<int>(L)], 2);  // the extra beside it
    EXPECT_EQ(taps[static_cast<int>(R)], 4);  // row 3; row 4 is out of reach
    // Nothing lower than or level with the stood row, and no lower row.
    EXPECT_EQ(s.Taps(1)[static_cast<int>(L)], -1);
}

// Each climb ends the way the table tool must report it.
TEST(ClimbSearch, FindsDeadEndsAndShortTapWindows) {
    const struct {
        const char* name;
        std::vector<Spot> climb;
        const char* expected;  // empty: a fair climb
    } cases[] = {
        {"thorn under the only row above",
         With({At(0, L, 0, Property::Invalid), At(1, C, 200, Wood), At(2, C, 320, Thorn),
               At(3, R, 520, Wood)}),
         "seed 7 row 1 (CENTER plate_wood1): no move avoids a certain death (in reach: CENTER "
         "plate_thorn 120 above)"},
        {"thorn in the lane of the row behind it",
         With({At(0, L, 0, Property::Invalid), At(1, C, 100, Wood), At(2, L, 200, Thorn),
               At(3, L, 300, Wood), At(4, R, 500, Wood)}),
         "seed 7 row 1 (CENTER plate_wood1): no move avoids a certain death"},
        {"thorn jumped over", With({At(0, L, 0, Property::Invalid), At(1, C, 100, Thorn),
                                    At(2, R, 250, Wood)}),
         ""},
        {"fire after fire",
         With({At(0, L, 0, Property::Invalid), At(1, C, 200, Fire), At(2, R, 450, Fire),
               At(3, L, 700, Wood)}),
         "seed 7 row 1 (CENTER plate_fire): tap window of 0 frame(s), under 12"},
        {"fire between planks", With({At(0, L, 0, Property::Invalid), At(1, C, 200, Fire),
                                      At(2, R, 450, Wood)}),
         ""},
        {"a spring over a dead end",
         With({At(0, L, 0, Property::Invalid), At(1, C, 100, Property::plate_spring),
               At(2, C, 200, Wood), At(3, C, 300, Thorn), At(4, C, 400, Thorn),
               At(5, C, 500, Thorn), At(6, R, 600, Wood)}),
         ""},
    };
    for (const auto& c : cases) {
        ClimbSearch::Rules rules;
        rules.springPass = 5;
        const std::string found = Report(ClimbSearch(c.climb, rules));
        if (std::string(c.expected).empty())
            EXPECT_EQ(found, "") << c.name;
        else
            EXPECT_NE(found.find(c.expected), std::string::npos) << c.name << ":\n" << found;
    }
}

TEST(ClimbSearch, OnlyTheDeadEndIsNamedNotTheRowsForcedIntoIt) {
    // Rows 1 and 2 lead only to row 3, whose only way on is a thorn.
    const ClimbSearch s(With({At(0, L, 0, Property::Invalid), At(1, C, 200, Wood),
                              At(2, L, 400, Wood), At(3, R, 600, Wood), At(4, R, 720, Thorn),
                              At(5, C, 950, Wood)}),
                        {});
    EXPECT_TRUE(s.Doomed(0));
    EXPECT_TRUE(s.Doomed(1));
    const std::string found = Report(s);
    EXPECT_NE(found.find("row 3 (RIGHT"), std::string::npos) << found;
    EXPECT_EQ(found.find("row 1 "), std::string::npos) << found;
}

TEST(ClimbSearch, FootholdsNearTheTopOfTheLaidFieldAreNotJudged) {
    const ClimbSearch s({At(0, L, 0, Property::Invalid), At(1, C, 200, Wood)}, {});
    EXPECT_FALSE(s.Doomed(1));
    EXPECT_FALSE(s.Doomed(0));
}

// A shipped-table fault the tool was made for: a thorn that ends a section
// is followed by the next section's first row, beyond reach.
TEST(ClimbSearch, ASectionEndingOnAThornIsADeadEnd) {
    TableContext_Data data;
    auto section = [&](int lo, int hi, int group) {
        auto s = std::make_shared<SetFootHold_Node>();
        s->stage = 1;
        s->tile_count_min = lo;
        s->tile_count_max = hi;
        s->foothold_gidx = group;
        s->camera_speed = 0.3f;
        data.set_foothold_list.push_back(s);
    };
    auto row = [&](int index, int group, int position, int gap, Property p, SpawnPosition lane) {
        auto r = std::make_shared<FootHold_Node>();
        r->index = index;
        r->gidx = group;
        r->foothold_num = position;
        r->rarity = 1;
        r->dist_min = r->dist_max = gap;
        r->fh_property = p;
        r->spawn_pos = lane;
        data.foothold_list.push_back(r);
    };
    section(1, 8, 1);  // positions 1 2 1 2 1 2 1 2: ends on the thorn
    section(9, 100, 2);
    row(1, 1, 1, 150, Wood, C);
    row(2, 1, 2, 120, Thorn, L);
    row(3, 2, 1, 250, Wood, R);
    const auto found = FairnessCheck::Run(data, 1, 50, [](int) {});
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front().row, 7) << found.front().ToString();
}

}  // namespace
}  // namespace glumhop
