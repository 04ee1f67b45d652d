/*
 * Drives the state manager with game events and checks the changes it announces. Each ChangeState
 * event carries the state before and after, and the fixture's listener collects these pairs in
 * order. The manager announces its first change during its first frame, so every test begins with
 * one pair already recorded.
 */
#include <gtest/gtest.h>

#include "support/BusTestSupport.h"
#include "core/QXUtil.h"
#include "core/StateManager.h"

namespace glumhop {
namespace {

using S = GameState;

// A real host with the state manager in its scene and a listener recording
// every ChangeState as (before, current).
class StateManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        manager = host.CreateNode("StateManager")->AddComponent<StateManager>();
        recorder = test::AddProbe(host, "Recorder");
        recorder->onEvent = [this](GameEvent& ge) {
            const auto [info] = ReadEventArgs<GameEventType::ChangeState>(ge);
            changes.emplace_back(info.beforeState, info.currentState);
        };
        // Registration has to come before the frame below; a listener added after it would miss
        // the change to Init.
        recorder->RegisterGameEvent(GameEventType::ChangeState);
        host.StepFrame();  // Start: Init
    }
    // The callback is static, and one test stores a lambda in it that refers to its own locals.
    // Left in place, it would be called in a later test after those locals are gone.
    void TearDown() override { StateManager::usedItemIndex() = nullptr; }

    engine::Host host;
    StateManager* manager = nullptr;
    test::ProbeListener* recorder = nullptr;
    std::vector<std::pair<S, S>> changes;
};

TEST_F(StateManagerTest, FirstChangeIsInvalidToInit) {
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], std::make_pair(S::Invalid, S::Init));
}

// Seven events give seven changes after the one to Init. A death by ThrowtheSign does not end the
// run: it moves InPlay_Idle to InPlay_Jumping, and GameOver comes only with Request_GameOver.
TEST_F(StateManagerTest, ARunFollowsTheTransitionTable) {
    QXUtil::Send<GameEventType::OnClickButton_GameStart>();
    QXUtil::Send<GameEventType::EndofZoomout>();
    QXUtil::Send<GameEventType::JumpStart>(320.0f);
    QXUtil::Send<GameEventType::InRangedItemCheck_Complete>();
    QXUtil::Send<GameEventType::Dead_Character>(DeadType::ThrowtheSign);
    QXUtil::Send<GameEventType::Request_GameOver>();
    QXUtil::Send<GameEventType::DeathScene_End>();
    const std::vector<std::pair<S, S>> expected = {{S::Invalid, S::Init},
                                                   {S::Init, S::Ready},
                                                   {S::Ready, S::InPlay_Idle},
                                                   {S::InPlay_Idle, S::InPlay_Jumping},
                                                   {S::InPlay_Jumping, S::InPlay_Idle},
                                                   {S::InPlay_Idle, S::InPlay_Jumping},
                                                   {S::InPlay_Jumping, S::GameOver},
                                                   {S::GameOver, S::Init}};
    EXPECT_EQ(changes, expected);
}

// JumpStart is accepted straight from Init, so the first jump is changes[1] and the second is
// changes[2]. The second is announced although the state stays the same, so a listener must not
// take ChangeState as proof that the state differs.
TEST_F(StateManagerTest, RepeatedJumpStartAnnouncesEqualStates) {
    QXUtil::Send<GameEventType::JumpStart>(1.0f);
    QXUtil::Send<GameEventType::JumpStart>(2.0f);
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[2], std::make_pair(S::InPlay_Jumping, S::InPlay_Jumping));
}

// From InPlay_Idle, a finished item check, these three deaths and a resurrection announce nothing.
// The test compares the number of changes because a repeated state is announced too and would not
// show in the current state alone.
TEST_F(StateManagerTest, EventsThatChangeNothing) {
    QXUtil::Send<GameEventType::EndofZoomout>();  // InPlay_Idle
    const std::size_t before = changes.size();
    QXUtil::Send<GameEventType::InRangedItemCheck_Complete>();
    for (DeadType d : {DeadType::DeadZone, DeadType::HittheThorn, DeadType::HittheFire})
        QXUtil::Send<GameEventType::Dead_Character>(d);
    QXUtil::Send<GameEventType::Resurrection_Character>();
    EXPECT_EQ(changes.size(), before);
    EXPECT_EQ(manager->StateInfo().currentState, S::InPlay_Idle);
}

// Leaving GameOver by a new start calls usedItemIndex before the change is sent, so listeners that
// react to Ready find the item already spent.
TEST_F(StateManagerTest, StartFromGameOverSpendsTheItemBeforeReady) {
    QXUtil::Send<GameEventType::Request_GameOver>();
    std::vector<std::string> order;
    StateManager::usedItemIndex() = [&] { order.push_back("spent"); };
    // Replaces the fixture's recording for this test, so that the callback and the listener write
    // into one list and their order can be compared.
    recorder->onEvent = [&](GameEvent& ge) {
        const auto [info] = ReadEventArgs<GameEventType::ChangeState>(ge);
        order.push_back(std::string(EnumName(info.beforeState)) + "->" +
                        std::string(EnumName(info.currentState)));
    };
    QXUtil::Send<GameEventType::OnClickButton_GameStart>();
    EXPECT_EQ(order, (std::vector<std::string>{"spent", "GameOver->Ready"}));
}

// A listener that reacts to a change with an event that changes the state
// again: the second change waits for the first to reach every listener, so
// later listeners hear both in the order they were made.
TEST_F(StateManagerTest, NestedChangeDoesNotAlterWhatLaterListenersRead) {
    auto* reactor = test::AddProbe(host, "Reactor");
    auto* late = test::AddProbe(host, "Late");
    reactor->onEvent = [](GameEvent& ge) {
        if (std::get<0>(ReadEventArgs<GameEventType::ChangeState>(ge)).currentState == S::Ready)
            QXUtil::Send<GameEventType::Request_GameOver>();
    };
    std::vector<S> lateSaw;
    late->onEvent = [&](GameEvent& ge) {
        lateSaw.push_back(std::get<0>(ReadEventArgs<GameEventType::ChangeState>(ge)).currentState);
    };
    // The reactor registers first, so it asks for GameOver before Late has heard of Ready. Sent on
    // at once, the second change would reach Late ahead of the first.
    reactor->RegisterGameEvent(GameEventType::ChangeState);
    late->RegisterGameEvent(GameEventType::ChangeState);
    QXUtil::Send<GameEventType::OnClickButton_GameStart>();
    EXPECT_EQ(lateSaw, (std::vector<S>{S::Ready, S::GameOver}));
    // The waiting change is finished before the outer Send returns, so the state can be read right
    // away.
    EXPECT_EQ(manager->StateInfo().currentState, S::GameOver);
}

}  // namespace
}  // namespace glumhop
