// The lobby as the player sees it: created from its template under the UI
// camera, as the game shows it, and drawn in a real window.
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
#include "data/DataManager.h"
#include "data/TemplateRegistry.h"
#include "engine/Camera.h"
#include "engine/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "gameplay/PlayField.h"
#include "support/GameHarness.h"
#include "ui/UI_Main.h"
#include "window/GameWindow.h"

namespace glumhop::test {
namespace {


// One screen shape a parameter: the layout height (720 wide).
class LobbyWindow : public ::testing::TestWithParam<int>, protected GameWindow {
protected:
    const int kH = GetParam();

    void SetUp() override {
        if (!HaveDisplay()) GTEST_SKIP() << "no X display (the test command starts Xvfb)";
        OpenWindow("Glumhop lobby test", 7, kW, kH);
    }
    void TearDown() override { CloseWindow(); }

};

TEST_P(LobbyWindow, TheLobbyDrawsItsCoinsBestScoreAndCaptions) {
    game->StepFrames(2);
    game->HideLobby();  // the one the game opened; this test lays its own
    DataManager::GetData().commonInfo.coin = 1234567;
    DataManager::GetData().commonInfo.highScore = 48210;
    DataManager::GetData().commonInfo.boostItems = {{1, 2}, {3, 5}};
    engine::Node* parent = game->Host().FindNode("UIRoot")->AddChild("UI_BaseParent");
    parent->SetLayer(field_layers::kUI);
    auto tpl = TemplateRegistry::Instance().Find(TemplateName::UI_Main);
    ASSERT_TRUE(tpl);
    auto* lobby = tpl->Instantiate(parent)->GetComponent<UI_Main>();
    ASSERT_NE(lobby, nullptr);
    game->StepFrames(3);
    ASSERT_EQ(lobby->coinLabel->text, "1,234,567");
    // The carousel's pictures come from the Lobby atlas at their own size.
    EXPECT_EQ(lobby->itemSlotSprite[0]->atlasName, "Lobby");
    EXPECT_EQ(lobby->itemSlotSprite[0]->width, 150.0f);
    EXPECT_EQ(lobby->face1Sprite->atlasName.rfind("Character", 0), 0u);

    const auto shown = Draw();
    const auto shot = std::filesystem::temp_directory_path() /
                      ("glumhop-lobby-window-" + std::to_string(kH) + ".png");
    std::string error;
    EXPECT_TRUE(drawer->SaveScreenshot(shot, error)) << error;
    std::cout << "lobby screenshot: " << shot.string() << "\n";

    auto* start = lobby->GetNode()->Find("StartButton/Caption")->GetComponent<engine::Label>();
    const std::vector<engine::Label*> labels = {lobby->coinLabel, lobby->highScoreLabel,
                                                lobby->highScoreTitleLabel, start};
    for (engine::Label* label : labels) {
        const std::string text = label->text;
        label->text = "";
        const auto bare = Draw();
        label->text = text;
        EXPECT_GT(InkIn(shown, bare, label), 150) << "no text drawn for '" << text << "'";
    }
}

// The common shape, the squarest (3:4, everything pinned shrinks to three
// quarters) and the tallest.
INSTANTIATE_TEST_SUITE_P(Shapes, LobbyWindow, ::testing::Values(1280, 960, 1560));

}  // namespace
}  // namespace glumhop::test
