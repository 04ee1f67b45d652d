/*
 * Checks two things a screen gets from UIMaster: the depth of its panel, found from the template
 * name, and the shift of chosen nodes on a tall display. The small screen classes just pass a name
 * to the base constructor, so the base class does the work under test. The display shape comes
 * from a source set through QXUtil, which outlives a single host.
 */
#include <gtest/gtest.h>

#include "core/QXUtil.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "ui/UIMaster.h"

namespace glumhop {
namespace {

class ShopScreen : public UIMaster {
public:
    ShopScreen() : UIMaster("UI_Shop") {}
};
class UnnamedScreen : public UIMaster {
public:
    UnnamedScreen() : UIMaster("UnnamedScreen") {}
};

TEST(UIMaster, DrawsAtItsTemplateNamesValue) {
    EXPECT_EQ(UIMaster::DepthOf("UI_Title"), 2000);
    EXPECT_EQ(UIMaster::DepthOf("InGameUI_Pause"), 6);
    EXPECT_EQ(UIMaster::DepthOf("NoSuchScreen"), 0);

    engine::Host host;
    auto* shop = host.CreateNode("UI_Shop")->AddComponent<ShopScreen>();
    ASSERT_TRUE(shop->mPanel);
    EXPECT_EQ(shop->mPanel->depth, 102);
    EXPECT_EQ(shop->UIType, TemplateName::UI_Shop);
    auto* other = host.CreateNode("Other")->AddComponent<UnnamedScreen>();
    // A name without a depth of its own gives 0, but the panel still exists.
    EXPECT_EQ(other->mPanel->depth, 0);
}

// Only the tallest shape moves the named nodes, and only when every node has
// its offset.
TEST(UIMaster, TheTallestShapeMovesTheNamedNodes) {
    const struct {
        ResolutionType shape;
        int offsets;
        float expectedY;
    } cases[] = {
        {ResolutionType::resolution_9v19_5, 1, 130.0f},
        {ResolutionType::resolution_9v16, 1, 100.0f},
        {ResolutionType::resolution_9v19_5, 0, 100.0f},
    };
    for (const auto& c : cases) {
        engine::Host host;
        QXUtil::SetResolutionSource([shape = c.shape] { return shape; });
        engine::Node* root = host.CreateNode("UI_Shop");
        engine::Node* button = root->AddChild("Button");
        button->SetLocalPosition({0.0f, 100.0f, 0.0f});
        auto* shop = root->AddComponent<ShopScreen>();
        shop->targetTransform = {button};
        // Left empty, movePosition has no entry for the one target, so the button stays at 100
        // even on the tall shape; with the entry it goes to 100 + 30 = 130.
        if (c.offsets) shop->movePosition = {{0.0f, 30.0f, 0.0f}};
        host.StepFrame();
        EXPECT_FLOAT_EQ(button->LocalPosition().y, c.expectedY) << static_cast<int>(c.shape);
        QXUtil::SetResolutionSource({});
    }
}

}  // namespace
}  // namespace glumhop
