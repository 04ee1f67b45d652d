// The in-game overlays on every screen shape: each drawn part of the HUD, the
// pause screen and the tutorial lies on the screen (the pause screen's dimming
// is meant to overhang).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EnumNames.h"
#include "core/QXUtil.h"
#include "data/AssetBundleManager.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/ui/Widget.h"
#include "support/GameHarness.h"

namespace glumhop::test {
namespace {

TEST(OverlayShapes, EveryPartOfEveryOverlayIsOnTheScreen) {
    const struct {
        int w, h;
    } screens[] = {{1080, 1920}, {1536, 2048}, {1200, 1920},
                   {1000, 2000}, {1080, 2220}, {1080, 2400}};
    for (const auto& s : screens) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        GameHarness game(1, s.w, s.h);
        game.StepFrames(2);
        engine::Node* root = game.Host().FindNode("UIRoot");
        ASSERT_NE(root, nullptr);
        std::vector<engine::Node*> overlays;
        for (TemplateName name : {TemplateName::InGameUI_Main, TemplateName::InGameUI_Pause,
                                  TemplateName::InGameUI_Tutorial}) {
            engine::Node* anchor = root->AddChild(std::string(EnumName(name)));
            overlays.push_back(
                AssetBundleManager::Instance()->Load_Template(name)->Instantiate(anchor));
            ASSERT_NE(overlays.back(), nullptr);
        }
        game.StepFrames(1);
        // The field's root scales layout units into world units.
        const float unit = root->WorldScale().y;
        const float halfW = 360.0f * unit + 1e-3f;
        // What the screen shows: the layout the host lays out.
        const float halfH = game.Host().LayoutHeight() / 2.0f * unit + 1e-3f;
        // Both steps of the tutorial, the quest block's both states.
        overlays[2]->Find("Step2")->SetActive(true);
        std::vector<engine::Widget*> widgets;
        for (engine::Node* overlay : overlays)
            overlay->GetComponentsInChildren<engine::Widget>(widgets, true);
        ASSERT_GT(widgets.size(), 30u);
        for (engine::Widget* w : widgets) {
            if (w->GetNode()->Name() == "Dim") continue;
            const engine::Widget::Rect r = w->WorldRect();
            EXPECT_TRUE(r.minX >= -halfW && r.maxX <= halfW && r.minY >= -halfH && r.maxY <= halfH)
                << w->GetNode()->Path() << " at " << r.minX / unit << ".." << r.maxX / unit << ", "
                << r.minY / unit << ".." << r.maxY / unit;
        }
    }
}

}  // namespace
}  // namespace glumhop::test
