// How the renderer draws whole pictures: a mostly clear strip drawn tile by
// tile gives exactly the pixels of one plain copy, an opaque sky fading in
// lets the one below show through, and the window keeps only the stage
// pictures of the stage played and the next, decoded before it fades in.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/ArtLoader.h"
#include "app/SdlRenderer.h"
#include "app/SdlStageArt.h"
#include "core/QXUtil.h"
#include "engine/Camera.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/ui/AtlasRegistry.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "gameplay/BackGroundManager.h"
#include "window/GameWindow.h"

namespace glumhop::test {
namespace {

constexpr int kPicturesW = 720, kPicturesH = 1280;

// A bare host whose one camera shows world units as layout pixels, y up, in
// a software window of the layout's size.
class RendererPictures : public ::testing::Test {
protected:
    void SetUp() override {
        if (!GameWindow::HaveDisplay()) GTEST_SKIP() << "no X display";
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        videoUp_ = true;
        window_ = SDL_CreateWindow("Glumhop pictures", 0, 0, kPicturesW, kPicturesH, 0);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        SDL_RenderSetLogicalSize(renderer_, kPicturesW, kPicturesH);
        host_.SetScreenSize(kPicturesW, kPicturesH);
        camera_ = host_.CreateNode("Camera")->AddComponent<engine::Camera>();
        camera_->orthographicSize = kPicturesH / 2.0f;
        camera_->clearColor = true;
        camera_->backgroundColor = {0.2f, 0.4f, 0.6f, 1.0f};
        drawer_ = std::make_unique<app::SdlRenderer>(renderer_, app::PackagedArtFolder(), atlases_);
    }
    void TearDown() override {
        drawer_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // A whole picture at its own size (`h` tall, the layout's width) whose
    // top edge is `top` layout pixels below the screen's top.
    engine::TextureWidget* Picture(const std::string& name, float top, int h = kPicturesH) {
        auto* t = host_.CreateNode(name)->AddComponent<engine::TextureWidget>();
        Place(*t, name, top, h);
        return t;
    }
    static void Place(engine::TextureWidget& t, const std::string& name, float top, int h) {
        t.textureName = name;
        t.width = kPicturesW;
        t.height = static_cast<float>(h);
        t.GetNode()->SetLocalPosition({0.0f, kPicturesH / 2.0f - top - static_cast<float>(h) / 2.0f, 0.0f});
    }
    std::vector<unsigned char> Read() {
        std::vector<unsigned char> px(static_cast<std::size_t>(kPicturesW * kPicturesH * 3));
        EXPECT_EQ(SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, px.data(),
                                       kPicturesW * 3),
                  0)
            << SDL_GetError();
        return px;
    }
    std::vector<unsigned char> DrawHost() {
        drawer_->Render(host_);
        return Read();
    }
    // The same picture drawn by SDL alone: the clear colour, then one plain
    // copy of the file, in the renderer's channel order.
    std::vector<unsigned char> DrawBySdl(const std::string& name, float top, int h) {
        SDL_Surface* file = IMG_Load((app::PackagedArtFolder() / (name + ".png")).c_str());
        EXPECT_NE(file, nullptr) << IMG_GetError();
        if (!file) return {};
        SDL_Surface* ordered = SDL_ConvertSurfaceFormat(
            file, drawer_->DecodesArgb() ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(file);
        SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, ordered);
        SDL_FreeSurface(ordered);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, 51, 102, 153, 255);
        SDL_RenderClear(renderer_);
        const SDL_FRect dst{0.0f, top, kPicturesW, static_cast<float>(h)};
        SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
        auto px = Read();
        SDL_DestroyTexture(tex);
        return px;
    }

    engine::Host host_;
    engine::AtlasRegistry atlases_;
    engine::Camera* camera_ = nullptr;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<app::SdlRenderer> drawer_;
    bool videoUp_ = false;
};

int PicturesDiffering(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    int n = 0;
    for (std::size_t i = 0; i + 2 < a.size() && i + 2 < b.size(); i += 3)
        n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
    return n;
}

TEST_F(RendererPictures, AStripDrawnTileByTileMatchesOnePlainCopyWhereverItStands) {
    engine::TextureWidget* strip = Picture("bg_front_01", 0.0f);
    // Whole, cut by the top edge at a fraction of a pixel, and low on screen.
    for (const float top : {0.0f, -10.5f, -333.75f, 517.25f}) {
        for (const auto& [name, h] : {std::pair{"bg_front_01", kPicturesH},
                                      {"bg_slow_b_12", kPicturesH},
                                      {"bg_skyline_03", kPicturesH / 2}}) {
            Place(*strip, name, top, h);
            const auto tiled = DrawHost();
            const auto plain = DrawBySdl(name, top, h);
            ASSERT_FALSE(plain.empty());
            EXPECT_EQ(PicturesDiffering(tiled, plain), 0) << name << " at " << top;
        }
    }
}

// A nine-slice picture drawn into a window larger than the layout, at a
// fraction of a pixel: its pieces meet, with no column or row of the
// background between them.
TEST(SlicedPicture, ItsPiecesMeetInAScaledWindow) {
    if (!GameWindow::HaveDisplay()) GTEST_SKIP() << "no X display";
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    constexpr int kWinW = 918, kWinH = 1632;  // 1.275 times the layout
    SDL_Window* window = SDL_CreateWindow("Glumhop slices", 0, 0, kWinW, kWinH, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    SDL_RenderSetLogicalSize(renderer, kPicturesW, kPicturesH);
    engine::AtlasRegistry atlases;
    std::string error;
    ASSERT_TRUE(app::LoadAtlases(app::PackagedArtFolder(), atlases, error)) << error;
    std::vector<unsigned char> px(static_cast<std::size_t>(kWinW * kWinH * 3));
    {
        engine::Host host;
        host.SetScreenSize(kPicturesW, kPicturesH);
        auto* camera = host.CreateNode("Camera")->AddComponent<engine::Camera>();
        camera->orthographicSize = kPicturesH / 2.0f;
        camera->clearColor = true;
        camera->backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
        // White, a box of fractional size at a fractional place.
        engine::Node* node = host.CreateNode("Card");
        node->SetLocalPosition({13.37f, -7.61f, 0.0f});
        auto* card = node->AddComponent<engine::Sprite>();
        card->atlasName = "Title";
        card->spriteName = "plain";
        card->type = engine::Sprite::Type::Sliced;
        card->width = 613.3f;
        card->height = 401.7f;
        app::SdlRenderer drawer(renderer, app::PackagedArtFolder(), atlases);
        drawer.Render(host);
        SDL_RenderSetLogicalSize(renderer, 0, 0);
        ASSERT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, px.data(), kWinW * 3),
                  0)
            << SDL_GetError();
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The card's box in window pixels, a few pixels in from its edges.
    const float k = static_cast<float>(kWinW) / kPicturesW;
    const int x0 = static_cast<int>((360.0f + 13.37f - 613.3f / 2) * k) + 3;
    const int x1 = static_cast<int>((360.0f + 13.37f + 613.3f / 2) * k) - 3;
    const int y0 = static_cast<int>((640.0f + 7.61f - 401.7f / 2) * k) + 3;
    const int y1 = static_cast<int>((640.0f + 7.61f + 401.7f / 2) * k) - 3;
    int dark = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * kWinW + x) * 3;
            dark += px[i] < 200 || px[i + 1] < 200 || px[i + 2] < 200;
        }
    EXPECT_EQ(dark, 0) << "background shows between the card's pieces";
    EXPECT_GT(px[(static_cast<std::size_t>((y0 + y1) / 2) * kWinW + (x0 + x1) / 2) * 3], 200)
        << "the card is not where it was put";
}

TEST_F(RendererPictures, AnOpaqueSkyFadingInLetsTheSkyBelowShowThrough) {
    Picture("bg_sky_01", 0.0f);
    const auto below = DrawHost();
    engine::TextureWidget* above = Picture("bg_sky_04", 0.0f);
    above->depth = 1;
    const auto full = DrawHost();
    ASSERT_GT(PicturesDiffering(below, full), kPicturesW * kPicturesH / 2)
        << "the two skies look alike";
    above->alpha = 0.5f;
    const auto half = DrawHost();
    // Half way, each pixel lies half way between the two skies.
    int off = 0;
    for (std::size_t i = 0; i < half.size(); ++i) {
        const int mid = (below[i] + full[i]) / 2;
        off += std::abs(half[i] - mid) > 3;
    }
    EXPECT_EQ(off, 0) << "of " << half.size() << " channels";
}

// The game's own field, drawn in a window, with the window's keeper of the
// stage pictures running after every drawn frame.
class StageArtKeeping : public ::testing::Test, protected GameWindow {
protected:
    void SetUp() override {
        if (!HaveDisplay()) GTEST_SKIP() << "no X display";
        OpenWindow("Glumhop stage art keeping", 11, kPicturesW, kPicturesH);
        keeper_ = std::make_unique<app::SdlStageArt>(*drawer);
        game->StepFrames(2);
        bg_ = game->Host().FindObjectOfType<BackGroundManager>();
        ASSERT_NE(bg_, nullptr);
        ASSERT_GE(bg_->bgAList.size(), 6u);
    }
    void TearDown() override {
        keeper_.reset();
        CloseWindow();
    }
    void Frame() {
        game->StepFrames(1);
        drawer->Render(game->Host());
        keeper_->Update(game->Host());
    }
    bool HoldsStage(int stage) const {
        const auto names = app::SdlStageArt::StagePictures(*bg_, stage);
        if (names.size() != 6u) return false;
        for (const std::string& n : names)
            if (!drawer->Holds(n)) return false;
        return true;
    }
    bool HoldsNoneOf(int stage) const {
        for (const std::string& n : app::SdlStageArt::StagePictures(*bg_, stage))
            if (drawer->Holds(n)) return false;
        return true;
    }
    // Frames until `stage` and the next are held and the others not,
    // or a bounded number of them; the decoding thread takes its time.
    bool SettleAround(int stage) {
        for (int i = 0; i < 3000; ++i) {
            bool settled = true;
            for (int s = 1; s <= static_cast<int>(bg_->bgAList.size()); ++s)
                settled =
                    settled && (s == stage || s == stage + 1 ? HoldsStage(s) : HoldsNoneOf(s));
            if (settled) return true;
            Frame();
            SDL_Delay(1);
        }
        return false;
    }
    void GoToStage(int stage) {
        bg_->currentStage = stage;
        ASSERT_TRUE(QXUtil::Send<GameEventType::ChangeBackGround>());
    }

    std::unique_ptr<app::SdlStageArt> keeper_;
    BackGroundManager* bg_ = nullptr;
};

TEST_F(StageArtKeeping, OnlyTheStagePlayedAndTheNextAreHeldAndTheNextIsReadyBeforeItFadesIn) {
    EXPECT_EQ(app::SdlStageArt::StagePictures(*bg_, 3),
              (std::vector<std::string>{"bg_sky_03", "bg_skyline_03", "bg_slow_a_03",
                                        "bg_slow_b_03", "bg_slow_c_03", "bg_front_03"}));
    ASSERT_EQ(bg_->currentStage, 1);
    EXPECT_TRUE(SettleAround(1)) << "stage 1 and 2 held, nothing else";

    GoToStage(5);  // a jump: the pictures of stage 5 load as they are drawn
    EXPECT_TRUE(SettleAround(5));
    // The climb goes on to stage 6, whose pictures are held already: the
    // frames of its fade load nothing.
    GoToStage(6);
    for (int i = 0; i < 30; ++i) {
        game->StepFrames(1);
        const std::size_t loaded = drawer->GetStats().texturesLoaded;
        drawer->Render(game->Host());
        ASSERT_EQ(drawer->GetStats().texturesLoaded, loaded)
            << "a picture was loaded while drawn, frame " << i;
        keeper_->Update(game->Host());
    }
    EXPECT_TRUE(SettleAround(6));
    EXPECT_TRUE(HoldsNoneOf(5)) << "the stage faded out is freed";
    EXPECT_GT(drawer->GetStats().texturesFreed, 0u);

    // A new run starts at stage 1 again.
    GoToStage(1);
    EXPECT_TRUE(SettleAround(1));
}

}  // namespace
}  // namespace glumhop::test
