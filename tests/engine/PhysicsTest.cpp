/*
 * Checks which colliders the physics step reports as touching, and which callbacks each side then
 * gets and in what order. Tests place boxes, run one frame, and compare the contact lines that
 * probes wrote to a shared log, or ask the physics object directly. Contacts carry over from step
 * to step, so a pair gives Enter, then Stay, then Exit, and the order of moves and steps within a
 * test matters. The last test replaces hand-made scenes with many drawn boxes and compares the
 * contacts with a brute-force overlap check of every pair.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Collider.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/Physics.h"
#include "engine/Probe.h"
#include "engine/Random.h"

namespace engine {
namespace {

// A moving "Mover" (a body with a unit box) and parked unit boxes, each with
// a probe named after its node.
class EnginePhysicsTest : public ::testing::Test {
protected:
    EnginePhysicsTest() {
        mover = Box(host.CreateNode("Mover"), {-10.0f, 0.0f});
        mover->GetNode()->AddComponent<Body>();
    }

    // The probe goes on the same node as the collider, so a line's name tells which node heard the
    // callback. The position is local: it equals the world position only while the node has no
    // moved or scaled parent.
    Collider* Box(Node* n, Vec3 at) {
        n->SetLocalPosition(at);
        auto* c = n->AddComponent<Collider>();
        n->AddComponent<Probe>(&log, n->Name());
        return c;
    }
    Collider* Wall(const char* name, Vec3 at) { return Box(host.CreateNode(name), at); }
    Probe* ProbeOf(Collider* c) { return c->GetNode()->GetComponent<Probe>(); }
    void MoveTo(Collider* c, Vec3 at) { c->GetNode()->SetLocalPosition(at); }
    // One physics step; the log keeps only contact callbacks.
    Log Step() {
        // Clearing first drops lines written during setup, such as those of newly added probes or
        // of switching a node off between steps.
        log.clear();
        host.StepFrame();
        Log contacts;
        // Probe adds a colon only when a callback carries another collider, so lifecycle lines
        // such as "Mover.Update" are filtered out here. Node names in these tests must therefore
        // hold no colon.
        for (auto& line : log)
            if (line.find(":") != std::string::npos) contacts.push_back(line);
        return contacts;
    }

    // Declared before the host so that it is destroyed after it: the probes keep a pointer to this
    // log.
    Log log;
    Host host;
    Collider* mover = nullptr;
};

TEST_F(EnginePhysicsTest, EnterStayExitReachBothSidesWithTheOtherCollider) {
    Collider* wall = Wall("Wall", {5.0f, 0.0f});
    wall->GetNode()->SetTag("Hazard");
    Collider* seen = nullptr;
    // Lifecycle callbacks run the hook too, with a null collider, and must not overwrite what the
    // contact stored.
    ProbeOf(mover)->hook = [&](std::string_view, Collider* other) {
        if (other) seen = other;
    };
    EXPECT_EQ(Step(), Log{});

    // The wall spans 4.5 to 5.5 in x. At 4.1 the mover reaches 4.6 and overlaps it by 0.1; at 3.9,
    // further down, it ends at 4.4 and is clear.
    MoveTo(mover, {4.1f, 0.5f});
    EXPECT_EQ(Step(), (Log{"Mover.Enter:Wall", "Wall.Enter:Mover"}));
    EXPECT_EQ(seen, wall);
    EXPECT_TRUE(seen->CompareTag("Hazard"));
    EXPECT_FALSE(mover->CompareTag("Hazard"));
    // The body's side is told first, then the other one; this order holds for Enter, Stay and Exit
    // alike.
    EXPECT_TRUE(host.GetPhysics().InContact(mover, wall));
    EXPECT_EQ(Step(), (Log{"Mover.Stay:Wall", "Wall.Stay:Mover"}));
    MoveTo(mover, {5.5f, 0.0f});
    EXPECT_EQ(Step(), (Log{"Mover.Stay:Wall", "Wall.Stay:Mover"}));

    MoveTo(mover, {3.9f, 0.0f});
    EXPECT_EQ(Step(), (Log{"Mover.Exit:Wall", "Wall.Exit:Mover"}));
    EXPECT_FALSE(host.GetPhysics().InContact(mover, wall));
    EXPECT_EQ(Step(), Log{});
}

struct BoundsCase {
    const char* name;
    Vec3 parentScale, nodeScale, position, size, center;
    Collider::Bounds expected;
};

// The node sits under a parent at (1, 1), so each expected box includes that offset as well as
// both scales.
class EngineColliderBoundsTest : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(EngineColliderBoundsTest, BoxIsInLocalUnitsScaledByTheWorldScale) {
    const BoundsCase& c = GetParam();
    Host host;
    Node* parent = host.CreateNode("Parent");
    parent->SetLocalPosition({1.0f, 1.0f});
    parent->SetLocalScale(c.parentScale);
    Node* n = parent->AddChild("Box");
    n->SetLocalScale(c.nodeScale);
    n->SetLocalPosition(c.position);
    auto* box = n->AddComponent<Collider>(c.size, c.center);
    const Collider::Bounds b = box->WorldBounds();
    EXPECT_FLOAT_EQ(b.minX, c.expected.minX);
    EXPECT_FLOAT_EQ(b.minY, c.expected.minY);
    EXPECT_FLOAT_EQ(b.maxX, c.expected.maxX);
    EXPECT_FLOAT_EQ(b.maxY, c.expected.maxY);

    // A point-sized body at the far corner, just inside, touches it.
    Node* probe = host.CreateNode("Point");
    probe->AddComponent<Body>();
    probe->AddComponent<Collider>(Vec3{0.0f, 0.0f});
    // Only x leaves the box in the second placement below, so a single separated axis has to be
    // enough to end the contact.
    probe->SetLocalPosition({c.expected.maxX - 0.01f, c.expected.maxY - 0.01f});
    host.StepFrame();
    EXPECT_EQ(host.GetPhysics().ContactCount(), 1u);
    probe->SetLocalPosition({c.expected.maxX + 0.01f, c.expected.maxY});
    host.StepFrame();
    EXPECT_EQ(host.GetPhysics().ContactCount(), 0u);
}

// CenterScales, traced: the world scale is (2, 6), so the centre moves from (1, 1) to (1 + 2, 1 +
// 6) = (3, 7) and the half extents are (2, 3), giving 1 to 5 and 4 to 10. Mirrored puts the node
// at 1 - 2 = -1, and its bounds must still have min below max despite the negative scale.
INSTANTIATE_TEST_SUITE_P(
    Engine, EngineColliderBoundsTest,
    ::testing::Values(
        BoundsCase{"Unit", {1, 1, 1}, {1, 1, 1}, {0, 0}, {1, 1}, {0, 0}, {0.5f, 0.5f, 1.5f, 1.5f}},
        BoundsCase{"ScaledParent", {2, 2, 1}, {1, 1, 1}, {1, 0}, {1, 1}, {0, 0}, {2, 0, 4, 2}},
        BoundsCase{"ScaledNode", {1, 1, 1}, {4, 2, 1}, {0, 0}, {1, 1}, {0, 0}, {-1, 0, 3, 2}},
        BoundsCase{"CenterScales", {2, 2, 1}, {1, 3, 1}, {0, 0}, {2, 1}, {1, 1}, {1, 4, 5, 10}},
        BoundsCase{"Mirrored", {-1, 1, 1}, {1, 1, 1}, {2, 0}, {2, 2}, {0, 0}, {-2, 0, 0, 2}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(EnginePhysicsTest, OnlyPairsWithABodyAreTestedAndABodyNeverTouchesItself) {
    // Two overlapping parked boxes, and a body whose two parts overlap.
    Wall("ParkedA", {0.0f, 0.0f});
    Wall("ParkedB", {0.5f, 0.0f});
    Node* player = mover->GetNode();
    // A second probe on the body's own node, to show that each component there hears a part's
    // contact.
    player->AddComponent<Probe>(&log, "Player");
    Box(player->AddChild("Feet"), {0.0f, -0.5f});
    EXPECT_EQ(Step(), Log{});
    EXPECT_EQ(host.GetPhysics().ContactCount(), 0u);

    // A part's contact reaches the part and the body's node, once each.
    Wall("Coin", {-10.0f, -1.2f});
    // The coin's top is at -0.7: Feet reaches down to -1.0 and touches it, while the mover's own
    // box ends at -0.5 and doesn't. The coin is told of the part, Feet, and not of the body's
    // node.
    EXPECT_EQ(Step(),
              (Log{"Feet.Enter:Coin", "Mover.Enter:Coin", "Player.Enter:Coin", "Coin.Enter:Feet"}));
}

TEST_F(EnginePhysicsTest, TwoBodiesMeetOnce) {
    Collider* other = Wall("Other", {-9.5f, 0.0f});
    other->GetNode()->AddComponent<Body>();
    // With a body on both sides the pair could be found from either one, yet it must be reported a
    // single time.
    EXPECT_EQ(Step(), (Log{"Mover.Enter:Other", "Other.Enter:Mover"}));
    EXPECT_EQ(host.GetPhysics().ContactCount(), 1u);
}

TEST_F(EnginePhysicsTest, PartsMovedUnderOrAwayFromABodyFollowIt) {
    Collider* loose = Wall("Loose", {0.0f, 0.0f});
    Wall("Coin", {0.0f, 0.0f});
    EXPECT_EQ(Step(), Log{});
    // Keeping the world position leaves Loose on top of Coin. Nothing moves; the pair starts to
    // count only because Loose now belongs to the mover's body.
    loose->GetNode()->SetParent(mover->GetNode(), true);
    EXPECT_EQ(Step(), (Log{"Loose.Enter:Coin", "Mover.Enter:Coin", "Coin.Enter:Loose"}));
    loose->GetNode()->SetParent(nullptr, true);
    // Mover heard the Enter but gets no Exit, since Loose has already left its body when the
    // contact ends.
    EXPECT_EQ(Step(), (Log{"Loose.Exit:Coin", "Coin.Exit:Loose"}));
    EXPECT_EQ(Step(), Log{});
}

enum class SwitchOff { Collider, Node };

class EnginePhysicsSwitchTest : public EnginePhysicsTest,
                                public ::testing::WithParamInterface<SwitchOff> {
protected:
    static void Off(Collider* c, SwitchOff how) {
        if (how == SwitchOff::Collider)
            c->SetEnabled(false);
        else
            c->GetNode()->SetActive(false);
    }
};

TEST_P(EnginePhysicsSwitchTest, SwitchedOffColliderLeavesWithoutExit) {
    Collider* wall = Wall("Wall", {-10.0f, 0.0f});
    EXPECT_EQ(Step().size(), 2u);
    Off(wall, GetParam());
    // The contact is gone at once, before another step has run.
    EXPECT_FALSE(host.GetPhysics().InContact(mover, wall));
    EXPECT_EQ(Step(), Log{});
    EXPECT_EQ(Step(), Log{});

    // Both switches are set whichever one was off. The old contact was forgotten, so the pair
    // begins again with Enter and not Stay.
    wall->SetEnabled(true);
    wall->GetNode()->SetActive(true);
    EXPECT_EQ(Step(), (Log{"Mover.Enter:Wall", "Wall.Enter:Mover"}));
}

TEST_P(EnginePhysicsSwitchTest, CallbackSwitchingOtherSidesOffEndsTheirDeliveries) {
    // In one step the mover enters A and B and leaves C; on entering A it
    // switches all three off, and none of them hears of it.
    Collider* a = Wall("A", {-10.0f, 0.0f});
    Collider* c = Wall("C", {20.0f, 0.0f});
    MoveTo(mover, {20.0f, 0.0f});
    EXPECT_EQ(Step().size(), 2u);
    Collider* b = Wall("B", {-10.0f, 0.5f});
    MoveTo(mover, {-10.0f, 0.0f});
    // Set only after the step that entered C, so the hook acts in the step under test.
    ProbeOf(mover)->hook = [&](std::string_view what, Collider* other) {
        if (what != "Enter" || other != a) return;
        for (Collider* x : {a, b, c}) Off(x, GetParam());
    };
    // Even A, whose own Enter was next in line, isn't told.
    EXPECT_EQ(Step(), Log{"Mover.Enter:A"});
    EXPECT_EQ(host.GetPhysics().ContactCount(), 0u);
    EXPECT_EQ(Step(), Log{});
}

TEST_P(EnginePhysicsSwitchTest, CallbackSwitchingItsOwnSideOffEndsTheDelivery) {
    Collider* wall = Wall("Wall", {-10.0f, 0.0f});
    // Added after the box's own probe, so it is next in line when that one switches the wall off.
    // It must then hear nothing.
    wall->GetNode()->AddComponent<Probe>(&log, "Later");
    ProbeOf(wall)->hook = [&](std::string_view what, Collider*) {
        if (what == "Enter") Off(wall, GetParam());
    };
    EXPECT_EQ(Step(), (Log{"Mover.Enter:Wall", "Wall.Enter:Mover"}));
    EXPECT_EQ(Step(), Log{});
}

INSTANTIATE_TEST_SUITE_P(Engine, EnginePhysicsSwitchTest,
                         ::testing::Values(SwitchOff::Collider, SwitchOff::Node),
                         [](const auto& p) {
                             return p.param == SwitchOff::Collider ? "Collider" : "Node";
                         });

// Boxes of many heights and sizes, parked and moving, some scaled through a
// parent: after every step the contacts are exactly the overlapping pairs.
TEST(EnginePhysicsSweep, ContactsAreTheOverlappingPairsWhereverTheBoxesMove) {
    Host host;
    // The fixed seed makes every run place and move the same boxes, so a failing step can be
    // replayed.
    Random draws(7);
    Node* column = host.CreateNode("Column");
    column->SetLocalScale({1.0f, 2.0f, 1.0f});
    std::vector<Collider*> all;
    for (int i = 0; i < 120; ++i) {
        // Two of three boxes hang under the column, whose scale doubles their heights and y
        // positions; the physics must compare world bounds to get these right.
        Node* n = (i % 3 ? column : host.ActiveScene()->Root())->AddChild("B" + std::to_string(i));
        n->SetLocalPosition({draws.Range(-5.0f, 5.0f), draws.Range(-50.0f, 50.0f)});
        // A few tall boxes: the sweep must still reach them from above.
        const float h = i % 17 == 0 ? 40.0f : draws.Range(0.1f, 3.0f);
        all.push_back(n->AddComponent<Collider>(Vec3{draws.Range(0.1f, 3.0f), h}));
        if (i % 10 == 0) n->AddComponent<Body>();
    }
    for (int step = 0; step < 40; ++step) {
        // Moving every fourth box mixes moving and parked bodies with moving and parked plain
        // boxes.
        for (std::size_t i = 0; i < all.size(); i += 4) {
            Node* n = all[i]->GetNode();
            n->SetLocalPosition(n->LocalPosition() + Vec3{0.0f, draws.Range(-4.0f, 4.0f)});
        }
        // Box 5 is parked and has no body. From here on the loop below skips it, as it is no
        // longer active.
        if (step == 20) all[5]->GetNode()->SetActive(false);
        host.StepFrame();
        for (Collider* a : all)
            for (Collider* b : all) {
                if (a == b || !a->IsActiveAndEnabled() || !b->IsActiveAndEnabled()) continue;
                const bool bodies = a->AttachedBody() || b->AttachedBody();
                // Two parts of one body share the same pointer and are left out; a body against a
                // plain box compares a pointer with null and is kept.
                const bool tested = bodies && a->AttachedBody() != b->AttachedBody();
                const bool expected = tested && a->WorldBounds().Overlaps(b->WorldBounds());
                // Both loops run over all boxes, so each pair is asked as (a, b) and as (b, a) and
                // InContact must answer the same.
                ASSERT_EQ(host.GetPhysics().InContact(a, b), expected)
                    << "step " << step << ": " << a->GetNode()->Name() << " and "
                    << b->GetNode()->Name();
            }
    }
}

}  // namespace
}  // namespace engine
