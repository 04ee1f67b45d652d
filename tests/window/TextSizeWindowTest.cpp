// The largest text size chosen on the settings screen, then the screens the
// lobby opens, as the player reaches them in a real window: every label with
// text that shows is set at 150 % of its made size and draws inside its box.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AccessSettings.h"
#include "engine/Host.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "support/GameHarness.h"
#include "window/GameWindow.h"

namespace glumhop::test {
namespace {

class TextSizeWindow : public ::testing::Test, protected GameWindow {
protected:
    void SetUp() override {
        if (!HaveDisplay()) GTEST_SKIP() << "no X display (the test command starts Xvfb)";
        OpenWindow("Glumhop text size test", 7, 720, 1280);
        std::string fontTrouble;
        ASSERT_TRUE(drawer->FontsReady(fontTrouble)) << fontTrouble;
        game->StepFrames(2);
    }
    void TearDown() override { CloseWindow(); }

    // Every shown label with text under the node: scaled, and drawn in its
    // box unless it scrolls outside the window that clips it.
    void ExpectScaledAndInBoxes(const std::string& screenPath) {
        SCOPED_TRACE(screenPath);
        engine::Node* screen = game->Host().FindNode(screenPath);
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(screen->ActiveInHierarchy());
        std::vector<engine::Label*> labels;
        screen->GetComponentsInChildren<engine::Label>(labels, false);
        int checked = 0;
        for (engine::Label* l : labels) {
            if (l->text.empty() || !l->IsActiveAndEnabled()) continue;
            const std::string path = l->GetNode()->Path();
            EXPECT_NE(l->baseFontSize, 0) << path << " never sized";
            EXPECT_EQ(l->fontSize, (l->baseFontSize * 150 + 50) / 100) << path;
            engine::Widget::Rect clip{};
            if (auto* panel = l->FindPanel(); panel && panel->VisibleRect(clip)) {
                const auto r = l->WorldRect();
                if (r.minX < clip.minX || r.maxX > clip.maxX || r.minY < clip.minY ||
                    r.maxY > clip.maxY)
                    continue;
            }
            ExpectLabelDrawnInItsBox(l, path, 20);
            ++checked;
        }
        EXPECT_GT(checked, 0);
    }
};

TEST_F(TextSizeWindow, FromTheSettingsEveryLobbyScreenTakesTheLargestSizeAndFits) {
    game->Click("UI_Main/SettingsButton");
    game->StepFrames(3);
    for (int i = 0; i < 2; ++i) {
        game->Click("UI_Config/Content/TextSizeButton");
        game->StepFrames(1);
    }
    ASSERT_EQ(AccessSettings::TextSizePercent(), 150);
    ExpectScaledAndInBoxes("UI_Config");
    // The lobby under the settings took the size as it was chosen.
    game->Key(engine::Key::Escape);
    game->StepFrames(3);
    ExpectScaledAndInBoxes("UI_Main");
    for (const char* button : {"ShopButton", "QuestButton", "CoinButton"}) {
        const std::string screen = button == std::string("ShopButton")    ? "UI_Shop"
                                   : button == std::string("QuestButton") ? "UI_Quest"
                                                                          : "UI_Currency";
        game->Click(std::string("UI_Main/") + button);
        game->StepFrames(30);
        ExpectScaledAndInBoxes(screen);
        game->Key(engine::Key::Escape);
        game->StepFrames(30);
    }
    AccessSettings::SetTextSizePercent(100);
}

}  // namespace
}  // namespace glumhop::test
