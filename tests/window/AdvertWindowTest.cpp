// The revive offer and the rewarded break card drawn in a real window: every
// main label puts ink on the screen inside its own box. The pictures are
// kept in <build>/test-screens for a look.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/ArtLoader.h"
#include "app/SdlRenderer.h"
#include "data/DataManager.h"
#include "data/TemplateRegistry.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/ui/Label.h"
#include "services/LocalAdNetwork.h"
#include "support/GameHarness.h"
#include "templates/AdvertBreakTemplate.h"
#include "ui/AdvertBreakCard.h"
#include "ui/InGameUI_ViewAds.h"
#include "window/GameWindow.h"

namespace glumhop::test {
namespace {

// Measures what a label draws by taking it away: the scene is drawn, the label's text is emptied,
// the scene is drawn again, and the pixels that changed inside the label's box are its ink. The
// fixture opens a 720 by 1280 window, hides the lobby and keeps UIRoot, the parent of the offer
// and the point from which label positions are summed. A test puts its screen up, steps the clock
// to the moment it wants, saves a picture and then measures. No frame is stepped between the two
// draws, so movement cannot pass for ink.
class AdvertWindow : public ::testing::Test, protected GameWindow {
protected:
    void SetUp() override {
        if (!HaveDisplay()) GTEST_SKIP() << "no X display (the test command starts Xvfb)";
        OpenWindow("Glumhop adverts", 11, 720, 1280);
        game->StepFrames(2);
        game->HideLobby();
        ui = game->Host().FindNode("UIRoot");
        ASSERT_NE(ui, nullptr);
    }
    // Runs after a skipped SetUp too, when no window has been opened.
    void TearDown() override { CloseWindow(); }
    void Save(const std::string& name) {
        const auto dir = std::filesystem::path(GLUMHOP_BINARY_DIR) / "test-screens";
        std::filesystem::create_directories(dir);
        std::string error;
        EXPECT_TRUE(drawer->SaveScreenshot(dir / name, error)) << error;
    }
    // Pixels inside the label's box that change when its text is taken away.
    int InkOf(engine::Label* label) {
        // Adds up local positions from the label to just below UIRoot. Scale and rotation are left
        // out, so the box is right only while the nodes between have neither.
        float x = 0.0f, y = 0.0f;
        for (const engine::Node* n = label->GetNode(); n && n != ui; n = n->Parent()) {
            x += n->LocalPosition().x;
            y += n->LocalPosition().y;
        }
        const auto with = Draw();
        // The text goes back before returning, so the next label is measured on the full screen.
        const std::string text = label->text;
        label->text.clear();
        const auto without = Draw();
        label->text = text;
        // The layout has its origin in the middle with y upwards, the picture at the top left with
        // y downwards. A 300 by 60 label at (0, 200) starts at column 360 - 150 = 210 and row 640
        // - 200 - 30 = 410.
        const int x0 = static_cast<int>(360.0f + x - label->width / 2.0f);
        const int y0 = static_cast<int>(640.0f - y - label->height / 2.0f);
        int ink = 0;
        for (int py = std::max(0, y0); py < std::min(1280, y0 + static_cast<int>(label->height)); ++py)
            for (int px = std::max(0, x0); px < std::min(720, x0 + static_cast<int>(label->width)); ++px) {
                const std::size_t i = (static_cast<std::size_t>(py) * 720 + static_cast<std::size_t>(px)) * 3;
                // The three channel changes are summed: 20 on each makes exactly 60 and is not
                // counted.
                if (std::abs(with[i] - without[i]) + std::abs(with[i + 1] - without[i + 1]) +
                        std::abs(with[i + 2] - without[i + 2]) > 60)
                    ++ink;
            }
        return ink;
    }

    engine::Node* ui = nullptr;
};

TEST_F(AdvertWindow, TheReviveOfferDrawsItsTitleCountPricesAndButtons) {
    // Set before the offer is made, so the balance is there from its first frame.
    DataManager::GetData().commonInfo.coin = 2480;
    engine::Node* root =
        TemplateRegistry::Instance().Find(TemplateName::InGameUI_ViewAds)->Instantiate(ui);
    auto* offer = root->GetComponent<InGameUI_ViewAds>();
    game->StepSeconds(2.2);  // the end button is up
    ASSERT_TRUE(offer->endGameObj->ActiveInHierarchy());
    Draw();
    Save("revive_offer.png");
    for (engine::Label* label : {offer->contentLabel, offer->countLabel, offer->freeLabel,
                                 offer->priceLabel, offer->coinLabel, offer->endLabel})
        EXPECT_GT(InkOf(label), 150) << label->GetNode()->Name() << " '" << label->text << "'";
}

TEST_F(AdvertWindow, TheBreakCardDrawsAboveTheOfferWithItsTitleTipAndCount) {
    TemplateRegistry::Instance().Find(TemplateName::InGameUI_ViewAds)->Instantiate(ui);
    AdBreakRequest request;
    request.lengthSeconds = 5.0;
    ASSERT_TRUE(AdvertBreakTemplate::Present(request));
    game->StepSeconds(1.0);
    auto* card = game->Host().FindObjectOfType<AdvertBreakCard>();
    ASSERT_NE(card, nullptr);
    Draw();
    Save("advert_break.png");
    engine::Label* hint = card->GetNode()->Find("HintLabel")->GetComponent<engine::Label>();
    for (engine::Label* label : {card->titleLabel, card->tipLabel, card->countLabel, hint})
        EXPECT_GT(InkOf(label), 150) << label->GetNode()->Name() << " '" << label->text << "'";
    // One second into a five second break leaves 4. The text can still be read here because InkOf
    // has put it back.
    EXPECT_EQ(card->countLabel->text, "4");
}

}  // namespace
}  // namespace glumhop::test
