// The quest screen and the coins screen as the player sees them, opened from
// the lobby through the screen manager and drawn in a real window on three
// screen shapes, in English and in Korean: every label puts ink inside its
// box and none outside it, and every box lies on the screen. The frames are
// kept as <build>/screens/<screen>-<language>[-<height>].png.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/SdlRenderer.h"
#include "core/QXUtil.h"
#include "data/DataManager.h"
#include "data/DateTime.h"
#include "data/UserData.h"
#include "engine/Camera.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/ui/Label.h"
#include "support/GameHarness.h"
#include "ui/UI_Currency.h"
#include "ui/UI_Quest.h"
#include "window/GameWindow.h"

namespace glumhop::test {
namespace {

constexpr std::pair<platform::SystemLanguage, const char*> kQuestLanguages[] = {
    {platform::SystemLanguage::English, "en"}, {platform::SystemLanguage::Korean, "kr"}};

// One screen shape a parameter: the layout height (720 wide).
class LobbyScreensWindow : public ::testing::TestWithParam<int>, protected GameWindow {
protected:
    const int kH = GetParam();

    void SetUp() override {
        if (!HaveDisplay()) GTEST_SKIP() << "no X display (the test command starts Xvfb)";
        OpenWindow("Glumhop quest and coins test", 11, kW, kH);
        std::string fontTrouble;
        ASSERT_TRUE(drawer->FontsReady(fontTrouble)) << fontTrouble;
        std::filesystem::create_directories(ShotDir());
        game->StepFrames(2);
    }
    void TearDown() override { CloseWindow(); }
    static std::filesystem::path ShotDir() {
        return std::filesystem::path(GLUMHOP_BINARY_DIR) / "screens";
    }
    void Save(const std::string& name, const char* language) {
        const std::string shape = kH == 1280 ? "" : "-" + std::to_string(kH);
        std::string error;
        EXPECT_TRUE(
            drawer->SaveScreenshot(ShotDir() / (name + "-" + language + shape + ".png"), error))
            << error;
    }
    // Opened from the lobby in a language, as the player opens it.
    void Open(const char* button, platform::SystemLanguage language) {
        game->Host().Device().systemLanguage = language;
        game->Click(button);
        game->StepFrames(2);  // anchors place their nodes
    }
    void Back() {
        game->Key(engine::Key::Escape);
        game->StepFrames(1);
    }

    // Draws the frame with and without the label's text: the text must
    // change enough pixels inside its box, nothing outside it (a margin for
    // the outline), and the box must lie on the screen.
    void ExpectDrawnInItsBox(engine::Label* label, const std::string& what) {
        ExpectLabelDrawnInItsBox(label, what);
    }
    engine::Label* LabelAt(engine::Node* root, const std::string& path) {
        engine::Node* n = root->Find(path);
        return n ? n->GetComponent<engine::Label>() : nullptr;
    }
};

TEST_P(LobbyScreensWindow, TheQuestScreenDrawsItsCardRewardWindowAndAllClear) {
    UserData& record = DataManager::GetData();
    record.commonInfo.coin = 123456;
    for (const auto& [language, code] : kQuestLanguages) {
        SCOPED_TRACE(code);
        // The first quest, complete, its reward coins.
        record.questInfo.currentProgressIndex = 0;
        for (auto& e : record.questInfo.progressList) e.isCompleted = false;
        record.questInfo.progressList[0].value1 = 99;
        Open("UI_Main/QuestButton", language);
        auto* q = game->Host().FindObjectOfType<UI_Quest>();
        ASSERT_NE(q, nullptr);
        engine::Node* root = q->GetNode();
        for (auto [label, what] :
             {std::pair{q->titleLabel, "title"},
              {q->coinLabel, "coins"},
              {q->descLabel, "description"},
              {q->progressLabel, "progress"},
              {q->claimLabel, "claim"},
              {q->skipLabel, "skip"},
              {q->rewardCoinValueLabel, "reward coins"},
              {LabelAt(root, "Window/Content/Reward/RewardLabel"), "reward caption"}})
            ExpectDrawnInItsBox(label, what);
        Draw();
        Save("UI_Quest", code);
        // The longest description, a character for its reward.
        record.questInfo.currentProgressIndex = 7;
        q->SetUI();
        ExpectDrawnInItsBox(q->descLabel, "long description");
        ExpectDrawnInItsBox(q->progressLabel, "long description's progress");
        Draw();
        Save("UI_Quest-character", code);
        record.questInfo.currentProgressIndex = 0;
        q->SetUI();

        // The reward window, its prize settled.
        q->OnClickButton_CompleteQuest();
        game->StepFrames(40);
        ASSERT_TRUE(q->IsClaiming());
        ExpectDrawnInItsBox(LabelAt(root, "Window/RewardWindow/Title"), "window title");
        ExpectDrawnInItsBox(q->rewardCoinValue2Label, "window coins");
        Draw();
        Save("UI_Quest-reward", code);
        game->StepFrames(60);
        ASSERT_FALSE(q->IsClaiming());

        // Every quest done.
        for (auto& e : record.questInfo.progressList) e.isCompleted = true;
        q->SetUI();
        ExpectDrawnInItsBox(q->allClearLabel, "all clear");
        Draw();
        Save("UI_Quest-allclear", code);
        Back();
    }
}

TEST_P(LobbyScreensWindow, TheCoinsScreenDrawsItsOffersReadyAndCountingDown) {
    UserData& record = DataManager::GetData();
    record.commonInfo.coin = 98765;
    // The middle offer was taken a moment ago: it counts down.
    record.currencyInfo.lastAdsTimeDict[2] = DateTime::FromTimePoint(QXUtil::GetTime());
    for (const auto& [language, code] : kQuestLanguages) {
        SCOPED_TRACE(code);
        Open("UI_Main/CoinButton", language);
        auto* c = game->Host().FindObjectOfType<UI_Currency>();
        ASSERT_NE(c, nullptr);
        ExpectDrawnInItsBox(c->titleLabel, "title");
        ExpectDrawnInItsBox(c->coinLabel, "coins");
        ExpectDrawnInItsBox(LabelAt(c->GetNode(), "Window/HintLabel"), "hint");
        for (int slot = 0; slot < UI_Currency::kSlotCount; ++slot) {
            const auto at = static_cast<std::size_t>(slot);
            const std::string row = "offer " + std::to_string(slot + 1);
            ExpectDrawnInItsBox(c->coinValueLabel[at], row + " coins");
            ExpectDrawnInItsBox(c->purchaseTypeAds[at]->GetComponent<engine::Label>(),
                                row + " button");
        }
        EXPECT_NE(c->purchaseTypeAds[1]->GetComponent<engine::Label>()->text.find(':'),
                  std::string::npos);
        Draw();
        Save("UI_Currency", code);
        Back();
    }
}

// The common shape, the squarest (3:4, everything pinned shrinks to three
// quarters) and the tallest.
INSTANTIATE_TEST_SUITE_P(Shapes, LobbyScreensWindow, ::testing::Values(1280, 960, 1560));

}  // namespace
}  // namespace glumhop::test
