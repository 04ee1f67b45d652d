#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameEventSubject.h"
#include "gameplay/PickupFixture.h"
#include "engine/Animation.h"
#include "gameplay/EventChecker_GetCoin.h"
#include "gameplay/Item_CharacterMagnet.h"
#include "gameplay/TriggerChecker.h"

namespace glumhop::test {
namespace {

// What happens to the run before and while the pickup is touched.
enum class Step { Init, Ready, Idle, Jumping, GameOver, Dead };

enum class Toucher { Character, Magnet };

struct TakeCase {
    const char* name;
    RespawnItemType item;
    std::vector<Step> before;  // with the character away from the pickup
    Toucher toucher;
    std::vector<Step> inside;  // with the toucher on the pickup
    bool taken;
};

class PickupTake : public ::testing::TestWithParam<TakeCase> {
protected:
    void Apply(const std::vector<Step>& steps) {
        for (Step s : steps) {
            switch (s) {
                case Step::Init:
                    w.SetState(GameState::Init);
                    break;
                case Step::Ready:
                    w.SetState(GameState::Ready);
                    break;
                case Step::Idle:
                    w.SetState(GameState::InPlay_Idle);
                    break;
                case Step::Jumping:
                    w.SetState(GameState::InPlay_Jumping);
                    break;
                case Step::GameOver:
                    w.SetState(GameState::GameOver);
                    break;
                case Step::Dead:
                    w.Die();
                    break;
            }
            // Stay contacts need a physics step in each state to be tested.
            w.host.StepFrames(2);
        }
    }
    PickupWorld w;
};

TEST_P(PickupTake, OpensClosesAndIsTakenByTheRightContact) {
    const TakeCase& c = GetParam();
    w.LayFoothold(c.item);
    engine::Node* pickup = w.PickupNode(c.item);
    ASSERT_TRUE(pickup->ActiveSelf());
    Apply(c.before);
    if (c.toucher == Toucher::Character)
        w.MoveCharacter(w.PickupPosition(c.item));
    else
        w.MoveMagnetOnto(c.item);
    // Enter on the first step, stay on the next.
    w.host.StepFrames(2);
    Apply(c.inside);

    EXPECT_EQ(!pickup->ActiveSelf(), c.taken);
    const bool coin = c.item == RespawnItemType::COIN;
    EXPECT_EQ(w.RunCoins(), coin && c.taken ? 1 : 0);
    const auto items = w.pickups->Of(GameEventType::GetItem_Foothold);
    ASSERT_EQ(items.size(), !coin && c.taken ? 1u : 0u);
    if (!items.empty()) {
        EXPECT_EQ(items[0].value, static_cast<int>(c.item));
    }
    // Taken once: the pickup is off, and nothing more comes of staying there.
    const std::size_t raised = w.pickups->entries.size();
    w.host.StepFrames(5);
    EXPECT_EQ(w.pickups->Of(GameEventType::GetItem_Foothold).size(), items.size());
    EXPECT_EQ(w.RunCoins(), coin && c.taken ? 1 : 0);
    if (c.taken) {
        EXPECT_EQ(w.pickups->entries.size(), raised);
    }
}

using S = Step;
constexpr auto COIN = RespawnItemType::COIN;
constexpr auto JETPACK = RespawnItemType::JETPACK;
constexpr auto MAGNET = RespawnItemType::MAGNET;
constexpr auto ByChar = Toucher::Character;
constexpr auto ByMagnet = Toucher::Magnet;

INSTANTIATE_TEST_SUITE_P(
    Pickup, PickupTake,
    ::testing::Values(
        // Nothing opens a pickup but a state change.
        TakeCase{"CoinClosedBeforeAnyState", COIN, {}, ByChar, {}, false},
        // In mid-jump: a coin and an opened magnet are taken, a jetpack is not.
        TakeCase{"CoinInMidJump", COIN, {S::Idle, S::Jumping}, ByChar, {}, true},
        TakeCase{"CoinOpenedByJumping", COIN, {S::Jumping}, ByChar, {}, true},
        TakeCase{"JetpackInMidJump", JETPACK, {S::Idle, S::Jumping}, ByChar, {}, false},
        TakeCase{"MagnetInMidJump", MAGNET, {S::Idle, S::Jumping}, ByChar, {}, true},
        TakeCase{"MagnetNotOpenedByJumping", MAGNET, {S::Jumping}, ByChar, {}, false},
        // Landing: the character arrives in flight and stands idle inside. The
        // jetpack and magnet watch every step; the coin only the entry.
        TakeCase{"JetpackOnLanding", JETPACK, {S::Jumping}, ByChar, {S::Idle}, true},
        TakeCase{"MagnetOnLanding", MAGNET, {S::Jumping}, ByChar, {S::Idle}, true},
        TakeCase{
            "CoinOpenedAfterEntryWaitsForTheNextEntry", COIN, {S::Dead}, ByChar, {S::Idle}, false},
        // Other states leave a coin and a magnet as they were; a jetpack closes.
        TakeCase{"CoinStaysOpenThroughGameOver", COIN, {S::Idle, S::GameOver}, ByChar, {}, true},
        TakeCase{"MagnetStaysOpenThroughReady", MAGNET, {S::Init, S::Ready}, ByChar, {}, true},
        TakeCase{"JetpackClosedByReady", JETPACK, {S::Init, S::Ready}, ByChar, {}, false},
        // A death closes every pickup until a state that opens it.
        TakeCase{"CoinAfterDeath", COIN, {S::Idle, S::Dead}, ByChar, {}, false},
        TakeCase{
            "CoinAfterDeathThenJumping", COIN, {S::Idle, S::Dead, S::Jumping}, ByChar, {}, true},
        TakeCase{"JetpackAfterDeath", JETPACK, {S::Idle, S::Dead}, ByChar, {}, false},
        TakeCase{"JetpackAfterDeathThenJumping",
                 JETPACK,
                 {S::Idle, S::Dead, S::Jumping},
                 ByChar,
                 {},
                 false},
        TakeCase{
            "JetpackAfterDeathThenIdle", JETPACK, {S::Idle, S::Dead, S::Idle}, ByChar, {}, true},
        TakeCase{"MagnetAfterDeathThenJumping",
                 MAGNET,
                 {S::Idle, S::Dead, S::Jumping},
                 ByChar,
                 {},
                 false},
        TakeCase{"MagnetAfterDeathThenInit", MAGNET, {S::Idle, S::Dead, S::Init}, ByChar, {}, true},
        // The magnet collider takes coins only.
        TakeCase{"CoinByMagnetCollider", COIN, {S::Idle}, ByMagnet, {}, true},
        TakeCase{"JetpackNotByMagnetCollider", JETPACK, {S::Idle}, ByMagnet, {}, false},
        TakeCase{"MagnetNotByMagnetCollider", MAGNET, {S::Idle}, ByMagnet, {}, false}),
    [](const ::testing::TestParamInfo<TakeCase>& p) { return std::string(p.param.name); });

class PickupCoin : public ::testing::Test {
protected:
    void SetUp() override {
        w.LayFoothold(RespawnItemType::COIN, {0.0f, 100.0f, 0.0f});
        w.SetState(GameState::InPlay_Idle);
    }
    PickupWorld w;
};

TEST_F(PickupCoin, MagnetColliderCountsAtOnceAndLaunchesAHomingCoinFromTheCoin) {
    ASSERT_NE(w.character->magnetCollider->GetComponent<Item_CharacterMagnet>(), nullptr);
    w.MoveMagnetOnto(RespawnItemType::COIN);
    w.host.StepFrame();

    EXPECT_FALSE(w.foothold->coinObj->ActiveSelf());
    EXPECT_EQ(w.RunCoins(), 1);
    const auto launches = w.pickups->Of(GameEventType::Start_HomingCoin);
    ASSERT_EQ(launches.size(), 1u);
    // The foothold at (0, 100) and its coin 70 above it.
    EXPECT_EQ(launches[0].floats, (std::vector<float>{0.0f, 170.0f, 0.0f}));
    EXPECT_EQ(w.pickups->Sounds("SFX_32"), 0);
    EXPECT_FALSE(w.foothold->getCoinAnimObj->ActiveSelf());
}

TEST_F(PickupCoin, CharacterPlaysTheSoundAndTheAnimationThatSwitchesOffAtItsEnd) {
    engine::Node* anim = w.foothold->getCoinAnimObj;
    ASSERT_NE(anim->GetComponent<EventChecker_GetCoin>(), nullptr);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        w.MoveCharacter(w.PickupPosition(RespawnItemType::COIN));
        w.host.StepFrame();
        EXPECT_FALSE(w.foothold->coinObj->ActiveSelf());
        EXPECT_EQ(w.RunCoins(), round + 1);
        EXPECT_EQ(w.pickups->Sounds("SFX_32"), round + 1);
        EXPECT_TRUE(w.pickups->Of(GameEventType::Start_HomingCoin).empty());
        ASSERT_TRUE(anim->ActiveSelf());
        EXPECT_TRUE(anim->GetComponent<engine::Animation>()->IsPlaying("coin_get"));
        // The 0.4 s clip advances 24 times, the first in the frame it starts.
        w.host.StepFrames(22);
        EXPECT_TRUE(anim->ActiveSelf());
        w.host.StepFrame();
        EXPECT_FALSE(anim->ActiveSelf());
        // The foothold laid again shows a coin to take again.
        w.MoveAway();
        w.host.StepFrame();
        w.LayFoothold(RespawnItemType::COIN, {0.0f, 100.0f, 0.0f});
    }
}

TEST_F(PickupCoin, OpenStateSurvivesSwitchingTheFootholdOffAndOn) {
    auto* trigger = w.foothold->coinObj->GetComponent<TriggerChecker_Coin>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->parentItem, w.foothold);
    auto listens = [&](GameEventType t) {
        int n = 0;
        for (GameEventHandler* h : GameEventSubject::Handlers(t)) n += h == trigger;
        return n;
    };
    ASSERT_TRUE(trigger->isCheck);
    for (int i = 0; i < 3; ++i) {
        w.foothold->GetNode()->SetActive(false);
        EXPECT_EQ(listens(GameEventType::ChangeState), 0);
        EXPECT_EQ(listens(GameEventType::Dead_Character), 0);
        // Not heard while switched off.
        w.Die();
        w.foothold->GetNode()->SetActive(true);
        EXPECT_EQ(listens(GameEventType::ChangeState), 1);
        EXPECT_EQ(listens(GameEventType::Dead_Character), 1);
    }
    EXPECT_TRUE(trigger->isCheck);
    EXPECT_EQ(trigger->HandlingEventTypes()->size(), 2u);
    w.MoveCharacter(w.PickupPosition(RespawnItemType::COIN));
    w.host.StepFrame();
    EXPECT_EQ(w.RunCoins(), 1);
}

// A jetpack or magnet closes when taken; a coin stays open (see the coin
// animation test, whose second coin is taken without a new state).
TEST(PickupRelaid, TakenJetpackAndMagnetStayClosedUntilTheNextOpeningState) {
    for (RespawnItemType item : {RespawnItemType::JETPACK, RespawnItemType::MAGNET}) {
        SCOPED_TRACE(static_cast<int>(item));
        PickupWorld w;
        w.LayFoothold(item);
        w.SetState(GameState::InPlay_Idle);
        w.MoveCharacter(w.PickupPosition(item));
        w.host.StepFrames(2);
        ASSERT_FALSE(w.PickupNode(item)->ActiveSelf());
        w.MoveAway();
        w.host.StepFrame();
        // Laid again, as a revive does, while the run stays idle.
        w.LayFoothold(item);
        w.MoveCharacter(w.PickupPosition(item));
        w.host.StepFrames(3);
        EXPECT_TRUE(w.PickupNode(item)->ActiveSelf());
        w.SetState(GameState::InPlay_Idle);
        w.host.StepFrame();
        EXPECT_FALSE(w.PickupNode(item)->ActiveSelf());
        EXPECT_EQ(w.pickups->Of(GameEventType::GetItem_Foothold).size(), 2u);
    }
}

}  // namespace
}  // namespace glumhop::test
