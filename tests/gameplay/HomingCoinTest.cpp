/*
 * Flies one homing coin frame by frame through a simulated world and checks where it is, when it
 * reports its hit and how often. SetUp builds the coin from its template and makes the world's
 * character its target; a test then places the character, calls Launch and steps the host. Reports
 * come from the pickup log listening in the same world, and their frames are measured from
 * launchFrame, so stepping has to follow Launch.
 */
#include <gtest/gtest.h>

#include "gameplay/PickupFixture.h"
#include "data/TemplateRegistry.h"
#include "gameplay/InGameEffect_HomingCoin.h"
#include "gameplay/PlayerController.h"

namespace glumhop::test {
namespace {

class HomingCoin : public ::testing::Test {
protected:
    void SetUp() override {
        auto tpl = TemplateRegistry::Instance().Find(TemplateName::InGameEffect_Homing_Coin);
        ASSERT_NE(tpl, nullptr);
        engine::Node* node = tpl->Instantiate(w.field);
        coin = node->GetComponent<InGameEffect_HomingCoin>();
        ASSERT_NE(coin, nullptr);
        // The 7 comes back as the value of the logged hit.
        coin->Init(7);
        // Switched off here so that Launch turns the node from off to on, which is what starts a
        // flight.
        node->SetActive(false);
        PlayerController::charInstanceObj() = w.character;
    }
    // The character reference is static and outlives the fixture, so without the reset it would
    // carry over into the next test.
    void TearDown() override { PlayerController::charInstanceObj().Reset(); }

    void Launch(engine::Vec3 from) {
        coin->GetNode()->SetLocalPosition(from);
        coin->GetNode()->SetActive(true);
        launchFrame = w.host.GetTime().frameCount;
    }
    std::vector<PickupLog::Entry> Hits() const {
        return w.pickups->Of(GameEventType::HittheHomingCoin);
    }
    engine::Vec3 CoinPos() const { return coin->GetNode()->LocalPosition(); }

    PickupWorld w;
    InGameEffect_HomingCoin* coin = nullptr;
    std::uint64_t launchFrame = 0;
};

TEST_F(HomingCoin, FollowsTheMovingCharacterAndArrivesAfterPointFourSecondsOnce) {
    const engine::Vec3 from{0.0f, 100.0f, 0.0f};
    w.MoveCharacter({-300.0f, 3000.0f, 0.0f});
    Launch(from);
    EXPECT_TRUE(coin->mInfo.isActiveItem);
    EXPECT_FALSE(coin->mInfo.isHit);
    EXPECT_EQ(CoinPos(), from);
    for (int k = 1; k <= 23; ++k) {
        SCOPED_TRACE(k);
        // The character keeps climbing; each frame the coin re-aims at it.
        const engine::Vec3 target{-300.0f + 10.0f * static_cast<float>(k),
                                  3000.0f + 20.0f * static_cast<float>(k), 0.0f};
        w.MoveCharacter(target);
        w.host.StepFrame();
        // The coin lies on the straight line from its launch point to the current target, k/24 of
        // the way. At k = 12 the target is (-180, 3240) and the coin (-90, 1670).
        const engine::Vec3 want = from + (target - from) * (static_cast<float>(k) / 24.0f);
        EXPECT_NEAR(CoinPos().x, want.x, 0.01f);
        EXPECT_NEAR(CoinPos().y, want.y, 0.05f);
        ASSERT_TRUE(Hits().empty());
    }
    w.host.StepFrame();
    const auto hits = Hits();
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].value, 7);
    EXPECT_EQ(hits[0].frame, launchFrame + 24);
    EXPECT_FALSE(coin->GetNode()->ActiveSelf());
    EXPECT_TRUE(coin->mInfo.isHit);
    EXPECT_FALSE(coin->mInfo.isActiveItem);
    w.host.StepFrames(30);
    EXPECT_EQ(Hits().size(), 1u);
}

TEST_F(HomingCoin, ContactReportsBeforeArrivalAndArrivalThenStaysSilent) {
    // 700 above: the boxes (80 and 60) meet once the coin has come 630 of it,
    // at its 22nd step, two frames before it would arrive.
    w.MoveCharacter({0.0f, 700.0f, 0.0f});
    Launch({});
    // The coin has come 612.5 after 21 steps and about 641.7 after 22. The overlap reached in step
    // 22 is logged in the next frame, still one before arrival.
    w.host.StepFrames(22);
    EXPECT_TRUE(Hits().empty());
    w.host.StepFrame();
    ASSERT_EQ(Hits().size(), 1u);
    EXPECT_EQ(Hits()[0].frame, launchFrame + 23);
    EXPECT_FALSE(coin->GetNode()->ActiveSelf());
    w.host.StepFrames(30);
    EXPECT_EQ(Hits().size(), 1u);
}

TEST_F(HomingCoin, ReturnsToItsPoolAndFliesAgain) {
    w.MoveCharacter({0.0f, 2000.0f, 0.0f});
    for (int flight = 1; flight <= 2; ++flight) {
        SCOPED_TRACE(flight);
        Launch({0.0f, -500.0f, 0.0f});
        EXPECT_TRUE(coin->mInfo.isActiveItem);
        EXPECT_FALSE(coin->mInfo.isHit);
        w.host.StepFrames(24);
        // The log keeps earlier flights, so the count equals the flight number and the last entry
        // is the current one.
        ASSERT_EQ(Hits().size(), static_cast<std::size_t>(flight));
        EXPECT_EQ(Hits().back().frame, launchFrame + 24);
        EXPECT_FALSE(coin->mInfo.isActiveItem);
    }
}

TEST_F(HomingCoin, SwitchedOffInFlightStopsWithoutReporting) {
    w.MoveCharacter({0.0f, 2000.0f, 0.0f});
    Launch({});
    w.host.StepFrames(10);
    coin->GetNode()->SetActive(false);
    EXPECT_FALSE(coin->mInfo.isActiveItem);
    const engine::Vec3 parked = CoinPos();
    // Longer than the 14 steps the flight had left, so a coin still running would have arrived.
    w.host.StepFrames(30);
    EXPECT_TRUE(Hits().empty());
    EXPECT_EQ(CoinPos(), parked);
}

TEST_F(HomingCoin, WaitsWhileThereIsNoCharacter) {
    PlayerController::charInstanceObj().Reset();
    Launch({0.0f, 50.0f, 0.0f});
    // Far more than a flight's 24 frames: time counted without a target would make the coin arrive
    // early later on.
    w.host.StepFrames(60);
    EXPECT_TRUE(Hits().empty());
    EXPECT_EQ(CoinPos(), (engine::Vec3{0.0f, 50.0f, 0.0f}));
    // The flight takes its whole time from the first frame with one to aim
    // at: it leaves on the next frame and arrives 24 frames after that.
    w.MoveCharacter({0.0f, 2000.0f, 0.0f});
    PlayerController::charInstanceObj() = w.character;
    const std::uint64_t found = w.host.GetTime().frameCount;
    w.host.StepFrames(24);
    EXPECT_TRUE(Hits().empty());
    w.host.StepFrame();
    ASSERT_EQ(Hits().size(), 1u);
    EXPECT_EQ(Hits()[0].frame, found + 25);
}

}  // namespace
}  // namespace glumhop::test
