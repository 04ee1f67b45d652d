/*
 * Helpers for tests that touch the user data globals: a listener that turns game events into
 * strings, a fake achievement service, builders for table rows and a fixture that joins them.
 * SetUp points the table hook and the current service at the fixture's own members and starts the
 * recorder. A test then runs its code and compares TakeEvents with an expected list, or looks at
 * the service's requests. Because the hook and the service are global state, TearDown has to
 * detach them before the fixture's members are destroyed.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GameEventHandler.h"
#include "core/QXUtil.h"
#include "data/AchievementService.h"
#include "data/UserData.h"
#include "data/UserDataContext.h"
#include "engine/Host.h"

namespace glumhop::test {

// Records every raise of the kinds it listens to as "Kind" or "Kind(int)".
class EventRecorder : public GameEventHandler {
public:
    std::vector<std::string> seen;
    // Kinds that are not registered here never reach seen, so a missing entry proves something
    // only for a kind that was listened to.
    void Listen(std::initializer_list<GameEventType> kinds) {
        for (auto k : kinds) RegisterGameEvent(k);
    }
    void HandleGameEvent(GameEvent& ge) override {
        std::string s(EnumName(ge.event_type));
        // The size check keeps ReadInt from running on an event that carries no integer. A
        // four-byte payload holding 150 gives "Kind(150)", while an empty one gives just "Kind".
        if (ge.Bytes().size() >= 4) s += "(" + std::to_string(ge.ReadInt()) + ")";
        seen.push_back(s);
    }
};

// A play-games service that answers at once (or keeps the answer for later).
class FakeAchievementService : public AchievementService {
public:
    // The answer given in immediate mode. It is not used when deferred is set, since the test then
    // passes its own result to the stored callback.
    bool signedIn = true;
    bool deferred = false;
    std::vector<std::string> requests;
    // Callbacks held back in deferred mode, in request order. Nothing here calls them; the test
    // does so when it wants the answer to arrive.
    std::vector<std::function<void(bool)>> pending;
    void UnlockAchievement(const std::string& code, std::function<void(bool)> done) override {
        // Recorded before answering, so a request is listed in both modes and is already visible
        // while done runs.
        requests.push_back(code);
        if (deferred)
            pending.push_back(std::move(done));
        else
            done(signedIn);
    }
};

inline std::shared_ptr<Character_Node> Char(int idx, CharacterPurchaseType type, int price = 0) {
    auto r = std::make_shared<Character_Node>();
    r->idx = idx;
    r->char_type = type;
    r->char_price = price;
    return r;
}

inline std::shared_ptr<Achievement_Node> Ach(UserActionType type, int count, std::string code,
                                             GroupType group = GroupType::ACHIEVEMENT) {
    auto r = std::make_shared<Achievement_Node>();
    r->ach_group = group;
    r->ach_type = type;
    r->ach_count = count;
    r->android_code = std::move(code);
    return r;
}

inline std::shared_ptr<Quest_Node> Quest(int idx, std::string id, UserActionType type, int count,
                                         QuestRewardType reward = QuestRewardType::COIN,
                                         int rewardValue = 0) {
    auto r = std::make_shared<Quest_Node>();
    r->idx = idx;
    r->quest_id = std::move(id);
    r->quest_type = type;
    r->quest_count = count;
    r->reward_type = reward;
    r->reward_value = rewardValue;
    return r;
}

// The offer is paid for by watching ads, so purchase_value takes the minutes and coin_value the
// reward: Offer(1, 100, 30) is 100 coins with a purchase value of 30.
inline std::shared_ptr<Currency_Node> Offer(int idx, int coins, int minutes) {
    auto r = std::make_shared<Currency_Node>();
    r->idx = idx;
    r->coin_value = coins;
    r->purchase_type = PurchaseType::ADS;
    r->purchase_value = minutes;
    return r;
}

// A small gameplay table: the first character row is not free, so the fresh
// record must pick the second; achievement rows share a code on purpose.
inline TableContext_Data MakeTable() {
    TableContext_Data t;
    t.character_list = {Char(1, CharacterPurchaseType::COIN, 100),
                        Char(2, CharacterPurchaseType::FREE), Char(3, CharacterPurchaseType::FREE),
                        Char(4, CharacterPurchaseType::ADS), Char(5, CharacterPurchaseType::GACHA)};
    // The two STAGE rows differ only in their count, 3 and 5, so reaching stage 5 satisfies two
    // rows that lead to one code.
    t.achievement_list = {Ach(UserActionType::GSCORE, 0, "lb_high", GroupType::LEADERBOARD),
                          Ach(UserActionType::STAGE, 3, "ach_stage"),
                          Ach(UserActionType::STAGE, 5, "ach_stage"),
                          Ach(UserActionType::PLAY, 2, "ach_play"),
                          Ach(UserActionType::BOOST, 1, ""),
                          Ach(UserActionType::REVIVE, 1, "ach_revive")};
    t.quest_list = {Quest(1, "q_a", UserActionType::PLAY, 1, QuestRewardType::COIN, 50),
                    Quest(2, "q_b", UserActionType::GSCORE, 1000, QuestRewardType::ITEM, 7),
                    Quest(3, "q_c", UserActionType::ASCORE, 2000, QuestRewardType::CHARACTER, 3)};
    t.currency_list = {Offer(1, 100, 30), Offer(2, 200, 60)};
    return t;
}

// A host with a recorder, the table behind the record's hooks and a fake
// service; everything global is put back afterwards.
class UserDataFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The hook returns the address of the member rather than a copy, so a test may edit table
        // after SetUp and the code under test sees the change.
        UserDataContext::tableData() = [this] { return &table; };
        AchievementService::SetCurrent(&service);
        recorder = host.CreateNode("Recorder")->AddComponent<EventRecorder>();
        recorder->Listen({GameEventType::Update_Coin, GameEventType::Update_InGame_Score,
                          GameEventType::Update_Item, GameEventType::Complete_Tutorial,
                          GameEventType::Purchased_Character, GameEventType::Update_CharacterIndex,
                          GameEventType::Watch_Ads_Character_Complete,
                          GameEventType::Update_Character_Move_Url,
                          GameEventType::Watch_Ads_Currency_Complete,
                          GameEventType::Quest_SkipComplete, GameEventType::Quest_RewarComplete});
    }
    // The hook captures this fixture and the service pointer aims at one of its members, so
    // neither may outlive the test. The clock is cleared too, in case a test body replaced it.
    void TearDown() override {
        UserDataContext::Reset();
        AchievementService::SetCurrent(nullptr);
        QXUtil::SetClock(nullptr);
    }
    // Hands over what was recorded since the previous call and leaves the list empty, so a test
    // can check one step at a time.
    std::vector<std::string> TakeEvents() {
        auto out = std::move(recorder->seen);
        recorder->seen.clear();
        return out;
    }

    engine::Host host;
    TableContext_Data table = MakeTable();
    FakeAchievementService service;
    // Borrowed: the component belongs to a node of host and must not be deleted here.
    EventRecorder* recorder = nullptr;
};

using Events = std::vector<std::string>;

}  // namespace glumhop::test
