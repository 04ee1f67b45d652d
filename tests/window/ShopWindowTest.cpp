// The character shop as the player sees it, opened from the lobby in a real
// window, on three screen shapes and in English and Korean: its title, coins,
// the centred character's name and every caption of its button put ink in
// their boxes and none outside, and every box lies on the screen. The frames
// are kept as <build>/screens/UI_Shop-<language>-<height>.png.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "data/DataManager.h"
#include "engine/Camera.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/ui/CenterOnChild.h"
#include "engine/ui/Label.h"
#include "support/GameHarness.h"
#include "ui/Item_CharacterList.h"
#include "ui/UI_Shop.h"
#include "window/GameWindow.h"

namespace glumhop::test {
namespace {


class ShopWindow : public ::testing::TestWithParam<int>, protected GameWindow {
protected:
    const int kH = GetParam();

    void SetUp() override {
        if (!HaveDisplay()) GTEST_SKIP() << "no X display (the test command starts Xvfb)";
        OpenWindow("Glumhop shop test", 5, kW, kH);
        std::filesystem::create_directories(ShotDir());
    }
    void TearDown() override { CloseWindow(); }
    static std::filesystem::path ShotDir() {
        return std::filesystem::path(GLUMHOP_BINARY_DIR) / "screens";
    }

    // The text changes enough pixels inside its box, none outside it (a
    // margin for the outline), and the box lies on the screen.
    void ExpectDrawnInItsBox(engine::Label* label, const char* what) {
        ExpectLabelDrawnInItsBox(label, what);
    }

    int Centred(UI_Shop* shop) {
        engine::Node* n = shop->mCenter->CenteredObject();
        auto* card = n ? n->GetComponent<Item_CharacterList>() : nullptr;
        return card ? card->GetCharacterIndex() : -1;
    }
    void CentreOn(UI_Shop* shop, int idx) {
        for (int i = 0; i < 12 && Centred(shop) != idx; ++i) {
            game->Key(engine::Key::Right);
            game->StepFrames(15);
        }
        ASSERT_EQ(Centred(shop), idx);
    }
};

TEST_P(ShopWindow, TheShopDrawsItsLabelsAndEveryButtonCaptionInEnglishAndKorean) {
    std::string fontTrouble;
    ASSERT_TRUE(drawer->FontsReady(fontTrouble)) << fontTrouble;
    game->StepFrames(2);
    DataManager::GetData().commonInfo.coin = 1234567;
    const std::pair<platform::SystemLanguage, const char*> languages[] = {
        {platform::SystemLanguage::English, "en"}, {platform::SystemLanguage::Korean, "kr"}};
    for (const auto& [language, code] : languages) {
        SCOPED_TRACE(code);
        game->Host().Device().systemLanguage = language;
        game->Click("UI_Main/ShopButton");
        game->StepFrames(12);
        auto* shop = game->Host().FindNode("UI_Shop")->GetComponent<UI_Shop>();
        ASSERT_NE(shop, nullptr);
        ASSERT_EQ(Centred(shop), 1);
        Draw();
        std::string error;
        const auto shot =
            ShotDir() / ("UI_Shop-" + std::string(code) + "-" + std::to_string(kH) + ".png");
        EXPECT_TRUE(drawer->SaveScreenshot(shot, error)) << error;
        std::cout << "shop screenshot: " << shot.string() << "\n";

        ExpectDrawnInItsBox(shop->titleLabel, "title");
        ExpectDrawnInItsBox(shop->coinLabel, "coins");
        ExpectDrawnInItsBox(shop->charNameLabel, "name");
        ExpectDrawnInItsBox(shop->submitCommon, "in use");
        // Each caption the button can show: a price, a count of breaks,
        // locked, and the link's.
        CentreOn(shop, 2);
        ExpectDrawnInItsBox(shop->submitCoin, "coin price");
        CentreOn(shop, 3);
        ExpectDrawnInItsBox(shop->submitAds, "breaks");
        CentreOn(shop, 5);
        ExpectDrawnInItsBox(shop->submitCommon, "locked");
        CentreOn(shop, 7);
        ExpectDrawnInItsBox(shop->submitCommon, "visit the link");
        ExpectDrawnInItsBox(shop->charNameLabel, "another name");
        game->Key(engine::Key::Escape);
        game->StepFrames(2);
    }
}

// The common shape, the squarest (3:4, the screen shrinks to three quarters)
// and the tallest.
INSTANTIATE_TEST_SUITE_P(Shapes, ShopWindow, ::testing::Values(1280, 960, 1560));

}  // namespace
}  // namespace glumhop::test
