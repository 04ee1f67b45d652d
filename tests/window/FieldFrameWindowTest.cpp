// The play field's frame in a real window: the bars around a letterboxed
// layout carry the stage's sky colour, and the stage banner leaves the field
// readable under it. The frames are kept as
// <build>/screenshots/{letterbox-stage1,letterbox-stage2,next-round}.png.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ArtLoader.h"
#include "app/AutoPlayer.h"
#include "app/SdlRenderer.h"
#include "core/QXUtil.h"
#include "data/TableManager.h"
#include "engine/Camera.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "gameplay/BackGroundManager.h"
#include "gameplay/FootholdController.h"
#include "gameplay/Item_Character.h"
#include "gameplay/Item_Foothold.h"
#include "gameplay/PlayerController.h"
#include "support/GameHarness.h"
#include "window/GameWindow.h"

namespace glumhop::test {
namespace {

struct Rgb {
    int r, g, b;
};

int Distance(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// The mean colour of the bottom row of a packaged picture, read from the file.
Rgb BottomRowOf(const std::string& texture) {
    const auto file = app::PackagedArtFolder() / (texture + ".png");
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    EXPECT_NE(loaded, nullptr) << file;
    if (!loaded) return {0, 0, 0};
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    const auto* row = static_cast<const Uint8*>(s->pixels) + (s->h - 1) * s->pitch;
    long sum[3] = {0, 0, 0};
    for (int x = 0; x < s->w; ++x)
        for (int c = 0; c < 3; ++c) sum[c] += row[x * 4 + c];
    const Rgb out{static_cast<int>(sum[0] / s->w), static_cast<int>(sum[1] / s->w),
                  static_cast<int>(sum[2] / s->w)};
    SDL_FreeSurface(s);
    return out;
}

class FieldFrameWindow : public ::testing::Test, protected GameWindow {
protected:
    void SetUp() override {
        if (!HaveDisplay()) GTEST_SKIP() << "no X display (the test command starts Xvfb)";
        std::filesystem::create_directories(ShotDir());
    }
    void TearDown() override { CloseWindow(); }
    static std::filesystem::path ShotDir() {
        return std::filesystem::path(GLUMHOP_BINARY_DIR) / "screenshots";
    }
    // A window of `w` x `h` showing the game's layout letterboxed, as the
    // program's window does.
    void Open(int w, int h) {
        OpenWindow("Glumhop field test", 11, w, h);
        const engine::Host& host = game->Host();
        SDL_RenderSetLogicalSize(renderer, static_cast<int>(std::lround(host.LayoutWidth())),
                                 static_cast<int>(std::lround(host.LayoutHeight())));
        w_ = w;
        h_ = h;
    }
    // The whole window, bars included, as RGB rows.
    std::vector<unsigned char> DrawWhole() {
        drawer->Render(game->Host());
        std::vector<unsigned char> px(static_cast<std::size_t>(w_) * h_ * 3);
        int lw = 0, lh = 0;
        SDL_RenderGetLogicalSize(renderer, &lw, &lh);
        SDL_RenderSetLogicalSize(renderer, 0, 0);
        SDL_RenderSetViewport(renderer, nullptr);
        EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, px.data(), w_ * 3),
                  0)
            << SDL_GetError();
        SDL_RenderSetLogicalSize(renderer, lw, lh);
        std::string error;
        if (!shot_.empty()) {
            EXPECT_TRUE(drawer->SaveScreenshot(ShotDir() / (shot_ + ".png"), error)) << error;
        }
        SDL_RenderPresent(renderer);
        return px;
    }
    Rgb At(const std::vector<unsigned char>& px, int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * w_ + x) * 3;
        return {px[i], px[i + 1], px[i + 2]};
    }
    // Into a run: the lobby's start button, then the zoom-out.
    void StartRun() {
        game->StepFrames(40);
        game->Click(app::AutoPlayer::kStartButton);
        game->StepFrames(90);
    }

    std::string shot_;
    int w_ = 0, h_ = 0;
};

TEST_F(FieldFrameWindow, TheBarsBesideAWideLayoutCarryTheStageSky) {
    Open(1280, 720);
    StartRun();
    // The 720 x 1280 layout in the middle, 405 pixels wide: bars either side.
    shot_ = "letterbox-stage1";
    auto px = DrawWhole();
    const Rgb sky1 = BottomRowOf("bg_sky_01");
    for (int x : {10, 300, 1270})
        for (int y : {5, 360, 715}) EXPECT_LE(Distance(At(px, x, y), sky1), 6) << x << "," << y;

    // The next stage's sky takes the bars as its art comes in.
    auto* bg = BackGroundManager::Instance();
    bg->currentStage = 2;
    QXUtil::Send<GameEventType::ChangeBackGround>();
    game->StepFrames(70);
    shot_ = "letterbox-stage2";
    px = DrawWhole();
    const Rgb sky2 = BottomRowOf("bg_sky_02");
    ASSERT_GT(Distance(sky1, sky2), 20) << "the two stages' skies end alike";
    EXPECT_LE(Distance(At(px, 10, 360), sky2), 6);
    EXPECT_LE(Distance(At(px, 1270, 360), sky2), 6);
}

// The banner's glow draws under the footholds and the character; its caption,
// in the player's language, stays whole in view as the view climbs past the
// banner.
TEST_F(FieldFrameWindow, TheFieldReadsUnderTheNextRoundBanner) {
    Open(720, 1280);
    StartRun();
    auto* bg = BackGroundManager::Instance();
    engine::Host& host = game->Host();
    const auto* cam = host.FindNode("UIRoot/MovingCamera")->GetComponent<engine::Camera>();

    // A foothold in view, and its middle on the screen.
    Item_Foothold* plank = nullptr;
    float px = 0, py = 0;
    for (Item_Foothold* f : FootholdController::LiveInRangedItems()) {
        auto* s = f->GetNode()->GetComponentInChildren<engine::Sprite>(false);
        if (!s) continue;
        const auto r = s->WorldRect();
        cam->WorldToLayout({(r.minX + r.maxX) / 2, (r.minY + r.maxY) / 2, 0.0f}, 720, 1280, px, py);
        if (py > 200 && py < 1100) {
            plank = f;
            break;
        }
    }
    ASSERT_NE(plank, nullptr);
    const auto bare = DrawWhole();

    // The banner as the climb brings it: shown at the top of the view, then
    // its glow lowered over the whole view, as the camera finds it later on.
    bg->SetNextRoundObj(true);
    engine::Node* banner = bg->nextRoundObj;
    auto* glow = banner->Find("Sprite")->GetComponent<engine::Sprite>();
    auto* caption = banner->Find("Label")->GetComponent<engine::Label>();
    engine::Vec3 p = banner->LocalPosition();
    p.y -= 1000.0f;
    banner->SetLocalPosition(p);
    game->StepFrames(1);
    EXPECT_EQ(caption->text, TableManager::Instance()->GetCaption("round_0001"));
    EXPECT_EQ(caption->text, "NEXT ROUND");

    // Draw order: the glow before every foothold and the character.
    const auto items = engine::DrawList::Build(host, cam);
    auto index = [&](const engine::Widget* w) {
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].widget == w) return static_cast<int>(i);
        return -1;
    };
    const int glowAt = index(glow);
    ASSERT_GE(glowAt, 0);
    std::vector<engine::Sprite*> field;
    host.FindNode("UIRoot/PlayField/FootholdLayer")->GetComponentsInChildren(field, false);
    host.FindNode("UIRoot/PlayField/CharacterParent")->GetComponentsInChildren(field, false);
    ASSERT_FALSE(field.empty());
    for (const engine::Sprite* s : field)
        if (index(s) >= 0) {
            EXPECT_LT(glowAt, index(s)) << s->GetNode()->Name();
        }
    EXPECT_GT(index(caption), glowAt);

    // On the screen: the plank's middle keeps its colour under the glow,
    // while the glow shows beside it.
    shot_ = "next-round";
    const auto shown = DrawWhole();
    const int x = static_cast<int>(px), y = static_cast<int>(py);
    EXPECT_LE(Distance(At(shown, x, y), At(bare, x, y)), 12);
    int glowing = 0;
    for (int gx = 0; gx < 720; gx += 8)
        if (Distance(At(shown, gx, 40), At(bare, gx, 40)) > 30) ++glowing;
    EXPECT_GT(glowing, 10) << "the glow does not show";

    // The caption lies whole in the view from the banner's first frame until
    // it hides, as the view climbs.
    banner->SetLocalPosition({p.x, p.y + 1000.0f, p.z});
    for (int f = 0; f < 600 && banner->ActiveSelf(); ++f) {
        game->StepFrames(1);
        const auto r = caption->WorldRect();
        float x0, y0, x1, y1;
        cam->WorldToLayout({r.minX, r.maxY, 0.0f}, 720, 1280, x0, y0);
        cam->WorldToLayout({r.maxX, r.minY, 0.0f}, 720, 1280, x1, y1);
        ASSERT_GE(y0, 0.0f) << "frame " << f;
        ASSERT_LE(y1, 1280.0f) << "frame " << f;
        ASSERT_GE(x0, 0.0f);
        ASSERT_LE(x1, 720.0f);
    }
}

}  // namespace
}  // namespace glumhop::test
