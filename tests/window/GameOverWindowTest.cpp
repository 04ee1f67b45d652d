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

namespace glumhop::test {
namespace {

constexpr int kW = 720;

// One screen shape a parameter: the layout height (720 wide).
class GameOverWindow : public ::testing::TestWithParam<int> {
protected:
    const int kH = GetParam();

    void SetUp() override {
        const char* d = std::getenv("DISPLAY");
        if (!d || !*d) GTEST_SKIP() << "no X display (the test command starts Xvfb)";
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("Glumhop game-over test", 0, 0, kW, kH, 0);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        SDL_RenderSetLogicalSize(renderer, kW, kH);
        game = std::make_unique<GameHarness>(7, kW, kH);
        drawer = std::make_unique<app::SdlRenderer>(renderer, app::PackagedArtFolder(),
                                                    game->Session().Atlases());
    }
    void TearDown() override {
        drawer.reset();
        game.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    std::vector<unsigned char> Draw() {
        drawer->Render(game->Host());
        std::vector<unsigned char> px(static_cast<std::size_t>(kW) * kH * 3);
        EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, px.data(), kW * 3),
                  0)
            << SDL_GetError();
        SDL_RenderPresent(renderer);
        return px;
    }
    // Pixels that differ clearly between two frames inside a label's box.
    int InkIn(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b,
              const engine::Label* label) const {
        const auto* cam = game->Host().FindNode("UIRoot/UICamera")->GetComponent<engine::Camera>();
        const auto r = label->WorldRect();
        float x0, y0, x1, y1;
        cam->WorldToLayout({r.minX, r.maxY, 0.0f}, static_cast<float>(kW), static_cast<float>(kH),
                           x0, y0);
        cam->WorldToLayout({r.maxX, r.minY, 0.0f}, static_cast<float>(kW), static_cast<float>(kH),
                           x1, y1);
        int n = 0;
        for (int y = std::max(0, static_cast<int>(y0)); y < std::min(kH, static_cast<int>(y1)); ++y)
            for (int x = std::max(0, static_cast<int>(x0)); x < std::min(kW, static_cast<int>(x1));
                 ++x) {
                const std::size_t i = (static_cast<std::size_t>(y) * kW + x) * 3;
                if (std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) +
                        std::abs(a[i + 2] - b[i + 2]) >
                    90)
                    ++n;
            }
        return n;
    }

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<GameHarness> game;
    std::unique_ptr<app::SdlRenderer> drawer;
};

TEST_P(GameOverWindow, TheResultCardDrawsItsTitleScoreCoinsAndButtons) {
    game->StepFrames(2);
    game->HideLobby();
    auto& info = DataManager::GetData().commonInfo;
    info.coin = 2500;
    info.lastScore = 4321;
    info.lastCoin = 17;
    engine::Node* parent = game->Host().FindNode("UIRoot")->AddChild("UI_BaseParent");
    parent->SetLayer(field_layers::kUI);
    auto tpl = TemplateRegistry::Instance().Find(TemplateName::UI_GameOver);
    ASSERT_TRUE(tpl);
    UI_GameOver::isFirstOpen() = true;
    engine::Node* made = tpl->Instantiate(parent);
    made->SetLayerRecursively(field_layers::kUI);
    auto* screen = made->GetComponent<UI_GameOver>();
    ASSERT_NE(screen, nullptr);
    game->StepFrames(70);
    QXUtil::Send<GameEventType::GameOver_MainAnimation_Start>();
    game->StepFrames(40);
    ASSERT_EQ(screen->rScoreLabel->text, "4,321");
    ASSERT_FALSE(UI_GameOver::isMainAnimationPlaying());

    const auto shown = Draw();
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
        label->text = text;
        EXPECT_GT(InkIn(shown, bare, label), 100) << "no text drawn for '" << text << "'";
    }
}

// The common shape, the squarest (3:4) and the tallest.
INSTANTIATE_TEST_SUITE_P(Shapes, GameOverWindow, ::testing::Values(1280, 960, 1560));

}  // namespace
}  // namespace glumhop::test
