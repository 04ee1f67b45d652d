#include <gtest/gtest.h>

#include "BusTestSupport.h"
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
            auto info = ge.ReadClass<GameStateInfo>();
            changes.emplace_back(info->beforeState, info->currentState);
        };
        recorder->RegisterGameEvent(GameEventType::ChangeState);
        host.StepFrame();  // Start: Init
    }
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

TEST_F(StateManagerTest, ARunFollowsTheTransitionTable) {
    QXUtil::SendGameEvent(GameEventType::OnClickButton_GameStart, nullptr);
    QXUtil::SendGameEvent(GameEventType::EndofZoomout, nullptr);
    QXUtil::SendGameEvent_NEW(GameEventType::JumpStart, {320.0f});
    QXUtil::SendGameEvent(GameEventType::InRangedItemCheck_Complete, nullptr);
    QXUtil::SendGameEvent_NEW(GameEventType::Dead_Character, {DeadType::ThrowtheSign});
    QXUtil::SendGameEvent(GameEventType::Request_GameOver, nullptr);
    QXUtil::SendGameEvent(GameEventType::DeathScene_End, nullptr);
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

TEST_F(StateManagerTest, RepeatedJumpStartAnnouncesEqualStates) {
    QXUtil::SendGameEvent_NEW(GameEventType::JumpStart, {1.0f});
    QXUtil::SendGameEvent_NEW(GameEventType::JumpStart, {2.0f});
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[2], std::make_pair(S::InPlay_Jumping, S::InPlay_Jumping));
}

TEST_F(StateManagerTest, EventsThatChangeNothing) {
    QXUtil::SendGameEvent(GameEventType::EndofZoomout, nullptr);  // InPlay_Idle
    const std::size_t before = changes.size();
    QXUtil::SendGameEvent(GameEventType::InRangedItemCheck_Complete, nullptr);
    for (DeadType d : {DeadType::DeadZone, DeadType::HittheThorn, DeadType::HittheFire})
        QXUtil::SendGameEvent_NEW(GameEventType::Dead_Character, {d});
    QXUtil::SendGameEvent(GameEventType::Resurrection_Character, nullptr);
    EXPECT_EQ(changes.size(), before);
    EXPECT_EQ(manager->StateInfo().currentState, S::InPlay_Idle);
}

TEST_F(StateManagerTest, StartFromGameOverSpendsTheItemBeforeReady) {
    QXUtil::SendGameEvent(GameEventType::Request_GameOver, nullptr);
    std::vector<std::string> order;
    StateManager::usedItemIndex() = [&] { order.push_back("spent"); };
    recorder->onEvent = [&](GameEvent& ge) {
        auto info = ge.ReadClass<GameStateInfo>();
        order.push_back(std::string(EnumName(info->beforeState)) + "->" +
                        std::string(EnumName(info->currentState)));
    };
    QXUtil::SendGameEvent(GameEventType::OnClickButton_GameStart, nullptr);
    EXPECT_EQ(order, (std::vector<std::string>{"spent", "GameOver->Ready"}));
}

// A listener that reacts to a change with an event that changes the state
// again: later listeners of the outer change still read the outer copy.
TEST_F(StateManagerTest, NestedChangeDoesNotAlterWhatLaterListenersRead) {
    auto* reactor = test::AddProbe(host, "Reactor");
    auto* late = test::AddProbe(host, "Late");
    reactor->onEvent = [](GameEvent& ge) {
        if (ge.ReadClass<GameStateInfo>()->currentState == S::Ready)
            QXUtil::SendGameEvent(GameEventType::Request_GameOver, nullptr);
    };
    std::vector<S> lateSaw;
    late->onEvent = [&](GameEvent& ge) {
        lateSaw.push_back(ge.ReadClass<GameStateInfo>()->currentState);
    };
    reactor->RegisterGameEvent(GameEventType::ChangeState);
    late->RegisterGameEvent(GameEventType::ChangeState);
    QXUtil::SendGameEvent(GameEventType::OnClickButton_GameStart, nullptr);
    EXPECT_EQ(lateSaw, (std::vector<S>{S::GameOver, S::Ready}));
    EXPECT_EQ(manager->StateInfo().currentState, S::GameOver);
}

}  // namespace
}  // namespace glumhop
