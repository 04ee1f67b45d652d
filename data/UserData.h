#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameState.h"
#include "core/SharedEnums.h"
#include "data/DateTime.h"
#include "data/TableContext_Data.h"
#include "data/UserDataContext.h"

namespace glumhop {

class UserData;

namespace userdata_detail {
// A section's pointer to the record that holds it. It is neither copied nor
// compared: a copied record points its sections at itself.
struct OwnerLink {
    UserData* owner = nullptr;
    OwnerLink() = default;
    OwnerLink(const OwnerLink&) {}
    OwnerLink& operator=(const OwnerLink&) { return *this; }
    bool operator==(const OwnerLink&) const { return true; }
};
}  // namespace userdata_detail

// The player's whole saved record. Its JSON member names are the field names
// below, in declaration order. None of the operations saves the record.
class UserData {
public:
    using AchievementTable = UserDataContext::AchievementTable;
    using QuestTable = UserDataContext::QuestTable;
    using CurrencyTable = std::vector<std::shared_ptr<Currency_Node>>;

    // Coins, scores, the run in progress, boost items and the one-off flags.
    class CommonInfo {
    public:
        explicit CommonInfo(const TableContext_Data* table = nullptr);

        int highScore = 0;
        int lastScore = 0;
        float comboValue = 0.0f;
        float comboScore = 0.0f;
        bool isFever = false;
        float minusFeverNum = 0.0f;
        float plusFeverNum = 0.0f;
        float feverTime = 0.0f;
        float feverAddPercent = 0.0f;
        std::uint64_t UserDieCount = 0;
        int lastCoin = 0;
        int lastStage = 1;
        int coin = 0;
        std::map<int, int> boostItems;
        int enableBoostItemIndex = 0;
        int usedBoostItemIndex = 0;
        bool enableRevive = false;
        bool isViewIntro = false;
        bool isTutorial = false;
        bool isNewHighScore = false;

        // Resets the per-run fields and reads the fever constants.
        void InitStageInfo();
        // Spends the selected boost item as a run starts.
        void UsedItemIndex();
        // Score and coin totals saturate at the int range instead of wrapping.
        void InGameAddScore(int value);
        void InGameResultAddScore(int value);
        void InGameAddCoin(int value);
        void UpdateCoin(int addCoin);
        void InGameChangeState(int stage);
        void InGameAddComboProgress(float _score);
        void UpdateItem(int itemIndex, int count);
        bool EnableItem(int itemIndex);
        void DisableItem() { enableBoostItemIndex = 0; }
        bool HasItem(int itemIndex) const;
        int GetItemCount(int itemIndex) const;
        void CharacterRevive();
        void EnableRevive() {}
        void CloseIntro() { isViewIntro = false; }
        void CompleteTutorial();

        int GetHighScore() const { return highScore; }
        int GetCoin() const { return coin; }
        int GetLastScore() const { return lastScore; }
        int GetLastCoin() const { return lastCoin; }
        int GetLastStage() const { return lastStage; }
        float GetComboValue() const { return comboValue; }
        int GetCurrentBoostItem() const { return enableBoostItemIndex; }
        int GetUsedBoostItem() const { return usedBoostItemIndex; }
        bool GetEnableRevive() const { return enableRevive; }
        bool GetViewIntro() const { return isViewIntro; }
        bool GetEnableTutorial() const { return isTutorial; }

        bool operator==(const CommonInfo&) const = default;

    private:
        friend class UserData;
        userdata_detail::OwnerLink link_;
    };

    // Owned characters, the one in use, and advert and link progress.
    class CharacterInfo {
    public:
        explicit CharacterInfo(const TableContext_Data* table = nullptr);

        int currentCharacter = 0;
        std::vector<int> ownedCharacterList;
        std::map<int, int> watchingAds;
        std::map<int, bool> movedLink;

        bool HasCharacter(int index) const;
        void ChangeCharacter(int index);
        // Pays for a COIN character, then obtains it as GrantCharacter does.
        void PurchasedCharacter(const Character_Node& data);
        // Obtains a character without any payment, whatever its type (a
        // chest's or a quest's reward): owned, announced, put into use.
        void GrantCharacter(const Character_Node& data);
        int GetWatchCount(int index) const;
        void UpdateAds(int index);
        bool IsMovedLink(int index) const;
        void UpdateURL(int index);

        bool operator==(const CharacterInfo&) const = default;

    private:
        friend class UserData;
        userdata_detail::OwnerLink link_;
    };

    // Counters of player actions and the achievements already reported.
    class AchievementInfo {
    public:
        // The counter of one action; only valueList (CHAR) and value1 are used.
        struct AchevementData {
            std::vector<int> valueList;
            int value1 = 0;
            int value2 = 0;
            int value3 = 0;
            bool operator==(const AchevementData&) const = default;
        };

        explicit AchievementInfo(const TableContext_Data* table = nullptr);
        AchievementInfo(const AchievementInfo& o);
        AchievementInfo& operator=(const AchievementInfo& o);
        ~AchievementInfo() = default;

        std::map<std::string, bool> achievementCompleteList;
        std::map<UserActionType, AchevementData> achievementData;

        void UpdateData(const AchievementTable& list, UserActionType _key, int _value);
        // Asks the current AchievementService to unlock each newly reached
        // achievement of the action; a confirmed one is submitted.
        void CheckUnLock(const AchievementTable& list, UserActionType _key);
        bool IsComplete(UserActionType _key, int _value) const;
        bool IsAlreadySubmit(const std::string& id);
        void SubmitAchievement(const std::string& id);
        int GetPlayingCount() const;

        bool operator==(const AchievementInfo& o) const {
            return achievementCompleteList == o.achievementCompleteList &&
                   achievementData == o.achievementData;
        }

    private:
        // Each section's own token: a service answering after the section is
        // gone finds it expired instead of reaching a destroyed record.
        std::shared_ptr<AchievementInfo*> alive_;
    };

    // Progress through the ordered quest table.
    class QuestInfo {
    public:
        struct QuestProgressInfo {
            int quest_index = 0;
            std::string quest_id;
            bool isCompleted = false;
            int value1 = 0;
            std::vector<int> valueList;

            // The first quest row with this entry's quest_id, or null.
            std::shared_ptr<Quest_Node> GetQuestTableData(
                const QuestTable& data = UserDataContext::questTable()) const;
            int GetCurrentCount(const QuestTable& data = UserDataContext::questTable()) const;
            // The row's quest_count; 0 when the row is gone.
            int GetGoal(const QuestTable& data = UserDataContext::questTable()) const;
            // Whether the reward can be collected; never for a vanished row.
            bool IsCompleteQuest(const QuestTable& data = UserDataContext::questTable()) const;
            void InitValue();
            void ChangeValue(int _value) { value1 = _value; }
            void AddValue(int _value);
            void AddValueList(int _value);

            bool operator==(const QuestProgressInfo&) const = default;
        };

        explicit QuestInfo(const TableContext_Data* table = nullptr);

        int currentProgressIndex = 0;
        std::vector<QuestProgressInfo> progressList;

        // The entry at currentProgressIndex; null when the index is outside
        // the list (an empty table or a record written against another one).
        QuestProgressInfo* CurrentQuest();
        const QuestProgressInfo* CurrentQuest() const;
        bool IsAllClearQuest() const;
        bool IsClearQuest(const std::string& quest_id) const;
        void CompleteQuest(const QuestTable& data);
        void SkipQuest(const QuestTable& data);
        void RefreshQuestData(const QuestTable& data);
        void NextQuest(const QuestTable& data);
        // Counts the current quest for a state change of the run; the player
        // controller calls it on every ChangeState with the new state.
        void CheckQuestProgress(GameState newState, const UserData& record,
                                const QuestTable& data = UserDataContext::questTable());

        bool operator==(const QuestInfo&) const = default;

    private:
        friend class UserData;
        userdata_detail::OwnerLink link_;
    };

    // When each rewarded-video coin offer was last taken.
    class CurrencyInfo {
    public:
        explicit CurrencyInfo(const TableContext_Data* table = nullptr);

        // Offer id -> last rewarded time (UTC); MinValue means never.
        std::map<int, DateTime> lastAdsTimeDict;

        void RefreshDictionary(const Currency_Node& data);
        int GetRemainSeconds(const Currency_Node& data);
        void ViewAds(const Currency_Node& data);

        bool operator==(const CurrencyInfo&) const = default;

    private:
        friend class UserData;
        userdata_detail::OwnerLink link_;
    };

    // A fresh record from the gameplay table; null builds the bare record
    // that stored JSON is read into.
    explicit UserData(const TableContext_Data* table);
    UserData(const UserData& o);
    UserData(UserData&& o);
    UserData& operator=(const UserData& o) = default;
    UserData& operator=(UserData&& o) = default;
    ~UserData() = default;

    CommonInfo commonInfo;
    CharacterInfo characterInfo;
    AchievementInfo achievementInfo;
    QuestInfo questInfo;
    CurrencyInfo currencyInfo;

    // Compact JSON, members in declaration order.
    std::string ToJson() const;
    static constexpr std::size_t kMaxJsonBytes = 4u << 20;
    static constexpr int kMaxJsonDepth = 64;
    // Nullopt, with the reason in `error`, for text that is not JSON, too
    // large or deep, or has a member of the wrong type anywhere. Unknown
    // members are ignored; missing ones keep the bare record's value.
    static std::optional<UserData> FromJson(std::string_view text, std::string* error = nullptr);

    bool operator==(const UserData&) const = default;

private:
    void Bind();
};

}  // namespace glumhop
