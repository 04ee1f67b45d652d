/*
 * Plays whole climbs to check automatic jumps and boost items: how many rows they carry the
 * character, how long they last, what they score and when taps work again. A test changes chosen
 * rows with Relay, starts the run, steps until a landing on a given row, and reads the recorded
 * events and the score. Boosts are armed before StartRun because they take effect with it. Tests
 * on the return of taps end with one more tap and look for a single Touched event.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/CommonInfo.h"
#include "gameplay/ClimbFixture.h"

namespace glumhop::test {
namespace {

// The landing row is 1 + passCount + thornRows: 6 for the spring, 11 for the trampoline and 8 for
// the spring past two thorn rows.
struct AutoCase {
    const char* name;
    Property property;
    int passCount;
    const char* type;
    // Rows from the pass count up re-laid as thorns, which it flies past.
    int thornRows;
};

class ClimbAutoJump : public ClimbTest, public ::testing::WithParamInterface<AutoCase> {};

// Reference distance of an automatic jump: lane to lane across the field and
// one reach up; a spring or trampoline jump over it lasts 5.5 x 0.2 s.
double AutoJumpFrames(double seconds, double distance) {
    const double lane = 2.0 * CommonInfo::LEFT_POSITION;
    const double reference = std::sqrt(lane * lane + 300.0 * 300.0);
    return seconds * distance / reference * 60.0;
}

TEST_P(ClimbAutoJump, CarriesTheCharacterItsRowsAndScoresThePassedRows) {
    const AutoCase& c = GetParam();
    StartRun();
    Relay(Row(1).at(0), c.property);
    for (int i = 0; i < c.thornRows; ++i)
        Relay(Row(1 + c.passCount + i).at(0), Property::plate_thorn);
    const int goalRow = 1 + c.passCount + c.thornRows;
    Item_Foothold* goal = Row(goalRow).at(0);
    // Guards the row layout: the expected landing row must hold a normal foothold for the checks
    // below to mean anything.
    ASSERT_TRUE(goal->IsNormalFoothold());
    const int before = Score();
    game.ClearEvents();
    TapLowestInReach();
    ASSERT_TRUE(StepUntil(GameEventType::OnGroundedCharacter, "1", 60));
    const auto autos = game.EventsOf(GameEventType::Auto_Jump);
    ASSERT_EQ(autos.size(), 1u);
    EXPECT_EQ(autos[0]["args"].dump(), nlohmann::json::array({true, c.passCount, c.type}).dump());
    // The automatic jump has already begun when the landing on row 1 is seen, so the last
    // JumpStart belongs to it and not to the tap.
    const int started = LastFrame(GameEventType::JumpStart);
    const float distance =
        (goal->GetLandingPosition() - Character()->GetLandingPosition()).Magnitude();

    ASSERT_TRUE(StepUntil(GameEventType::OnGroundedCharacter, std::to_string(goalRow), 200));
    EXPECT_EQ(Character()->GetLandingPosition().y, goal->GetLandingPosition().y);
    EXPECT_EQ(Character()->GetLandingPosition().x, goal->GetLandingPosition().x);
    // The landing on it, the pass count at the stage, the landing after.
    EXPECT_EQ(Score(), before + 1 + c.passCount + 1);
    const int frames = LastFrame(GameEventType::OnGroundedCharacter) - started;
    // The added 1.0 is the finishing frame; the tolerance covers rounding to whole frames.
    EXPECT_NEAR(frames, AutoJumpFrames(1.1, distance) + 1.0, 1.0);
    // Play goes on by taps from there.
    EXPECT_EQ(game.EventsOf(GameEventType::Auto_Jump).back()["args"][0], false);
    game.ClearEvents();
    ASSERT_NE(TapLowestInReach(), nullptr);
    game.StepFrames(1);
    EXPECT_EQ(game.EventsOf(GameEventType::Touched).size(), 1u);
}

// The lambda turns each name into a test name suffix, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Climb, ClimbAutoJump,
    ::testing::Values(AutoCase{"Spring", Property::plate_spring, 5, "Spring", 0},
                      AutoCase{"Trampoline", Property::plate_trampoline, 10, "Trampoline", 0},
                      AutoCase{"SpringPastThorns", Property::plate_spring, 5, "Spring", 2}),
    [](const ::testing::TestParamInfo<AutoCase>& param) { return std::string(param.param.name); });

// A spring or trampoline with thorns on every row it could land on stays
// put; taps come back (here in the tutorial, whose runs these are).
TEST_P(ClimbAutoJump, WithNowhereSafeToLandGivesTheTapsBack) {
    const AutoCase& c = GetParam();
    StartRun();
    Relay(Row(1).at(0), c.property);
    // Covers five full rows, 6 to 10 for the spring and 11 to 15 for the trampoline. thornRows is
    // not read here, so the third case repeats the first.
    for (int n = 1 + c.passCount; n < 1 + c.passCount + 5; ++n)
        for (Item_Foothold* f : Row(n)) Relay(f, Property::plate_thorn);
    game.ClearEvents();
    TapLowestInReach();
    ASSERT_TRUE(StepUntil(GameEventType::OnGroundedCharacter, "1", 60));
    game.StepFrames(1);
    const auto autos = game.EventsOf(GameEventType::Auto_Jump);
    ASSERT_EQ(autos.size(), 2u);
    EXPECT_EQ(autos[0]["args"][0], true);
    EXPECT_EQ(autos[1]["args"][0], false);
    // That one JumpStart is the tap's own jump; the automatic one did not start.
    EXPECT_EQ(game.EventsOf(GameEventType::JumpStart).size(), 1u);
    game.ClearEvents();
    ASSERT_NE(TapLowestInReach(), nullptr);
    game.StepFrames(1);
    EXPECT_EQ(game.EventsOf(GameEventType::Touched).size(), 1u);
}

// Boost items are used only once the tutorial is done.
class ClimbBoost : public ClimbTest {
protected:
    // Stocks one item and switches it on. A failed ASSERT leaves this helper only, and the calling
    // test carries on.
    void Arm(int boost) {
        auto& common = DataManager::GetData().commonInfo;
        common.CompleteTutorial();
        common.UpdateItem(boost, 1);
        ASSERT_TRUE(common.EnableItem(boost));
    }
};

TEST_F(ClimbBoost, JetpackFliesTenRowsWithTapsOffThenHandsBackTheTaps) {
    Arm(1);
    StartRun();
    EXPECT_EQ(game.EventsOf(GameEventType::Enable_JetPack).size(), 1u);
    // The flight begins with the run itself, before any tap.
    const auto jumps = game.EventsOf(GameEventType::JumpStart);
    ASSERT_EQ(jumps.size(), 1u);
    Item_Foothold* goal = Row(10).at(0);
    ASSERT_TRUE(goal->IsNormalFoothold());
    EXPECT_EQ(jumps[0]["args"][0], goal->GetLandingPosition().y);

    // A tap in flight is refused.
    game.Tap(TouchPosition::Center);
    game.StepFrames(2);
    EXPECT_TRUE(game.EventsOf(GameEventType::Touched).empty());

    ASSERT_TRUE(StepUntil(GameEventType::OnGroundedCharacter, "10", 200));
    EXPECT_EQ(Character()->GetLandingPosition().y, goal->GetLandingPosition().y);
    // Ten for the rows flown and one for the landing.
    EXPECT_EQ(Score(), 10 + 1);
    ASSERT_NE(TapLowestInReach(), nullptr);
    game.StepFrames(1);
    // Events were not cleared in this test, so a count of one also confirms that the tap made in
    // flight left no Touched.
    EXPECT_EQ(game.EventsOf(GameEventType::Touched).size(), 1u);
}

TEST_F(ClimbBoost, JetpackWithNowhereSafeToLandGivesTheTapsBack) {
    Arm(1);
    // Laid before StartRun, because the jetpack looks for its landing as the run starts.
    for (int n = 10; n < 15; ++n)
        for (Item_Foothold* f : Row(n)) Relay(f, Property::plate_thorn);
    StartRun();
    EXPECT_EQ(game.EventsOf(GameEventType::Enable_JetPack).size(), 1u);
    EXPECT_TRUE(game.EventsOf(GameEventType::JumpStart).empty());
    game.ClearEvents();
    ASSERT_NE(TapLowestInReach(), nullptr);
    game.StepFrames(1);
    EXPECT_EQ(game.EventsOf(GameEventType::Touched).size(), 1u);
}

TEST_F(ClimbBoost, MagnetRunsItsTimeFromTheRunStart) {
    Arm(5);
    StartRun();
    EXPECT_EQ(game.EventsOf(GameEventType::Enable_Magnetic).size(), 1u);
    Item_Character* character = Character();
    EXPECT_TRUE(character->enableMagnetic);
    ASSERT_NE(character->magnetCollider, nullptr);
    EXPECT_TRUE(character->magnetCollider->ActiveSelf());
    // Taps work under the magnet.
    ASSERT_NE(TapLowestInReach(), nullptr);
    ASSERT_TRUE(StepUntil(GameEventType::OnGroundedCharacter, "", 60));

    // The landing took at most 60 frames, so about 20 s at most have passed after this step and at
    // least 21 s after the next. The magnet has to run out in between.
    game.StepSeconds(19.0);
    EXPECT_TRUE(character->enableMagnetic);
    game.StepSeconds(2.0);
    EXPECT_FALSE(character->enableMagnetic);
    EXPECT_FALSE(character->magnetCollider->ActiveSelf());
    const auto stops = game.EventsOf(GameEventType::StopSound);
    ASSERT_FALSE(stops.empty());
    EXPECT_EQ(stops.back()["args"][0], "SFX_30");
}

}  // namespace
}  // namespace glumhop::test
