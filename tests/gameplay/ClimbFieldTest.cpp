/*
 * Plays the climbing game through its event system and checks the foothold field at its turning
 * points: a revive, long recycling, the run after a game over, and the time left for the first
 * tap. A test starts a run, taps a lane or moves a dead zone, steps frames until the awaited event
 * is raised, then compares heights and row numbers. Events pile up in the shared harness until
 * they are cleared, so a test that later expects no death must clear the log after a death it
 * caused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gameplay/ClimbFixture.h"

namespace glumhop::test {
namespace {

using ClimbRevive = ClimbTest;

// Runs death and revive in one pass. The foothold picked before the fall must still be the pick
// after the death, and must be the one the character stands on afterwards.
TEST_F(ClimbRevive, ReviveAfterADeadZoneDeathStandsOnTheReviveFootholdAndPlayGoesOn) {
    StartRun();
    ASSERT_NE(TapLowestInReach(), nullptr);
    ASSERT_TRUE(StepUntil(GameEventType::OnGroundedCharacter, "1", 60));
    // The first plain foothold above the stood row.
    Item_Foothold* revive = FootholdController::reviveFootholdItem().Get();
    ASSERT_NE(revive, nullptr);
    EXPECT_EQ(revive->GetNumber(), 2);
    EXPECT_TRUE(revive->IsNormalFoothold());

    // A miss, and the dead zone brought up to the falling character.
    const float stood = Character()->GetLandingPosition().y;
    const SpawnPosition next = Row(2).at(0)->GetSpawnPosition();
    // Row 2's main foothold must not be in the tapped lane, or the character could land on it
    // instead of falling. LEFT gives Right; CENTER and RIGHT give Left.
    game.Tap(next == SpawnPosition::LEFT ? TouchPosition::Right : TouchPosition::Left);
    ASSERT_TRUE(StepUntil(GameEventType::PlaySound, "SFX_33", 60));
    // Its edge stays below the stood row, its box reaches the character.
    AddDeadZone(stood - 100.0f, Character()->GetLandingPosition().y - stood + 100.0f);
    ASSERT_TRUE(StepUntil(GameEventType::Dead_Character, "DeadZone", 5));
    EXPECT_EQ(revive->GetNumber(), 2);
    game.StepFrames(5);

    // Drops the death just caused, so that the empty death log checked below speaks for the time
    // after the revive.
    game.ClearEvents();
    QXUtil::Send<GameEventType::Resurrection_Character>();
    EXPECT_EQ(Character()->GetLandingPosition().x, revive->GetLandingPosition().x);
    EXPECT_EQ(Character()->GetLandingPosition().y, revive->GetLandingPosition().y);
    EXPECT_EQ(Item_Character::currentGroundedItem().Get(), revive);
    EXPECT_EQ(game.EventsOf(GameEventType::Revive_Character_SetComplete).size(), 1u);
    EXPECT_TRUE(DataManager::GetData().commonInfo.enableRevive);
    // The test leaves its dead zone in place, so these frames would show a second death if the
    // revived character were still caught by it.
    game.StepFrames(30);
    EXPECT_TRUE(game.EventsOf(GameEventType::Dead_Character).empty());

    // The reach set is rebuilt from the revive foothold: the next tap climbs on.
    Item_Foothold* target = TapLowestInReach();
    ASSERT_NE(target, nullptr);
    EXPECT_GT(target->GetNumber(), 2);
    ASSERT_TRUE(
        StepUntil(GameEventType::OnGroundedCharacter, std::to_string(target->GetNumber()), 60));
    EXPECT_EQ(Character()->GetLandingPosition().y, target->GetLandingPosition().y);
}

using ClimbRecycling = ClimbTest;

// The dead zone climbs one row a frame behind a character kept above the
// field, over thousands of rows and through every climb section.
TEST_F(ClimbRecycling, KeepsTwentyThreeConsecutiveRowsLaidOverThousandsOfRows) {
    StartRun();
    FootholdController* c = Controller();
    engine::Node* zone = AddDeadZone(-1000.0f);
    // Takes the frame as a label for failures. The rows are sorted first because recycled objects
    // need not sit in the list in row order. An ASSERT in here leaves the lambda alone, so the
    // caller has to look for the failure itself.
    auto check = [&](int frame) {
        std::vector<int> rows = LaidRowNumbers();
        std::sort(rows.begin(), rows.end());
        ASSERT_EQ(rows.size(), 23u) << "frame " << frame;
        for (std::size_t i = 1; i < rows.size(); ++i)
            ASSERT_EQ(rows[i], rows[0] + static_cast<int>(i)) << "frame " << frame;
        // The controller's counter holds the next row to lay: with rows 0 to 22 laid it must be
        // 23.
        ASSERT_EQ(c->currentCreateItemNumber, rows.back() + 1);
        // Starts lower than any laid row, so the first comparison passes and each later row must
        // be strictly higher than the one before.
        float below = -1e9f;
        for (int n : rows) {
            const auto row = Row(n);
            ASSERT_FALSE(row.empty());
            ASSERT_LE(row.size(), 3u);
            const float y = row[0]->GetLandingPosition().y;
            ASSERT_GT(y, below) << "row " << n;
            below = y;
            for (Item_Foothold* extra : row)
                ASSERT_EQ(extra->GetLandingPosition().y, y) << "row " << n;
            // Compares each pair once: footholds sharing a row must be in different lanes, or a
            // tap could not tell them apart.
            for (std::size_t i = 0; i < row.size(); ++i)
                for (std::size_t j = i + 1; j < row.size(); ++j)
                    ASSERT_NE(row[i]->GetSpawnPosition(), row[j]->GetSpawnPosition())
                        << "row " << n;
        }
    };
    check(0);
    int lowest = 0;
    // The frame limit ends the loop if recycling stalls; the check on `lowest` after the loop then
    // fails.
    for (int frame = 1; lowest < 3000 && frame < 10000; ++frame) {
        // The lowest row sinks into the zone this frame.
        std::vector<int> rows = LaidRowNumbers();
        lowest = *std::min_element(rows.begin(), rows.end());
        const int highest = *std::max_element(rows.begin(), rows.end());
        MoveDeadZone(zone, Row(lowest).at(0)->GetLandingPosition().y);
        // Put 2000 above the highest row, the character stays clear of the zone, whose box does
        // not rise above its edge here.
        Character()->GetNode()->SetLocalPosition(
            {0.0f, Row(highest).at(0)->GetLandingPosition().y + 2000.0f, 0.0f});
        game.StepFrames(1);
        // A full check is costly, so it runs at frames 97, 194 and so on, about thirty times at
        // one row a frame.
        if (frame % 97 == 0) check(frame);
        // Stops the test after a fatal failure inside `check`, which by itself would not end this
        // loop.
        if (HasFatalFailure()) return;
    }
    EXPECT_GE(lowest, 3000);
    check(-1);
    EXPECT_TRUE(game.EventsOf(GameEventType::Dead_Character).empty());
}

// Taps climb through recycled objects: each landing is on the tapped row,
// rows only go up, and the field stays 23 rows with the zone trailing.
TEST_F(ClimbRecycling, LongClimbWithTheDeadZoneTrailingLandsOnEveryTappedRow) {
    StartRun();
    engine::Node* zone = AddDeadZone(-2000.0f);
    int stood = 0;
    for (int tap = 0; tap < 400; ++tap) {
        Item_Foothold* lowest = nullptr;
        for (Item_Foothold* f : FootholdController::LiveInRangedItems())
            if (!lowest || f->GetLandingPosition().y < lowest->GetLandingPosition().y) lowest = f;
        ASSERT_NE(lowest, nullptr) << "tap " << tap;
        // Kept plain so that only the recycling is under test here.
        if (!lowest->IsNormalFoothold()) Relay(lowest, Property::plate_wood1);
        // Re-laying keeps the object, its row and its lane, so the pointer found above still names
        // the foothold to tap.
        game.Tap(LaneOf(lowest->GetSpawnPosition()));
        ASSERT_TRUE(
            StepUntil(GameEventType::OnGroundedCharacter, std::to_string(lowest->GetNumber()), 60))
            << "tap " << tap;
        // A recycled object that kept an old number, or a landing on a lower row, would break this
        // strict climb.
        ASSERT_GT(lowest->GetNumber(), stood);
        stood = lowest->GetNumber();
        ASSERT_EQ(Character()->GetLandingPosition().y, lowest->GetLandingPosition().y);
        // Trails 400 below the landing, so rows left behind are taken back while the stood one
        // remains.
        MoveDeadZone(zone, lowest->GetLandingPosition().y - 400.0f);
    }
    game.StepFrames(3);
    std::vector<int> rows = LaidRowNumbers();
    std::sort(rows.begin(), rows.end());
    ASSERT_EQ(rows.size(), 23u);
    EXPECT_EQ(rows.back() - rows.front(), 22);
    EXPECT_LE(rows.front(), stood);
    // Each of the 400 taps gains at least one row, starting from row 0.
    EXPECT_GE(stood, 400);
    EXPECT_TRUE(game.EventsOf(GameEventType::Dead_Character).empty());
}

}  // namespace
}  // namespace glumhop::test

namespace glumhop::test {
namespace {

// How the first run ends before the game over.
enum class Ending { Thorn, Sign, Plank, MissIntoDeadZone };

class ClimbNextRun : public ClimbTest, public ::testing::WithParamInterface<Ending> {};

// Ends a first run in the given way, goes through the game over, and expects the second run to
// begin at the same height with rows 0 to 22 and no score.
TEST_P(ClimbNextRun, AfterAGameOverTheNextRunStartsOnAFreshFieldAndClimbs) {
    StartRun();
    const float startY = Character()->GetLandingPosition().y;
    Item_Foothold* first = Row(1).at(0);
    switch (GetParam()) {
        case Ending::Thorn:
            Relay(first, Property::plate_thorn);
            break;
        case Ending::Sign:
            Relay(first, Property::plate_sign);
            break;
        case Ending::Plank:
            Relay(first, Property::plate_brokenwood);
            break;
        case Ending::MissIntoDeadZone:
            break;
    }
    if (GetParam() == Ending::MissIntoDeadZone) {
        game.Tap(first->GetSpawnPosition() == SpawnPosition::LEFT ? TouchPosition::Right
                                                                  : TouchPosition::Left);
        ASSERT_TRUE(StepUntil(GameEventType::PlaySound, "SFX_33", 60));
        engine::Node* zone =
            AddDeadZone(startY - 100.0f, Character()->GetLandingPosition().y - startY + 100.0f);
        ASSERT_TRUE(StepUntil(GameEventType::Dead_Character, "DeadZone", 5));
        // This zone belongs to the test and its edge lies just 100 below the start height, where
        // the next run stands again.
        zone->SetActive(false);
    } else {
        ASSERT_NE(TapLowestInReach(), nullptr);
        // The empty argument accepts any cause of death, since it differs between the hazards.
        ASSERT_TRUE(StepUntil(GameEventType::Dead_Character, "", 200));
    }
    game.StepFrames(30);
    // The game over is requested before the death scene is ended, with frames in between for each
    // to take effect.
    QXUtil::Send<GameEventType::Request_GameOver>();
    game.StepFrames(5);
    QXUtil::Send<GameEventType::DeathScene_End>();
    game.StepFrames(5);
    // Without this the first run's death would still be in the log and fail the last check.
    game.ClearEvents();
    StartRun();

    EXPECT_EQ(Character()->GetLandingPosition().y, startY);
    EXPECT_EQ(Character()->GetLandingPosition().x, 0.0f);
    std::vector<int> rows = LaidRowNumbers();
    std::sort(rows.begin(), rows.end());
    ASSERT_EQ(rows.size(), 23u);
    EXPECT_EQ(rows.front(), 0);
    EXPECT_EQ(rows.back(), 22);
    EXPECT_EQ(Score(), 0);
    for (int n = 1; n <= 3; ++n) {
        Item_Foothold* target = TapLowestInReach();
        ASSERT_NE(target, nullptr) << "tap " << n;
        ASSERT_TRUE(
            StepUntil(GameEventType::OnGroundedCharacter, std::to_string(target->GetNumber()), 60))
            << "tap " << n;
        EXPECT_EQ(Character()->GetLandingPosition().y, target->GetLandingPosition().y);
    }
    // Three landings at one point each, counted from the zero checked above.
    EXPECT_EQ(Score(), 3);
    game.StepFrames(60);
    EXPECT_TRUE(game.EventsOf(GameEventType::Dead_Character).empty());
}

std::string EndingName(const ::testing::TestParamInfo<Ending>& info) {
    // Indexed by the enum's value, so the order must match `Ending`.
    static const char* const kNames[] = {"Thorn", "Sign", "Plank", "MissIntoDeadZone"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Climb, ClimbNextRun,
                         ::testing::Values(Ending::Thorn, Ending::Sign, Ending::Plank,
                                           Ending::MissIntoDeadZone),
                         EndingName);

// Every screen shape, standing still after the tutorial: the game's own dead
// zone climbs to the character no sooner than it does on 9:16 (0.95 s).
struct ShapeCase {
    // Becomes part of the test's name, where GoogleTest takes letters, digits and underscores;
    // hence "9v18_5" for 9:18.5.
    const char* name;
    int width;
    int height;
};

class ClimbFirstTap : public ClimbTest, public ::testing::WithParamInterface<ShapeCase> {
protected:
    ClimbFirstTap() : ClimbTest(5, false, GetParam().width, GetParam().height) {}
};

TEST_P(ClimbFirstTap, TheDeadZoneLeavesTheFirstTapItsTimeOnEveryShape) {
    DataManager::GetData().commonInfo.CompleteTutorial();
    // The fixture's set-up switched the game's own zone off; this test measures that very zone, so
    // it goes back on before the run starts.
    if (engine::Node* zone = GameDeadZone()) zone->SetActive(true);
    StartRun();
    // StartRun returns on the change to idle, so this is the frame from which the player could
    // first tap.
    const int idle = LastFrame(GameEventType::ChangeState);
    ASSERT_TRUE(StepUntil(GameEventType::Dead_Character, "DeadZone", 600));
    const int frames = LastFrame(GameEventType::Dead_Character) - idle;
    // 0.95 s at 60 frames a second is 57 frames.
    EXPECT_GE(frames, 57);
    // Not by standing out of reach: the first rows are still in the view.
    EXPECT_LT(frames, 120);
}

INSTANTIATE_TEST_SUITE_P(Climb, ClimbFirstTap,
                         ::testing::Values(ShapeCase{"9v16", 720, 1280},
                                           ShapeCase{"3v4", 720, 960},
                                           ShapeCase{"10v16", 720, 1152},
                                           ShapeCase{"9v18", 720, 1440},
                                           ShapeCase{"9v18_5", 720, 1480},
                                           ShapeCase{"9v19_5", 720, 1560},
                                           ShapeCase{"WiderThan3v4", 1600, 2000}),
                         [](const ::testing::TestParamInfo<ShapeCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace glumhop::test
