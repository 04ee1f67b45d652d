// The game-over screen as the player sees it: created from its template under
// the UI camera, counted up and slid in, and drawn in a real window.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/ArtLoader.h"
#include "app/SdlRenderer.h"
#include "core/QXUtil.h"
#include "data/DataManager.h"
#include "data/TemplateRegistry.h"
#include "engine/Camera.h"
#include "engine/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "gameplay/PlayField.h"
#include "support/GameHarness.h"
#include "ui/UI_GameOver.h"
#include "window/GameWindow.h"

namespace glumhop::test {
namespace {


// One screen shape a parameter: the layout height (720 wide).
class GameOverWindow : public ::testing::TestWithParam<int>, protected GameWindow {
protected:
    // Hides the namespace's kH of 1280, so SetUp and the test body both use the height of the
    // current parameter.
    const int kH = GetParam();

    void SetUp() override {
        if (!HaveDisplay()) GTEST_SKIP() << "no X display (the test command starts Xvfb)";
        OpenWindow("Glumhop game-over test", 7, kW, kH);
    }
    // Runs after a skipped SetUp too, when there is no window; CloseWindow tests each handle
    // before destroying it.
    void TearDown() override { CloseWindow(); }
};

TEST_P(GameOverWindow, TheResultCardDrawsItsTitleScoreCoinsAndButtons) {
    game->StepFrames(2);
    game->HideLobby();
    auto& info = DataManager::GetData().commonInfo;
    // The figures are set before the screen is created. The score has four digits so that the
    // finished count also shows its thousands separator: 4321 must read "4,321".
    info.coin = 2500;
    info.lastScore = 4321;
    info.lastCoin = 17;
    engine::Node* parent = game->Host().FindNode("UIRoot")->AddChild("UI_BaseParent");
    parent->SetLayer(field_layers::kUI);
    auto tpl = TemplateRegistry::Instance().Find(TemplateName::UI_GameOver);
    ASSERT_TRUE(tpl);
    UI_GameOver::isFirstOpen() = true;
    engine::Node* made = tpl->Instantiate(parent);
    // The layer is set on the whole subtree, since the labels and sprites are on child nodes of
    // the created screen.
    made->SetLayerRecursively(field_layers::kUI);
    auto* screen = made->GetComponent<UI_GameOver>();
    ASSERT_NE(screen, nullptr);
    game->StepFrames(70);
    QXUtil::Send<GameEventType::GameOver_MainAnimation_Start>();
    game->StepFrames(40);
    // These two checks make sure the count and the slide are over before any frame is compared.
    ASSERT_EQ(screen->rScoreLabel->text, "4,321");
    ASSERT_FALSE(UI_GameOver::isMainAnimationPlaying());

    // Draw does not step the game, so this frame and the later ones differ only by what the loop
    // changes.
    const auto shown = Draw();
    // The height in the name keeps the shapes from overwriting each other's picture, as in
    // glumhop-gameover-window-960.png.
    const auto shot = std::filesystem::temp_directory_path() /
                      ("glumhop-gameover-window-" + std::to_string(kH) + ".png");
    std::string error;
    EXPECT_TRUE(drawer->SaveScreenshot(shot, error)) << error;
    std::cout << "game-over screenshot: " << shot.string() << "\n";

    const std::vector<engine::Label*> labels = {
        screen->titleLabel,     screen->rScoreLabel, screen->rHishScoreLabel, screen->rCoinLabel,
        screen->playAgainLabel, screen->coinLabel,   screen->gachaPriceLabel};
    for (engine::Label* label : labels) {
        const std::string text = label->text;
        label->text = "";
        const auto bare = Draw();
        // The text is put back right after this draw, so each bare frame lacks one label's text
        // only and the next label is compared against a complete screen.
        label->text = text;
        // InkIn counts pixels in the label's box whose three channel differences add up to more
        // than 90; at least 101 of them are needed.
        EXPECT_GT(InkIn(shown, bare, label), 100) << "no text drawn for '" << text << "'";
    }
}

// The common shape, the squarest (3:4) and the tallest.
INSTANTIATE_TEST_SUITE_P(Shapes, GameOverWindow, ::testing::Values(1280, 960, 1560));

}  // namespace
}  // namespace glumhop::test
