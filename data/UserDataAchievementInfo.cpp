/*
 * Counts player actions and turns the counters into achievement unlocks. UpdateData changes one
 * action's counter, then CheckUnLock compares it with the table rows of that action and asks the
 * service for those reached. A code is marked as submitted only once the service confirms it, so
 * an unconfirmed one is tried again at the action's next update.
 */
#include <algorithm>
#include <climits>

#include "core/Debug.h"
#include "data/AchievementService.h"
#include "data/UserData.h"

namespace glumhop {

// With a table, each android_code starts as not submitted and each action gets a zero counter;
// null leaves both maps empty for stored JSON to fill.
UserData::AchievementInfo::AchievementInfo(const TableContext_Data* table)
    : alive_(std::make_shared<AchievementInfo*>(this)) {
    if (!table) return;
    for (const auto& row : table->achievement_list)
        if (row) achievementCompleteList.try_emplace(row->android_code, false);
    for (const auto& entry : EnumTable<UserActionType>::entries)
        achievementData.try_emplace(entry.value);
}

// A shared token would send a late confirmation to the source section, so the copy makes one that
// points at itself.
UserData::AchievementInfo::AchievementInfo(const AchievementInfo& o)
    : achievementCompleteList(o.achievementCompleteList),
      achievementData(o.achievementData),
      alive_(std::make_shared<AchievementInfo*>(this)) {}

// alive_ stays as it is: the address has not changed, so pending answers still reach this section.
UserData::AchievementInfo& UserData::AchievementInfo::operator=(const AchievementInfo& o) {
    achievementCompleteList = o.achievementCompleteList;
    achievementData = o.achievementData;
    return *this;
}

void UserData::AchievementInfo::UpdateData(const AchievementTable& list, UserActionType _key,
                                           int _value) {
    AchevementData& d = achievementData[_key];
    // Actions fall into running totals, latest values and a set of distinct ids. After 500 and
    // then 300, ASCORE holds 800 but GSCORE holds 300.
    switch (_key) {
        case UserActionType::ASCORE:
        case UserActionType::ACOIN:
        case UserActionType::PLAY:
        case UserActionType::BOOST:
        case UserActionType::REVIVE:
        case UserActionType::SNS: {
            // Counters accumulate over every run; stop at the int range.
            const long long sum = static_cast<long long>(d.value1) + _value;
            d.value1 = static_cast<int>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX));
            break;
        }
        case UserActionType::GSCORE:
        case UserActionType::GCOIN:
        case UserActionType::STAGE:
            d.value1 = _value;
            break;
        case UserActionType::CHAR:
            // IsComplete counts this list's entries, so a repeated id must not be added.
            if (std::find(d.valueList.begin(), d.valueList.end(), _value) == d.valueList.end())
                d.valueList.push_back(_value);
            break;
    }
    CheckUnLock(list, _key);
}

void UserData::AchievementInfo::CheckUnLock(const AchievementTable& list, UserActionType _key) {
    for (const auto& row : list) {
        if (!row || row->ach_type != _key) continue;
        const std::string& code = row->android_code;
        if (code.empty() || IsAlreadySubmit(code) || !IsComplete(_key, row->ach_count)) continue;
        // Refused at once: nothing would come of the request.
        if (!AchievementService::Current().MayUnlock()) continue;
        // The callback owns a copy of the code and only a weak token, so it depends on neither the
        // table row nor this section still existing.
        std::weak_ptr<AchievementInfo*> alive = alive_;
        AchievementService::Current().UnlockAchievement(code, [alive, code](bool confirmed) {
            if (!confirmed) return;
            if (auto self = alive.lock(); self && *self) (*self)->SubmitAchievement(code);
        });
    }
}

bool UserData::AchievementInfo::IsComplete(UserActionType _key, int _value) const {
    auto it = achievementData.find(_key);
    if (it == achievementData.end()) {
        Debug::LogWarningFormat("{} 키가 없습니다. 확인해주세요.", EnumName(_key));
        return false;
    }
    // For CHAR, a valueList of {1, 3} counts as 2 and meets an ach_count of 2.
    const AchevementData& d = it->second;
    const long long counter = _key == UserActionType::CHAR
                                  ? static_cast<long long>(d.valueList.size())
                                  : static_cast<long long>(d.value1);
    return counter >= _value;
}

// Not const: an unknown id is inserted as false.
bool UserData::AchievementInfo::IsAlreadySubmit(const std::string& id) {
    return achievementCompleteList.try_emplace(id, false).first->second;
}

void UserData::AchievementInfo::SubmitAchievement(const std::string& id) {
    Debug::LogFormat("SubmitAchievement > {}", id);
    achievementCompleteList[id] = true;
}

int UserData::AchievementInfo::GetPlayingCount() const {
    auto it = achievementData.find(UserActionType::PLAY);
    return it == achievementData.end() ? 0 : it->second.value1;
}

}  // namespace glumhop
