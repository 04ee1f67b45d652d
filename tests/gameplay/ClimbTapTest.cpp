#include <gtest/gtest.h>

#include <set>

#include "core/CommonInfo.h"
#include "gameplay/ClimbFixture.h"

namespace glumhop::test {
namespace {

using ClimbTap = ClimbTest;

// The lowest reachable foothold, the one a tap on its lane must land on.
Item_Foothold* LowestInReach() {
    Item_Foothold* best = nullptr;
    for (Item_Foothold* f : FootholdController::LiveInRangedItems())
        if (!best || f->GetLandingPosition().y < best->GetLandingPosition().y) best = f;
    return best;
}

TEST_F(ClimbTap, TapsLandOnTheLaidFootholdOfTheirLaneAndScoreTheStage) {
    StartRun();
    std::set<SpawnPosition> lanes;
    int score = Score();
    for (int tap = 0; tap < 12; ++tap) {
        if (tap == 6) QXUtil::Send<GameEventType::Next_Stage>(2);
        const int stage = DataManager::GetData().commonInfo.lastStage;
        Item_Foothold* target = LowestInReach();
        ASSERT_NE(target, nullptr) << "tap " << tap;
        lanes.insert(target->GetSpawnPosition());
        game.ClearEvents();
        game.Tap(LaneOf(target->GetSpawnPosition()));
        ASSERT_TRUE(StepUntil(GameEventType::OnGroundedCharacter)) << "tap " << tap;
        const auto landed = game.EventsOf(GameEventType::OnGroundedCharacter);
        ASSERT_EQ(landed.size(), 1u);
        EXPECT_EQ(landed[0]["args"][0], target->GetNumber());
        EXPECT_EQ(Character()->GetLandingPosition().x, target->GetLandingPosition().x);
        EXPECT_EQ(Character()->GetLandingPosition().y, target->GetLandingPosition().y);
        score += stage;
        const auto scores = game.EventsOf(GameEventType::Update_InGame_Score);
        ASSERT_EQ(scores.size(), 1u);
        EXPECT_EQ(scores[0]["args"][0], score);
        ASSERT_EQ(game.EventsOf(GameEventType::ChangeState).back()["args"][1], "InPlay_Idle");
    }
    EXPECT_EQ(DataManager::GetData().commonInfo.lastStage, 2);
    // The seed's field must have sent the climb through every lane.
    EXPECT_EQ(lanes.size(), 3u);
}

TEST_F(ClimbTap, TapWithNothingInReachMissesAndFallsIntoTheDeadZone) {
    StartRun();
    // Row 1 alone is in reach at the start; tap a lane it is not on.
    ASSERT_EQ(FootholdController::InRangedItem().size(), 1u);
    const SpawnPosition laid = FootholdController::InRangedItem()[0]->GetSpawnPosition();
    const TouchPosition miss =
        laid == SpawnPosition::LEFT ? TouchPosition::Right : TouchPosition::Left;
    const float startY = Character()->GetLandingPosition().y;
    game.Tap(miss);
    ASSERT_TRUE(StepUntil(GameEventType::PlaySound, "SFX_33", 60));
    EXPECT_TRUE(game.EventsOf(GameEventType::OnGroundedCharacter).empty());
    const engine::Vec3 apex = Character()->GetLandingPosition();
    // The fall's first step, 0.05 world units (half a layout height each), is
    // taken at once.
    EXPECT_FLOAT_EQ(apex.y, startY + 300.0f - 0.05f * game.Host().LayoutHeight() / 2.0f);
    EXPECT_EQ(apex.x,
              miss == TouchPosition::Left ? CommonInfo::LEFT_POSITION : CommonInfo::RIGHT_POSITION);
    // It falls through the footholds below the apex without landing.
    game.StepFrames(60);
    EXPECT_LT(Character()->GetLandingPosition().y, apex.y);
    EXPECT_TRUE(game.EventsOf(GameEventType::OnGroundedCharacter).empty());

    engine::Node* zone = AddDeadZone(startY - 600.0f);
    game.StepFrames(2);
    EXPECT_TRUE(game.EventsOf(GameEventType::Dead_Character).empty());
    MoveDeadZone(zone, Character()->GetLandingPosition().y);
    ASSERT_TRUE(StepUntil(GameEventType::Dead_Character, "", 5));
    const auto deaths = game.EventsOf(GameEventType::Dead_Character);
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0]["args"][0], "DeadZone");
}

// The first tap on a sticky foothold only hops in place; the next one jumps.
TEST_F(ClimbTap, StickyFootholdHoldsForOneTapThenLetsGo) {
    StartRun();
    Item_Foothold* sticky = Row(1).at(0);
    Relay(sticky, Property::plate_sticky);
    ASSERT_NE(TapLowestInReach(), nullptr);
    ASSERT_TRUE(StepUntil(GameEventType::OnGroundedCharacter, "1", 60));
    game.StepFrames(2);
    game.ClearEvents();
    Item_Foothold* next = TapLowestInReach();
    ASSERT_NE(next, nullptr);
    game.StepFrames(1);
    EXPECT_EQ(game.EventsOf(GameEventType::Sticky_Jumped).size(), 1u);
    EXPECT_TRUE(game.EventsOf(GameEventType::JumpStart).empty());
    game.StepFrames(30);
    EXPECT_EQ(Character()->GetLandingPosition().y, sticky->GetLandingPosition().y);
    ASSERT_EQ(TapLowestInReach(), next);
    ASSERT_TRUE(
        StepUntil(GameEventType::OnGroundedCharacter, std::to_string(next->GetNumber()), 60));
    EXPECT_EQ(game.EventsOf(GameEventType::JumpStart).size(), 1u);
}

// Frames from the tap's jump start to the landing, for a target moved to a
// height relative to the start: the flight's duration in whole frames plus
// the frame of the final snap.
TEST_F(ClimbTap, NormalJumpDurationsToTheFrame) {
    struct Case {
        float rise;
        double seconds;
    };
    const Case cases[] = {{0.0f, 0.4}, {150.0f, 0.3414}, {300.0f, 0.2}, {-150.0f, 0.4449}};
    StartRun();
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rise);
        Item_Foothold* target = Row(++row).at(0);
        const engine::Vec3 from = Character()->GetLandingPosition();
        target->GetNode()->SetLocalPosition({target->GetLandingPosition().x, from.y + c.rise, 0});
        game.ClearEvents();
        Character()->Jump(Item_Character::JumpType::Normal, target->GetLandingPosition().x,
                          target->GetLandingPosition(), target);
        ASSERT_TRUE(StepUntil(GameEventType::OnGroundedCharacter, "", 60));
        const int frames =
            game.EventsOf(GameEventType::OnGroundedCharacter)[0]["frame"].get<int>() -
            game.EventsOf(GameEventType::JumpStart)[0]["frame"].get<int>();
        EXPECT_EQ(frames, static_cast<int>(std::ceil(c.seconds * 60.0 - 1e-6)) + 1);
        ASSERT_EQ(game.EventsOf(GameEventType::ChangeState).back()["args"][1], "InPlay_Idle");
    }
}

}  // namespace
}  // namespace glumhop::test
