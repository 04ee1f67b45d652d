// Host::Current() never names a destroyed host, whatever the order in which
// hosts come and go (the sanitizer build turns a dangling one into a failure).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Host.h"
#include "engine/Node.h"

namespace engine {
namespace {

// Each host's frame and teardown see that host as the current one.
class SeesCurrent : public Component {
public:
    std::vector<Host*>* seen = nullptr;
    void Update() override { seen->push_back(Host::Current()); }
    void OnDestroy() override { seen->push_back(Host::Current()); }
};

// Touches the current host, so a destroyed one shows under ASan.
void UseCurrent() {
    if (Host* h = Host::Current()) h->StepFrame();
}

TEST(CurrentHost, AfterAnyOrderOfTwoHostsItIsNullOrALiveOne) {
    ASSERT_EQ(Host::Current(), nullptr);
    // Create A then B, then destroy them in either order, stepping the
    // current host after each change.
    for (const bool destroyFirstCreated : {true, false}) {
        SCOPED_TRACE(destroyFirstCreated ? "A, B, ~A, ~B" : "A, B, ~B, ~A");
        auto a = std::make_unique<Host>(1);
        EXPECT_EQ(Host::Current(), a.get());
        auto b = std::make_unique<Host>(2);
        EXPECT_EQ(Host::Current(), b.get());
        a->StepFrame();  // stepping another host leaves the current one be
        EXPECT_EQ(Host::Current(), b.get());
        auto& first = destroyFirstCreated ? a : b;
        auto& second = destroyFirstCreated ? b : a;
        first.reset();
        EXPECT_EQ(Host::Current(), second.get());
        UseCurrent();
        second.reset();
        EXPECT_EQ(Host::Current(), nullptr);
        UseCurrent();
    }
    // One host created and destroyed inside the life of another.
    {
        auto a = std::make_unique<Host>(1);
        { Host b(2); }
        EXPECT_EQ(Host::Current(), a.get());
        UseCurrent();
    }
    EXPECT_EQ(Host::Current(), nullptr);
}

TEST(CurrentHost, AFrameAndATeardownSeeTheirOwnHost) {
    std::vector<Host*> seen;
    auto a = std::make_unique<Host>(1);
    auto b = std::make_unique<Host>(2);
    a->CreateNode("Probe")->AddComponent<SeesCurrent>()->seen = &seen;
    a->StepFrames(2);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [&](Host* h) { return h == a.get(); }));
    seen.clear();
    Host* expected = a.get();
    a.reset();  // OnDestroy runs while b is current
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], expected);
    EXPECT_EQ(Host::Current(), b.get());
}

}  // namespace
}  // namespace engine
