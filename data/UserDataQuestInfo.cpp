/*
 * Keeps a player's progress through a list of quests whose goals and rewards come from table rows.
 * CheckQuestProgress feeds a round's results into the entry at currentProgressIndex,
 * IsCompleteQuest compares its count with the goal, and CompleteQuest pays the reward, marks the
 * entry and moves on. CompleteQuest doesn't test the goal itself, so that check has to come first.
 * RefreshQuestData brings the list in line with the table before NextQuest picks the following
 * entry.
 */
#include <algorithm>
#include <climits>

#include "core/Debug.h"
#include "core/QXUtil.h"
#include "data/UserData.h"

namespace glumhop {

using QuestProgressInfo = UserData::QuestInfo::QuestProgressInfo;

std::shared_ptr<Quest_Node> QuestProgressInfo::GetQuestTableData(const QuestTable& data) const {
    // The first row with the id wins and null rows are passed over; no match gives null, which the
    // callers below treat as an unknown quest.
    for (const auto& row : data)
        if (row && row->quest_id == quest_id) return row;
    return nullptr;
}

int QuestProgressInfo::GetCurrentCount(const QuestTable& data) const {
    const auto row = GetQuestTableData(data);
    if (!row) return value1;
    if (row->quest_type == UserActionType::CHAR) return static_cast<int>(valueList.size());
    // Types numbered above SNS count as 0, so they pass IsCompleteQuest only with a goal of 0 or
    // less.
    if (ToUnderlying(row->quest_type) > ToUnderlying(UserActionType::SNS)) return 0;
    return value1;
}

int QuestProgressInfo::GetGoal(const QuestTable& data) const {
    const auto row = GetQuestTableData(data);
    return row ? row->quest_count : 0;
}

bool QuestProgressInfo::IsCompleteQuest(const QuestTable& data) const {
    // The row test matters: GetGoal gives 0 for an unknown quest, which a count of 0 would already
    // satisfy.
    return GetQuestTableData(data) && GetGoal(data) <= GetCurrentCount(data);
}

void QuestProgressInfo::InitValue() {
    value1 = 0;
    valueList.clear();
}

void QuestProgressInfo::AddValue(int _value) {
    // Summed in 64 bits because signed int overflow is undefined; INT_MAX plus 5 stays at INT_MAX.
    const long long sum = static_cast<long long>(value1) + _value;
    value1 = static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

void QuestProgressInfo::AddValueList(int _value) {
    if (std::find(valueList.begin(), valueList.end(), _value) == valueList.end())
        valueList.push_back(_value);
}

UserData::QuestInfo::QuestInfo(const TableContext_Data* table) {
    if (!table) return;
    for (const auto& row : table->quest_list) {
        if (!row) continue;
        QuestProgressInfo entry;
        entry.quest_index = row->idx;
        entry.quest_id = row->quest_id;
        progressList.push_back(std::move(entry));
    }
}

QuestProgressInfo* UserData::QuestInfo::CurrentQuest() {
    if (currentProgressIndex < 0 || currentProgressIndex >= static_cast<int>(progressList.size()))
        return nullptr;
    // The pointer goes stale once progressList grows, shrinks or is sorted, so don't keep it
    // across RefreshQuestData.
    return &progressList[static_cast<std::size_t>(currentProgressIndex)];
}

const QuestProgressInfo* UserData::QuestInfo::CurrentQuest() const {
    return const_cast<QuestInfo*>(this)->CurrentQuest();
}

bool UserData::QuestInfo::IsAllClearQuest() const {
    // True for an empty list as well, which keeps NextQuest from taking a remainder by 0.
    return std::all_of(progressList.begin(), progressList.end(),
                       [](const QuestProgressInfo& e) { return e.isCompleted; });
}

bool UserData::QuestInfo::IsClearQuest(const std::string& quest_id) const {
    // Searched from the back, so among entries sharing an id the last one decides.
    for (auto it = progressList.rbegin(); it != progressList.rend(); ++it)
        if (it->quest_id == quest_id) return it->isCompleted;
    return false;
}

void UserData::QuestInfo::CompleteQuest(const QuestTable& data) {
    QuestProgressInfo* current = CurrentQuest();
    if (!current) return;
    UserData* owner = link_.owner;
    // With no row or no owner nothing is paid, but the entry is still marked and the list still
    // moves on.
    if (const auto row = current->GetQuestTableData(data); row && owner) {
        switch (row->reward_type) {
            case QuestRewardType::COIN:
                owner->commonInfo.UpdateCoin(row->reward_value);
                break;
            case QuestRewardType::CHARACTER:
                for (const auto& ch : UserDataContext::characterTable()) {
                    if (!ch || ch->idx != row->reward_value) continue;
                    if (ch->char_type == CharacterPurchaseType::FREE)
                        owner->characterInfo.PurchasedCharacter(*ch);
                    break;
                }
                break;
            case QuestRewardType::ITEM:
                owner->commonInfo.UpdateItem(row->reward_value, 1);
                break;
        }
    }
    // The reward calls above may raise events whose listeners touch the
    // record, so the entry is found again rather than kept.
    if (QuestProgressInfo* entry = CurrentQuest()) entry->isCompleted = true;
    RefreshQuestData(data);
    NextQuest(data);
    QXUtil::Send<GameEventType::Quest_RewarComplete>();
}

// The entry isn't marked completed, so NextQuest can come back to it after the others; if it is
// the only one left, it starts again from zero.
void UserData::QuestInfo::SkipQuest(const QuestTable& data) {
    RefreshQuestData(data);
    NextQuest(data);
    QXUtil::Send<GameEventType::Quest_SkipComplete>();
}

void UserData::QuestInfo::NextQuest(const QuestTable&) {
    if (IsAllClearQuest()) return;
    const int n = static_cast<int>(progressList.size());
    // An index outside the list starts the search at the first entry.
    const int from =
        currentProgressIndex >= 0 && currentProgressIndex < n ? currentProgressIndex : n - 1;
    for (int step = 1; step <= n; ++step) {
        // Walks the ring once, ending on the starting entry: with 5 entries and from at 3 it tries
        // 4, 0, 1, 2, 3.
        const int i = (from + step) % n;
        if (!progressList[static_cast<std::size_t>(i)].isCompleted) {
            currentProgressIndex = i;
            progressList[static_cast<std::size_t>(i)].InitValue();
            return;
        }
    }
}

void UserData::QuestInfo::RefreshQuestData(const QuestTable& data) {
    std::vector<std::shared_ptr<Quest_Node>> rows;
    for (const auto& row : data)
        if (row) rows.push_back(row);
    auto hasRow = [&](int idx) {
        return std::any_of(rows.begin(), rows.end(), [&](const auto& r) { return r->idx == idx; });
    };
    auto hasEntry = [&](int idx) {
        return std::any_of(progressList.begin(), progressList.end(),
                           [&](const QuestProgressInfo& e) { return e.quest_index == idx; });
    };
    if (progressList.size() != rows.size()) {
        // Runs backwards because an erase shifts only the entries behind it, which have been
        // checked already.
        for (std::size_t i = progressList.size(); i-- > 0;)
            if (!hasRow(progressList[i].quest_index))
                progressList.erase(progressList.begin() + static_cast<std::ptrdiff_t>(i));
        for (const auto& row : rows) {
            if (hasEntry(row->idx)) continue;
            QuestProgressInfo entry;
            entry.quest_index = row->idx;
            entry.quest_id = row->quest_id;
            progressList.push_back(std::move(entry));
        }
        // The pass below pairs entries and rows by position, so this order suits a table whose
        // rows ascend by idx. Entries 1, 2, 3 against rows 1, 3, 4, 5 become 1, 3, 4, 5, and 1
        // keeps its completed flag, as does 3.
        std::stable_sort(progressList.begin(), progressList.end(),
                         [](const QuestProgressInfo& a, const QuestProgressInfo& b) {
                             return a.quest_index < b.quest_index;
                         });
    }
    if (progressList.size() != rows.size())
        Debug::LogError("로직에 문제가 있습니다. 확인해주세요!");
    const std::size_t n = std::min(progressList.size(), rows.size());
    for (std::size_t i = 0; i < n; ++i) {
        QuestProgressInfo& e = progressList[i];
        // Equal sizes skip the merge above: entries 1, 2, 3 against rows 1, 2, 4 turn the third
        // into quest 4, not completed.
        if (e.quest_id != rows[i]->quest_id || e.quest_index != rows[i]->idx) {
            e.quest_index = rows[i]->idx;
            e.quest_id = rows[i]->quest_id;
            e.isCompleted = false;
        }
    }
}

void UserData::QuestInfo::CheckQuestProgress(GameState newState, const UserData& record,
                                             const QuestTable& data) {
    QuestProgressInfo* current = CurrentQuest();
    if (!current) return;
    const auto row = current->GetQuestTableData(data);
    if (!row) return;
    const CommonInfo& common = record.commonInfo;
    const UserActionType type = row->quest_type;
    if (newState == GameState::Ready) {
        // GSCORE and GCOIN count a single round, so they restart here, while ASCORE and ACOIN add
        // up: rounds of 300 and 500 leave 500 for GSCORE and 800 for ASCORE.
        if (type == UserActionType::GSCORE || type == UserActionType::GCOIN) current->InitValue();
        return;
    }
    // Each GameOver call counts as one round, so make it once per round, after the record holds
    // that round's results.
    if (newState != GameState::GameOver) return;
    switch (type) {
        case UserActionType::GSCORE:
        case UserActionType::ASCORE:
            current->AddValue(common.lastScore);
            break;
        case UserActionType::GCOIN:
        case UserActionType::ACOIN:
            current->AddValue(common.lastCoin);
            break;
        case UserActionType::STAGE:
            current->ChangeValue(common.lastStage);
            break;
        case UserActionType::CHAR:
            current->AddValueList(record.characterInfo.currentCharacter);
            break;
        case UserActionType::PLAY:
            current->AddValue(1);
            break;
        case UserActionType::BOOST:
            if (common.usedBoostItemIndex > 0) current->AddValue(1);
            break;
        case UserActionType::REVIVE:
            if (common.enableRevive) current->AddValue(1);
            break;
        case UserActionType::SNS:
            break;
    }
}

}  // namespace glumhop
