// The rate dialog in the real game: offered at a run's end once enough runs
// were played, answered by either button or a key, then never again.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/QXUtil.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "data/UserData.h"
#include "data/UserDataContext.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "platform/AtomicFile.h"
#include "services/Links.h"
#include "support/GameHarness.h"
#include "ui/UIController.h"
#include "ui/UI_GameOver.h"
#include "ui/UI_RateAPP.h"

namespace glumhop::test {
namespace {

class RateDialog : public ::testing::Test {
protected:
    void SetUp() override {
        Links::ResetForTests();
        game.StepFrames(2);
        DataManager::GetData().commonInfo.isTutorial = false;
    }
    void TearDown() override { Links::ResetForTests(); }

    UIController& Screens() { return *game.Host().FindObjectOfType<UIController>(); }
    bool Shown(TemplateName name) {
        const auto& dict = Screens().objectDict;
        const auto it = dict.find(name);
        return it != dict.end() && it->second && it->second->ActiveSelf();
    }
    UI_RateAPP* Dialog() { return game.Host().FindObjectOfType<UI_RateAPP>(); }
    // Runs counted so far, as the game-over screen reports them.
    void SetRunsPlayed(int runs) {
        auto& a = DataManager::GetData().achievementInfo;
        a.UpdateData(UserDataContext::achievementTable(), UserActionType::PLAY,
                     runs - a.GetPlayingCount());
        ASSERT_EQ(a.GetPlayingCount(), runs);
    }
    void StartRun() {
        game.Click("UI_Main/StartButton");
        for (int i = 0; i < 300 && Screens().currentState != GameState::InPlay_Idle; ++i)
            game.StepFrames(1);
        ASSERT_EQ(Screens().currentState, GameState::InPlay_Idle);
    }
    void EndRun() {
        QXUtil::Send<GameEventType::Request_GameOver>();
        game.StepFrames(1);
    }
    // The death scene played out and the game-over screen ready, then Play.
    void PlayAgain() {
        for (int i = 0;
             i < 900 && !(Shown(TemplateName::UI_GameOver) && UI_GameOver::isEnableClose() &&
                          !UI_GameOver::isMainAnimationPlaying());
             ++i)
            game.StepFrames(1);
        ASSERT_TRUE(Shown(TemplateName::UI_GameOver));
        game.Click("UI_GameOver/Content/PlayButton");
        game.StepFrames(1);
        StartRun();
    }
    std::size_t RateCloses() {
        std::size_t n = 0;
        for (const auto& e : game.EventsOf(GameEventType::Close_UI))
            n += e.at("args").at(0) == "UI_RateAPP";
        return n;
    }

    GameHarness game{6};
};

struct Answer {
    const char* name;
    const char* click;  // a node path, or null for the key
    engine::Key key;
    bool opensStore;
};

void PrintTo(const Answer& a, std::ostream* os) {
    *os << a.name;
}

class RateDialogAnswer : public RateDialog, public ::testing::WithParamInterface<Answer> {};

TEST_P(RateDialogAnswer, ComesOnceEnoughRunsWerePlayedAndNeverAgain) {
    const Answer& answer = GetParam();
    ASSERT_EQ(Screens().apprateUI_ViewCount, 5);
    // One run short: this run's end plays the death scene.
    SetRunsPlayed(4);
    StartRun();
    EndRun();
    EXPECT_FALSE(Shown(TemplateName::UI_RateAPP));
    EXPECT_TRUE(Shown(TemplateName::InGameUI_DeathScene));
    PlayAgain();

    // Five runs played: the dialog comes first, over the dimmed field.
    EndRun();
    ASSERT_TRUE(Shown(TemplateName::UI_RateAPP));
    EXPECT_FALSE(Shown(TemplateName::InGameUI_DeathScene));
    EXPECT_TRUE(Screens().shadowObj->ActiveSelf());
    EXPECT_TRUE(Screens().stackWindows.empty());
    UI_RateAPP* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    TableManager* tables = TableManager::Instance();
    EXPECT_EQ(dialog->titleLabel->text, tables->GetCaption("lobby_0006"));
    EXPECT_EQ(dialog->rateLabel->text, tables->GetCaption("btn_0013"));
    EXPECT_EQ(dialog->backLabel->text, tables->GetCaption("btn_0014"));
    EXPECT_EQ(dialog->url_link, "https://glumhop.example/store");
    // It waits for its answer.
    game.StepSeconds(3);
    EXPECT_TRUE(Shown(TemplateName::UI_RateAPP));
    EXPECT_FALSE(QXUtil::Prefs_HasKey(PrefsKey::AppRate));

    if (answer.click)
        game.Click(answer.click);
    else
        game.Key(answer.key);
    game.StepFrames(1);
    EXPECT_EQ(RateCloses(), 1u);
    EXPECT_EQ(QXUtil::Prefs_Get(PrefsKey::AppRate, 0), 1);
    EXPECT_FALSE(Shown(TemplateName::UI_RateAPP));
    EXPECT_TRUE(Shown(TemplateName::InGameUI_DeathScene));
    EXPECT_EQ(Links::LastOpened(), answer.opensStore ? Links::Addresses().store : "");
    // Kept with the player's preferences, for every later start.
    const auto prefs = platform::ReadWholeFile(game.DataDir() / "prefs.json", 1 << 20);
    ASSERT_TRUE(prefs);
    EXPECT_NE(prefs->find("\"AppRate\""), std::string::npos) << *prefs;

    // The death scene and the game-over screen follow; the next run's end
    // plays the death scene at once.
    PlayAgain();
    EndRun();
    EXPECT_FALSE(Shown(TemplateName::UI_RateAPP));
    EXPECT_TRUE(Shown(TemplateName::InGameUI_DeathScene));
    EXPECT_EQ(RateCloses(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, RateDialogAnswer,
    ::testing::Values(Answer{"RateButton", "UI_RateAPP/RateButton", engine::Key::Escape, true},
                      Answer{"LaterButton", "UI_RateAPP/BackButton", engine::Key::Escape, false},
                      Answer{"BackKey", nullptr, engine::Key::Escape, false},
                      Answer{"ReturnKey", nullptr, engine::Key::Return, true}),
    [](const ::testing::TestParamInfo<Answer>& p) { return std::string(p.param.name); });

// The back key pressed twice, or with a button, closes the dialog once: the
// death scene starts once and the store opens once.
TEST_F(RateDialog, TheBackKeyActsOncePerShowing) {
    Screens().apprateUI_ViewCount = 0;
    StartRun();
    EndRun();
    ASSERT_TRUE(Shown(TemplateName::UI_RateAPP));
    UI_RateAPP* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    game.Key(engine::Key::Escape);
    game.Key(engine::Key::Escape);
    game.StepFrames(1);
    game.Key(engine::Key::Escape);
    game.StepFrames(1);
    EXPECT_EQ(RateCloses(), 1u);
    EXPECT_EQ(game.EventsOf(GameEventType::DeathScene_Start).size(), 1u);
    // Pressed again while it is hidden, the buttons do nothing.
    dialog->OnClickButton_Link();
    EXPECT_EQ(RateCloses(), 1u);
    EXPECT_EQ(Links::LastOpened(), "");
}

}  // namespace
}  // namespace glumhop::test
