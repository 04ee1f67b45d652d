/*
 * Checks which button a point on the screen hits when several overlap, as depth, camera masks,
 * panels and clips come into play. Each test runs twice, with the two base buttons created in
 * opposite orders. No test sets a screen size, so kCentre relies on the host's default layout
 * being 720 by 1280.
 */
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Host.h"
#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace {

// Layout (360, 640) is the screen centre, world (0, 0) without a camera.
constexpr Tap kCentre{360.0f, 640.0f};

// The box is 200 by 100 around the node, so at the origin it covers x from -100 to 100 and y from
// -50 to 50.
Button* AddButton(Node* parent, const char* name, int depth, int layer = 0) {
    Node* n = parent->AddChild(name);
    n->SetLayer(layer);
    auto* w = n->AddComponent<Widget>();
    w->width = 200.0f;
    w->height = 100.0f;
    w->depth = depth;
    return n->AddComponent<Button>();
}

class UiButtonHitTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        Node* ui = host.CreateNode("UI");
        // Creation order must not matter: the deeper button wins either way.
        if (GetParam()) {
            low = AddButton(ui, "Low", 1);
            high = AddButton(ui, "High", 5, 8);
        } else {
            high = AddButton(ui, "High", 5, 8);
            low = AddButton(ui, "Low", 1);
        }
    }

    Camera* AddCamera(float depth, std::uint32_t mask) {
        auto* cam = host.CreateNode("Camera")->AddComponent<Camera>();
        // The orthographic size is half the visible height.
        cam->orthographicSize = host.LayoutHeight() * 0.5f;  // one world unit per layout unit
        cam->depth = depth;
        cam->cullingMask = mask;
        return cam;
    }

    Host host;
    Button* low = nullptr;
    Button* high = nullptr;
};

TEST_P(UiButtonHitTest, PicksTheHigherDepthWhereTheyOverlap) {
    // Both boxes are centred on the same point here, so depth alone decides: 5 beats 1.
    EXPECT_EQ(HitTestButton(host, kCentre), high);
    high->GetNode()->SetLocalPosition({150.0f, 0.0f});  // overlap now x in [50, 100]
    EXPECT_EQ(HitTestButton(host, {360.0f + 75.0f, 640.0f}), high);
    // High now covers x from 50 to 250, so -75 meets just Low, and -150 lies outside both.
    EXPECT_EQ(HitTestButton(host, {360.0f - 75.0f, 640.0f}), low);
    EXPECT_EQ(HitTestButton(host, {360.0f - 150.0f, 640.0f}), nullptr);

    // A disabled button does not block: the tap passes through to the one below.
    high->isEnabled = false;
    EXPECT_EQ(HitTestButton(host, {360.0f + 75.0f, 640.0f}), low);
}

TEST_P(UiButtonHitTest, CamerasOnlyHitTheLayersTheyShow) {
    // The mask has every bit set but 8, so High, on layer 8, is not hit even though it is deeper.
    AddCamera(0.0f, ~(1u << 8));
    EXPECT_EQ(HitTestButton(host, kCentre), low);

    // A higher camera showing only layer 8 gets the tap first.
    Camera* top = AddCamera(1.0f, 1u << 8);
    EXPECT_EQ(HitTestButton(host, kCentre), high);
    // With the top camera off, the first camera's mask decides again.
    top->SetEnabled(false);
    EXPECT_EQ(HitTestButton(host, kCentre), low);
}

TEST_P(UiButtonHitTest, PanelDepthComesBeforeWidgetDepth) {
    Node* popup = host.CreateNode("Popup");
    // Ok has widget depth 0, below both other buttons, so it can win through its panel's depth
    // alone.
    popup->AddComponent<Panel>()->depth = 10;
    Button* ok = AddButton(popup, "Ok", 0);
    EXPECT_EQ(HitTestButton(host, kCentre), ok);
}

TEST_P(UiButtonHitTest, ClippedButtonsTakeNoTapsOutsideTheClip) {
    Node* list = host.CreateNode("List");
    auto* panel = list->AddComponent<Panel>();
    panel->depth = 10;
    panel->clipping = true;
    // The clip reaches 50 to each side of the centre, while the row's box reaches 100. The point
    // at 80 is therefore in the row but not in the clip.
    panel->clipWidth = 100.0f;
    panel->clipHeight = 100.0f;
    Button* row = AddButton(list, "Row", 0);
    EXPECT_EQ(HitTestButton(host, kCentre), row);
    // Inside the row's box but outside the clip: falls through to the button below.
    EXPECT_EQ(HitTestButton(host, {360.0f + 80.0f, 640.0f}), high);
}

TEST_P(UiButtonHitTest, QueuedTapClicksTheButtonUnderIt) {
    int lowClicks = 0;
    int highClicks = 0;
    low->AddOnClick([&] { ++lowClicks; });
    high->AddOnClick([&] { ++highClicks; });
    host.GetInput().QueueTap(kCentre);
    // Queuing just stores the tap; the click callbacks run during the frame.
    host.StepFrame();
    EXPECT_EQ(highClicks, 1);
    EXPECT_EQ(lowClicks, 0);
}

INSTANTIATE_TEST_SUITE_P(CreationOrder, UiButtonHitTest, ::testing::Bool());

}  // namespace
}  // namespace engine
