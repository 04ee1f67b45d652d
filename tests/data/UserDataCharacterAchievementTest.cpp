/*
 * Applies purchases and game actions to a UserData record built on the fixture's table, then
 * checks coins, owned characters and counters, and in the achievement half the requests that reach
 * the service. TakeEvents hands over the notifications since its last call, so where a test calls
 * it decides what the check sees. An achievement request goes out through the service and comes
 * back as a confirmation, which marks the code as submitted.
 */
#include <optional>

#include "UserDataTestSupport.h"

namespace glumhop {
namespace {

using test::Events;

class UserDataCharacters : public test::UserDataFixture {};

TEST_F(UserDataCharacters, BuyingACoinCharacterPaysOnceAndPutsItInUse) {
    UserData rec(&table);
    rec.commonInfo.coin = 150;
    // Row 0 is character 1 at a price of 100, so 150 coins become 50. The new record already owned
    // character 2, which stays first in the list.
    rec.characterInfo.PurchasedCharacter(*table.character_list[0]);
    EXPECT_EQ(rec.commonInfo.coin, 50);
    EXPECT_EQ(rec.characterInfo.ownedCharacterList, (std::vector<int>{2, 1}));
    EXPECT_EQ(rec.characterInfo.currentCharacter, 1);
    EXPECT_EQ(TakeEvents(),
              (Events{"Update_Coin(50)", "Purchased_Character(1)", "Update_CharacterIndex(1)"}));

    // Ownership is settled before payment: the second purchase takes no coins and sends no event.
    rec.characterInfo.PurchasedCharacter(*table.character_list[0]);
    EXPECT_EQ(rec.commonInfo.coin, 50);
    EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(UserDataCharacters, FreeAdvertAndChestCharactersCostNothing) {
    UserData rec(&table);
    rec.commonInfo.coin = 7;
    // Rows 2, 3 and 4 hold ids 3, 4 and 5. A purchase also switches the character in use, so the
    // last one stays current.
    for (int i : {2, 3, 4}) rec.characterInfo.PurchasedCharacter(*table.character_list[i]);
    EXPECT_EQ(rec.commonInfo.coin, 7);
    EXPECT_EQ(rec.characterInfo.ownedCharacterList, (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(rec.characterInfo.currentCharacter, 5);
}

TEST_F(UserDataCharacters, AGrantedCoinCharacterIsOwnedWithoutPayment) {
    UserData rec(&table);
    rec.commonInfo.coin = 150;
    rec.characterInfo.GrantCharacter(*table.character_list[0]);
    EXPECT_EQ(rec.commonInfo.coin, 150);
    EXPECT_EQ(rec.characterInfo.currentCharacter, 1);
    // Unlike a purchase, a grant sends no Update_Coin.
    EXPECT_EQ(TakeEvents(), (Events{"Purchased_Character(1)", "Update_CharacterIndex(1)"}));
    rec.characterInfo.GrantCharacter(*table.character_list[0]);
    EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(UserDataCharacters, TooFewCoinsLeaveANegativeBalance) {
    UserData rec(&table);
    rec.commonInfo.coin = 40;
    rec.characterInfo.PurchasedCharacter(*table.character_list[0]);
    // The purchase goes through whatever the balance: 40 less 100 gives -60.
    EXPECT_EQ(rec.commonInfo.coin, -60);
    EXPECT_TRUE(rec.characterInfo.HasCharacter(1));
}

TEST_F(UserDataCharacters, ChangingToACharacterNotOwnedDoesNothing) {
    UserData rec(&table);
    rec.characterInfo.ChangeCharacter(3);
    EXPECT_EQ(rec.characterInfo.currentCharacter, 2);
    EXPECT_TRUE(TakeEvents().empty());
    // Selecting the character already in use still sends the event; it is missing ownership that
    // blocks a change.
    rec.characterInfo.ChangeCharacter(2);
    EXPECT_EQ(TakeEvents(), Events{"Update_CharacterIndex(2)"});
}

TEST_F(UserDataCharacters, AdvertAndLinkProgress) {
    UserData rec(&table);
    EXPECT_EQ(rec.characterInfo.GetWatchCount(4), 0);
    rec.characterInfo.UpdateAds(4);
    rec.characterInfo.UpdateAds(4);
    EXPECT_EQ(rec.characterInfo.GetWatchCount(4), 2);
    EXPECT_FALSE(rec.characterInfo.IsMovedLink(3));
    rec.characterInfo.UpdateURL(3);
    rec.characterInfo.UpdateURL(3);
    EXPECT_TRUE(rec.characterInfo.IsMovedLink(3));
    // The repeated visit reuses the entry for link 3, yet still sends its event, as the list below
    // shows.
    EXPECT_EQ(rec.characterInfo.movedLink.size(), 1u);
    // A link stored as not visited yet is marked when it is visited.
    rec.characterInfo.movedLink[6] = false;
    rec.characterInfo.UpdateURL(6);
    EXPECT_TRUE(rec.characterInfo.IsMovedLink(6));
    EXPECT_EQ(TakeEvents(), (Events{"Watch_Ads_Character_Complete", "Watch_Ads_Character_Complete",
                                    "Update_Character_Move_Url", "Update_Character_Move_Url",
                                    "Update_Character_Move_Url"}));
}

class UserDataAchievements : public test::UserDataFixture {
protected:
    // The order matters: ach refers to a member of rec, so rec must be constructed first.
    UserData rec{&table};
    UserData::AchievementInfo& ach = rec.achievementInfo;
};

TEST_F(UserDataAchievements, CountersAddSetOrCollectDistinctIds) {
    const auto& list = table.achievement_list;
    // ASCORE adds up, 800 + 1200 = 2000; GSCORE keeps the latest value, even when 300 follows 800;
    // CHAR gathers ids without duplicates.
    ach.UpdateData(list, UserActionType::ASCORE, 800);
    ach.UpdateData(list, UserActionType::ASCORE, 1200);
    ach.UpdateData(list, UserActionType::GSCORE, 800);
    ach.UpdateData(list, UserActionType::GSCORE, 300);
    ach.UpdateData(list, UserActionType::CHAR, 2);
    ach.UpdateData(list, UserActionType::CHAR, 2);
    ach.UpdateData(list, UserActionType::CHAR, 3);
    EXPECT_EQ(ach.achievementData.at(UserActionType::ASCORE).value1, 2000);
    EXPECT_EQ(ach.achievementData.at(UserActionType::GSCORE).value1, 300);
    EXPECT_EQ(ach.achievementData.at(UserActionType::CHAR).valueList, (std::vector<int>{2, 3}));
    // The second argument is a count to reach, not an id: 3 is in the list, but two ids do not
    // make three.
    EXPECT_TRUE(ach.IsComplete(UserActionType::CHAR, 2));
    EXPECT_FALSE(ach.IsComplete(UserActionType::CHAR, 3));

    ach.UpdateData(list, UserActionType::PLAY, 1);
    ach.UpdateData(list, UserActionType::PLAY, 1);
    EXPECT_EQ(ach.GetPlayingCount(), 2);
}

TEST_F(UserDataAchievements, ConfirmedCodeIsNeverReportedAgain) {
    rec.commonInfo.InGameChangeState(2);
    EXPECT_TRUE(service.requests.empty());
    rec.commonInfo.InGameChangeState(5);
    // Two rows share the code; the first confirmation covers both.
    EXPECT_EQ(service.requests, std::vector<std::string>{"ach_stage"});
    EXPECT_TRUE(ach.IsAlreadySubmit("ach_stage"));
    rec.commonInfo.InGameChangeState(1);
    rec.commonInfo.InGameChangeState(9);
    EXPECT_EQ(service.requests.size(), 1u);
}

TEST_F(UserDataAchievements, UnlockReachedWhileSignedOutIsReportedAtTheNextCount) {
    service.signedIn = false;
    const auto& list = table.achievement_list;
    ach.UpdateData(list, UserActionType::PLAY, 2);
    EXPECT_FALSE(ach.IsAlreadySubmit("ach_play"));
    service.signedIn = true;
    ach.UpdateData(list, UserActionType::PLAY, 1);
    // The service logs requests made while signed out too. The first, at count 2, went
    // unconfirmed, so the code stayed open and the next count sent it again.
    EXPECT_EQ(service.requests, (std::vector<std::string>{"ach_play", "ach_play"}));
    EXPECT_TRUE(ach.IsAlreadySubmit("ach_play"));
}

TEST_F(UserDataAchievements, RowsWithoutCodeOrCounterAreSkipped) {
    const auto& list = table.achievement_list;
    ach.UpdateData(list, UserActionType::BOOST, 3);  // its row has no code
    EXPECT_TRUE(service.requests.empty());

    ach.achievementData.clear();
    // With no counter stored, even a target of 0 is not complete.
    EXPECT_FALSE(ach.IsComplete(UserActionType::STAGE, 0));
    ach.CheckUnLock(list, UserActionType::GSCORE);
    EXPECT_TRUE(service.requests.empty());
    EXPECT_EQ(ach.GetPlayingCount(), 0);
}

TEST_F(UserDataAchievements, DefaultServiceReportsSignedOut) {
    AchievementService::SetCurrent(nullptr);
    ach.UpdateData(table.achievement_list, UserActionType::PLAY, 5);
    // at() throws for a missing code, so the entry has to exist and be false.
    EXPECT_FALSE(ach.achievementCompleteList.at("ach_play"));
}

TEST_F(UserDataAchievements, LateConfirmationReachesOnlyALiveRecord) {
    service.deferred = true;
    // The optional lets this record be destroyed in mid-test while its confirmation is still held
    // in pending.
    auto doomed = std::make_optional<UserData>(&table);
    doomed->achievementInfo.UpdateData(table.achievement_list, UserActionType::PLAY, 2);
    ach.UpdateData(table.achievement_list, UserActionType::PLAY, 2);
    ASSERT_EQ(service.pending.size(), 2u);
    doomed.reset();
    service.pending[0](true);  // must not touch the destroyed record
    service.pending[1](true);
    EXPECT_TRUE(ach.achievementCompleteList.at("ach_play"));
}

}  // namespace
}  // namespace glumhop
