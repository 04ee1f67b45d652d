#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/QXUtil.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "data/UserData.h"
#include "engine/Animation.h"
#include "engine/Host.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Sprite.h"
#include "services/AdNetworkManager.h"
#include "services/LocalAdNetwork.h"
#include "support/GameHarness.h"
#include "ui/UIController.h"
#include "ui/UI_Main.h"
#include "ui/UI_Quest.h"

namespace glumhop::test {
namespace {

// The real game in its lobby, the quest screen opened by its button.
class QuestScreen : public ::testing::Test {
protected:
    void SetUp() override {
        game.StepFrames(2);
        Ads(LocalAdSettings{.lengthSeconds = 0.5});
    }
    void TearDown() override { Ads(LocalAdSettings{}); }
    static void Ads(LocalAdSettings settings) {
        AdNetworkManager::Instance().SetNetwork(std::make_unique<LocalAdNetwork>(settings));
    }
    UserData& Record() { return DataManager::GetData(); }
    UserData::QuestInfo& Quests() { return Record().questInfo; }
    const std::vector<std::shared_ptr<Quest_Node>>& Rows() {
        return TableManager::Instance()->GetData()->quest_list;
    }
    // The quest at `index` made current with `count` counted.
    void Current(int index, int count) {
        Quests().currentProgressIndex = index;
        Quests().progressList[static_cast<std::size_t>(index)].value1 = count;
    }
    UI_Quest* Open() {
        game.Click("UI_Main/QuestButton");
        game.StepFrames(1);
        return game.Host().FindObjectOfType<UI_Quest>();
    }
    // Shown again, as when it comes back from the coins screen.
    void Refresh(UI_Quest* q) {
        q->GetNode()->SetActive(false);
        q->GetNode()->SetActive(true);
    }
    bool Shown(engine::Node* n) { return n && n->ActiveInHierarchy(); }
    std::string Text(const engine::Label* l) { return l ? l->text : "<no label>"; }
    std::string Caption(const char* key) { return TableManager::Instance()->GetCaption(key); }
    std::size_t Count(GameEventType type) { return game.EventsOf(type).size(); }
    UIController& Screens() { return *game.Host().FindObjectOfType<UIController>(); }

    GameHarness game{6};
};

TEST_F(QuestScreen, ProgressIsCappedAtTheGoalAndAStageQuestCountsAsOneStep) {
    // The first row ("Play {0} runs") with a goal of 10.
    Rows()[0]->quest_count = 10;
    Current(0, 13);
    UI_Quest* q = Open();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(Text(q->titleLabel), Caption("lobby_0003"));
    EXPECT_EQ(Text(q->progressLabel), "10 / 10");
    EXPECT_FLOAT_EQ(q->progressBar->Value(), 1.0f);
    EXPECT_NE(Text(q->descLabel).find("10"), std::string::npos) << Text(q->descLabel);
    EXPECT_EQ(Text(q->descLabel).find("{0}"), std::string::npos);
    Current(0, 4);
    Refresh(q);
    EXPECT_EQ(Text(q->progressLabel), "4 / 10");
    EXPECT_FLOAT_EQ(q->progressBar->Value(), 0.4f);

    // A stage quest: the stage of the last run against the goal's stage.
    int stage = -1;
    for (std::size_t i = 0; i < Rows().size(); ++i)
        if (Rows()[i]->quest_type == UserActionType::STAGE) {
            stage = static_cast<int>(i);
            break;
        }
    ASSERT_GE(stage, 0);
    const int goal = Rows()[static_cast<std::size_t>(stage)]->quest_count;
    ASSERT_GT(goal, 1);
    Current(stage, goal - 1);
    Refresh(q);
    EXPECT_EQ(Text(q->progressLabel), "0 / 1");
    EXPECT_FLOAT_EQ(q->progressBar->Value(), 0.0f);
    Current(stage, goal);
    Refresh(q);
    EXPECT_EQ(Text(q->progressLabel), "1 / 1");
    EXPECT_FLOAT_EQ(q->progressBar->Value(), 1.0f);
}

TEST_F(QuestScreen, EachRewardKindShowsItsIconsOnTheCardAndInTheWindow) {
    const struct {
        QuestRewardType type;
        int value;
    } cases[] = {{QuestRewardType::COIN, 1234},
                 {QuestRewardType::ITEM, 5},
                 {QuestRewardType::CHARACTER, 10}};
    UI_Quest* q = Open();
    ASSERT_NE(q, nullptr);
    for (const auto& c : cases) {
        Rows()[0]->reward_type = c.type;
        Rows()[0]->reward_value = c.value;
        Current(0, 0);
        Refresh(q);
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(q->rewardCoin->ActiveSelf(), c.type == QuestRewardType::COIN);
        EXPECT_EQ(q->rewardCoin_W->ActiveSelf(), c.type == QuestRewardType::COIN);
        EXPECT_EQ(q->rewardItem->ActiveSelf(), c.type == QuestRewardType::ITEM);
        EXPECT_EQ(q->rewardItem_W->ActiveSelf(), c.type == QuestRewardType::ITEM);
        EXPECT_EQ(q->rewardChar->ActiveSelf(), c.type == QuestRewardType::CHARACTER);
        EXPECT_EQ(q->rewardChar_W->ActiveSelf(), c.type == QuestRewardType::CHARACTER);
        switch (c.type) {
            case QuestRewardType::COIN:
                EXPECT_EQ(Text(q->rewardCoinValueLabel), "1,234");
                break;
            case QuestRewardType::ITEM:
                EXPECT_EQ(q->itemSprite->spriteName, "boost_0005");
                EXPECT_EQ(q->item2Sprite->spriteName, "boost_0005");
                break;
            case QuestRewardType::CHARACTER: {
                const auto row = TableManager::Instance()->GetCharacterList(10);
                ASSERT_TRUE(row);
                EXPECT_EQ(q->faceSprite->spriteName,
                          QXUtil::ToCharacterSpriteName(*row, CharacterSpriteName::Idle_1));
                EXPECT_EQ(q->face2Sprite->spriteName, q->faceSprite->spriteName);
                EXPECT_EQ(q->footSprite->spriteName,
                          QXUtil::ToCharacterSpriteName(*row, CharacterSpriteName::Foot_Idle));
                EXPECT_EQ(q->foot2Sprite->spriteName, q->footSprite->spriteName);
                break;
            }
        }
    }
}

TEST_F(QuestScreen, ACompleteQuestPulsesEveryTwoSecondsAnOpenOneDoesNot) {
    Current(0, 0);
    UI_Quest* q = Open();
    ASSERT_NE(q, nullptr);
    game.StepFrames(30);
    EXPECT_FLOAT_EQ(q->yellowBGSprite->color.a, 0.0f);

    Current(0, Rows()[0]->quest_count);
    Refresh(q);
    EXPECT_FLOAT_EQ(q->yellowBGSprite->color.a, 1.0f);
    std::vector<float> seen;
    for (int second = 0; second < 4; ++second) {
        game.StepFrames(30);
        seen.push_back(q->yellowBGSprite->color.a);
        game.StepFrames(30);
        seen.push_back(q->yellowBGSprite->color.a);
    }
    // Half a second in, half gone; at one second gone; at two seconds back.
    const float expected[] = {0.5f, 0.0f, 0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f};
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 0.04f) << i;
}

TEST_F(QuestScreen, AClaimGrantsTheRewardAndShowsTheNextQuestOnlyAsTheWindowEnds) {
    ASSERT_EQ(Rows()[0]->reward_type, QuestRewardType::COIN);
    const int reward = Rows()[0]->reward_value;
    Record().commonInfo.coin = 7;
    Current(0, Rows()[0]->quest_count - 1);
    UI_Quest* q = Open();
    ASSERT_NE(q, nullptr);
    // Not complete yet: the claim does nothing.
    game.Click("UI_Quest/Window/Content/CompleteButton");
    game.StepFrames(1);
    EXPECT_FALSE(Shown(q->rewardWindow));
    EXPECT_FALSE(q->IsClaiming());

    Current(0, Rows()[0]->quest_count);
    Refresh(q);
    game.ClearEvents();
    game.Click("UI_Quest/Window/Content/CompleteButton");
    game.StepFrames(1);
    EXPECT_TRUE(Shown(q->rewardWindow));
    ASSERT_EQ(game.EventsOf(GameEventType::PlaySound).size(), 1u);
    EXPECT_EQ(game.EventsOf(GameEventType::PlaySound)[0]["args"][0], "SFX_6");
    // A second press and a skip while the window plays change nothing.
    game.Click("UI_Quest/Window/Content/CompleteButton");
    game.StepFrames(1);
    q->OnClickButton_Skip();
    game.StepFrames(60);
    EXPECT_TRUE(Shown(q->rewardWindow));
    EXPECT_EQ(Record().commonInfo.coin, 7);
    EXPECT_EQ(Quests().currentProgressIndex, 0);
    EXPECT_EQ(Count(GameEventType::Quest_RewarComplete), 0u);
    EXPECT_EQ(Count(GameEventType::LoadingUIControl), 0u);

    for (int i = 0; i < 120 && q->IsClaiming(); ++i) game.StepFrames(1);
    EXPECT_FALSE(q->IsClaiming());
    EXPECT_FALSE(Shown(q->rewardWindow));
    EXPECT_EQ(Record().commonInfo.coin, 7 + reward);
    EXPECT_EQ(Text(q->coinLabel), std::to_string(7 + reward));
    EXPECT_TRUE(Quests().progressList[0].isCompleted);
    EXPECT_EQ(Quests().currentProgressIndex, 1);
    EXPECT_EQ(Count(GameEventType::Quest_RewarComplete), 1u);
    EXPECT_EQ(Text(q->progressLabel), "0 / " + UI_Main::WithThousands(Rows()[1]->quest_count));
}

TEST_F(QuestScreen, ClosedWhileTheRewardWindowPlaysTheRewardIsStillGiven) {
    Record().commonInfo.coin = 0;
    Current(0, Rows()[0]->quest_count);
    UI_Quest* q = Open();
    ASSERT_NE(q, nullptr);
    q->OnClickButton_CompleteQuest();
    game.StepFrames(10);
    ASSERT_TRUE(q->IsClaiming());
    game.Key(engine::Key::Escape);
    game.StepFrames(1);
    EXPECT_FALSE(q->GetNode()->ActiveSelf());
    EXPECT_EQ(Screens().stackWindows, std::vector<TemplateName>{TemplateName::UI_Main});
    EXPECT_EQ(Record().commonInfo.coin, Rows()[0]->reward_value);
    EXPECT_EQ(Count(GameEventType::Quest_RewarComplete), 1u);
    game.StepFrames(120);
    EXPECT_EQ(Record().commonInfo.coin, Rows()[0]->reward_value);
    // A game shut down in the middle of a claim ends cleanly too.
    Current(1, Rows()[1]->quest_count);
    q = Open();
    q->OnClickButton_CompleteQuest();
    game.StepFrames(5);
    EXPECT_TRUE(q->IsClaiming());
}

TEST_F(QuestScreen, SkippingByABreakMovesOnWithoutTheRewardAFailedBreakAlerts) {
    Record().commonInfo.coin = 3;
    Current(0, Rows()[0]->quest_count);  // complete, yet skipped
    UI_Quest* q = Open();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(Text(q->skipLabel), Caption("btn_0010"));

    Ads(LocalAdSettings{.offline = true});
    game.Click("UI_Quest/Window/Content/SkipButton");
    game.StepFrames(1);
    ASSERT_EQ(Count(GameEventType::ShowAlertMessage), 1u);
    EXPECT_EQ(game.EventsOf(GameEventType::ShowAlertMessage)[0]["args"][0],
              Caption("warning_0007"));
    EXPECT_EQ(Quests().currentProgressIndex, 0);

    Ads(LocalAdSettings{.lengthSeconds = 0.5});
    game.Click("UI_Quest/Window/Content/SkipButton");
    for (int i = 0; i < 300 && Count(GameEventType::Quest_SkipComplete) == 0; ++i)
        game.StepFrames(1);
    EXPECT_EQ(Count(GameEventType::Quest_SkipComplete), 1u);
    EXPECT_EQ(Count(GameEventType::ViewAD_Quest), 1u);
    EXPECT_EQ(Quests().currentProgressIndex, 1);
    EXPECT_FALSE(Quests().progressList[0].isCompleted);
    EXPECT_EQ(Record().commonInfo.coin, 3);
    EXPECT_EQ(Count(GameEventType::Quest_RewarComplete), 0u);
    EXPECT_EQ(Text(q->progressLabel), "0 / " + UI_Main::WithThousands(Rows()[1]->quest_count));
}

TEST_F(QuestScreen, ReturnOnAnOpenQuestSkipsItByABreak) {
    Current(0, 0);
    UI_Quest* q = Open();
    ASSERT_NE(q, nullptr);
    Ads(LocalAdSettings{.lengthSeconds = 0.5});
    game.Key(engine::Key::Return);
    for (int i = 0; i < 300 && Count(GameEventType::Quest_SkipComplete) == 0; ++i)
        game.StepFrames(1);
    EXPECT_EQ(Count(GameEventType::Quest_SkipComplete), 1u);
    EXPECT_EQ(Count(GameEventType::Quest_RewarComplete), 0u);
    EXPECT_EQ(Quests().currentProgressIndex, 1);
}

TEST_F(QuestScreen, ClaimingTheLastQuestShowsTheAllClearPicture) {
    const int last = static_cast<int>(Quests().progressList.size()) - 1;
    for (auto& e : Quests().progressList) e.isCompleted = true;
    Quests().progressList.back().isCompleted = false;
    // The last row's goal reached, whatever its kind.
    Rows().back()->quest_type = UserActionType::PLAY;
    Current(last, Rows().back()->quest_count);
    UI_Quest* q = Open();
    ASSERT_NE(q, nullptr);
    EXPECT_TRUE(Shown(q->contentObj));
    EXPECT_FALSE(Shown(q->allClearObj));
    // Return claims a complete quest.
    game.Key(engine::Key::Return);
    game.StepFrames(1);
    EXPECT_TRUE(q->IsClaiming());
    for (int i = 0; i < 120 && q->IsClaiming(); ++i) game.StepFrames(1);
    EXPECT_TRUE(Quests().IsAllClearQuest());
    EXPECT_TRUE(Shown(q->allClearObj));
    EXPECT_FALSE(Shown(q->contentObj));
    EXPECT_FALSE(Shown(q->rewardWindow));
    EXPECT_EQ(Text(q->allClearLabel), Caption("questname_0011"));
    // Nothing is left to claim or skip.
    const auto coins = Record().commonInfo.coin;
    q->OnClickButton_CompleteQuest();
    q->OnClickButton_Skip();
    game.StepFrames(60);
    EXPECT_EQ(Record().commonInfo.coin, coins);
    EXPECT_EQ(Count(GameEventType::LoadingUIControl), 0u);
}

TEST_F(QuestScreen, TheCoinsButtonOpensTheCoinsScreenAndTheCloseButtonTheLobby) {
    UI_Quest* q = Open();
    ASSERT_NE(q, nullptr);
    game.Click("UI_Quest/CoinButton");
    game.StepFrames(1);
    EXPECT_EQ(Screens().stackWindows,
              (std::vector<TemplateName>{TemplateName::UI_Main, TemplateName::UI_Quest,
                                         TemplateName::UI_Currency}));
    EXPECT_FALSE(q->GetNode()->ActiveSelf());
    game.Key(engine::Key::Escape);
    game.StepFrames(1);
    EXPECT_TRUE(q->GetNode()->ActiveSelf());
    game.Click("UI_Quest/Window/CloseButton");
    game.StepFrames(1);
    EXPECT_EQ(Screens().stackWindows, std::vector<TemplateName>{TemplateName::UI_Main});
    EXPECT_FALSE(q->GetNode()->ActiveSelf());
}

}  // namespace
}  // namespace glumhop::test
