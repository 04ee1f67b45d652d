// The stage art changes as the climb goes on: a frame drawn at stage 3 shows
// other pictures than one at stage 1, not only other alphas.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "engine/Host.h"
#include "engine/ui/TextureWidget.h"
#include "gameplay/BackGroundManager.h"
#include "window/GameWindow.h"

namespace glumhop::test {
namespace {

class StageArtWindow : public ::testing::Test, protected GameWindow {
protected:
    void SetUp() override {
        if (!HaveDisplay()) GTEST_SKIP() << "no display";
        OpenWindow("Glumhop stage art", 30, kW, kH);
    }
    void TearDown() override { CloseWindow(); }

    // The main background layer drawn in full, and its sky's texture.
    std::string ShownSky(const BackGroundManager& bg) const {
        for (auto [layer, sky] : {std::pair{bg.widgetMainA, bg.mainTextureA1},
                                  std::pair{bg.widgetMainB, bg.mainTextureB1}})
            if (layer && sky && layer->alpha > 0.99f) return sky->textureName;
        return {};
    }
    void Save(const std::vector<unsigned char>& px, const std::string& name) const {
        const auto dir = std::filesystem::path(GLUMHOP_BINARY_DIR) / "screens";
        std::filesystem::create_directories(dir);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<unsigned char*>(px.data()), kW, kH, 24, kW * 3, SDL_PIXELFORMAT_RGB24);
        ASSERT_NE(s, nullptr);
        const auto path = dir / name;
        IMG_SavePNG(s, path.string().c_str());
        SDL_FreeSurface(s);
        std::cout << "stage screenshot: " << path.string() << "\n";
    }

    static constexpr int kW = 720, kH = 1280;
};

TEST_F(StageArtWindow, StageThreeIsDrawnWithItsOwnPictures) {
    game->StepFrames(2);
    game->Host().PersistentScene()->CreateNode("Bot")->AddComponent<app::AutoPlayer>();
    auto* bg = game->Host().FindObjectOfType<BackGroundManager>();
    ASSERT_NE(bg, nullptr);
    ASSERT_GE(bg->bgAList.size(), 3u) << "the field is laid for every stage of the tables";
    game->StepFrames(400);
    ASSERT_EQ(bg->currentStage, 1);
    ASSERT_EQ(ShownSky(*bg), bg->bgAList[0]);
    const auto stage1 = Draw();
    // On to stage 3, until its pictures have faded in over the old ones.
    for (int i = 0; i < 6000 && ShownSky(*bg) != bg->bgAList[2]; ++i) game->StepFrames(1);
    ASSERT_EQ(ShownSky(*bg), bg->bgAList[2]) << "stage " << bg->currentStage;
    game->StepFrames(5);
    const auto stage3 = Draw();
    Save(stage1, "stage-1.png");
    Save(stage3, "stage-3.png");
    // The upper half is sky and skyline behind the field: most of it must
    // differ clearly between the two stages.
    int differing = 0, total = 0;
    for (int y = 120; y < kH / 2; ++y)
        for (int x = 0; x < kW; ++x, ++total) {
            const std::size_t i = (static_cast<std::size_t>(y) * kW + x) * 3;
            const int d = std::abs(stage1[i] - stage3[i]) + std::abs(stage1[i + 1] - stage3[i + 1]) +
                          std::abs(stage1[i + 2] - stage3[i + 2]);
            differing += d > 60;
        }
    EXPECT_GT(differing, total / 2) << differing << " of " << total << " pixels differ";
}

}  // namespace
}  // namespace glumhop::test
