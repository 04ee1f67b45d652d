/*
 * Checks how nodes combine position and scale down a parent chain, what reparenting does to a
 * child's position, and how slash-separated names lead to nodes. The fixture builds a fresh tree
 * for each test, so a move or a new parent in one test can't reach the next. Expected numbers are
 * worked out by hand as parent position + parent scale * local position.
 */
#include "engine/Node.h"

#include <gtest/gtest.h>

#include "engine/Host.h"

namespace engine {
namespace {

void ExpectNear(const Vec3& got, const Vec3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-5f);
    EXPECT_NEAR(got.y, want.y, 1e-5f);
    EXPECT_NEAR(got.z, want.z, 1e-5f);
}

// Top (10, 0) x2 > Mid (1, 1) x3 > Leaf (1, 0) x0.5; Other (-5, 5) x4.
class EngineNodeTest : public ::testing::Test {
protected:
    EngineNodeTest() {
        top = host.CreateNode("Top");
        top->SetLocalPosition({10.0f, 0.0f});
        top->SetLocalScale({2.0f, 2.0f, 1.0f});
        mid = top->AddChild("Mid");
        mid->SetLocalPosition({1.0f, 1.0f});
        mid->SetLocalScale({3.0f, 3.0f, 1.0f});
        leaf = mid->AddChild("Leaf");
        leaf->SetLocalPosition({1.0f, 0.0f});
        leaf->SetLocalScale({0.5f, 0.5f, 1.0f});
        other = host.CreateNode("Other");
        other->SetLocalPosition({-5.0f, 5.0f});
        other->SetLocalScale({4.0f, 4.0f, 1.0f});
    }

    Host host;
    Node* top = nullptr;
    Node* mid = nullptr;
    Node* leaf = nullptr;
    Node* other = nullptr;
};

TEST_F(EngineNodeTest, WorldTransformComposesDownTheChain) {
    // Mid lands at 10 + 2 * 1 = 12 and 0 + 2 * 1 = 2, with scale 2 * 3 = 6; Leaf then lands at 12
    // + 6 * 1 = 18.
    ExpectNear(mid->WorldPosition(), {12.0f, 2.0f});
    ExpectNear(mid->WorldScale(), {6.0f, 6.0f, 1.0f});
    ExpectNear(leaf->WorldPosition(), {18.0f, 2.0f});
    ExpectNear(leaf->WorldScale(), {3.0f, 3.0f, 1.0f});

    // The setter inverts the chain: (0 - 12) / 6 = -2 and (-4 - 2) / 6 = -1.
    leaf->SetWorldPosition({0.0f, -4.0f});
    ExpectNear(leaf->LocalPosition(), {-2.0f, -1.0f});
    ExpectNear(leaf->WorldPosition(), {0.0f, -4.0f});
    // Translate counts in world units; in Mid's units the same step would move Leaf by 18.
    leaf->Translate({3.0f, 0.0f});
    ExpectNear(leaf->WorldPosition(), {3.0f, -4.0f});
}

TEST_F(EngineNodeTest, SetParentKeepsLocalOrWorldPosition) {
    // Without the flag the local position stays, so Leaf lands at -5 + 4 * 1 = -1.
    leaf->SetParent(other);
    EXPECT_EQ(leaf->Parent(), other);
    ExpectNear(leaf->LocalPosition(), {1.0f, 0.0f});
    ExpectNear(leaf->WorldPosition(), {-1.0f, 5.0f});

    // With the flag the world position stays and the local one is recomputed: (-1 - 12) / 6 and (5
    // - 2) / 6.
    leaf->SetParent(mid, true);
    ExpectNear(leaf->WorldPosition(), {-1.0f, 5.0f});
    ExpectNear(leaf->LocalPosition(), {-13.0f / 6.0f, 0.5f});
    EXPECT_EQ(other->ChildCount(), 0u);

    // To the top of the scene, and never under itself.
    mid->SetParent(nullptr, true);
    EXPECT_EQ(mid->Parent(), host.ActiveScene()->Root());
    ExpectNear(mid->WorldPosition(), {12.0f, 2.0f});
    // Leaf hangs under Mid, so this would close a loop; the call leaves both parents as they were.
    mid->SetParent(leaf);
    EXPECT_EQ(mid->Parent(), host.ActiveScene()->Root());
    EXPECT_EQ(leaf->Parent(), mid);
}

TEST_F(EngineNodeTest, FindAndPathUseSlashSeparatedNames) {
    // Paths leave out the scene's root, which is why Path() can be fed straight back to FindNode.
    EXPECT_EQ(leaf->Path(), "Top/Mid/Leaf");
    EXPECT_EQ(top->Path(), "Top");
    EXPECT_EQ(top->Find("Mid/Leaf"), leaf);
    EXPECT_EQ(host.ActiveScene()->Find("Top/Mid/Leaf"), leaf);
    EXPECT_EQ(host.FindNode(leaf->Path()), leaf);
    EXPECT_EQ(top->Find("Leaf"), nullptr);
    EXPECT_EQ(top->Find("Mid/Leaf/More"), nullptr);
    EXPECT_TRUE(leaf->IsChildOf(top));
    EXPECT_FALSE(top->IsChildOf(leaf));
    leaf->SetParent(other);
    EXPECT_EQ(leaf->Path(), "Other/Leaf");
}

}  // namespace
}  // namespace engine
