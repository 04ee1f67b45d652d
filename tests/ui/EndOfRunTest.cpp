// The end of a run played with the keyboard alone and with the mouse alone:
// the run ends, the rate dialog is answered, the score counts up, the chest
// opens, the run is shared, and the next run starts.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/QXUtil.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "data/UserData.h"
#include "data/UserDataContext.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "services/Links.h"
#include "support/GameHarness.h"
#include "ui/UIController.h"
#include "ui/UI_GameOver.h"

namespace glumhop::test {
namespace {

// One step of the player's: keys pressed a frame apart, or a click on a node
// path.
struct Press {
    std::vector<engine::Key> keys;
    const char* click;
};
struct Hands {
    const char* name;
    Press start, decline, rate, chest, chestAgain, share, play;
};
void PrintTo(const Hands& h, std::ostream* os) {
    *os << h.name;
}

class EndOfRun : public ::testing::TestWithParam<Hands> {
protected:
    void SetUp() override {
        Links::ResetForTests();
        game.StepFrames(2);
        auto& user = DataManager::GetData();
        user.commonInfo.isTutorial = false;
        user.commonInfo.coin = 500;
        user.achievementInfo.UpdateData(UserDataContext::achievementTable(), UserActionType::PLAY,
                                        5);
    }
    void TearDown() override { Links::ResetForTests(); }
    void Do(const Press& p) {
        if (p.click) {
            game.Click(p.click);
            game.StepFrames(1);
        }
        for (engine::Key k : p.keys) {
            game.Key(k);
            game.StepFrames(1);
        }
    }
    UIController& Screens() { return *game.Host().FindObjectOfType<UIController>(); }
    bool Shown(TemplateName name) {
        const auto it = Screens().objectDict.find(name);
        return it != Screens().objectDict.end() && it->second && it->second->ActiveSelf();
    }
    template <class F>
    void Until(F done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) game.StepFrames(1);
        ASSERT_TRUE(done());
    }
    std::size_t Count(GameEventType t) { return game.EventsOf(t).size(); }

    GameHarness game{8};
};

TEST_P(EndOfRun, DieRateCountUpOpenTheChestShareAndPlayAgain) {
    const Hands& h = GetParam();
    Do(h.start);
    Until([&] { return Screens().currentState == GameState::InPlay_Idle; }, 300);
    // No taps: the dead zone catches the character.
    Until([&] { return Screens().currentState == GameState::GameOver; }, 1200);
    game.StepFrames(1);
    if (Shown(TemplateName::InGameUI_ViewAds)) {
        // A revive offered first: declined.
        Do(h.decline);
        Until([&] { return Shown(TemplateName::UI_RateAPP); }, 60);
    }
    ASSERT_TRUE(Shown(TemplateName::UI_RateAPP));
    Do(h.rate);
    EXPECT_FALSE(Shown(TemplateName::UI_RateAPP));
    EXPECT_EQ(QXUtil::Prefs_Get(PrefsKey::AppRate, 0), 1);
    EXPECT_EQ(Links::LastOpened(), Links::Addresses().store);

    // The death scene, the count-up and the card sliding in.
    Until([&] { return Shown(TemplateName::UI_GameOver); }, 60);
    auto* screen = game.Host().FindObjectOfType<UI_GameOver>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->rScoreLabel->text, "0");
    Until([&] { return UI_GameOver::isEnableClose() && !UI_GameOver::isMainAnimationPlaying(); },
          900);
    EXPECT_EQ(Count(GameEventType::GameOver_MainAnimation_Start), 1u);

    Do(h.chest);
    // Paid for in coins (the first game over's chest is not a video one).
    ASSERT_FALSE(game.EventsOf(GameEventType::Update_Coin).empty());
    EXPECT_EQ(game.EventsOf(GameEventType::Update_Coin).back().at("args").at(0),
              500 - screen->gachaPrice);
    EXPECT_TRUE(screen->isRewardGacha);
    // The chest pops open and gives way to the reward.
    Until([] { return UI_GameOver::isEnableClose(); }, 120);
    EXPECT_FALSE(screen->gachaButtonObj->ActiveSelf());
    // Once opened, the chest is not offered again: its button is gone for
    // the mouse, and the keyboard's focus has moved on from it.
    const std::size_t coinChanges = Count(GameEventType::Update_Coin);
    Do(h.chestAgain);
    EXPECT_EQ(Count(GameEventType::Update_Coin), coinChanges);
    EXPECT_TRUE(UI_GameOver::isEnableClose());

    const std::size_t alerts = Count(GameEventType::ShowAlertMessage);
    Do(h.share);
    ASSERT_EQ(Count(GameEventType::ShowAlertMessage), alerts + 1);
    // Headless nothing is drawn, so no picture: the alert says so.
    EXPECT_EQ(game.EventsOf(GameEventType::ShowAlertMessage).back().at("args").at(0),
              TableManager::Instance()->GetCaption("share_0003"));

    Do(h.play);
    EXPECT_EQ(Count(GameEventType::DeathScene_End), 1u);
    Until([&] { return Screens().currentState == GameState::InPlay_Idle; }, 300);
    // Answered once: the next run's end goes straight to the death scene.
    Until([&] { return Screens().currentState == GameState::GameOver; }, 1200);
    game.StepFrames(1);
    if (Shown(TemplateName::InGameUI_ViewAds)) {
        Do(h.decline);
        game.StepFrames(1);
    }
    EXPECT_FALSE(Shown(TemplateName::UI_RateAPP));
    EXPECT_TRUE(Shown(TemplateName::InGameUI_DeathScene));
}

INSTANTIATE_TEST_SUITE_P(
    Hands, EndOfRun,
    ::testing::Values(
        // The game-over card's focus goes Play, chest, share, coins, close:
        // the first Tab shows it on Play.
        Hands{"Keyboard",
              {{engine::Key::Space}, nullptr},
              {{engine::Key::Escape}, nullptr},
              {{engine::Key::Return}, nullptr},
              {{engine::Key::Tab, engine::Key::Tab, engine::Key::Return}, nullptr},
              {{}, nullptr},
              {{engine::Key::Return}, nullptr},
              {{engine::Key::BackTab, engine::Key::Return}, nullptr}},
        Hands{"Mouse",
              {{}, "UI_Main/StartButton"},
              {{}, "InGameUI_ViewAds/EndGameButton"},
              {{}, "UI_RateAPP/RateButton"},
              {{}, "UI_GameOver/Content/Gacha/GachaButton"},
              {{}, "UI_GameOver/Content/Gacha/GachaButton"},
              {{}, "UI_GameOver/Content/ShareButton"},
              {{}, "UI_GameOver/Content/PlayButton"}}),
    [](const ::testing::TestParamInfo<Hands>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace glumhop::test
