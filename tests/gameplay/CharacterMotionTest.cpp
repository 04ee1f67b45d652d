/*
 * Checks how the character moves: jumps of known length, misses, sticky hops, automatic jumps,
 * pauses and resets, with expected times given in whole frames. Most tests place footholds by
 * hand, call Jump directly, step the host and compare the log and position with the expected
 * values. The log keeps growing through a test, so checks after a repeated action compare with a
 * count taken just before it. Landing and going idle are separate steps here: the character lands
 * by itself, and the test then sets InPlay_Idle where the next step needs it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/QXUtil.h"
#include "gameplay/Item_Character.h"
#include "gameplay/CharacterFixture.h"

namespace glumhop::test {
namespace {

using JumpType = Item_Character::JumpType;

class CharacterMotion : public ::testing::Test {
protected:
    // MakeCharacter leaves the character at the origin, so foothold positions in the tests are
    // also distances from the first start.
    void SetUp() override {
        w.MakeCharacter();
        w.host.StepFrame();  // Start: images and pose
        w.SetState(GameState::InPlay_Idle);
    }
    // The second argument stays 0 even when the foothold lies to one side, as the flight goes to
    // the landing position given.
    void JumpTo(Item_Foothold* f) {
        w.character->Jump(JumpType::Normal, 0.0f, f->GetLandingPosition(), f);
    }
    CharacterWorld w;
};

// Landing frame counted from the tap: the flight time in whole frames, then
// the frame that snaps to the end point and lands.
struct FlightCase {
    float dy;
    // A flight rises 300 in 0.2 s and then falls to the target's height. For dy = 150 the fall of
    // 150 takes 0.2 * sqrt(150 / 300) = 0.1414 s, so 0.3414 s is 20.5 frames, rounded up to 21,
    // and the landing frame makes 22.
    int landingFrame;  // 0.4 s, 0.3414 s, 0.4449 s at 60 Hz
};

TEST_F(CharacterMotion, NormalJumpLastsItsParabolaAndLandsOnTheTarget) {
    for (const FlightCase c :
         {FlightCase{0.0f, 25}, FlightCase{150.0f, 22}, FlightCase{-150.0f, 28}}) {
        SCOPED_TRACE(c.dy);
        // Each case starts where the one before landed: (0, 0), then (240, 0), then (480, 150).
        const engine::Vec3 start = w.Pos();
        Item_Foothold* target = w.MakeFoothold({start.x + 240.0f, start.y + c.dy, 0.0f},
                                               Property::plate_wood1, 7, SpawnPosition::RIGHT);
        JumpTo(target);
        EXPECT_EQ(w.state->StateInfo().currentState, GameState::InPlay_Jumping);
        EXPECT_FLOAT_EQ(w.log->Last(GameEventType::JumpStart)->f, start.y + c.dy);
        EXPECT_TRUE(w.character->characterAction_JumpR->ActiveSelf());
        float peak = start.y;
        int frames = 0;
        const int landed = w.log->Count(GameEventType::OnGroundedCharacter);
        // The limit of 60 keeps a flight that does not land from looping for good.
        while (w.log->Count(GameEventType::OnGroundedCharacter) == landed && frames < 60) {
            w.host.StepFrame();
            ++frames;
            peak = std::max(peak, w.Pos().y);
        }
        EXPECT_EQ(frames, c.landingFrame);
        EXPECT_EQ(w.Pos(), target->GetLandingPosition());
        // The apex is 300 above the start whatever dy is. The height is sampled once a frame,
        // hence the tolerance.
        EXPECT_NEAR(peak, start.y + 300.0f, 2.0f);
        EXPECT_EQ(w.log->Last(GameEventType::OnGroundedCharacter)->i0, 7);
        EXPECT_EQ(Item_Character::currentGroundedItem().Get(), target);
        EXPECT_TRUE(target->mStateInfo.isGroundedCharacter);
        EXPECT_TRUE(w.character->characterAction_Idle->ActiveSelf());
        w.SetState(GameState::InPlay_Idle);
    }
    // One jump sound for each of the three cases.
    EXPECT_EQ(w.log->Sounds("SFX_8"), 3);
}

TEST_F(CharacterMotion, FootholdOnTheFlightPathIsPassedThrough) {
    // Straight above the start, so the rise crosses it at 100. The apex is 300 and the landing at
    // 200, so the way down ends before it gets back to this one.
    Item_Foothold* between = w.MakeFoothold({0.0f, 100.0f, 0.0f}, Property::plate_wood1, 1);
    Item_Foothold* target = w.MakeFoothold({0.0f, 200.0f, 0.0f}, Property::plate_wood1, 2);
    JumpTo(target);
    // The flight is over well before frame 40; the spare frames would show a second landing.
    w.host.StepFrames(40);
    ASSERT_EQ(w.log->Count(GameEventType::OnGroundedCharacter), 1);
    EXPECT_EQ(w.log->Last(GameEventType::OnGroundedCharacter)->i0, 2);
    EXPECT_FALSE(between->mStateInfo.isGroundedCharacter);
    EXPECT_TRUE(w.character->characterAction_Idle->ActiveSelf());
}

TEST_F(CharacterMotion, MissRisesToTheApexThenFallsThroughFootholdsIntoTheDeadZone) {
    // Directly under the apex at x = 240, so the fall from 300 has to cross it at 150 to reach the
    // dead zone.
    Item_Foothold* below = w.MakeFoothold({240.0f, 150.0f, 0.0f}, Property::plate_wood1, 1);
    w.MakeDeadZone(-100.0f);
    // With a null target the offset of 240 gives the sideways travel, and the end point is 300
    // above the start.
    w.character->Jump(JumpType::Normal, 240.0f, {}, nullptr);
    EXPECT_FLOAT_EQ(w.log->Last(GameEventType::JumpStart)->f, 300.0f);
    w.host.StepFrames(12);  // 0.2 s: at the apex
    EXPECT_NEAR(w.Pos().y, 300.0f, 0.01f);
    EXPECT_EQ(w.log->Sounds("SFX_33"), 0);
    // The snap to the end point and, in the same frame, the first fall step
    // (0.05 world units, 5 layout units here).
    w.host.StepFrame();
    EXPECT_EQ(w.log->Sounds("SFX_33"), 1);
    EXPECT_NEAR(w.Pos().x, 240.0f, 0.01f);
    EXPECT_NEAR(w.Pos().y, 295.0f, 0.01f);
    const int frames = w.StepUntil(GameEventType::Dead_Character, 200);
    ASSERT_GT(frames, 0);
    EXPECT_EQ(w.log->Last(GameEventType::Dead_Character)->i0, static_cast<int>(DeadType::DeadZone));
    EXPECT_EQ(w.log->Count(GameEventType::OnGroundedCharacter), 0);
    EXPECT_FALSE(below->mStateInfo.isGroundedCharacter);
    const engine::Vec3 atDeath = w.Pos();
    w.host.StepFrames(10);
    EXPECT_EQ(w.Pos(), atDeath);  // every routine stopped at the dead zone
}

TEST_F(CharacterMotion, TapOnAThornFootholdDoesNothing) {
    Item_Foothold* thorn = w.MakeFoothold({0.0f, 0.0f, 0.0f}, Property::plate_thorn, 1);
    // The jump onto the thorn works and lands as usual. It is the next one, asked for while
    // standing there, that is ignored.
    JumpTo(thorn);
    w.host.StepFrames(30);
    // Taken after the landing, so the first jump's own event and sound are already in the
    // baseline.
    const int jumps = w.log->Count(GameEventType::JumpStart);
    const int sounds = w.log->Sounds("SFX_8");
    Item_Foothold* next = w.MakeFoothold({0.0f, 200.0f, 0.0f}, Property::plate_wood1, 2);
    JumpTo(next);
    w.host.StepFrames(30);
    EXPECT_EQ(w.log->Count(GameEventType::JumpStart), jumps);
    EXPECT_EQ(w.log->Sounds("SFX_8"), sounds);
    EXPECT_EQ(w.Pos(), thorn->GetLandingPosition());
    EXPECT_EQ(Item_Character::currentGroundedItem().Get(), thorn);
}

// The jump request that reaches the escape count is the one that leaves: a count of 3 gives two
// hops, then the jump. A count of 0 acts like 1 and leaves at once.
TEST_F(CharacterMotion, StickyFootholdHopsUntilTheEscapeCount) {
    struct Case {
        int escapeCount;
        int hopsBeforeJump;
    };
    for (const Case c : {Case{2, 1}, Case{3, 2}, Case{1, 0}, Case{0, 0}}) {
        SCOPED_TRACE(c.escapeCount);
        // A new world gives each case an empty log, which the hop + 1 check below depends on.
        CharacterWorld world;
        Item_Character* ch = world.MakeCharacter();
        world.host.StepFrame();
        ch->stickyEscapeCount = c.escapeCount;
        Item_Foothold* sticky = world.MakeFoothold({0.0f, 0.0f, 0.0f}, Property::plate_sticky, 1);
        ch->Jump(JumpType::Normal, 0.0f, {}, sticky);
        // A level jump lands on frame 25, so 30 frames put the character on the sticky foothold.
        world.host.StepFrames(30);
        world.SetState(GameState::InPlay_Idle);
        ASSERT_TRUE(ch->isStickyFoothold);
        Item_Foothold* next = world.MakeFoothold({0.0f, 200.0f, 0.0f}, Property::plate_wood1, 2);
        for (int hop = 0; hop < c.hopsBeforeJump; ++hop) {
            const int jumps = world.log->Count(GameEventType::JumpStart);
            // The call names the next foothold, yet the character hops on the spot, raising
            // Sticky_Jumped and no JumpStart.
            ch->Jump(JumpType::Normal, 0.0f, {0.0f, 200.0f, 0.0f}, next);
            EXPECT_EQ(world.log->Count(GameEventType::JumpStart), jumps);
            EXPECT_EQ(world.log->Count(GameEventType::Sticky_Jumped), hop + 1);
            float peak = 0.0f;
            // A hop goes up 30 and is back down within 14 frames, so it is finished before the
            // next request.
            for (int i = 0; i < 14; ++i) {
                world.host.StepFrame();
                peak = std::max(peak, world.Pos().y);
            }
            EXPECT_FLOAT_EQ(peak, 30.0f);
            EXPECT_EQ(world.Pos(), sticky->GetLandingPosition());
        }
        const int jumps = world.log->Count(GameEventType::JumpStart);
        ch->Jump(JumpType::Normal, 0.0f, {0.0f, 200.0f, 0.0f}, next);
        EXPECT_EQ(world.log->Count(GameEventType::JumpStart), jumps + 1);
        // Leaving also clears the counter and the flag, so the next sticky foothold starts
        // counting from zero.
        EXPECT_EQ(ch->stickyCheckCount, 0);
        EXPECT_FALSE(ch->isStickyFoothold);
    }
}

// An escape taken while the last hop is still in the air: the whole jump
// follows, in the jump pose all the way.
TEST_F(CharacterMotion, EscapeInMidHopFliesTheWholeJumpInTheJumpPose) {
    // Each value is below the 14 frames that the sticky test allows for a hop, so the escape comes
    // while the hop is under way.
    for (const int hopFrames : {1, 3, 6, 10}) {
        SCOPED_TRACE(hopFrames);
        CharacterWorld world;
        Item_Character* ch = world.MakeCharacter();
        world.host.StepFrame();
        ch->stickyEscapeCount = 2;
        Item_Foothold* sticky = world.MakeFoothold({0.0f, 0.0f, 0.0f}, Property::plate_sticky, 1);
        ch->Jump(JumpType::Normal, 0.0f, {}, sticky);
        world.host.StepFrames(30);
        world.SetState(GameState::InPlay_Idle);
        Item_Foothold* next = world.MakeFoothold({0.0f, 200.0f, 0.0f}, Property::plate_wood1, 2);
        ch->Jump(JumpType::Normal, 0.0f, next->GetLandingPosition(), next);
        ASSERT_EQ(world.log->Count(GameEventType::Sticky_Jumped), 1);
        world.host.StepFrames(hopFrames);
        ch->Jump(JumpType::Normal, 0.0f, next->GetLandingPosition(), next);
        // One JumpStart comes from the jump onto the sticky foothold and one from the escape; the
        // hop adds none.
        ASSERT_EQ(world.log->Count(GameEventType::JumpStart), 2);
        const int landed = world.log->Count(GameEventType::OnGroundedCharacter);
        int frames = 0;
        int idleInFlight = 0;
        while (world.log->Count(GameEventType::OnGroundedCharacter) == landed && frames < 60) {
            world.host.StepFrame();
            ++frames;
            // The landing frame is left out, because landing itself switches to the idle pose. A
            // leftover of the hop that did so earlier would be counted.
            if (world.log->Count(GameEventType::OnGroundedCharacter) == landed)
                idleInFlight += ch->characterAction_Idle->ActiveSelf();
        }
        EXPECT_EQ(idleInFlight, 0);
        // A 200 up jump lasts about 0.34 s.
        EXPECT_GE(frames, 18);
        EXPECT_LE(frames, 25);
        EXPECT_EQ(world.Pos(), next->GetLandingPosition());
    }
}

TEST_F(CharacterMotion, LandingAnnouncesTheAutomaticJumpOnceTheStateIsIdle) {
    struct Case {
        Property property;
        bool automatic;
        int passCount;
        JumpType type;
    };
    int number = 1;
    for (const Case c : {Case{Property::plate_spring, true, 5, JumpType::Spring},
                         Case{Property::plate_trampoline, true, 10, JumpType::Trampoline},
                         Case{Property::plate_wood3, false, 0, JumpType::Normal}}) {
        SCOPED_TRACE(static_cast<int>(c.property));
        // The footholds stand at 100, 200 and 300, so each jump is 100 up and done within the 30
        // frames.
        Item_Foothold* f =
            w.MakeFoothold({0.0f, 100.0f * static_cast<float>(number), 0.0f}, c.property, number);
        ++number;
        JumpTo(f);
        w.host.StepFrames(30);
        const int autoJumps = w.log->Count(GameEventType::Auto_Jump);
        const int launches = w.log->Sounds("SFX_34");
        // No frame is stepped before the checks, so the event has to come directly out of the
        // state change. A plain foothold announces one as well, with automatic false and no rows.
        w.SetState(GameState::InPlay_Idle);
        ASSERT_EQ(w.log->Count(GameEventType::Auto_Jump), autoJumps + 1);
        const auto* e = w.log->Last(GameEventType::Auto_Jump);
        EXPECT_EQ(e->i0 == 1, c.automatic);
        EXPECT_EQ(e->i1, c.passCount);
        EXPECT_EQ(static_cast<int>(e->f), static_cast<int>(c.type));
        EXPECT_EQ(w.log->Sounds("SFX_34"), launches + (c.automatic ? 1 : 0));
    }
}

TEST_F(CharacterMotion, JetpackJumpOverTwiceTheReferenceDistanceLastsTwiceAsLong) {
    // Reference: one side lane to the other, 300 higher.
    Item_Foothold* target = w.MakeFoothold({960.0f, 600.0f, 0.0f}, Property::plate_wood1, 10);
    w.character->Jump(JumpType::Jetpack, 240.0f, target->GetLandingPosition(), target);
    EXPECT_TRUE(w.character->fxJetpack->ActiveSelf());
    const int frames = w.StepUntil(GameEventType::OnGroundedCharacter, 120);
    EXPECT_GE(frames, 49);  // 0.8 s, then the finishing frame
    EXPECT_LE(frames, 50);  // plus up to one frame of rounding
    EXPECT_EQ(w.Pos(), target->GetLandingPosition());
    EXPECT_FALSE(w.character->fxJetpack->ActiveSelf());
}

TEST_F(CharacterMotion, AutomaticJumpWithNoDistanceEndsOnTheNextFrameEvenWhilePaused) {
    Item_Foothold* here = w.MakeFoothold({0.0f, 0.0f, 0.0f}, Property::plate_wood1, 3);
    w.host.SetTimeScale(0.0f);
    // The target is where the character already stands, so the flight has no length and can end
    // without any scaled time passing.
    w.character->Jump(JumpType::Spring, 0.0f, {}, here);
    // One frame reaches the end point, the next one finishes.
    EXPECT_EQ(w.StepUntil(GameEventType::OnGroundedCharacter, 5), 2);
    EXPECT_EQ(w.Pos(), here->GetLandingPosition());
}

TEST_F(CharacterMotion, FlightStandsStillWhilePaused) {
    Item_Foothold* target = w.MakeFoothold({0.0f, 0.0f, 0.0f}, Property::plate_wood1, 3);
    JumpTo(target);
    w.host.StepFrames(5);
    const engine::Vec3 midAir = w.Pos();
    w.host.SetTimeScale(0.0f);
    w.host.StepFrames(100);
    EXPECT_EQ(w.Pos(), midAir);
    EXPECT_EQ(w.log->Count(GameEventType::OnGroundedCharacter), 0);
    w.host.SetTimeScale(1.0f);
    // 5 frames before the pause and 20 after it make 25, the same as an unbroken level jump; the
    // 100 paused frames add nothing.
    EXPECT_EQ(w.StepUntil(GameEventType::OnGroundedCharacter, 30), 20);
}

TEST_F(CharacterMotion, ResetPositionRestoresTheInitialStateAndAsksForTheReachSet) {
    // The sticky foothold and the magnet below give the reset something to undo: the grounded
    // item, the sticky flag, the magnet collider and its timer.
    Item_Foothold* f = w.MakeFoothold({0.0f, 100.0f, 0.0f}, Property::plate_sticky, 1);
    JumpTo(f);
    w.host.StepFrames(30);
    QXUtil::Send<GameEventType::Enable_Magnetic>();
    // MakeCharacter has already caused one reset, hence the baseline.
    const int resets = w.log->Count(GameEventType::Reset_Character);
    w.character->ResetPosition({0.0f, -400.0f, 0.0f});
    EXPECT_EQ(w.log->Count(GameEventType::Reset_Character), resets + 1);
    EXPECT_EQ(w.Pos(), (engine::Vec3{0.0f, -400.0f, 0.0f}));
    EXPECT_EQ(Item_Character::currentGroundedItem().Get(), nullptr);
    EXPECT_FALSE(w.character->isStickyFoothold);
    EXPECT_FALSE(w.character->magnetCollider->ActiveSelf());
    EXPECT_FALSE(w.character->IsRoutineRunning("CheckMagneticTimer"));
    EXPECT_TRUE(w.character->characterAction_Idle->ActiveSelf());
}

}  // namespace
}  // namespace glumhop::test
