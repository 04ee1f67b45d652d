/*
 * Anchors one node to each side of the screen and checks where a frame puts it, across screen
 * shapes and after later edits. The kSides table drives both the setup and the checks, so
 * anchors[i] belongs to kSides[i] and the two must keep the same order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Host.h"
#include "engine/ui/Anchor.h"

namespace engine {
namespace {

struct SideCase {
    Anchor::Side side;
    float dx, dy;  // which half-extent the side adds along x and y
};

constexpr SideCase kSides[] = {
    {Anchor::Side::TopLeft, -1, 1},     {Anchor::Side::Top, 0, 1},
    {Anchor::Side::TopRight, 1, 1},     {Anchor::Side::Left, -1, 0},
    {Anchor::Side::Center, 0, 0},       {Anchor::Side::Right, 1, 0},
    {Anchor::Side::BottomLeft, -1, -1}, {Anchor::Side::Bottom, 0, -1},
    {Anchor::Side::BottomRight, 1, -1},
};

class UiAnchor : public ::testing::Test {
protected:
    void SetUp() override {
        host.SetScreenSize(720, 1280);
        host.SetLayoutWidth(720.0f);  // every screen shape as wide
        Node* root = host.CreateNode("UI");
        for (const SideCase& c : kSides) {
            Node* n = root->AddChild("Anchored");
            // The anchor must replace x and y but leave z and the scale, so those get values that
            // would show an overwrite.
            n->SetLocalPosition({3.0f, 4.0f, 5.0f});
            n->SetLocalScale({0.75f, 0.75f, 1.0f});
            anchors.push_back(n->AddComponent<Anchor>(c.side, 10.0f, -20.0f));
        }
    }

    // Expected place is the side's half-extent plus the offset (10, -20). TopLeft at height 1280
    // gives x = -360 + 10 = -350 and y = 640 - 20 = 620.
    void ExpectPlaced(float layoutHeight) {
        for (std::size_t i = 0; i < anchors.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "side " << i << ", height " << layoutHeight);
            const Node* n = anchors[i]->GetNode();
            EXPECT_FLOAT_EQ(n->LocalPosition().x, kSides[i].dx * 360.0f + 10.0f);
            EXPECT_FLOAT_EQ(n->LocalPosition().y, kSides[i].dy * layoutHeight * 0.5f - 20.0f);
            EXPECT_EQ(n->LocalPosition().z, 5.0f);
            EXPECT_EQ(n->LocalScale(), (Vec3{0.75f, 0.75f, 1.0f}));
        }
    }

    Host host;
    std::vector<Anchor*> anchors;
};

TEST_F(UiAnchor, PlacesEverySideAndFollowsTheScreenHeight) {
    host.StepFrame();
    ExpectPlaced(1280.0f);

    // The width stays 720 in layout units, so the height is 2340 * 720 / 1080.
    host.SetScreenSize(1080, 2340);  // a tall phone: layout height 1560
    host.StepFrame();
    ExpectPlaced(1560.0f);

    host.SetScreenSize(720, 1280);
    host.StepFrame();
    ExpectPlaced(1280.0f);
}

TEST_F(UiAnchor, LeavesAMovedNodeAloneUntilSomethingChanges) {
    host.StepFrame();
    Node* n = anchors[0]->GetNode();
    n->SetLocalPosition({-500.0f, 0.0f, 5.0f});  // a slide-in tween's first frame
    // Nothing the anchor depends on has changed, so this frame must not pull the node back to
    // -350.
    host.StepFrame();
    EXPECT_EQ(n->LocalPosition().x, -500.0f);

    // A new side counts as a change: x becomes 360 + 10, and y has no half-extent, leaving the
    // offset of -20.
    anchors[0]->side = Anchor::Side::Right;
    host.StepFrame();
    EXPECT_FLOAT_EQ(n->LocalPosition().x, 370.0f);
    EXPECT_FLOAT_EQ(n->LocalPosition().y, -20.0f);
}

}  // namespace
}  // namespace engine
