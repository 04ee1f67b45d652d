/*
 * Checks that Instance() finds or creates a component and keeps one for each engine host. It takes
 * no host argument but serves the current one, so each test creates a host before asking.
 */
#include <gtest/gtest.h>

#include "core/Singleton.h"
#include "core/StateManager.h"

namespace glumhop {
namespace {

class CoinCounter : public MonoSingleton<CoinCounter> {};

TEST(SingletonTest, MonoSingletonIsCreatedOnceAndNamedAfterItsType) {
    engine::Host host;
    CoinCounter* first = CoinCounter::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetNode()->Name(), "CoinCounter");
    EXPECT_EQ(CoinCounter::Instance(), first);
    std::vector<CoinCounter*> all;
    // The flag includes inactive nodes, so a hidden duplicate would be counted too.
    host.ActiveScene()->Root()->GetComponentsInChildren<CoinCounter>(all, true);
    EXPECT_EQ(all.size(), 1u);
}

TEST(SingletonTest, FindsTheOneInTheSceneAndReplacesADestroyedOne) {
    engine::Host host;
    auto* placed = host.CreateNode("Managers")->AddComponent<StateManager>();
    EXPECT_EQ(StateManager::Instance(), placed);
    placed->GetNode()->Destroy();
    // The frame carries out the destruction before Instance() is asked again.
    host.StepFrame();
    StateManager* fresh = StateManager::Instance();
    ASSERT_NE(fresh, nullptr);
    // The allocator may hand out the same address again; the node tells.
    EXPECT_EQ(host.FindNode("Managers"), nullptr);
    EXPECT_EQ(fresh->GetNode()->Name(), "StateManager");
}

TEST(SingletonTest, EachHostGetsItsOwn) {
    CoinCounter* a;
    {
        engine::Host host;
        a = CoinCounter::Instance();
        ASSERT_NE(a, nullptr);
    }
    engine::Host other;
    CoinCounter* b = CoinCounter::Instance();
    ASSERT_NE(b, nullptr);
    // The pointer from the first host is dangling by now, and its address may be reused, so the
    // test compares hosts instead.
    EXPECT_EQ(b->GetHost(), &other);
}

TEST(SingletonTest, TwoLiveHostsKeepTheirOwn) {
    engine::Host first;
    CoinCounter* a = CoinCounter::Instance();
    {
        engine::Host second;
        CoinCounter* b = CoinCounter::Instance();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->GetHost(), &second);
    }
    // The end of the second host must bring back the first host's instance, not create a new one.
    EXPECT_EQ(CoinCounter::Instance(), a);
}

}  // namespace
}  // namespace glumhop
