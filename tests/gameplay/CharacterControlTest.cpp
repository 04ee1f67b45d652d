/*
 * Drives the player's character and its touch controls by sending game events and stepping frames,
 * then reads the effects from the event log and from public fields. One fixture puts a bare
 * character into a small world for deaths, magnets and revives; the other builds the whole play
 * field and takes the character its controller makes. Input passes from the touch controller as a
 * Touched event carrying a lane and its x, which the character answers with a jump. Events take
 * effect inside the Send call, so many checks follow without a frame in between, while falls,
 * timers and queued input need frames. The character, the footholds in reach and the run's data
 * are reached through static accessors, so tests set them before sending the event that uses them.
 */
#include <gtest/gtest.h>

#include "core/CommonInfo.h"
#include "core/QXUtil.h"
#include "engine/Input.h"
#include "gameplay/PlayField.h"
#include "gameplay/PlayerController.h"
#include "gameplay/TouchController.h"
#include "gameplay/CharacterFixture.h"

namespace glumhop::test {
namespace {

using JumpType = Item_Character::JumpType;

// Sends the transition with both ends spelled out, because listeners may tell a landing (Jumping
// to Idle) from a run's start (Ready to Idle) by the state before.
void RaiseState(GameState before, GameState current) {
    QXUtil::Send<GameEventType::ChangeState>(GameStateInfo{before, current});
}

class CharacterLife : public ::testing::Test {
protected:
    void SetUp() override {
        w.MakeCharacter();
        w.host.StepFrame();
        w.SetState(GameState::InPlay_Idle);
    }
    CharacterWorld w;
};

TEST_F(CharacterLife, SignDeathFallsFromWhereItStandsThroughFootholdsIntoTheDeadZone) {
    // The foothold lies straight under the character, 100 down, and the dead zone 300 down, so the
    // fall must cross the one to reach the other.
    w.MakeFoothold({0.0f, -100.0f, 0.0f}, Property::plate_wood1, 1);
    w.MakeDeadZone(-300.0f);
    QXUtil::Send<GameEventType::Dead_Character>(DeadType::ThrowtheSign);
    EXPECT_TRUE(w.character->characterAction_Fall->ActiveSelf());
    EXPECT_EQ(w.log->Sounds("SFX_33"), 1);
    // The second argument is the frame limit, and -1 means the event did not come within it. This
    // covers the first frame of the fall; the zero count at the end covers the rest.
    const int frames = w.StepUntil(GameEventType::OnGroundedCharacter, 1);
    EXPECT_EQ(frames, -1);
    ASSERT_GT(w.StepUntil(GameEventType::Dead_Character, 200), 0);
    // The log already holds the sign death sent above, so the cause of the last entry shows that
    // the dead zone raised a death of its own.
    EXPECT_EQ(w.log->Last(GameEventType::Dead_Character)->i0, static_cast<int>(DeadType::DeadZone));
    EXPECT_EQ(w.log->Count(GameEventType::OnGroundedCharacter), 0);
}

TEST_F(CharacterLife, FireDeathHoldsTheFallPoseHalfASecondThenPopsUpAndFalls) {
    QXUtil::Send<GameEventType::Dead_Character>(DeadType::HittheFire);
    EXPECT_TRUE(w.character->isHitThorn);
    // At 60 frames a second the hold ends around frame 30: 29 frames are just short of it, and the
    // two after them are enough to see the sound and the upward pop.
    w.host.StepFrames(29);
    EXPECT_EQ(w.Pos(), engine::Vec3{});
    EXPECT_EQ(w.log->Sounds("SFX_33"), 0);
    w.host.StepFrames(2);
    EXPECT_EQ(w.log->Sounds("SFX_33"), 1);
    EXPECT_GT(w.Pos().y, 0.0f);
    // By now 61 frames have passed, about half a second since the pop, and the fall has already
    // carried the character below its start.
    w.host.StepFrames(30);
    EXPECT_LT(w.Pos().y, 0.0f);
    EXPECT_TRUE(w.character->characterAction_Fall->ActiveSelf());
}

TEST_F(CharacterLife, DeadZoneCauseAloneOnlyStopsTheMagnetSound) {
    QXUtil::Send<GameEventType::Enable_Magnetic>();
    // Counted after the magnet is switched on, so the difference below belongs to the death alone.
    const int stops = w.log->Count(GameEventType::StopSound);
    QXUtil::Send<GameEventType::Dead_Character>(DeadType::DeadZone);
    EXPECT_EQ(w.log->Count(GameEventType::StopSound), stops + 1);
    // The magnet itself stays on and the idle pose stays up: this cause changes neither, unlike
    // the sign and the fire.
    EXPECT_TRUE(w.character->enableMagnetic);
    EXPECT_TRUE(w.character->magnetCollider->ActiveSelf());
    EXPECT_FALSE(w.character->isHitThorn);
    EXPECT_TRUE(w.character->characterAction_Idle->ActiveSelf());
}

TEST_F(CharacterLife, SecondMagnetRestartsTheFullTime) {
    QXUtil::Send<GameEventType::GetItem_Foothold>(RespawnItemType::MAGNET);
    EXPECT_TRUE(w.character->magnetCollider->ActiveSelf());
    EXPECT_EQ(w.character->magnetCollider->Tag(), "Magnet_Collider");
    EXPECT_EQ(w.log->Sounds("SFX_30"), 1);
    w.host.StepFrames(15 * 60);
    QXUtil::Send<GameEventType::Enable_Magnetic>();
    // A magnet lasts 20 s, or 1200 frames. The first one's time would run out 300 frames into this
    // wait; the second's is still 2 frames away at its end, and the 3 frames after the check pass
    // it.
    w.host.StepFrames(20 * 60 - 2);
    EXPECT_TRUE(w.character->enableMagnetic);  // 35 s after the first pickup
    w.host.StepFrames(3);
    EXPECT_FALSE(w.character->enableMagnetic);
    EXPECT_FALSE(w.character->magnetCollider->ActiveSelf());
    EXPECT_FALSE(w.character->fxMagnet->ActiveSelf());
    EXPECT_EQ(w.log->Last(GameEventType::StopSound)->text, "SFX_30");
}

TEST_F(CharacterLife, JetpackPickupRaisesTheJetpackAndOtherItemsNothing) {
    QXUtil::Send<GameEventType::GetItem_Foothold>(RespawnItemType::COIN);
    EXPECT_EQ(w.log->Count(GameEventType::Enable_JetPack), 0);
    QXUtil::Send<GameEventType::GetItem_Foothold>(RespawnItemType::JETPACK);
    EXPECT_EQ(w.log->Count(GameEventType::Enable_JetPack), 1);
    EXPECT_EQ(w.log->Count(GameEventType::Enable_Magnetic), 0);
}

TEST_F(CharacterLife, ReviveWithoutAFootholdIsIgnored) {
    // No revive foothold is set in this test, so the check completes with nothing to stand on. The
    // later revive then plays no sound, and the character stays in its fall.
    QXUtil::Send<GameEventType::Complete_CheckedReviveFoothold>();
    QXUtil::Send<GameEventType::Dead_Character>(DeadType::ThrowtheSign);
    QXUtil::Send<GameEventType::Resurrection_Character>();
    EXPECT_EQ(w.log->Sounds("SFX_31"), 0);
    EXPECT_EQ(w.log->Count(GameEventType::CheckNextItem), 0);
    EXPECT_TRUE(w.character->isOnlyFall);
}

TEST_F(CharacterLife, ReviveStandsOnTheReviveFootholdWithTheMagnetOff) {
    Item_Foothold* revive = w.MakeFoothold({240.0f, 500.0f, 0.0f}, Property::plate_wood2, 9);
    // The foothold must be in the shared slot before the event that reports the check as complete,
    // since the revive stands the character on it.
    FootholdController::reviveFootholdItem() = revive;
    QXUtil::Send<GameEventType::Complete_CheckedReviveFoothold>();
    QXUtil::Send<GameEventType::Enable_Magnetic>();
    QXUtil::Send<GameEventType::Dead_Character>(DeadType::HittheThorn);
    // Lets the death get under way, so that the revive has a running routine to stop. The last
    // check steps 30 more frames to show that nothing moves the character afterwards.
    w.host.StepFrames(60);
    QXUtil::Send<GameEventType::Resurrection_Character>();
    EXPECT_EQ(w.Pos(), revive->GetLandingPosition());
    EXPECT_TRUE(w.character->characterAction_Idle->ActiveSelf());
    EXPECT_FALSE(w.character->enableMagnetic);
    EXPECT_FALSE(w.character->magnetCollider->ActiveSelf());
    EXPECT_FALSE(w.character->isHitThorn);
    EXPECT_TRUE(w.character->fxRevive->ActiveSelf());
    EXPECT_EQ(Item_Character::currentGroundedItem().Get(), revive);
    EXPECT_EQ(w.log->Sounds("SFX_31"), 1);
    EXPECT_EQ(w.log->Count(GameEventType::CheckNextItem), 1);
    EXPECT_EQ(w.log->Count(GameEventType::Revive_Character_SetComplete), 1);
    // A revive sets the grounded foothold and asks for the next item check itself, without passing
    // for a landing, so whatever answers OnGroundedCharacter is not triggered.
    EXPECT_EQ(w.log->Count(GameEventType::OnGroundedCharacter), 0);
    EXPECT_TRUE(DataManager::GetData().commonInfo.enableRevive);
    const engine::Vec3 standing = w.Pos();
    w.host.StepFrames(30);
    EXPECT_EQ(w.Pos(), standing);  // the death routine is gone
}

// The play field with its touch zones and controllers, and a character.
class CharacterControl : public ::testing::Test {
protected:
    void SetUp() override {
        // The controller reuses a character it already holds, so the handle is cleared first to
        // make Init create one in this test's world.
        PlayerController::charInstanceObj().Reset();
        BuildPlayField(*w.host.ActiveScene(), w.host);
        w.host.StepFrame();
        touch = w.host.FindObjectOfType<TouchController>();
        player = w.host.FindObjectOfType<PlayerController>();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use these
        // pointers unchecked.
        ASSERT_NE(touch, nullptr);
        ASSERT_NE(player, nullptr);
        player->Init();
        w.character = PlayerController::charInstanceObj().Get();
        ASSERT_NE(w.character, nullptr);
    }
    // Runs before the world member is destroyed, so the static handle does not outlive the
    // character it refers to.
    void TearDown() override { PlayerController::charInstanceObj().Reset(); }
    CharacterWorld w;
    TouchController* touch = nullptr;
    PlayerController* player = nullptr;
};

TEST_F(CharacterControl, KeysAndTapsRaiseTouchedWithTheLaneAndItsX) {
    struct Case {
        engine::Key key;
        float tapX;  // layout x, 0 at the left edge
        TouchPosition lane;
        float x;
    };
    // The x reported is the lane's, measured from the centre, not the tap's, measured from the
    // left edge: taps at 60 and 100 both give -240, and those at 500 and 660 both give 240.
    for (const Case c : {Case{engine::Key::Left, 60.0f, TouchPosition::Left, -240.0f},
                         Case{engine::Key::A, 100.0f, TouchPosition::Left, -240.0f},
                         Case{engine::Key::Down, 360.0f, TouchPosition::Center, 0.0f},
                         Case{engine::Key::S, 300.0f, TouchPosition::Center, 0.0f},
                         Case{engine::Key::Space, 400.0f, TouchPosition::Center, 0.0f},
                         Case{engine::Key::Right, 660.0f, TouchPosition::Right, 240.0f},
                         Case{engine::Key::D, 500.0f, TouchPosition::Right, 240.0f}}) {
        SCOPED_TRACE(c.tapX);
        for (bool byKey : {true, false}) {
            // A touch can start a jump, and jumping turns taps off. Switching them on here and
            // moving the character back at the end gives each round the same start.
            touch->isEnableTouch = true;
            const int before = w.log->Count(GameEventType::Touched);
            if (byKey)
                w.host.GetInput().QueueKey(c.key);
            else
                w.host.GetInput().QueueTap({c.tapX, 640.0f});
            w.host.StepFrame();
            ASSERT_EQ(w.log->Count(GameEventType::Touched), before + 1);
            const auto* e = w.log->Last(GameEventType::Touched);
            EXPECT_EQ(e->i0, static_cast<int>(c.lane));
            EXPECT_EQ(e->f, c.x);
            w.character->ResetPosition({});
        }
    }
    // With taps off, a key and a tap queued for the same frame both raise nothing, so the switch
    // governs the keyboard too.
    touch->isEnableTouch = false;
    const int before = w.log->Count(GameEventType::Touched);
    w.host.GetInput().QueueKey(engine::Key::Left);
    w.host.GetInput().QueueTap({360.0f, 640.0f});
    w.host.StepFrame();
    EXPECT_EQ(w.log->Count(GameEventType::Touched), before);
}

TEST_F(CharacterControl, RunStartEnablesTapsByTutorialAndBoostItem) {
    struct Case {
        bool tutorial;
        int boost;  // boost_list idx: 1 jetpack, 5 magnet, 3 trophy, 99 no row
        bool enabled;
        int jetpacks;
        int magnets;
    };
    // Outside the tutorial the jetpack (1) ends with taps off, while the magnet (5) leaves them
    // on. The last case has the jetpack chosen during the tutorial: the boost is passed over, no
    // item event is sent and taps go on.
    for (const Case c :
         {Case{false, 0, true, 0, 0}, Case{false, 1, false, 1, 0}, Case{false, 5, true, 0, 1},
          Case{false, 3, true, 0, 0}, Case{false, 99, true, 0, 0}, Case{true, 1, true, 0, 0}}) {
        SCOPED_TRACE(c.boost);
        auto& common = DataManager::GetData().commonInfo;
        common.isTutorial = c.tutorial;
        common.usedBoostItemIndex = c.boost;
        // Taps start each case off, so finding them on afterwards is the work of the state change.
        // The event counts are taken as differences because the log keeps growing through the
        // loop.
        touch->isEnableTouch = false;
        const int jet = w.log->Count(GameEventType::Enable_JetPack);
        const int mag = w.log->Count(GameEventType::Enable_Magnetic);
        RaiseState(GameState::Ready, GameState::InPlay_Idle);
        EXPECT_EQ(touch->isEnableTouch, c.enabled);
        EXPECT_EQ(w.log->Count(GameEventType::Enable_JetPack), jet + c.jetpacks);
        EXPECT_EQ(w.log->Count(GameEventType::Enable_Magnetic), mag + c.magnets);
    }
}

TEST_F(CharacterControl, TapsFollowJumpsLandingsDeathsAndRevive) {
    touch->isEnableTouch = true;
    RaiseState(GameState::InPlay_Idle, GameState::InPlay_Jumping);
    EXPECT_FALSE(touch->isEnableTouch);
    // The landing's state change itself leaves taps off; the character's
    // answer to it, Auto_Jump (false, ...), turns them on.
    const int autoJumps = w.log->Count(GameEventType::Auto_Jump);
    RaiseState(GameState::InPlay_Jumping, GameState::InPlay_Idle);
    ASSERT_EQ(w.log->Count(GameEventType::Auto_Jump), autoJumps + 1);
    EXPECT_TRUE(touch->isEnableTouch);
    // Switched off by hand, so that the two Auto_Jump events can be told apart: true leaves taps
    // off, false turns them on.
    touch->isEnableTouch = false;
    QXUtil::Send<GameEventType::Auto_Jump>(true, 5, JumpType::Spring);
    EXPECT_FALSE(touch->isEnableTouch);
    QXUtil::Send<GameEventType::Auto_Jump>(false, 0, JumpType::Normal);
    EXPECT_TRUE(touch->isEnableTouch);
    QXUtil::Send<GameEventType::Enable_JetPack>();
    EXPECT_FALSE(touch->isEnableTouch);

    touch->isEnableTouch = true;
    QXUtil::Send<GameEventType::Dead_Character>(DeadType::HittheThorn);
    EXPECT_FALSE(touch->isEnableTouch);

    // After a revive, a jump and a fall into the dead zone before the next tap
    // leave taps on.
    QXUtil::Send<GameEventType::Resurrection_Character>();
    EXPECT_TRUE(touch->isEnableTouch);
    RaiseState(GameState::InPlay_Idle, GameState::InPlay_Jumping);
    QXUtil::Send<GameEventType::Dead_Character>(DeadType::DeadZone);
    EXPECT_TRUE(touch->isEnableTouch);
    // The first tap after a revive ends its special treatment: once isResurrection is false, the
    // same dead zone death that left taps on above ends with them off.
    touch->Touch_Center();
    EXPECT_FALSE(touch->isResurrection);
    QXUtil::Send<GameEventType::Dead_Character>(DeadType::DeadZone);
    EXPECT_FALSE(touch->isEnableTouch);
}

TEST_F(CharacterControl, TapJumpsToTheLowestReachableFootholdOfItsLane) {
    w.SetState(GameState::InPlay_Idle);
    Item_Foothold* high =
        w.MakeFoothold({-240.0f, 250.0f, 0.0f}, Property::plate_wood1, 2, SpawnPosition::LEFT);
    Item_Foothold* low =
        w.MakeFoothold({-240.0f, 150.0f, 0.0f}, Property::plate_wood1, 1, SpawnPosition::LEFT);
    Item_Foothold* centre =
        w.MakeFoothold({0.0f, 100.0f, 0.0f}, Property::plate_wood1, 3, SpawnPosition::CENTER);
    // The higher foothold comes first, so the choice cannot rest on list order, and the centre one
    // is the lowest of the three, so it cannot rest on height alone. Among the left lane's 250 and
    // 150, the tap must take 150.
    FootholdController::InRangedItem() = {high, low, centre};
    const engine::Vec3 start = w.character->GetLandingPosition();
    QXUtil::Send<GameEventType::Touched>(TouchPosition::Left, CommonInfo::LEFT_POSITION);
    EXPECT_EQ(Item_Character::currentGroundedItem().Get(), low);
    EXPECT_EQ(w.character->targetPosition, low->GetLandingPosition());

    // A lane with nothing in reach: into empty space above it, even though
    // other lanes have footholds.
    w.character->ResetPosition(start);
    // Filled again so that the second tap meets the same three footholds, none of them in the
    // right lane.
    FootholdController::InRangedItem() = {high, low, centre};
    w.SetState(GameState::InPlay_Idle);
    QXUtil::Send<GameEventType::Touched>(TouchPosition::Right, CommonInfo::RIGHT_POSITION);
    EXPECT_EQ(Item_Character::currentGroundedItem().Get(), nullptr);
    // The jump goes to the lane's x, 240, and 300 above where the character stood. With no
    // foothold as its goal, the grounded item is null.
    EXPECT_EQ(w.character->targetPosition, (engine::Vec3{240.0f, start.y + 300.0f, 0.0f}));
}

TEST_F(CharacterControl, RightTapInTheTutorialJumpsAndCompletesIt) {
    DataManager::GetData().commonInfo.isTutorial = true;
    QXUtil::Send<GameEventType::Touched>(TouchPosition::Center, 0.0f);
    EXPECT_EQ(w.log->Count(GameEventType::Complete_Tutorial), 0);
    // Puts the character back, idle, after the centre tap, so that the right tap can start a jump
    // of its own for the JumpStart count.
    w.character->ResetPosition({});
    w.SetState(GameState::InPlay_Idle);
    const int jumps = w.log->Count(GameEventType::JumpStart);
    QXUtil::Send<GameEventType::Touched>(TouchPosition::Right, CommonInfo::RIGHT_POSITION);
    EXPECT_EQ(w.log->Count(GameEventType::JumpStart), jumps + 1);
    EXPECT_EQ(w.log->Count(GameEventType::Complete_Tutorial), 1);
    EXPECT_FALSE(DataManager::GetData().commonInfo.isTutorial);
}

TEST_F(CharacterControl, EveryNewFieldPlacesTheOneCharacterAtTheStartMarker) {
    // This one creation comes from Init in SetUp; the count must still be one after the next field
    // is ready.
    EXPECT_EQ(w.log->Count(GameEventType::Create_CharacterItem), 1);
    Item_Character* first = w.character;
    // Moved well away from the marker, so that standing on it later proves the new field placed
    // the character again.
    first->GetNode()->SetLocalPosition({100.0f, 900.0f, 0.0f});
    const int resets = w.log->Count(GameEventType::Reset_Character);
    QXUtil::Send<GameEventType::Set_FootHold_InitComplete>();
    EXPECT_EQ(PlayerController::charInstanceObj().Get(), first);
    EXPECT_EQ(w.log->Count(GameEventType::Create_CharacterItem), 1);
    EXPECT_EQ(w.log->Count(GameEventType::Reset_Character), resets + 1);
    // The landing position is compared with the marker, not the node's own position, as it is for
    // footholds and jumps.
    EXPECT_EQ(first->GetLandingPosition(), player->characterPosition->LocalPosition());
    EXPECT_EQ(first->GetNode()->Parent(), player->createParent);
}

TEST_F(CharacterControl, NextStageIsRecordedInTheRun) {
    // The event alone records the stage; the character does not climb here.
    QXUtil::Send<GameEventType::Next_Stage>(4);
    EXPECT_EQ(DataManager::GetData().commonInfo.lastStage, 4);
}

}  // namespace
}  // namespace glumhop::test
