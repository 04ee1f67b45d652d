/*
 * Keeps the score, coin, boost and fever numbers of the record. InitStageInfo resets the run but
 * leaves the boost fields alone: an item chosen with EnableItem waits there until UsedItemIndex
 * consumes it. Score and coin changes saturate and then send the new total as an event. Stage,
 * boost and revive actions also go to the achievement section through the owner link, and are
 * skipped when there is no owner.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/Debug.h"
#include "core/QXUtil.h"
#include "data/UserData.h"

namespace glumhop {
namespace {

// Totals are 32-bit; a sum past the range stops at its end instead of
// wrapping to a value of the other sign.
int Saturate(std::int64_t v) {
    // The sum must already be 64-bit when it gets here, which is why callers widen an operand
    // first: 2147483647 + 10 then stays at 2147483647.
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// The record keeps floats finite: a table constant near the end of the range
// doubled past it stops at the largest float, as the totals stop at the int
// range. The record stays writable and the run behaves as the constant's
// size says (a fever never reached); NaN, which has no size, reads as 0.
float Finite(float v) {
    // Tested first because clamp would pass NaN through unchanged.
    if (std::isnan(v)) return 0.0f;
    return std::clamp(v, std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max());
}

}  // namespace

// True means still to be shown, so a fresh record starts with both pending. In a bare record both
// are false, and stored JSON without these members reads as already done.
UserData::CommonInfo::CommonInfo(const TableContext_Data* table)
    : isViewIntro(table != nullptr), isTutorial(table != nullptr) {}

void UserData::CommonInfo::InitStageInfo() {
    lastScore = 0;
    lastCoin = 0;
    lastStage = 1;
    enableRevive = false;
    isNewHighScore = false;
    comboValue = 0.0f;
    comboScore = 0.0f;
    isFever = false;
    // With the defaults, plusFeverNum ends as 4.0 * 2 = 8.0 and minusFeverNum as 1.5 / -60 =
    // -0.025.
    plusFeverNum = UserDataContext::getFloatConstraint("combo_rule", 4.0f);
    minusFeverNum = UserDataContext::getFloatConstraint("combo_time", 1.5f);
    feverTime = UserDataContext::getFloatConstraint("combo_effect", 5.0f);
    feverAddPercent = UserDataContext::getFloatConstraint("combo_rate", 0.5f);
    // A per-frame decrement at 60 frames a second.
    minusFeverNum = Finite(minusFeverNum / -60.0f);
    plusFeverNum = Finite(plusFeverNum * 2.0f);
    feverTime = Finite(feverTime);
    feverAddPercent = Finite(feverAddPercent);
}

void UserData::CommonInfo::UsedItemIndex() {
    // With nothing selected, the boost of the previous run must still be cleared.
    if (enableBoostItemIndex == 0) {
        usedBoostItemIndex = 0;
        return;
    }
    auto it = boostItems.find(enableBoostItemIndex);
    if (it == boostItems.end()) {
        Debug::LogFormat("아이템 정보가 없습니다. > {}", enableBoostItemIndex);
        enableBoostItemIndex = 0;
        usedBoostItemIndex = 0;
        return;
    }
    // The last unit removes the entry instead of leaving a zero count. The iterator is invalid
    // after that, so the index below is taken from the selection.
    if (--it->second <= 0) boostItems.erase(it);
    usedBoostItemIndex = enableBoostItemIndex;
    enableBoostItemIndex = 0;
}

void UserData::CommonInfo::InGameAddScore(int value) {
    // Points are multiplied by the stage: a value of 10 at stage 3 adds 30. The product is formed
    // in 64 bits, so it cannot overflow before the clamp.
    lastScore = Saturate(std::int64_t{lastScore} + std::int64_t{lastStage} * value);
    if (lastScore > highScore) {
        isNewHighScore = true;
        highScore = lastScore;
    }
    QXUtil::Send<GameEventType::Update_InGame_Score>(lastScore);
}

// Adds the value as given, without the stage multiplier of InGameAddScore.
void UserData::CommonInfo::InGameResultAddScore(int value) {
    lastScore = Saturate(std::int64_t{lastScore} + value);
    if (lastScore > highScore) {
        isNewHighScore = true;
        highScore = lastScore;
    }
    QXUtil::Send<GameEventType::Update_InGame_Score>(lastScore);
}

// Raises both the balance and the run's own total; UpdateCoin changes the balance alone.
void UserData::CommonInfo::InGameAddCoin(int value) {
    coin = Saturate(std::int64_t{coin} + value);
    lastCoin = Saturate(std::int64_t{lastCoin} + value);
    QXUtil::Send<GameEventType::Update_Coin>(coin);
}

void UserData::CommonInfo::UpdateCoin(int addCoin) {
    coin = Saturate(std::int64_t{coin} + addCoin);
    QXUtil::Send<GameEventType::Update_Coin>(coin);
}

void UserData::CommonInfo::InGameChangeState(int stage) {
    lastStage = stage;
    if (link_.owner)
        link_.owner->achievementInfo.UpdateData(UserDataContext::achievementTable(),
                                                UserActionType::STAGE, lastStage);
}

void UserData::CommonInfo::InGameAddComboProgress(float) {}

void UserData::CommonInfo::UpdateItem(int itemIndex, int count) {
    // A new entry already holds count, so only an existing one is added to.
    auto [it, added] = boostItems.try_emplace(itemIndex, count);
    if (!added) it->second = Saturate(std::int64_t{it->second} + count);
    QXUtil::Send<GameEventType::Update_Item>();
}

// Selecting does not spend the item. Each successful call counts one BOOST action, even when the
// same item is selected again.
bool UserData::CommonInfo::EnableItem(int itemIndex) {
    if (!HasItem(itemIndex)) return false;
    enableBoostItemIndex = itemIndex;
    if (link_.owner)
        link_.owner->achievementInfo.UpdateData(UserDataContext::achievementTable(),
                                                UserActionType::BOOST, 1);
    return true;
}

// An entry with a zero or negative count is treated as not held.
bool UserData::CommonInfo::HasItem(int itemIndex) const {
    return GetItemCount(itemIndex) > 0;
}

int UserData::CommonInfo::GetItemCount(int itemIndex) const {
    auto it = boostItems.find(itemIndex);
    return it == boostItems.end() ? 0 : it->second;
}

void UserData::CommonInfo::CharacterRevive() {
    enableRevive = true;
    if (link_.owner)
        link_.owner->achievementInfo.UpdateData(UserDataContext::achievementTable(),
                                                UserActionType::REVIVE, 1);
}

void UserData::CommonInfo::CompleteTutorial() {
    isTutorial = false;
    QXUtil::Send<GameEventType::Complete_Tutorial>();
}

}  // namespace glumhop
