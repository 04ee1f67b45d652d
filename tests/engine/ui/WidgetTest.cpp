/*
 * Checks the opacity and rectangles that widgets derive from the nodes above them, plus two
 * calculations that belong to single widget types. The opacity tests build small trees of panels
 * and widgets and compare the products at different depths, while the rectangle test varies pivot
 * and scale on one parent and child. Label fitting and texture scrolling are called directly on a
 * lone node. No test here steps the host, so the results come straight from the calls.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/Host.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TextureWidget.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace {

// Root panel (0.5) > Frame widget (0.8) > Inner panel (0.5) > Leaf widget.
class UiWidgetAlpha : public ::testing::Test {
protected:
    void SetUp() override {
        Node* root = host.CreateNode("Root");
        rootPanel = root->AddComponent<Panel>();
        rootPanel->alpha = 0.5f;
        Node* frameNode = root->AddChild("Frame");
        frame = frameNode->AddComponent<Widget>();
        frame->alpha = 0.8f;
        Node* innerNode = frameNode->AddChild("Inner");
        inner = innerNode->AddComponent<Panel>();
        inner->alpha = 0.5f;
        leaf = innerNode->AddChild("Leaf")->AddComponent<Widget>();
    }

    Host host;
    Panel* rootPanel = nullptr;
    Widget* frame = nullptr;
    Panel* inner = nullptr;
    Widget* leaf = nullptr;
};

TEST_F(UiWidgetAlpha, MultipliesWidgetsAndPanelsAbove) {
    EXPECT_FLOAT_EQ(leaf->FinalAlpha(), 0.5f * 0.8f * 0.5f);
    EXPECT_FLOAT_EQ(frame->FinalAlpha(), 0.8f * 0.5f);
    // A panel multiplies in only the panels above it: 0.5 * 0.5 = 0.25, leaving out frame's 0.8. A
    // widget multiplies its nearest panel's result by the widgets above, which gives leaf 0.8 *
    // 0.25 = 0.2.
    EXPECT_FLOAT_EQ(inner->FinalAlpha(), 0.25f);
    EXPECT_EQ(leaf->FindPanel(), inner);
    EXPECT_EQ(frame->FindPanel(), rootPanel);

    leaf->color.a = 0.5f;
    EXPECT_FLOAT_EQ(leaf->DrawColor().a, 0.5f * 0.2f);
}

TEST_F(UiWidgetAlpha, PanelOnTheWidgetsOwnNodeCounts) {
    auto* onInner = inner->GetNode()->AddComponent<Widget>();
    onInner->alpha = 0.5f;
    // The search for a panel starts on the widget's own node, so it finds inner and not rootPanel.
    EXPECT_EQ(onInner->FindPanel(), inner);
    EXPECT_FLOAT_EQ(onInner->FinalAlpha(), 0.5f * 0.8f * 0.25f);
}

TEST(UiWidget, FinalAlphaWithoutPanelsMultipliesParentWidgets) {
    Host host;
    Node* parent = host.CreateNode("Parent");
    parent->AddComponent<Widget>()->alpha = 0.5f;
    Node* plain = parent->AddChild("Plain");  // no widget: passes alpha through
    auto* label = plain->AddChild("Label")->AddComponent<Label>();
    label->alpha = 0.5f;
    EXPECT_EQ(label->FindPanel(), nullptr);
    EXPECT_FLOAT_EQ(label->FinalAlpha(), 0.25f);
}

struct RectCase {
    float pivotX, pivotY;
    Vec3 scale;
    Widget::Rect expected;
};

void PrintTo(const RectCase& c, std::ostream* os) {
    *os << "pivot (" << c.pivotX << ", " << c.pivotY << "), scale (" << c.scale.x << ", "
        << c.scale.y << ")";
}

class UiWidgetRect : public ::testing::TestWithParam<RectCase> {};

// With pivot (0, 1) and no scaling the node is at (15, 20), and the 40 by 20 widget reaches right
// to 55 and down to 0. With x scale -1 the node is at 5 and the widget extends left to -35; minX
// must still be the smaller edge.
TEST_P(UiWidgetRect, FollowsPivotAndScale) {
    const RectCase& c = GetParam();
    Host host;
    Node* parent = host.CreateNode("Parent");
    parent->SetLocalPosition({10.0f, 20.0f});
    // Scaling the parent stretches the child's offset as well as its size.
    parent->SetLocalScale(c.scale);
    auto* w = parent->AddChild("W")->AddComponent<Widget>();
    w->GetNode()->SetLocalPosition({5.0f, 0.0f});
    w->width = 40.0f;
    w->height = 20.0f;
    w->pivotX = c.pivotX;
    w->pivotY = c.pivotY;

    const Widget::Rect r = w->WorldRect();
    EXPECT_FLOAT_EQ(r.minX, c.expected.minX);
    EXPECT_FLOAT_EQ(r.minY, c.expected.minY);
    EXPECT_FLOAT_EQ(r.maxX, c.expected.maxX);
    EXPECT_FLOAT_EQ(r.maxY, c.expected.maxY);
}

// The node sits at world (10 + 5 * sx, 20).
INSTANTIATE_TEST_SUITE_P(Cases, UiWidgetRect,
                         ::testing::Values(RectCase{0.5f, 0.5f, {1, 1, 1}, {-5, 10, 35, 30}},
                                           RectCase{0.0f, 1.0f, {1, 1, 1}, {15, 0, 55, 20}},
                                           RectCase{0.0f, 0.0f, {2, 0.5f, 1}, {20, 20, 100, 30}},
                                           RectCase{0.0f, 0.5f, {-1, 1, 1}, {-35, 10, 5, 30}}));

// The smaller of the two ratios wins, capped at 1 so that text is never enlarged. For 300 by 200
// in a 200 by 50 box the ratios are about 0.67 and 0.25, so the scale is 0.25. Clamp leaves the
// scale at 1 even when the text overflows.
TEST(UiLabel, ShrinkToFitScalesDownOnlyOverflowingText) {
    Host host;
    auto* label = host.CreateNode("Title")->AddComponent<Label>();
    label->width = 200.0f;
    label->height = 50.0f;
    EXPECT_FLOAT_EQ(label->FitScale(100.0f, 40.0f), 1.0f);
    EXPECT_FLOAT_EQ(label->FitScale(400.0f, 40.0f), 0.5f);
    EXPECT_FLOAT_EQ(label->FitScale(300.0f, 200.0f), 0.25f);
    label->overflow = Label::Overflow::Clamp;
    EXPECT_FLOAT_EQ(label->FitScale(400.0f, 200.0f), 1.0f);
}

TEST(UiTextureWidget, ScrollUvWrapsBothWays) {
    Host host;
    auto* strip = host.CreateNode("Strip")->AddComponent<TextureWidget>();
    strip->uvRect.w = 3.0f;
    strip->ScrollUv(0.75f, -0.25f);
    // x reaches 1.25 and wraps to 0.25; y went from -0.25 to 0.75, then to -0.75, and wraps to
    // 0.25.
    strip->ScrollUv(0.5f, -1.5f);
    EXPECT_FLOAT_EQ(strip->uvRect.x, 0.25f);
    EXPECT_FLOAT_EQ(strip->uvRect.y, 0.25f);
    EXPECT_FLOAT_EQ(strip->uvRect.w, 3.0f);
    // Just below zero must not round up to a full 1.
    strip->uvRect.x = 0.0f;
    // Adding 1 to so small a negative gives exactly 1 in a float, which would fall outside the
    // range from 0 up to but not including 1.
    strip->ScrollUv(-1e-9f, 0.0f);
    EXPECT_GE(strip->uvRect.x, 0.0f);
    EXPECT_LT(strip->uvRect.x, 1.0f);
}

}  // namespace
}  // namespace engine
