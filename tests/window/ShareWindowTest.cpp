// The game-over screen's picture and share in a real window: the frame the
// renderer drew when the count-up ended, read back and kept as
// "shared img.png" in the cache folder, then shared into the pictures folder
// with its text on the clipboard. The player's folders are a temporary home.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/FramePresenter.h"
#include "app/SdlFrameCapture.h"
#include "core/QXUtil.h"
#include "data/DataManager.h"
#include "data/TemplateRegistry.h"
#include "data/UserData.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "gameplay/PlayField.h"
#include "platform/AtomicFile.h"
#include "services/ShareSheet.h"
#include "support/GameHarness.h"
#include "support/UserFoldersScope.h"
#include "ui/CaptureScreenShotStatic.h"
#include "ui/UI_GameOver.h"
#include "window/GameWindow.h"

namespace glumhop::test {
namespace {

constexpr int kShareW = 720, kShareH = 1280;

class ShareWindow : public ::testing::Test, protected GameWindow {
protected:
    void SetUp() override {
        if (!HaveDisplay()) GTEST_SKIP() << "no X display (the test command starts Xvfb)";
        OpenWindow("Glumhop share test", 7, kShareW, kShareH);
        presenter = std::make_unique<app::FramePresenter>(game->Host(), *drawer);
        capture = std::make_unique<app::SdlFrameCapture>(game->Host(), *presenter, *drawer);
        ShareSheet::SetClipboard(
            [](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; });
    }
    void TearDown() override {
        ShareSheet::SetClipboard(nullptr);
        capture.reset();
        presenter.reset();
        CloseWindow();
    }

    // The game-over screen counted up over the idle field: its picture kept.
    void CountUp() {
        game->StepFrames(2);
        game->HideLobby();
        DataManager::GetData().commonInfo.lastScore = 4321;
        engine::Node* parent = game->Host().FindNode("UIRoot")->AddChild("UI_BaseParent");
        parent->SetLayer(field_layers::kUI);
        auto tpl = TemplateRegistry::Instance().Find(TemplateName::UI_GameOver);
        ASSERT_TRUE(tpl);
        UI_GameOver::isFirstOpen() = true;
        engine::Node* made = tpl->Instantiate(parent);
        made->SetLayerRecursively(field_layers::kUI);
        ASSERT_NE(made->GetComponent<UI_GameOver>(), nullptr);
        // Through the count-up: the picture is taken as it ends.
        game->StepFrames(70);
    }
    // The kept picture is a PNG of the window's size showing what the window
    // shows now (nothing has moved since on the idle field), not a black or
    // stale buffer.
    void ExpectThePictureIsTheFrame() {
        ASSERT_TRUE(std::filesystem::exists(folders.SharedImage()));
        SDL_Surface* loaded = IMG_Load(folders.SharedImage().c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->w, kShareW);
        EXPECT_EQ(picture->h, kShareH);
        const auto frame = Draw();
        long long lit = 0, differing = 0;
        for (int y = 0; y < picture->h && y < kShareH; ++y) {
            const auto* row =
                static_cast<const unsigned char*>(picture->pixels) + y * picture->pitch;
            for (int x = 0; x < picture->w && x < kShareW; ++x) {
                const unsigned char* p = row + x * 3;
                const std::size_t i = (static_cast<std::size_t>(y) * kShareW + x) * 3;
                if (p[0] + p[1] + p[2] > 60) ++lit;
                if (std::abs(p[0] - frame[i]) + std::abs(p[1] - frame[i + 1]) +
                        std::abs(p[2] - frame[i + 2]) >
                    30)
                    ++differing;
            }
        }
        SDL_FreeSurface(picture);
        const long long pixels = static_cast<long long>(kShareW) * kShareH;
        EXPECT_GT(lit, pixels / 2) << "the picture is (mostly) black";
        EXPECT_LT(differing, pixels / 20) << "the picture is not the drawn frame";
    }

    UserFoldersScope folders;
    std::unique_ptr<app::FramePresenter> presenter;
    std::unique_ptr<app::SdlFrameCapture> capture;
};

TEST_F(ShareWindow, TheKeptPictureIsTheDrawnFrameAndTheShareCopiesItAndTheText) {
    CountUp();
    ExpectThePictureIsTheFrame();
    const auto kept = platform::ReadWholeFile(folders.SharedImage(), 64 << 20);
    ASSERT_TRUE(kept);

    // The card slid in, the share button pressed.
    QXUtil::Send<GameEventType::GameOver_MainAnimation_Start>();
    game->StepFrames(40);
    game->Click("UI_GameOver/Content/ShareButton");
    game->StepFrames(1);
    const auto copies = UserFoldersScope::Files(folders.Home() / "Pictures");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].filename().string().rfind("Glumhop-4321-", 0), 0u) << copies[0];
    EXPECT_EQ(platform::ReadWholeFile(copies[0], 64 << 20), kept);
    char* text = SDL_GetClipboardText();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text), CaptureScreenShotStatic::ShareText(4321));
    SDL_free(text);
}

// A window catching up on several frames draws only the last; a picture
// asked for in one it skipped draws that frame first.
TEST_F(ShareWindow, AFrameACatchUpSkippedIsDrawnForThePicture) {
    presenter->DrawFrames(false);
    CountUp();
    EXPECT_EQ(presenter->DrawnCount(), 0u);
    ExpectThePictureIsTheFrame();
}

}  // namespace
}  // namespace glumhop::test
