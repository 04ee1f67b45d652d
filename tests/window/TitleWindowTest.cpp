// The start-up title as the player sees it, on the squarest, the common and
// the tallest screen shapes: its scene covers the layout edge to edge, the
// load bar and the failure line read on it, and on a first start the sign-in
// card leaves the game's name in sight. Screenshots go to
// <build>/screens/Title*-<height>.png.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "data/AssetBundleManager.h"
#include "engine/Camera.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Sprite.h"
#include "services/GameServiceManager.h"
#include "services/LocalPlayGames.h"
#include "support/GameHarness.h"
#include "support/LogWatch.h"
#include "support/TempDir.h"
#include "ui/UI_PlayGamesSignIn.h"
#include "ui/UI_Title.h"
#include "window/GameWindow.h"

namespace glumhop::test {
namespace {

// A widget's box on the screen, in the layout's pixels (y down).
struct TitleBox {
    float x0, y0, x1, y1;
};

class TitleWindow : public ::testing::TestWithParam<int>, protected GameWindow {
protected:
    const int kH = GetParam();

    void SetUp() override {
        if (!HaveDisplay()) GTEST_SKIP() << "no X display (the test command starts Xvfb)";
        std::filesystem::create_directories(ShotDir());
    }
    void TearDown() override {
        CloseWindow();
        LocalPlayGames::SetDefaultSettings(PlayGamesSettings{});
    }
    void Open() {
        OpenWindow("Glumhop title test", 5, kW, kH);
        std::string fontTrouble;
        ASSERT_TRUE(drawer->FontsReady(fontTrouble)) << fontTrouble;
    }
    static std::filesystem::path ShotDir() {
        return std::filesystem::path(GLUMHOP_BINARY_DIR) / "screens";
    }
    void Save(const std::string& name) {
        Draw();
        std::string error;
        EXPECT_TRUE(drawer->SaveScreenshot(
            ShotDir() / (name + "-" + std::to_string(kH) + ".png"), error))
            << error;
    }
    TitleBox ScreenBox(const engine::Widget& w, const char* cameraPath) {
        const auto* cam = game->Host().FindNode(cameraPath)->GetComponent<engine::Camera>();
        const engine::Widget::Rect r = w.WorldRect();
        TitleBox b{};
        cam->WorldToLayout({r.minX, r.maxY, 0.0f}, static_cast<float>(kW),
                           static_cast<float>(kH), b.x0, b.y0);
        cam->WorldToLayout({r.maxX, r.minY, 0.0f}, static_cast<float>(kW),
                           static_cast<float>(kH), b.x1, b.y1);
        return b;
    }
    static int Diff(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b,
                    std::size_t i) {
        return std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) +
               std::abs(a[i + 2] - b[i + 2]);
    }
    // How far pixel i of `a` is from the first pixel of `plain`.
    static int FromColour(const std::vector<unsigned char>& a, std::size_t i,
                          const std::vector<unsigned char>& plain) {
        return std::abs(a[i] - plain[0]) + std::abs(a[i + 1] - plain[1]) +
               std::abs(a[i + 2] - plain[2]);
    }
    static std::size_t At(int x, int y) { return (static_cast<std::size_t>(y) * kW + x) * 3; }
};

// A start whose tables do not load stays on the title scene with its line:
// nothing but the title draws there, so whatever the scene leaves uncovered
// shows the camera's plain clear colour.
TEST_P(TitleWindow, TheTitleSceneCoversTheLayoutAndItsLoadBarAndFailureLineRead) {
    TempDir empty;
    AssetBundleManager::SetPackagedDataFolder(empty.Path());
    {
        ExpectErrorLog failed("start-up: table folder", 1);
        Open();
        game->StepFrames(2);
        engine::Host& host = game->Host();
        ASSERT_EQ(host.ActiveScene()->Name(), "Title");
        engine::Node* titleNode = host.FindNode("UIRoot/UI/UI_Title");
        ASSERT_NE(titleNode, nullptr);
        engine::Node* loading = host.FindNode("UIRoot/UI/TitleLoading");
        ASSERT_NE(loading, nullptr);

        // The clear colour alone: the title and its loading taken away.
        titleNode->SetActive(false);
        loading->SetActive(false);
        const auto bare = Draw();
        titleNode->SetActive(true);
        loading->SetActive(true);
        int patchy = 0;
        for (int y = 0; y < kH; y += 7)
            for (int x = 0; x < kW; x += 7)
                if (FromColour(bare, At(x, y), bare) > 3) ++patchy;
        ASSERT_EQ(patchy, 0) << "the bare frame is not one colour";
        // With the title every pixel is the scene's, the edges and corners
        // too: none is the clear colour (the loading's line, with its dark
        // outline, is left out of this frame).
        loading->SetActive(false);
        const auto shot = Draw();
        loading->SetActive(true);
        int uncovered = 0;
        std::string first;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (FromColour(shot, At(x, y), bare) < 24 && ++uncovered == 1)
                    first = std::to_string(x) + "," + std::to_string(y);
        EXPECT_EQ(uncovered, 0) << "first at " << first;

        // The sky alone is no flat fill and keeps its colour out to the
        // sides (no softened or barred edge): each row's edge pixels match
        // its middle.
        engine::Node* backdrop = titleNode->Find("Backdrop");
        std::vector<engine::Node*> hidden;
        for (const auto& n : backdrop->Children())
            if (n->Name() != "Sky" && n->ActiveSelf()) hidden.push_back(n.get());
        engine::Node* logoNode = titleNode->Find("Logo");
        hidden.push_back(logoNode);
        for (engine::Node* n : hidden) n->SetActive(false);
        loading->SetActive(false);
        const auto sky = Draw();
        for (engine::Node* n : hidden) n->SetActive(true);
        loading->SetActive(true);
        const auto lum = [&](int x, int y) {
            const std::size_t i = At(x, y);
            return sky[i] + sky[i + 1] + sky[i + 2];
        };
        EXPECT_GT(lum(kW / 2, kH - 2) - lum(kW / 2, 1), 120) << "a flat sky";
        int offEdge = 0;
        for (int y = 0; y < kH; ++y)
            for (const int x : {0, 1, kW - 2, kW - 1})
                if (std::abs(lum(x, y) - lum(kW / 2, y)) > 12) ++offEdge;
        EXPECT_EQ(offEdge, 0) << "the sky's sides differ from its middle";

        // The failure line draws its text in its box over the scene.
        auto* line = host.FindNode("UIRoot/UI/TitleLoading/Failure")->GetComponent<engine::Label>();
        ExpectLabelDrawnInItsBox(line, "failure line");
        Save("TitleFailure");

        // The load bar, as a download shows it: its count reads, and its
        // empty track stands out from the scene around it.
        line->GetNode()->SetActive(false);
        engine::Node* progress = host.FindNode("UIRoot/UI/TitleLoading/Progress");
        progress->SetActive(true);
        progress->GetComponent<engine::ProgressBar>()->SetValue(0.4f);
        auto* bytes = progress->Find("Bytes")->GetComponent<engine::Label>();
        bytes->text = "512 KB / 1280 KB";
        ExpectLabelDrawnInItsBox(bytes, "bytes line");
        const auto withBar = Draw();
        auto* track = progress->Find("Track")->GetComponent<engine::Sprite>();
        const TitleBox t = ScreenBox(*track, "UIRoot/UICamera");
        const int ty = static_cast<int>((t.y0 + t.y1) / 2.0f);
        const int tx = static_cast<int>(t.x1) - 20;  // the unfilled end
        Save("TitleLoading");
        progress->SetActive(false);
        const auto withoutBar = Draw();
        EXPECT_GT(Diff(withBar, withoutBar, At(tx, ty)), 150) << "the track does not show";
    }
    AssetBundleManager::SetPackagedDataFolder({});
}

// A first start asks for the player's name over the title: the card sits
// below the game's name, which still draws, and the scene covers the screen
// behind both.
TEST_P(TitleWindow, TheSignInCardOverTheTitleLeavesTheGamesNameInSight) {
    PlayGamesSettings ask;
    ask.askName = true;
    LocalPlayGames::SetDefaultSettings(ask);
    Open();
    engine::Host& host = game->Host();
    engine::Node* signIn = nullptr;
    for (int i = 0; i < 10 && !signIn; ++i) {
        game->StepFrames(1);
        if (auto* card = host.FindObjectOfType<UI_PlayGamesSignIn>()) signIn = card->GetNode();
    }
    UI_Title* title = host.FindObjectOfType<UI_Title>();
    ASSERT_NE(title, nullptr) << "the title is not shown";
    ASSERT_TRUE(title->logo);
    ASSERT_NE(signIn, nullptr) << "no sign-in card over the title";
    const char* camera = "UIRoot/UICamera";

    // The scene's sky reaches every edge of the layout.
    const auto* sky = title->GetNode()->Find("Backdrop/Sky")->GetComponent<engine::Sprite>();
    const TitleBox s = ScreenBox(*sky, camera);
    EXPECT_LE(s.x0, 0.0f);
    EXPECT_LE(s.y0, 0.0f);
    EXPECT_GE(s.x1, static_cast<float>(kW));
    EXPECT_GE(s.y1, static_cast<float>(kH));

    // The card and the name do not overlap, and both lie on the screen.
    const auto* frame = signIn->Find("Window")->GetComponent<engine::Sprite>();
    const TitleBox card = ScreenBox(*frame, camera);
    const TitleBox logo = ScreenBox(*title->logo.Get(), camera);
    EXPECT_GE(card.y0, logo.y1) << "the card covers the game's name";
    EXPECT_GE(logo.y0, 0.0f);
    EXPECT_LE(card.y1, static_cast<float>(kH));

    // Drawn: the name's pixels are the same with the card shown or not, and
    // the card's labels still draw in their boxes.
    const auto withCard = Draw();
    Save("TitleSignIn");
    signIn->SetActive(false);
    const auto withoutCard = Draw();
    Save("Title");
    signIn->SetActive(true);
    int changed = 0;
    for (int y = static_cast<int>(logo.y0); y < static_cast<int>(logo.y1); ++y)
        for (int x = std::max(0, static_cast<int>(logo.x0));
             x < std::min(kW, static_cast<int>(logo.x1)); ++x)
            if (Diff(withCard, withoutCard, At(x, y)) > 30) ++changed;
    EXPECT_EQ(changed, 0) << "pixels of the game's name change under the card";
    for (const char* label : {"Window/TitleLabel", "Window/SignInButton/Label"})
        ExpectLabelDrawnInItsBox(signIn->Find(label)->GetComponent<engine::Label>(), label, 30);

    // "Not now" goes on to the lobby; asked there (the leaderboard button),
    // the card is centred again.
    game->Key(engine::Key::Escape);
    game->StepFrames(3);
    ASSERT_EQ(host.FindObjectOfType<UI_Title>(), nullptr) << "the title stays";
    ASSERT_EQ(host.FindObjectOfType<UI_PlayGamesSignIn>(), nullptr);
    GameServiceManager::Instance()->Login(nullptr);
    game->StepFrames(1);
    auto* again = host.FindObjectOfType<UI_PlayGamesSignIn>();
    ASSERT_NE(again, nullptr);
    const TitleBox centred = ScreenBox(
        *again->GetNode()->Find("Window")->GetComponent<engine::Sprite>(), camera);
    EXPECT_NEAR((centred.y0 + centred.y1) / 2.0f, static_cast<float>(kH) / 2.0f, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, TitleWindow, ::testing::Values(960, 1280, 1560));

}  // namespace
}  // namespace glumhop::test
