/*
 * These tests guard the stored form of the player record: what ToJson writes, and what FromJson
 * accepts, fills in or refuses. Reading starts from a bare record and lays the members found in
 * the text over it, so absent ones keep their bare values and unknown ones are skipped. A known
 * member with a wrong value fails the whole read, and the error text names its path. Because of
 * that strictness the writer must not produce anything the reader would refuse, and several tests
 * check the two against each other.
 */
#include <limits>
#include <string>
#include <utility>

#include "UserDataTestSupport.h"

namespace glumhop {
namespace {

class UserDataJson : public test::UserDataFixture {};

// Pins the exact text, including member order, the 0.0 form of floats and the absence of spaces.
// Renaming or moving a member breaks this test, as a reminder that records already stored use
// these names.
TEST_F(UserDataJson, FreshRecordWritesTheStoredFormat) {
    // One row per list keeps the expected text short. All ten action types still appear, because
    // they do not come from the achievement rows.
    TableContext_Data small;
    small.character_list = {test::Char(4, CharacterPurchaseType::FREE)};
    small.achievement_list = {test::Ach(UserActionType::PLAY, 1, "ach_1")};
    small.quest_list = {test::Quest(1, "q_1", UserActionType::PLAY, 1)};
    small.currency_list = {test::Offer(2, 100, 30)};
    // The adjacent raw strings join into a single line of JSON. Integer map keys, such as offer 2,
    // become strings because JSON object keys must be strings, and an offer that was not taken yet
    // is written as the minimum date.
    const std::string expected =
        R"({"commonInfo":{"highScore":0,"lastScore":0,"comboValue":0.0,"comboScore":0.0,)"
        R"("isFever":false,"minusFeverNum":0.0,"plusFeverNum":0.0,"feverTime":0.0,)"
        R"("feverAddPercent":0.0,"UserDieCount":0,"lastCoin":0,"lastStage":1,"coin":0,)"
        R"("boostItems":{},"enableBoostItemIndex":0,"usedBoostItemIndex":0,)"
        R"("enableRevive":false,"isViewIntro":true,"isTutorial":true,"isNewHighScore":false},)"
        R"("characterInfo":{"currentCharacter":4,"ownedCharacterList":[4],"watchingAds":{},)"
        R"("movedLink":{}},"achievementInfo":{"achievementCompleteList":{"ach_1":false},)"
        R"("achievementData":{)"
        R"("GSCORE":{"valueList":[],"value1":0,"value2":0,"value3":0},)"
        R"("GCOIN":{"valueList":[],"value1":0,"value2":0,"value3":0},)"
        R"("ASCORE":{"valueList":[],"value1":0,"value2":0,"value3":0},)"
        R"("ACOIN":{"valueList":[],"value1":0,"value2":0,"value3":0},)"
        R"("STAGE":{"valueList":[],"value1":0,"value2":0,"value3":0},)"
        R"("CHAR":{"valueList":[],"value1":0,"value2":0,"value3":0},)"
        R"("PLAY":{"valueList":[],"value1":0,"value2":0,"value3":0},)"
        R"("BOOST":{"valueList":[],"value1":0,"value2":0,"value3":0},)"
        R"("REVIVE":{"valueList":[],"value1":0,"value2":0,"value3":0},)"
        R"("SNS":{"valueList":[],"value1":0,"value2":0,"value3":0}}},)"
        R"("questInfo":{"currentProgressIndex":0,"progressList":[{"quest_index":1,)"
        R"("quest_id":"q_1","isCompleted":false,"value1":0,"valueList":[]}]},)"
        R"("currencyInfo":{"lastAdsTimeDict":{"2":"0001-01-01T00:00:00"}}})";
    EXPECT_EQ(UserData(&small).ToJson(), expected);
}

TEST_F(UserDataJson, EverySectionSurvivesARoundTrip) {
    UserData rec(&table);
    auto& c = rec.commonInfo;
    c.highScore = 1234;
    c.lastScore = -5;
    // 0.1 has no exact binary form, so the text needs enough digits to read back as the very same
    // float.
    c.comboValue = 0.1f;
    c.minusFeverNum = -0.025f;
    c.isFever = true;
    // Above the signed 64-bit maximum of about 9.2e18, so this passes only if the count is written
    // and read as unsigned.
    c.UserDieCount = 18'000'000'000'000'000'000ull;
    c.lastCoin = 9;
    c.lastStage = 4;
    c.coin = -20;
    c.boostItems = {{2, 1}, {5, 3}};
    c.enableBoostItemIndex = 5;
    c.usedBoostItemIndex = 2;
    c.enableRevive = true;
    c.isViewIntro = false;
    c.isNewHighScore = true;
    // Deliberately unsorted: the order of ownership has to survive too.
    rec.characterInfo.ownedCharacterList = {2, 5, 1};
    rec.characterInfo.currentCharacter = 5;
    rec.characterInfo.watchingAds = {{4, 2}};
    rec.characterInfo.movedLink = {{3, true}, {6, false}};
    rec.achievementInfo.achievementCompleteList["ach_play"] = true;
    rec.achievementInfo.achievementData[UserActionType::CHAR].valueList = {2, 5};
    rec.achievementInfo.achievementData[UserActionType::PLAY].value1 = 7;
    rec.achievementInfo.achievementData[UserActionType::SNS].value3 = 1;
    rec.questInfo.currentProgressIndex = 2;
    rec.questInfo.progressList[0].isCompleted = true;
    rec.questInfo.progressList[2].value1 = 77;
    rec.questInfo.progressList[2].valueList = {3};
    // The 1'234'500 ticks are 0.12345 seconds, so the fraction is tested along with the leap day.
    // FromParts gives an optional, and dereferencing it here relies on the parts forming a real
    // date.
    rec.currencyInfo.lastAdsTimeDict[1] =
        *DateTime::FromParts(2024, 2, 29, 23, 59, 58, 1'234'500, DateTime::Kind::Utc);

    std::string error;
    const auto back = UserData::FromJson(rec.ToJson(), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, rec);
    // Comparing the text as well catches a value that compares equal but is written differently
    // the second time.
    EXPECT_EQ(back->ToJson(), rec.ToJson());
    EXPECT_EQ(back->currencyInfo.lastAdsTimeDict.at(1).GetKind(), DateTime::Kind::Utc);

    // The copy's sections act on the copy, not on the original.
    UserData copy = *back;
    // Sections reach into one another: completing a quest hands out coins or characters that live
    // in other sections. After a copy they must reach into their own record. Quest index 2 rewards
    // character 3, so the copy switches to 3 while the source stays on 5.
    copy.characterInfo.PurchasedCharacter(*table.character_list[0]);
    EXPECT_EQ(copy.commonInfo.coin, -20);  // already owned: free
    copy.questInfo.CompleteQuest(table.quest_list);
    EXPECT_EQ(copy.characterInfo.currentCharacter, 3);
    EXPECT_EQ(back->characterInfo.currentCharacter, 5);
}

// Each member on its own, so a member that is written but not read back (it
// would silently reset at the next start) names itself.
TEST_F(UserDataJson, EveryMemberSurvivesARoundTripOnItsOwn) {
    using Set = void (*)(UserData&);
    // A new stored member needs a row here. Its setter must pick a value unlike the bare one:
    // lastStage uses 6 because a bare record already holds 1, and the flags are set to true
    // because they start out false.
    const std::pair<const char*, Set> members[] = {
        {"highScore", [](UserData& r) { r.commonInfo.highScore = 11; }},
        {"lastScore", [](UserData& r) { r.commonInfo.lastScore = 12; }},
        {"comboValue", [](UserData& r) { r.commonInfo.comboValue = 0.25f; }},
        {"comboScore", [](UserData& r) { r.commonInfo.comboScore = 1.5f; }},
        {"isFever", [](UserData& r) { r.commonInfo.isFever = true; }},
        {"minusFeverNum", [](UserData& r) { r.commonInfo.minusFeverNum = -0.025f; }},
        {"plusFeverNum", [](UserData& r) { r.commonInfo.plusFeverNum = 8.0f; }},
        {"feverTime", [](UserData& r) { r.commonInfo.feverTime = 5.0f; }},
        {"feverAddPercent", [](UserData& r) { r.commonInfo.feverAddPercent = 0.5f; }},
        {"UserDieCount", [](UserData& r) { r.commonInfo.UserDieCount = 1ull << 40; }},
        {"lastCoin", [](UserData& r) { r.commonInfo.lastCoin = 13; }},
        {"lastStage", [](UserData& r) { r.commonInfo.lastStage = 6; }},
        {"coin", [](UserData& r) { r.commonInfo.coin = 4242; }},
        {"boostItems",
         [](UserData& r) {
             r.commonInfo.boostItems = {{2, 3}};
         }},
        {"enableBoostItemIndex", [](UserData& r) { r.commonInfo.enableBoostItemIndex = 2; }},
        {"usedBoostItemIndex", [](UserData& r) { r.commonInfo.usedBoostItemIndex = 3; }},
        {"enableRevive", [](UserData& r) { r.commonInfo.enableRevive = true; }},
        {"isViewIntro", [](UserData& r) { r.commonInfo.isViewIntro = true; }},
        {"isTutorial", [](UserData& r) { r.commonInfo.isTutorial = true; }},
        {"isNewHighScore", [](UserData& r) { r.commonInfo.isNewHighScore = true; }},
        {"currentCharacter", [](UserData& r) { r.characterInfo.currentCharacter = 7; }},
        {"ownedCharacterList",
         [](UserData& r) {
             // Descending on purpose, so a reader that sorted the list would be noticed.
             r.characterInfo.ownedCharacterList = {7, 2};
         }},
        {"watchingAds",
         [](UserData& r) {
             r.characterInfo.watchingAds = {{4, 2}};
         }},
        {"movedLink",
         [](UserData& r) {
             // Holds both a true and a false entry, so neither dropping false ones nor reading
             // each as true would pass.
             r.characterInfo.movedLink = {{3, true}, {5, false}};
         }},
        {"achievementCompleteList",
         [](UserData& r) {
             r.achievementInfo.achievementCompleteList = {{"ach_1", true}};
         }},
        {"achievementData.valueList",
         [](UserData& r) {
             // operator[] creates the counter if the bare record has none for this type.
             r.achievementInfo.achievementData[UserActionType::CHAR].valueList = {2};
         }},
        {"achievementData.value1",
         [](UserData& r) { r.achievementInfo.achievementData[UserActionType::PLAY].value1 = 4; }},
        {"achievementData.value2",
         [](UserData& r) { r.achievementInfo.achievementData[UserActionType::SNS].value2 = 5; }},
        {"achievementData.value3",
         [](UserData& r) { r.achievementInfo.achievementData[UserActionType::BOOST].value3 = 6; }},
        {"currentProgressIndex", [](UserData& r) { r.questInfo.currentProgressIndex = 2; }},
        {"progressList.quest_index",
         [](UserData& r) {
             // A bare record has no quests, so the list gets one default entry before its member
             // is set. The other quest rows do the same.
             r.questInfo.progressList.resize(1), r.questInfo.progressList[0].quest_index = 9;
         }},
        {"progressList.quest_id",
         [](UserData& r) {
             r.questInfo.progressList.resize(1), r.questInfo.progressList[0].quest_id = "q";
         }},
        {"progressList.isCompleted",
         [](UserData& r) {
             r.questInfo.progressList.resize(1), r.questInfo.progressList[0].isCompleted = true;
         }},
        {"progressList.value1",
         [](UserData& r) {
             r.questInfo.progressList.resize(1), r.questInfo.progressList[0].value1 = 8;
         }},
        {"progressList.valueList",
         [](UserData& r) {
             r.questInfo.progressList.resize(1), r.questInfo.progressList[0].valueList = {1};
         }},
        {"lastAdsTimeDict",
         [](UserData& r) {
             r.currencyInfo.lastAdsTimeDict[1] =
                 *DateTime::FromParts(2024, 2, 29, 23, 59, 58, 0, DateTime::Kind::Utc);
         }},
    };
    const UserData bare(nullptr);
    for (const auto& [name, set] : members) {
        SCOPED_TRACE(name);
        // A new record for each row, so exactly one member is set and a failure cannot come from
        // an earlier row.
        UserData rec(nullptr);
        set(rec);
        // Without this check a row could pass without testing anything: if the setter wrote the
        // bare value, or if operator== skipped the member, the comparison at the end would hold
        // even when the member was lost.
        ASSERT_FALSE(rec == bare);  // the value set differs from the bare one
        std::string error;
        const auto back = UserData::FromJson(rec.ToJson(), &error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(*back, rec);
    }
}

// A value the reader refuses must never reach the stored text, or the whole
// record is lost at the next start.
TEST_F(UserDataJson, NonFiniteNumbersAreNeverWrittenAsNull) {
    UserData rec(nullptr);
    // JSON has no spelling for infinity or NaN, and the reader refuses null for a float. The
    // writer therefore replaces them: infinities become the largest or lowest finite float, and
    // NaN, which has no nearest value, becomes 0.
    rec.commonInfo.comboValue = std::numeric_limits<float>::infinity();
    rec.commonInfo.plusFeverNum = -std::numeric_limits<float>::infinity();
    rec.commonInfo.feverTime = std::numeric_limits<float>::quiet_NaN();
    // An ordinary value beside the odd ones, to show that the rest of the record is kept.
    rec.commonInfo.coin = 4242;
    const std::string text = rec.ToJson();
    EXPECT_EQ(text.find("null"), std::string::npos) << text;
    std::string error;
    const auto back = UserData::FromJson(text, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->commonInfo.coin, 4242);
    EXPECT_EQ(back->commonInfo.comboValue, std::numeric_limits<float>::max());
    EXPECT_EQ(back->commonInfo.plusFeverNum, std::numeric_limits<float>::lowest());
    EXPECT_EQ(back->commonInfo.feverTime, 0.0f);
}

TEST_F(UserDataJson, MissingMembersKeepTheBareValuesAndUnknownOnesAreIgnored) {
    // The count is the largest unsigned 64-bit value and must arrive without rounding, which a
    // detour through double would cause. The quest entry names just its id, so its other members
    // take their defaults.
    const auto rec = UserData::FromJson(
        R"({"commonInfo":{"coin":12,"UserDieCount":18446744073709551615,"extra":[1]},)"
        R"("futureSection":{"a":1},"questInfo":{"progressList":[{"quest_id":"q_b"}]}})");
    ASSERT_TRUE(rec);
    UserData expected(nullptr);
    expected.commonInfo.coin = 12;
    expected.commonInfo.UserDieCount = 18446744073709551615ull;
    expected.questInfo.progressList.resize(1);
    expected.questInfo.progressList[0].quest_id = "q_b";
    EXPECT_EQ(*rec, expected);
    // The bare value, not the new player's true: a stored record that lacks the flag belongs to
    // someone who has already played.
    EXPECT_FALSE(rec->commonInfo.isTutorial);
    EXPECT_EQ(rec->commonInfo.lastStage, 1);
}

TEST_F(UserDataJson, AWrongMemberFailsTheWholeRecordAndIsNamed) {
    struct Case {
        const char* text;
        const char* path;
    };
    // Each text holds one wrong member and the path the error must begin with. Numbers are not
    // converted: 2147483648 is one past INT_MAX, 1.5 is not cut to 1, and 0 or 1 does not pass for
    // a bool. Map keys are checked like values, so "x2" fails as an item number and "JUMP" as an
    // action type. Paths use dots for members and keys, and brackets for list positions.
    const Case cases[] = {
        {R"({"commonInfo":{"coin":"5"}})", "commonInfo.coin"},
        {R"({"commonInfo":{"coin":2147483648}})", "commonInfo.coin"},
        {R"({"commonInfo":{"coin":1.5}})", "commonInfo.coin"},
        {R"({"commonInfo":{"isFever":1}})", "commonInfo.isFever"},
        {R"({"commonInfo":{"UserDieCount":-1}})", "commonInfo.UserDieCount"},
        {R"({"commonInfo":{"feverTime":null}})", "commonInfo.feverTime"},
        // Past the single-precision range: read as infinity, it could never be written back.
        {R"({"commonInfo":{"comboValue":1e39,"coin":4242}})", "commonInfo.comboValue"},
        {R"({"commonInfo":{"feverTime":-3.5e38}})", "commonInfo.feverTime"},
        {R"({"questInfo":{"progressList":[{"value1":1e10}]}})", "questInfo.progressList[0].value1"},
        {R"({"commonInfo":{"boostItems":{"x2":1}}})", "commonInfo.boostItems.x2"},
        {R"({"commonInfo":{"boostItems":[]}})", "commonInfo.boostItems"},
        {R"({"characterInfo":{"ownedCharacterList":[1,"2"]}})",
         "characterInfo.ownedCharacterList[1]"},
        {R"({"characterInfo":{"movedLink":{"3":"yes"}}})", "characterInfo.movedLink.3"},
        {R"({"achievementInfo":{"achievementData":{"JUMP":{}}}})",
         "achievementInfo.achievementData.JUMP"},
        {R"({"achievementInfo":{"achievementData":{"PLAY":{"value2":true}}}})",
         "achievementInfo.achievementData.PLAY.value2"},
        {R"({"questInfo":{"progressList":[{},{"isCompleted":0}]}})",
         "questInfo.progressList[1].isCompleted"},
        {R"({"currencyInfo":{"lastAdsTimeDict":{"1":"2024-02-30T00:00:00Z"}}})",
         "currencyInfo.lastAdsTimeDict.1"},
        {R"({"currencyInfo":5})", "currencyInfo"},
        {R"([1,2])", "(root)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        // One bad member costs the whole record: even where a valid coin value stands beside it,
        // nothing is returned.
        EXPECT_FALSE(UserData::FromJson(c.text, &error));
        // rfind with position 0 is a starts-with test. The text after the path matters, since
        // without it an error about boostItems.x2 would also match the shorter path boostItems.
        EXPECT_EQ(error.rfind(std::string(c.path) + ": expected", 0), 0u) << error;
    }
}

TEST_F(UserDataJson, TextThatIsNotARecordFails) {
    std::string error;
    EXPECT_FALSE(UserData::FromJson("", &error));
    // One closing brace short, as a write that was cut off would leave it.
    EXPECT_FALSE(UserData::FromJson(R"({"commonInfo":{"coin":1})", &error));
    EXPECT_NE(error.find("not JSON"), std::string::npos);

    // The depth limit holds even inside a member that would be ignored. Here 70 arrays plus the
    // outer object are refused, while 60 plus the object pass below.
    const std::string deep = std::string(70, '[') + std::string(70, ']');
    EXPECT_FALSE(UserData::FromJson(R"({"x":)" + deep + "}", &error));
    EXPECT_NE(error.find("deeper"), std::string::npos);
    // Nesting within the limit is fine in an ignored member.
    const std::string ok = std::string(60, '[') + std::string(60, ']');
    // The error argument is optional, and leaving it out must work too.
    EXPECT_TRUE(UserData::FromJson(R"({"x":)" + ok + "}"));

    // The filler alone is as long as the limit, and the 8 characters around it push the text over.
    const std::string big = R"({"x":")" + std::string(UserData::kMaxJsonBytes, 'a') + R"("})";
    EXPECT_FALSE(UserData::FromJson(big, &error));
    EXPECT_NE(error.find("limit"), std::string::npos);
}

}  // namespace
}  // namespace glumhop
