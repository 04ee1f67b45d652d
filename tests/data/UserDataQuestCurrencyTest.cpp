/*
 * These tests follow quests through counting, completion, skipping and table changes, and then
 * check the waiting time of currency offers. Quest counts change as the game reports its states to
 * CheckQuestProgress, which reads the results of the run from the common section. Completing or
 * skipping a quest takes the table's rows as an argument and moves the current index to the next
 * open quest. The offer tests replace the clock, so waiting times come out exact.
 */
#include <chrono>

#include "UserDataTestSupport.h"

namespace glumhop {
namespace {

using test::Events;

class UserDataQuests : public test::UserDataFixture {
protected:
    // One run as the player controller sees it: start, play, game over.
    void Run(int score, int coins = 0, int stage = 1) {
        // Ready comes before the run's results are written, as in a real run, and GameOver comes
        // after them, since that is when they are counted.
        q.CheckQuestProgress(GameState::Ready, rec);
        rec.commonInfo.lastScore = score;
        rec.commonInfo.lastCoin = coins;
        rec.commonInfo.lastStage = stage;
        for (GameState s : {GameState::InPlay_Idle, GameState::InPlay_Jumping, GameState::GameOver})
            q.CheckQuestProgress(s, rec);
    }
    UserData rec{&table};
    // Bound to the section inside rec. Assigning a new record to rec replaces the contents in
    // place, so this reference stays valid.
    UserData::QuestInfo& q = rec.questInfo;
};

TEST_F(UserDataQuests, CompletingStepsToTheNextOpenQuestAndStopsWhenAllAreDone) {
    // With B already done, finishing A has to step over it, from index 0 to 2.
    q.progressList[1].isCompleted = true;  // B
    q.CurrentQuest()->value1 = 1;          // A (PLAY, goal 1) reached
    ASSERT_TRUE(q.CurrentQuest()->IsCompleteQuest());
    q.CompleteQuest(table.quest_list);
    EXPECT_EQ(rec.commonInfo.coin, 50);
    EXPECT_EQ(q.currentProgressIndex, 2);
    EXPECT_TRUE(q.IsClearQuest("q_a"));
    EXPECT_EQ(TakeEvents(), (Events{"Update_Coin(50)", "Quest_RewarComplete"}));

    // CompleteQuest pays out without looking at the counter: C has counted nothing here. Whether
    // the goal is met is for IsCompleteQuest to tell.
    q.CompleteQuest(table.quest_list);  // C gives free character 3
    EXPECT_TRUE(rec.characterInfo.HasCharacter(3));
    EXPECT_EQ(rec.characterInfo.currentCharacter, 3);
    EXPECT_TRUE(q.IsAllClearQuest());
    // With no open quest left, the index stays where it is instead of running past the end.
    EXPECT_EQ(q.currentProgressIndex, 2);
}

TEST_F(UserDataQuests, ItemRewardAndNonFreeCharacterReward) {
    q.currentProgressIndex = 1;
    q.CompleteQuest(table.quest_list);
    EXPECT_EQ(rec.commonInfo.GetItemCount(7), 1);

    // A character reward that is not free in the table gives nothing.
    table.quest_list[2]->reward_value = 1;
    q.currentProgressIndex = 2;
    q.CompleteQuest(table.quest_list);
    EXPECT_FALSE(rec.characterInfo.HasCharacter(1));
    EXPECT_EQ(rec.commonInfo.coin, 0);
    EXPECT_TRUE(q.IsClearQuest("q_c"));
}

TEST_F(UserDataQuests, SkippingTheOnlyOpenQuestKeepsItAndResetsItsCounter) {
    q.progressList[0].isCompleted = true;
    q.progressList[2].isCompleted = true;
    q.currentProgressIndex = 1;
    q.progressList[1].value1 = 700;
    // The search for the next open quest wraps around the list and comes back to where it began.
    // Skipping still clears the 700 already counted.
    q.SkipQuest(table.quest_list);
    EXPECT_EQ(q.currentProgressIndex, 1);
    EXPECT_EQ(q.progressList[1].value1, 0);
    EXPECT_FALSE(q.progressList[1].isCompleted);
    EXPECT_EQ(TakeEvents(), Events{"Quest_SkipComplete"});
}

TEST_F(UserDataQuests, OneRunAndAccumulatingScoreQuests) {
    q.currentProgressIndex = 1;  // GSCORE, goal 1000
    Run(800);
    EXPECT_FALSE(q.CurrentQuest()->IsCompleteQuest());
    Run(1200);
    EXPECT_EQ(q.CurrentQuest()->GetCurrentCount(), 1200);
    EXPECT_TRUE(q.CurrentQuest()->IsCompleteQuest());
    Run(300);
    // A one-run quest holds the latest run, not the best, so 300 replaces 1200 and a goal once met
    // is open again.
    EXPECT_EQ(q.CurrentQuest()->GetCurrentCount(), 300);

    q.currentProgressIndex = 2;  // ASCORE, goal 2000
    // Just the current quest counts. The three runs above add up to 2300 and would have met this
    // goal of 2000 already; instead 800 is not enough, and 800 + 1200 meets it exactly.
    Run(800);
    EXPECT_FALSE(q.CurrentQuest()->IsCompleteQuest());
    Run(1200);
    EXPECT_TRUE(q.CurrentQuest()->IsCompleteQuest());
}

TEST_F(UserDataQuests, EachQuestTypeCountsItsOwnThingAtGameOver) {
    struct Case {
        UserActionType type;
        std::function<void(UserData&)> run;
        int expected;
    };
    // Both runs are the same for each case: 5 coins on stage 6, then 4 coins on stage 2. One-run
    // coins therefore give 4 and accumulated coins 5 + 4 = 9. The run function acts between the
    // two, so a boost or revive counts for the second run alone.
    const Case cases[] = {
        {UserActionType::STAGE, [](UserData&) {}, 2},  // the last run's stage, not the best
        {UserActionType::GCOIN, [](UserData&) {}, 4},
        {UserActionType::ACOIN, [](UserData&) {}, 9},
        {UserActionType::PLAY, [](UserData&) {}, 2},
        {UserActionType::BOOST, [](UserData& r) { r.commonInfo.usedBoostItemIndex = 3; }, 1},
        {UserActionType::REVIVE, [](UserData& r) { r.commonInfo.enableRevive = true; }, 1},
        {UserActionType::SNS, [](UserData&) {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.type));
        table.quest_list[0]->quest_type = c.type;
        // Starts again from zero, so counts from the previous case do not carry over.
        rec = UserData(&table);
        Run(10, 5, 6);
        c.run(rec);
        Run(10, 4, 2);
        EXPECT_EQ(q.CurrentQuest()->GetCurrentCount(), c.expected);
    }

    table.quest_list[0]->quest_type = UserActionType::CHAR;
    rec = UserData(&table);
    Run(1);
    rec.characterInfo.currentCharacter = 3;
    Run(1);
    Run(1);
    // The list keeps each character once, and its length is the count: 2 on the first run, then 3
    // twice, gives two entries.
    EXPECT_EQ(q.CurrentQuest()->valueList, (std::vector<int>{2, 3}));
    EXPECT_EQ(q.CurrentQuest()->GetCurrentCount(), 2);
}

// Progress is kept only where a row has the same id at the same index. q_a still matches, but q_b
// was done at index 2 and now sits at 3, so it starts over.
TEST_F(UserDataQuests, InsertingARowMidTableResetsEveryLaterQuest) {
    for (auto& e : q.progressList) {
        e.isCompleted = true;
        e.value1 = 5;
    }
    q.progressList[2].isCompleted = false;
    // New row "q_new" takes idx 2; the old B and C move to 3 and 4.
    table.quest_list = {test::Quest(1, "q_a", UserActionType::PLAY, 1),
                        test::Quest(2, "q_new", UserActionType::PLAY, 1),
                        test::Quest(3, "q_b", UserActionType::GSCORE, 1000),
                        test::Quest(4, "q_c", UserActionType::ASCORE, 2000)};
    q.RefreshQuestData(table.quest_list);
    ASSERT_EQ(q.progressList.size(), 4u);
    const char* ids[] = {"q_a", "q_new", "q_b", "q_c"};
    const bool done[] = {true, false, false, false};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(q.progressList[i].quest_id, ids[i]);
        EXPECT_EQ(q.progressList[i].quest_index, static_cast<int>(i) + 1);
        EXPECT_EQ(q.progressList[i].isCompleted, done[i]) << i;
    }
}

TEST_F(UserDataQuests, RowsMissingFromTheTableAreDropped) {
    table.quest_list.erase(table.quest_list.begin() + 1);
    q.progressList[0].isCompleted = true;
    // Skipping also brings the list in line with the table first, so the step from q_a lands on
    // q_c, which has moved up to position 1.
    q.SkipQuest(table.quest_list);
    ASSERT_EQ(q.progressList.size(), 2u);
    EXPECT_EQ(q.progressList[1].quest_id, "q_c");
    EXPECT_TRUE(q.progressList[0].isCompleted);
    EXPECT_EQ(q.CurrentQuest()->quest_id, "q_c");
}

TEST_F(UserDataQuests, CurrentIndexOutsideTheListIsNoQuest) {
    // Such an index can come from a stored record. Counting and completing do nothing with it,
    // while skipping brings it back to the first open quest.
    q.currentProgressIndex = 7;
    EXPECT_EQ(q.CurrentQuest(), nullptr);
    q.CheckQuestProgress(GameState::GameOver, rec);
    q.CompleteQuest(table.quest_list);
    EXPECT_EQ(rec.commonInfo.coin, 0);
    EXPECT_TRUE(TakeEvents().empty());
    q.SkipQuest(table.quest_list);
    EXPECT_EQ(q.currentProgressIndex, 0);

    UserData empty(nullptr);
    // With no quests at all, none is open, so the list counts as all clear, yet an id that is not
    // in it does not.
    EXPECT_TRUE(empty.questInfo.IsAllClearQuest());
    EXPECT_FALSE(empty.questInfo.IsClearQuest("q_a"));
}

class UserDataCurrency : public test::UserDataFixture {
protected:
    void At(int h, int m, int s) {
        using namespace std::chrono;
        const auto tp = sys_days{2024y / 5 / 1} + hours(h) + minutes(m) + seconds(s);
        // The time is captured by value because the clock is read after this function has
        // returned.
        QXUtil::SetClock([tp] { return time_point_cast<system_clock::duration>(tp); });
    }
    UserData rec{&table};
    UserData::CurrencyInfo& cur = rec.currencyInfo;
};

TEST_F(UserDataCurrency, OfferWaitsTheShopAdvertTime) {
    // A value here, in seconds, takes the place of the row's own 30 minutes. Taken at 12:00:00,
    // the offer is ready at 12:10:00: 300 seconds remain at 12:05 and 1 at 12:09:59.
    UserDataContext::shopAdTime() = [] { return std::optional<int>(600); };
    const Currency_Node& offer = *table.currency_list[0];
    At(12, 0, 0);
    EXPECT_EQ(cur.GetRemainSeconds(offer), 0);
    cur.ViewAds(offer);
    EXPECT_EQ(rec.commonInfo.coin, 100);
    EXPECT_EQ(cur.lastAdsTimeDict.at(1).ToString(), "2024-05-01T12:00:00Z");
    EXPECT_EQ(TakeEvents(), (Events{"Update_Coin(100)", "Watch_Ads_Currency_Complete"}));

    At(12, 5, 0);
    EXPECT_EQ(cur.GetRemainSeconds(offer), 300);
    cur.ViewAds(offer);  // not ready: nothing given
    EXPECT_EQ(rec.commonInfo.coin, 100);
    EXPECT_TRUE(TakeEvents().empty());
    At(12, 9, 59);
    EXPECT_EQ(cur.GetRemainSeconds(offer), 1);
    At(12, 10, 0);
    EXPECT_EQ(cur.GetRemainSeconds(offer), 0);
    At(13, 0, 0);
    // Long after the wait the answer is still 0, not a negative number.
    EXPECT_EQ(cur.GetRemainSeconds(offer), 0);
}

TEST_F(UserDataCurrency, WithoutTheDocumentTheRowsMinutesApply) {
    const Currency_Node& offer = *table.currency_list[0];  // 30 minutes
    At(8, 0, 0);
    cur.ViewAds(offer);
    // The row gives minutes and the answer is in seconds: 30 * 60 = 1800.
    EXPECT_EQ(cur.GetRemainSeconds(offer), 1800);
    At(8, 29, 0);
    EXPECT_EQ(cur.GetRemainSeconds(offer), 60);
    // The other offer keeps its own timer.
    EXPECT_EQ(cur.GetRemainSeconds(*table.currency_list[1]), 0);
}

TEST_F(UserDataCurrency, AnOfferNewToTheRecordIsAddedAsNeverTaken) {
    const auto fresh = test::Offer(9, 10, 5);
    At(8, 0, 0);
    // Asking for the time left also adds the missing entry, so this query changes the record. The
    // minimum date lies so far back that the offer is ready at once.
    EXPECT_EQ(cur.GetRemainSeconds(*fresh), 0);
    EXPECT_TRUE(cur.lastAdsTimeDict.at(9).IsMinValue());
}

}  // namespace
}  // namespace glumhop
