/*
 * Checks how the rows of a field are laid, taken back and laid again, and searched for reachable
 * and revival footholds. Percents of 0 and 100 for the extra footholds take chance out of the row
 * size; other percents are used where only totals or the laying rule are compared. The recycling
 * cases raise a dead zone step by step past the rows instead of playing a climb. The reach and
 * revival cases read results that FootholdController holds statically, so what they read belongs
 * to the latest check call.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

#include "gameplay/FieldFixture.h"
#include "core/CommonInfo.h"
#include "engine/Collider.h"
#include "engine/ui/Anchor.h"
#include "gameplay/FootHold_Info.h"
#include "gameplay/FootholdLaying.h"
#include "gameplay/NextCreateFoothold_GorupInfo.h"

namespace glumhop {
namespace {

// With no record set, the getters fall back to Invalid and an empty sound; with both set, the
// first record wins over the second.
TEST(FieldRecords, PropertyAndSoundComeFromTheFirstTableRowSet) {
    FootHold_Info none;
    EXPECT_EQ(none.GetProperty(), Property::Invalid);
    EXPECT_EQ(none.GetSoundID(), "");

    FootHold_Info both;
    both.firstTableInfo = std::make_shared<FootHold_Node>();
    both.firstTableInfo->fh_property = Property::plate_fire;
    both.firstTableInfo->sound_id = "SFX_2";
    both.secondTableInfo = std::make_shared<SecondFootHold_Node>();
    both.secondTableInfo->fh_property = Property::plate_sign;
    EXPECT_EQ(both.GetProperty(), Property::plate_fire);
    EXPECT_EQ(both.GetSoundID(), "SFX_2");
}

// Each call remembers the group it was asked for. The first call with 3 is a change of group and
// gives 1, the second gives the stored 5, and 4 is a change again. Init forgets the group, so
// asking for 4 once more still gives 1.
TEST(FieldRecords, GroupSequenceContinuesOnlyInTheSameNonZeroGroup) {
    NextCreateFoothold_GorupInfo g;
    EXPECT_EQ(g.GetInnerFootHoldNumber(0), 1);
    g.nexInnerFootgoldNumber = 5;
    EXPECT_EQ(g.GetInnerFootHoldNumber(0), 1);  // 0 means no previous group
    EXPECT_EQ(g.GetInnerFootHoldNumber(3), 1);
    EXPECT_EQ(g.GetInnerFootHoldNumber(3), 5);
    EXPECT_EQ(g.GetInnerFootHoldNumber(4), 1);
    g.Init();
    EXPECT_EQ(g.GetInnerFootHoldNumber(4), 1);
}

TEST(FieldLayout, NewFieldLaysRowsZeroToTwentyTwoAboveTheStartMarker) {
    test::FieldTest f;
    f.NewField();
    auto& c = *f.controller;
    ASSERT_EQ(c.footholdItems.size(), 23u);
    // The counter holds the next number to lay: rows 0 to 22 exist, so it stands at 23.
    EXPECT_EQ(c.currentCreateItemNumber, 23);
    Item_Foothold* row0 = c.footholdItems[0];
    EXPECT_EQ(row0->GetNumber(), 0);
    EXPECT_FLOAT_EQ(row0->GetLandingPosition().y, -400.0f);
    EXPECT_TRUE(row0->mStateInfo.isGroundedCharacter);
    EXPECT_TRUE(row0->fhPropertyObj[1]->ActiveSelf());  // plate_wood2 image
    EXPECT_FALSE(row0->coinObj->ActiveSelf());

    // Row 1 gives index 0, centre; row 2 left; row 3 right; row 4 gives (4 - 1) % 3 = 0, centre
    // again.
    const SpawnPosition lanes[] = {SpawnPosition::CENTER, SpawnPosition::LEFT,
                                   SpawnPosition::RIGHT};
    for (int i = 1; i < 23; ++i) {
        Item_Foothold* item = c.footholdItems[static_cast<std::size_t>(i)];
        EXPECT_EQ(item->GetNumber(), i);
        EXPECT_EQ(item->mStateInfo.itemUniqueIndex, i + 1);
        EXPECT_FLOAT_EQ(item->GetLandingPosition().y, -400.0f + 100.0f * static_cast<float>(i));
        // Positions 1, 2, 3 repeat in the group.
        EXPECT_EQ(item->GetSpawnPosition(), lanes[(i - 1) % 3]) << "row " << i;
    }
    // With no extras wanted, the second pool stays hidden and parked far off to the side.
    for (Item_Foothold* p : c.prefareItems_2nd) {
        EXPECT_FALSE(p->GetNode()->ActiveSelf());
        EXPECT_FLOAT_EQ(p->GetLandingPosition().x, 2000.0f);
    }
    // Unique indices run on through the pools instead of starting again in each: 3 pools of 23 end
    // at 69.
    EXPECT_EQ(c.prefareItems_3rd.back()->mStateInfo.itemUniqueIndex, 69);
}

TEST(FieldLayout, ExtraFootholdsFollowTheirPercentAndTakeFreeLanes) {
    struct Case {
        int fh2, fh3;
        std::size_t rowSize;
    };
    for (const Case k : {Case{0, 0, 1}, Case{100, 0, 2}, Case{0, 100, 2}, Case{100, 100, 3}}) {
        test::FieldTest f(k.fh2, k.fh3);
        f.NewField();
        for (int n = 1; n < 23; ++n) {
            const auto row = f.Row(n);
            ASSERT_EQ(row.size(), k.rowSize) << k.fh2 << "/" << k.fh3 << " row " << n;
            std::set<SpawnPosition> lanes;
            for (Item_Foothold* item : row) {
                lanes.insert(item->GetSpawnPosition());
                EXPECT_FLOAT_EQ(item->GetLandingPosition().y, row[0]->GetLandingPosition().y);
            }
            // The set drops repeats, so two footholds in one lane would leave it smaller than the
            // row.
            EXPECT_EQ(lanes.size(), row.size());  // one foothold per lane
            if (k.rowSize == 3) {
                EXPECT_TRUE(row[1]->mData->isSecondFoothold);
                EXPECT_TRUE(row[2]->mData->isThirdFoothold);
                // Compares the pointers, so the footholds must share one line object and not
                // merely hold equal lists.
                EXPECT_EQ(row[0]->mData->lineInfoList, row[2]->mData->lineInfoList);
                EXPECT_EQ(row[0]->mData->lineInfoList->spawnList.size(), 3u);
            }
            // A row of two is laid as a second or, when only a third was
            // wanted, as a third foothold.
            if (k.rowSize == 2) {
                EXPECT_EQ(row[1]->mData->isSecondFoothold, k.fh2 > 0);
                EXPECT_EQ(row[1]->mData->isThirdFoothold, k.fh2 == 0);
            }
            // The row's footholds share one line listing their lanes in row order.
            const auto& line = row[0]->mData->lineInfoList;
            ASSERT_EQ(line->spawnList.size(), row.size());
            EXPECT_EQ(line->directionList.size(), row.size());
            for (std::size_t i = 0; i < row.size(); ++i) {
                EXPECT_EQ(row[i]->mData->lineInfoList, line);
                // Row returns main, second, third, and the line must list its lanes in that same
                // order.
                EXPECT_EQ(line->spawnList[i], row[i]->GetSpawnPosition());
                EXPECT_EQ(row[i]->mData->number, n);
            }
        }
    }
}

// The dead zone's collider with an edge marker at its top; moving the zone
// up sinks the footholds below the edge.
engine::Node* MakeDeadZone(engine::Node* layer) {
    engine::Node* zone = layer->AddChild("DeadZone");
    zone->SetTag("DeadZone");
    zone->AddComponent<engine::Collider>(engine::Vec3{2000.0f, 400.0f, 0.0f});
    zone->AddComponent<engine::Body>();
    engine::Node* edge = zone->AddChild("Edge");
    // Callers step one frame before they read the edge's position, so that the anchor has been
    // applied.
    edge->AddComponent<engine::Anchor>();
    return zone;
}

TEST(FieldRecycling, SinkingRowsKeepTwentyThreeRowsLaidInCounterOrder) {
    test::FieldTest f(60, 40);
    f.NewField();
    engine::Node* zone = MakeDeadZone(f.layer);
    f.host.StepFrame();
    engine::Node* edge = zone->Find("Edge");
    const float edgeOffset = edge->LocalPosition().y;
    auto& c = *f.controller;

    for (int step = 0; step < 3000; ++step) {
        // Starts 50 below row 0 and climbs 10 a frame, so a row is passed every 10 steps. The 3000
        // steps go past about 300 rows, which is why the counter can be expected above 250.
        const float edgeY = -450.0f + 10.0f * static_cast<float>(step);
        // Placed by its edge: taking the offset away puts the marker, not the zone's centre, at
        // edgeY.
        zone->SetLocalPosition({0.0f, edgeY - edgeOffset, 0.0f});
        f.host.StepFrame();
        // Nothing above the edge has been taken back.
        for (Item_Foothold* item : c.footholdItems) ASSERT_TRUE(item->GetNode()->ActiveSelf());
    }
    ASSERT_GT(c.currentCreateItemNumber, 250);
    std::set<int> rows;
    for (Item_Foothold* item : c.footholdItems) rows.insert(item->GetNumber());
    // 23 different numbers from 23 objects: no row was laid twice.
    ASSERT_EQ(rows.size(), 23u);
    // Together with the 23 different numbers, these two ends rule out a gap: a counter of 320
    // needs exactly rows 297 to 319.
    EXPECT_EQ(*rows.rbegin(), c.currentCreateItemNumber - 1);
    EXPECT_EQ(*rows.begin(), c.currentCreateItemNumber - 23);
    for (Item_Foothold* item : c.footholdItems)
        EXPECT_GT(item->GetLandingPosition().y, zone->LocalPosition().y + edgeOffset);
    int inUse = 0;
    for (Item_Foothold* p : c.prefareItems_2nd) inUse += p->IsActive_SecondItem() ? 1 : 0;
    // A row has at most one second foothold, so 23 rows can never use more than 23; with 60
    // percent wanted, some must be in use.
    EXPECT_LE(inUse, 23);
    EXPECT_GT(inUse, 0);
}

// The table tool lays a climb with the game's own rule: as the field sinks
// row by row, every row the controller lays is the row FootholdLaying::Lay
// gives for the host's seed, lanes, kinds and heights alike. With every row
// wanting both extras the pools run dry, so the pool rule is checked too.
TEST(FieldRecycling, TheControllerLaysWhatTheLayingRuleLaysForTheSeed) {
    for (const int percent : {100, 45}) {
        test::FieldTest f(percent, percent);
        f.NewField();
        engine::Node* zone = MakeDeadZone(f.layer);
        f.host.StepFrame();
        const float edgeOffset = zone->Find("Edge")->LocalPosition().y;
        using Seen = std::tuple<int, SpawnPosition, long, Property>;
        // Gathered after each step because the objects are reused: a row has to be noted before it
        // is taken back. Seeing it again adds nothing to a set.
        std::set<Seen> game;
        // Adding 400 takes the start marker's height out, so row 1 at -300 becomes 100, as the
        // rule counts it. Rounding to whole numbers keeps small float errors from splitting equal
        // rows.
        auto collect = [&] {
            for (auto* list : {&f.controller->footholdItems, &f.controller->prefareItems_2nd,
                               &f.controller->prefareItems_3rd})
                for (Item_Foothold* item : *list)
                    if (item->GetNode()->ActiveSelf() && item->mData)
                        game.insert(Seen{item->GetNumber(), item->GetSpawnPosition(),
                                         std::lround(item->GetLandingPosition().y + 400.0f),
                                         item->GetFootholdProperty()});
        };
        collect();
        for (int step = 0; step < 1500; ++step) {
            zone->SetLocalPosition({0.0f, -450.0f + 10.0f * static_cast<float>(step) - edgeOffset, 0.0f});
            f.host.StepFrame();
            collect();
        }
        // The counter is the next number to lay, so the last row laid is one below it.
        const int laid = f.controller->currentCreateItemNumber - 1;
        ASSERT_GT(laid, 120);
        std::set<Seen> rule;
        // Row 0 is entered as LEFT in place of the rule's own lane, to match what the game's first
        // foothold reports.
        for (const auto& s : FootholdLaying::Lay(*TableManager::Instance()->GetData(), 11, laid,
                                                 CommonInfo::FOOTHOLD_CREATE_COUNT))
            rule.insert(Seen{s.number, s.number == 0 ? SpawnPosition::LEFT : s.lane,
                             std::lround(s.y), s.property});
        // Equal sets bind both ways: a foothold only the game laid fails, and so does one only the
        // rule gives.
        EXPECT_EQ(game, rule) << "extras wanted in " << percent << "% of rows";
    }
}

TEST(FieldRecycling, UnknownIndexIsIgnored) {
    test::FieldTest f;
    f.NewField();
    f.controller->ReuseFoothold(false, false, 999);
    // The first flag picks the second pool, where index 5 does not occur, so nothing may be laid
    // and the counter must not move.
    f.controller->ReuseFoothold(true, false, 5);  // index of the main pool
    EXPECT_EQ(f.controller->currentCreateItemNumber, 23);
}

TEST(FieldReach, BandAboveTheCharacterAndRowsAboveTheStoodOne) {
    test::FieldTest f(100, 0);
    f.NewField();
    engine::Node* character = f.layer->AddChild("Character");
    f.controller->characterNode = character;
    f.controller->characterMaxDistance = 200;
    // Row 2 stands at -200; reach covers (−200, 0]: rows 3 and 4.
    character->SetLocalPosition({0.0f, -200.0f, 0.0f});
    f.controller->CheckInRangedItem(2);
    // A multiset, because the row number has to appear once per foothold and these rows hold two.
    std::multiset<int> rows;
    for (Item_Foothold* item : FootholdController::LiveInRangedItems())
        rows.insert(item->GetNumber());
    EXPECT_EQ(rows, (std::multiset<int>{3, 3, 4, 4}));

    // A lower row never counts, even inside the band.
    f.controller->CheckInRangedItem(3);
    rows.clear();
    for (Item_Foothold* item : FootholdController::LiveInRangedItems())
        rows.insert(item->GetNumber());
    EXPECT_EQ(rows, (std::multiset<int>{4, 4}));

    // -1 with nothing marked: every row in the band.
    for (Item_Foothold* item : f.controller->footholdItems) item->PlayerJumped();
    f.controller->CheckInRangedItem(-1);
    // Rows 3 and 4 with two footholds each.
    EXPECT_EQ(FootholdController::InRangedItem().size(), 4u);
}

TEST(FieldRevive, FirstPlainFootholdAboveTheStoodRow) {
    test::FieldTest f(100, 0);
    f.NewField();
    // Row 3's main foothold is a thorn; its second foothold is plain.
    f.controller->CheckReviveFoothold(2);
    ASSERT_NE(FootholdController::reviveFootholdItem().Get(), nullptr);
    EXPECT_EQ(FootholdController::reviveFootholdItem()->GetNumber(), 3);
    EXPECT_TRUE(FootholdController::reviveFootholdItem()->mStateInfo.isSecondItem);

    f.controller->CheckReviveFoothold(3);
    // Row 4 is again the first position of the group, a plain plank, so the main foothold is taken
    // before its second. Nothing has been recycled, so index and row number agree.
    EXPECT_EQ(FootholdController::reviveFootholdItem().Get(), f.controller->footholdItems[4]);

    f.controller->CheckReviveFoothold(22);  // nothing above the top row
    EXPECT_EQ(FootholdController::reviveFootholdItem().Get(), nullptr);
}

TEST(FieldRevive, ParkedSecondObjectIsNeverChosen) {
    test::FieldTest f(100, 0);
    f.NewField();
    // A new field without extras parks the second pool with its old records.
    for (Item_Foothold* p : f.controller->prefareItems_2nd)
        p->mStateInfo.isSecondItem_Active = false;
    // Only the flag was cleared: the objects are still active and keep their records, so the flag
    // alone must rule them out.
    f.controller->CheckReviveFoothold(2);
    ASSERT_NE(FootholdController::reviveFootholdItem().Get(), nullptr);
    // Row 3's second foothold was the choice in the test before. Without it only the thorn is left
    // on that row, and the search goes on to row 4.
    EXPECT_EQ(FootholdController::reviveFootholdItem().Get(), f.controller->footholdItems[4]);
}

}  // namespace
}  // namespace glumhop
