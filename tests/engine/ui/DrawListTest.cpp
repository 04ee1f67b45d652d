/*
 * Builds draw lists from small node trees and checks the order of the items, which widgets are
 * left out, and the clip rectangle each item carries. Widgets are grouped by panel, panels are
 * sorted by depth, and widget depth sorts within a group.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Host.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace {

Widget* AddWidget(Node* parent, const char* name, int depth) {
    auto* w = parent->AddChild(name)->AddComponent<Widget>();
    w->depth = depth;
    return w;
}

// Turns the items into node names so that a failed comparison prints a readable order.
std::vector<std::string> Names(const std::vector<DrawList::Item>& items) {
    std::vector<std::string> out;
    for (const auto& item : items) out.push_back(item.widget->GetNode()->Name());
    return out;
}

TEST(UiDrawList, PanelsDrawWholeInDepthOrder) {
    Host host;
    Node* ui = host.CreateNode("UI");
    AddWidget(ui, "Loose", 3);
    Node* hud = ui->AddChild("Hud");
    hud->AddComponent<Panel>()->depth = 0;
    AddWidget(hud, "HudTop", 10);
    AddWidget(hud, "HudBack", -1);
    Node* popup = ui->AddChild("Popup");
    popup->AddComponent<Panel>()->depth = 1;
    AddWidget(popup, "PopupText", 0);
    // The lowest widget depth of all, yet it draws after HudTop at 10, because its panel's depth
    // of 1 puts the whole group later.
    AddWidget(popup, "PopupBack", -5);
    // Depth 99 would place these two last in their group if an inactive node or a disabled widget
    // were not skipped.
    AddWidget(ui, "Hidden", 99)->GetNode()->SetActive(false);
    AddWidget(ui, "Off", 99)->SetEnabled(false);

    // Loose widgets form their own depth-0 group, met first in the tree.
    EXPECT_EQ(Names(DrawList::Build(host)),
              (std::vector<std::string>{"Loose", "HudBack", "HudTop", "PopupBack", "PopupText"}));

    auto* cam = host.CreateNode("Camera")->AddComponent<Camera>();
    // Child 0 is PopupText, the first widget added to the popup. The mask below clears bit 5, so
    // it alone drops out of the list.
    popup->Child(0)->SetLayer(5);
    cam->cullingMask = ~(1u << 5);
    EXPECT_EQ(Names(DrawList::Build(host, cam)),
              (std::vector<std::string>{"Loose", "HudBack", "HudTop", "PopupBack"}));
}

TEST(UiDrawList, NestedClipsIntersect) {
    Host host;
    Node* outer = host.CreateNode("Outer");
    auto* outerPanel = outer->AddComponent<Panel>();
    outerPanel->clipping = true;
    outerPanel->clipWidth = 200.0f;
    outerPanel->clipHeight = 200.0f;
    Node* middle = outer->AddChild("Middle");
    middle->AddComponent<Panel>();  // not clipping: passes the outer clip through
    Node* inner = middle->AddChild("Inner");
    inner->SetLocalPosition({100.0f, 0.0f});
    auto* innerPanel = inner->AddComponent<Panel>();
    innerPanel->clipping = true;
    innerPanel->clipWidth = 200.0f;
    innerPanel->clipHeight = 100.0f;
    // The offset moves the clip's centre to 100 + 20 = 120, so by itself it spans x from 20 to
    // 220. The outer clip ends at 100, which leaves 20 to 100. In y, the inner -50 to 50 is
    // already within the outer range.
    innerPanel->clipOffset = {20.0f, 0.0f};
    AddWidget(inner, "Cell", 0);
    AddWidget(middle, "Label", 0);

    const auto items = DrawList::Build(host);
    ASSERT_EQ(items.size(), 2u);
    // The items are told apart by name, so this test does not depend on the order of panels with
    // equal depth.
    const DrawList::Item& cell = items[0].widget->GetNode()->Name() == "Cell" ? items[0] : items[1];
    const DrawList::Item& label = &cell == &items[0] ? items[1] : items[0];
    ASSERT_TRUE(cell.clipped);
    EXPECT_FLOAT_EQ(cell.clip.minX, 20.0f);
    EXPECT_FLOAT_EQ(cell.clip.maxX, 100.0f);
    EXPECT_FLOAT_EQ(cell.clip.minY, -50.0f);
    EXPECT_FLOAT_EQ(cell.clip.maxY, 50.0f);
    ASSERT_TRUE(label.clipped);
    // Label sits under Middle, beside Inner, so the inner clip must not narrow it.
    EXPECT_FLOAT_EQ(label.clip.minX, -100.0f);
    EXPECT_FLOAT_EQ(label.clip.maxX, 100.0f);
}

}  // namespace
}  // namespace engine
