// The HUD over a played frame, the pause screen and the tutorial, drawn in a
// real window in every caption language: each main label puts ink inside its
// box and none outside it, and every box lies on the screen. The frames are
// kept as <build>/screenshots/{hud,pause,tutorial1,tutorial2}-<language>.png.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/ArtLoader.h"
#include "app/AutoPlayer.h"
#include "app/SdlRenderer.h"
#include "core/EnumNames.h"
#include "data/AssetBundleManager.h"
#include "data/DataManager.h"
#include "engine/Camera.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/ui/Label.h"
#include "gameplay/PlayField.h"
#include "support/GameHarness.h"
#include "window/GameWindow.h"

namespace glumhop::test {
namespace {

constexpr std::pair<platform::SystemLanguage, const char*> kLanguages[] = {
    {platform::SystemLanguage::English, "en"},
    {platform::SystemLanguage::Korean, "kr"},
    {platform::SystemLanguage::Portuguese, "pt"},
    {platform::SystemLanguage::Spanish, "sp"},
    {platform::SystemLanguage::French, "fr"}};

class HudWindow : public ::testing::Test, protected GameWindow {
protected:
    void SetUp() override {
        if (!HaveDisplay()) GTEST_SKIP() << "no X display (the test command starts Xvfb)";
        OpenWindow("Glumhop HUD test", 3, kW, kH);
        std::filesystem::create_directories(ShotDir());
    }
    void TearDown() override { CloseWindow(); }
    static std::filesystem::path ShotDir() {
        return std::filesystem::path(GLUMHOP_BINARY_DIR) / "screenshots";
    }
    void Save(const std::string& name) {
        std::string error;
        EXPECT_TRUE(drawer->SaveScreenshot(ShotDir() / (name + ".png"), error)) << error;
    }
    engine::Node* Overlay(TemplateName name) {
        game->HideLobby();
        const std::string member(EnumName(name));
        engine::Node* anchor = game->Host().FindNode("UIRoot/" + member);
        if (anchor) anchor->Destroy();
        game->StepFrames(1);
        anchor = game->Host().FindNode("UIRoot")->AddChild(member);
        engine::Node* root =
            AssetBundleManager::Instance()->Load_Template(name)->Instantiate(anchor);
        game->StepFrames(1);  // anchors place their nodes
        return root;
    }

    // The label's box on the screen, in window pixels (x right, y down).
    // Draws the frame with and without the label's text: the text must
    // change enough pixels inside its box, nothing outside it (a margin for
    // the outline), and the box must lie on the screen.
    void ExpectDrawnInItsBox(engine::Node* root, const std::string& path) {
        engine::Node* node = root->Find(path);
        ASSERT_NE(node, nullptr) << path;
        ExpectLabelDrawnInItsBox(node->GetComponent<engine::Label>(), path);
    }

};

TEST_F(HudWindow, TheHudOverPlayAndThePauseScreenDrawTheirLabelsInEveryLanguage) {
    std::string fontTrouble;
    ASSERT_TRUE(drawer->FontsReady(fontTrouble)) << fontTrouble;
    game->StepFrames(2);
    game->Host().PersistentScene()->CreateNode("Bot")->AddComponent<app::AutoPlayer>();
    game->StepFrames(900);
    auto& info = DataManager::GetData().commonInfo;
    info.highScore = 1234567;
    info.coin = 98765;
    info.usedBoostItemIndex = 3;

    const std::pair<platform::SystemLanguage, const char*> languages[] = {
        {platform::SystemLanguage::English, "en"},
        {platform::SystemLanguage::Korean, "kr"},
        {platform::SystemLanguage::Portuguese, "pt"},
        {platform::SystemLanguage::Spanish, "sp"},
        {platform::SystemLanguage::French, "fr"}};
    for (const auto& [language, code] : languages) {
        SCOPED_TRACE(code);
        game->Host().Device().systemLanguage = language;
        engine::Node* hud = Overlay(TemplateName::InGameUI_Main);
        ASSERT_NE(hud, nullptr);
        for (const char* path : {"ScorePanel/ScoreLabel", "ScorePanel/Best/BestLabel",
                                 "CoinPanel/CoinLabel", "ScoreItem/Label"})
            ExpectDrawnInItsBox(hud, path);
        Draw();
        Save(std::string("hud-") + code);

        // The pause screen takes the HUD's place, as on a pause, and dims
        // the field around its card.
        hud->SetActive(false);
        DataManager::GetData().questInfo.currentProgressIndex = 7;
        engine::Node* pause = Overlay(TemplateName::InGameUI_Pause);
        ASSERT_NE(pause, nullptr);
        const auto paused = Draw();
        pause->Find("Dim")->SetActive(false);
        const auto field = Draw();
        pause->Find("Dim")->SetActive(true);
        for (const auto& [x, y] : {std::pair{10, 10}, std::pair{700, 600}, std::pair{360, 60}}) {
            const std::size_t i = (static_cast<std::size_t>(y) * kW + x) * 3;
            EXPECT_LT(paused[i] + paused[i + 1] + paused[i + 2],
                      (field[i] + field[i + 1] + field[i + 2]) * 6 / 10)
                << "the field is not dimmed at " << x << "," << y;
        }
        for (const char* path :
             {"Card/Title/TitleLabel", "Card/HeadScore", "Card/Score", "Card/HeadBest", "Card/Best",
              "Card/Coins/CoinLabel", "Card/Quest/Progressing/Desc",
              "Card/Quest/Progressing/Bar/ProgressLabel", "Card/BGMButton/Caption",
              "Card/SFXButton/Caption", "Card/BackButton/Label"})
            ExpectDrawnInItsBox(pause, path);
        Draw();
        Save(std::string("pause-") + code);
        pause->SetActive(false);
    }
}

// The tutorial's hints over the idle field at a run's start, each step in
// turn, in every caption language.
TEST_F(HudWindow, TheTutorialHintsDrawInEveryLanguage) {
    game->StepFrames(2);
    game->Tap(TouchPosition::Center);  // starts the run; the zoom-out follows
    game->StepFrames(150);
    game->Host().FindNode("UIRoot/TouchPanel")->SetActive(false);
    for (const auto& [language, code] : kLanguages) {
        SCOPED_TRACE(code);
        game->Host().Device().systemLanguage = language;
        engine::Node* tutorial = Overlay(TemplateName::InGameUI_Tutorial);
        ASSERT_NE(tutorial, nullptr);
        ExpectDrawnInItsBox(tutorial, "Step1/Hint/Label");
        Draw();
        Save(std::string("tutorial1-") + code);
        tutorial->Find("Step1")->SetActive(false);
        tutorial->Find("Step2")->SetActive(true);
        ExpectDrawnInItsBox(tutorial, "Step2/Hint/Label");
        Draw();
        Save(std::string("tutorial2-") + code);
        tutorial->SetActive(false);
    }
}

// Text in several runs of fonts (Korean, a Latin space, Korean) keeps its
// outline under each run, not drifted right by twice the outline's width
// at every change of font.
TEST_F(HudWindow, AnOutlineFollowsEveryRunOfMixedText) {
    game->StepFrames(2);
    game->HideLobby();
    engine::Node* node = game->Host().FindNode("UIRoot")->AddChild("Caption");
    node->SetLayer(field_layers::kUI);
    auto* label = node->AddComponent<engine::Label>();
    label->width = 700.0f;
    label->height = 140.0f;
    label->fontSize = 72;
    label->effect = engine::Label::Effect::Outline;
    label->effectColor = {0.0f, 0.0f, 0.0f, 1.0f};
    label->effectDistance = 5.0f;
    const auto bare = Draw();
    label->text = "\xea\xb0\x80 \xea\xb0\x80 \xea\xb0\x80";  // "가 가 가"
    const auto drawn = Draw();
    // Every left edge of a glyph (white, where the text changed the frame)
    // must have the outline's black just left of it.
    auto at = [](const std::vector<unsigned char>& px, int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(y) * kW + x) * 3;
        return std::array<int, 3>{px[i], px[i + 1], px[i + 2]};
    };
    auto white = [&](int x, int y) {
        const auto c = at(drawn, x, y), b = at(bare, x, y);
        const int d = std::abs(c[0] - b[0]) + std::abs(c[1] - b[1]) + std::abs(c[2] - b[2]);
        return d >= 60 && c[0] > 200 && c[1] > 200 && c[2] > 200;
    };
    int edges = 0, bare_edges = 0;
    for (int y = 570; y < 710; ++y)
        for (int x = 8; x < kW; ++x) {
            if (!white(x, y) || white(x - 1, y)) continue;
            ++edges;
            bool outlined = false;
            for (int k = 1; k <= 7; ++k) {
                const auto c = at(drawn, x - k, y);
                outlined = outlined || c[0] + c[1] + c[2] < 150;
            }
            if (!outlined) ++bare_edges;
        }
    ASSERT_GT(edges, 100) << "nothing drawn";
    EXPECT_LT(bare_edges, edges / 20)
        << bare_edges << " of " << edges << " glyph edges have no outline beside them";
}

}  // namespace
}  // namespace glumhop::test
