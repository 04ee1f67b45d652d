/*
 * These tests drive the common section of a player record through whole runs: run start, scoring,
 * coins, boost items, revive and the one-time flags. Each one builds its record from the fixture's
 * table, calls the section's methods and then checks three things where they apply: the fields,
 * the other sections those calls reach, and the notifications raised. TakeEvents hands over the
 * events gathered so far and clears them, so a later call in the same test sees just what came
 * after. The order of calls matters, because a run start resets what a run has built up.
 */
#include <climits>
#include <limits>

#include "UserDataTestSupport.h"

namespace glumhop {
namespace {

using test::Events;

class UserDataCommonInfo : public test::UserDataFixture {};

// A record built from a table is a new player's start, while one built from nullptr is the empty
// base that FromJson fills in. Mixing them up would show the tutorial again to a player whose
// stored text lacks that flag.
TEST_F(UserDataCommonInfo, FreshRecordFromTableDiffersFromBareRecord) {
    const UserData fresh(&table);
    EXPECT_TRUE(fresh.commonInfo.isViewIntro);
    EXPECT_TRUE(fresh.commonInfo.isTutorial);
    EXPECT_EQ(fresh.commonInfo.lastStage, 1);
    // The first FREE row, not the first row.
    EXPECT_EQ(fresh.characterInfo.currentCharacter, 2);
    EXPECT_EQ(fresh.characterInfo.ownedCharacterList, std::vector<int>{2});
    EXPECT_EQ(fresh.achievementInfo.achievementCompleteList,
              (std::map<std::string, bool>{{"", false},
                                           {"ach_play", false},
                                           {"ach_revive", false},
                                           {"ach_stage", false},
                                           {"lb_high", false}}));
    // Counters exist for all ten action types from the start, whatever the achievement rows use,
    // so looking one up with at() works before anything is counted.
    EXPECT_EQ(fresh.achievementInfo.achievementData.size(), 10u);
    ASSERT_EQ(fresh.questInfo.progressList.size(), 3u);
    EXPECT_EQ(fresh.questInfo.progressList[2].quest_id, "q_c");
    // quest_index is the table's own number and starts at 1, so list position 2 holds index 3.
    EXPECT_EQ(fresh.questInfo.progressList[2].quest_index, 3);
    EXPECT_EQ(fresh.currencyInfo.lastAdsTimeDict.size(), 2u);
    EXPECT_TRUE(fresh.currencyInfo.lastAdsTimeDict.at(1).IsMinValue());

    const UserData bare(nullptr);
    EXPECT_FALSE(bare.commonInfo.isViewIntro);
    EXPECT_FALSE(bare.commonInfo.isTutorial);
    EXPECT_EQ(bare.commonInfo.lastStage, 1);
    EXPECT_EQ(bare.characterInfo.currentCharacter, 0);
    EXPECT_TRUE(bare.characterInfo.ownedCharacterList.empty());
    EXPECT_TRUE(bare.questInfo.progressList.empty());
    EXPECT_TRUE(bare.currencyInfo.lastAdsTimeDict.empty());
}

TEST_F(UserDataCommonInfo, LandingIsWorthTheStageAndBeatsTheHighScore) {
    UserData rec(&table);
    rec.commonInfo.highScore = 10;
    rec.commonInfo.InitStageInfo();
    // The stage multiplies each landing: 1 foothold on stage 3 gives 3, which stays under the best
    // of 10. Five more give 3 + 5 * 3 = 18, which passes it.
    rec.commonInfo.InGameChangeState(3);
    rec.commonInfo.InGameAddScore(1);  // a normal landing
    EXPECT_EQ(rec.commonInfo.lastScore, 3);
    EXPECT_FALSE(rec.commonInfo.isNewHighScore);
    rec.commonInfo.InGameAddScore(5);  // a spring over five footholds
    EXPECT_EQ(rec.commonInfo.lastScore, 18);
    EXPECT_TRUE(rec.commonInfo.isNewHighScore);
    EXPECT_EQ(rec.commonInfo.highScore, 18);
    EXPECT_EQ(TakeEvents(), (Events{"Update_InGame_Score(3)", "Update_InGame_Score(18)"}));

    // The game-over bonus can still set a new best after the run.
    rec.commonInfo.InGameResultAddScore(100);
    // The bonus is added as it is, without the stage factor: 18 + 100 = 118, not 318.
    EXPECT_EQ(rec.commonInfo.highScore, 118);
    EXPECT_EQ(TakeEvents(), Events{"Update_InGame_Score(118)"});
}

TEST_F(UserDataCommonInfo, TotalsSaturateInsteadOfWrapping) {
    UserData rec(&table);
    rec.commonInfo.coin = INT_MAX - 1;
    rec.commonInfo.InGameAddCoin(5);
    EXPECT_EQ(rec.commonInfo.coin, INT_MAX);
    // The run's own count takes the full 5 although the total had room for just 1 more.
    EXPECT_EQ(rec.commonInfo.lastCoin, 5);
    rec.commonInfo.coin = INT_MIN + 1;
    rec.commonInfo.UpdateCoin(-5);
    EXPECT_EQ(rec.commonInfo.coin, INT_MIN);
    rec.commonInfo.lastStage = 1000;
    rec.commonInfo.lastScore = INT_MAX - 10;
    // The product 1000 * INT_MAX does not fit an int, so the clamp has to cover the multiplication
    // as well as the sum.
    rec.commonInfo.InGameAddScore(INT_MAX);
    EXPECT_EQ(rec.commonInfo.lastScore, INT_MAX);
    EXPECT_EQ(rec.commonInfo.highScore, INT_MAX);
    EXPECT_EQ(TakeEvents(), (Events{"Update_Coin(" + std::to_string(INT_MAX) + ")",
                                    "Update_Coin(" + std::to_string(INT_MIN) + ")",
                                    "Update_InGame_Score(" + std::to_string(INT_MAX) + ")"}));
}

TEST_F(UserDataCommonInfo, CoinsHaveNoLowerBound) {
    UserData rec(&table);
    rec.commonInfo.coin = 30;
    rec.commonInfo.UpdateCoin(-50);
    EXPECT_EQ(rec.commonInfo.coin, -20);
    EXPECT_EQ(TakeEvents(), Events{"Update_Coin(-20)"});
}

// Choosing an item and spending it are two steps: EnableItem remembers the choice, and
// UsedItemIndex, called at run start, takes one from stock and moves the index from
// enableBoostItemIndex to usedBoostItemIndex. Index 0 means no item in both.
TEST_F(UserDataCommonInfo, SelectedBoostItemIsSpentByEveryRunStart) {
    UserData rec(&table);
    constexpr int kJetpack = 1;
    rec.commonInfo.UpdateItem(kJetpack, 1);
    rec.commonInfo.UpdateItem(5, 2);
    rec.commonInfo.UpdateItem(5, 1);
    EXPECT_EQ(rec.commonInfo.GetItemCount(5), 3);
    EXPECT_EQ(TakeEvents(), (Events{"Update_Item", "Update_Item", "Update_Item"}));

    EXPECT_FALSE(rec.commonInfo.EnableItem(9));
    EXPECT_EQ(rec.commonInfo.enableBoostItemIndex, 0);
    ASSERT_TRUE(rec.commonInfo.EnableItem(kJetpack));
    // The BOOST achievement counts at the moment of choosing, before the item is spent.
    EXPECT_EQ(rec.achievementInfo.achievementData.at(UserActionType::BOOST).value1, 1);
    rec.commonInfo.UsedItemIndex();
    // Spending the last one erases the entry instead of leaving a count of zero.
    EXPECT_FALSE(rec.commonInfo.boostItems.contains(kJetpack));
    EXPECT_FALSE(rec.commonInfo.HasItem(kJetpack));
    EXPECT_EQ(rec.commonInfo.usedBoostItemIndex, kJetpack);
    EXPECT_EQ(rec.commonInfo.enableBoostItemIndex, 0);

    // A second run without choosing again uses nothing.
    rec.commonInfo.UsedItemIndex();
    EXPECT_EQ(rec.commonInfo.usedBoostItemIndex, 0);

    // A selection the player no longer owns is dropped.
    rec.commonInfo.enableBoostItemIndex = 42;
    rec.commonInfo.UsedItemIndex();
    EXPECT_EQ(rec.commonInfo.enableBoostItemIndex, 0);
    EXPECT_EQ(rec.commonInfo.usedBoostItemIndex, 0);
    EXPECT_EQ(rec.commonInfo.GetItemCount(5), 3);
}

TEST_F(UserDataCommonInfo, RunStartResetsTheRunAndReadsFeverConstants) {
    UserData rec(&table);
    auto& c = rec.commonInfo;
    // Every field starts away from its reset value, so a reset that is left out shows up.
    c.lastScore = 9;
    c.lastCoin = 9;
    c.lastStage = 4;
    c.enableRevive = true;
    c.isNewHighScore = true;
    c.comboScore = 2;
    c.InitStageInfo();
    EXPECT_EQ(c.lastScore, 0);
    EXPECT_EQ(c.lastCoin, 0);
    EXPECT_EQ(c.lastStage, 1);
    EXPECT_FALSE(c.enableRevive);
    EXPECT_FALSE(c.isNewHighScore);
    EXPECT_EQ(c.comboScore, 0.0f);
    EXPECT_FLOAT_EQ(c.plusFeverNum, 8.0f);
    EXPECT_FLOAT_EQ(c.minusFeverNum, -0.025f);
    EXPECT_FLOAT_EQ(c.feverTime, 5.0f);
    EXPECT_FLOAT_EQ(c.feverAddPercent, 0.5f);

    // InitStageInfo asks this hook again at each run start. The rule value 3 is doubled into
    // plusFeverNum, giving 6; names the hook does not know get back the default passed in.
    UserDataContext::floatConstraint() = [](const std::string& name, float def) {
        return name == "combo_rule" ? 3.0f : name == "combo_time" ? 6.0f : def;
    };
    c.InitStageInfo();
    EXPECT_FLOAT_EQ(c.plusFeverNum, 6.0f);
    EXPECT_FLOAT_EQ(c.minusFeverNum, -0.1f);

    // A constant near the end of the float range doubles past it: the value
    // stops at the largest float, and the record stays writable.
    UserDataContext::floatConstraint() = [](const std::string& name, float def) {
        return name == "combo_rule" ? 3e38f : def;
    };
    c.InitStageInfo();
    EXPECT_EQ(c.plusFeverNum, std::numeric_limits<float>::max());
    ASSERT_TRUE(UserData::FromJson(rec.ToJson()));

    c.InGameAddComboProgress(50.0f);
    EXPECT_EQ(c.comboValue, 0.0f);
    EXPECT_FALSE(c.isFever);
}

TEST_F(UserDataCommonInfo, FlagsAndTheirEvents) {
    UserData rec(&table);
    rec.commonInfo.CharacterRevive();
    EXPECT_TRUE(rec.commonInfo.GetEnableRevive());
    EXPECT_EQ(rec.achievementInfo.achievementData.at(UserActionType::REVIVE).value1, 1);
    // One revive is enough for this table's revive achievement, so the request goes to the service
    // within the same call.
    EXPECT_EQ(service.requests, std::vector<std::string>{"ach_revive"});
    rec.commonInfo.CloseIntro();
    EXPECT_FALSE(rec.commonInfo.GetViewIntro());
    rec.commonInfo.CompleteTutorial();
    EXPECT_FALSE(rec.commonInfo.GetEnableTutorial());
    // Just the tutorial raises an event; reviving and closing the intro change the record
    // silently.
    EXPECT_EQ(TakeEvents(), Events{"Complete_Tutorial"});
}

}  // namespace
}  // namespace glumhop
