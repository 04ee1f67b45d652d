/*
 * Draws the current quest from the user data and lets the player claim or skip it. SetUI redraws
 * the whole screen and restarts CheckComplete, which pulses the highlight while a claim waits.
 * Claiming and skipping both end in a call on questInfo, whose event comes back through
 * HandleGameEvent to SetUI, so neither touches the quest labels itself. claiming_ and skipping_
 * keep the two from overlapping; a claim runs from the button through the reward window to
 * FinishClaim, while a skip waits for the answer of the break.
 */
#include "ui/UI_Quest.h"

#include <algorithm>
#include <string>

#include "core/EnumNames.h"
#include "core/GameEventLayout.h"
#include "core/MotionRule.h"
#include "core/NodeHelpers.h"
#include "core/QXUtil.h"
#include "core/SoundKeys.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "data/UserData.h"
#include "data/UserDataContext.h"
#include "engine/Host.h"
#include "engine/Input.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Sprite.h"
#include "services/ADManager.h"
#include "ui/ScreenText.h"
#include "ui/TwoLines.h"
#include "ui/UI_Main.h"

namespace glumhop {

namespace {

using screen::Caption;
using screen::SetText;
// Puts value in place of every key. The search goes on behind the inserted text, so a value that
// holds the key is not replaced again. The key must not be empty: an empty one matches at every
// position and the loop would not end.
std::string Replace(std::string text, std::string_view key, const std::string& value) {
    for (std::size_t at = text.find(key); at != std::string::npos;
         at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
    return text;
}
void SetHighlight(engine::Sprite* sprite, float alpha) {
    if (sprite) sprite->color = engine::Color{1.0f, 1.0f, 1.0f, alpha};
}

// Null when the chain is done, when there is no current quest or when its goal is not reached. The
// pulse, the claim and the default button all ask here, so they agree on what can be claimed.
const UserData::QuestInfo::QuestProgressInfo* CompleteQuestOrNull() {
    const auto& quests = DataManager::GetData().questInfo;
    if (quests.IsAllClearQuest()) return nullptr;
    const auto* quest = quests.CurrentQuest();
    return quest && quest->IsCompleteQuest() ? quest : nullptr;
}

}  // namespace

void UI_Quest::Awake() {
    UIMaster::Awake();
    QXUtil::Resize3vs4(GetNode());
}

// Events are missed while the screen is disabled, so SetUI reads everything afresh once the
// handlers are registered.
void UI_Quest::OnEnable() {
    RegisterGameEvent(GameEventType::Update_Coin);
    RegisterGameEvent(GameEventType::Quest_SkipComplete);
    RegisterGameEvent(GameEventType::Quest_RewarComplete);
    SetUI();
}

void UI_Quest::OnDisable() {
    // Closed while the reward window plays: the reward is given now rather
    // than lost with the window's animation.
    if (claiming_) FinishClaim();
    // Comes after FinishClaim: the event raised there can run SetUI, which starts CheckComplete
    // again, and that routine has to be stopped too.
    StopAllRoutines();
    UnregisterGameEvent();
}

void UI_Quest::HandleGameEvent(GameEvent& ge) {
    switch (ge.event_type) {
        case GameEventType::Quest_SkipComplete:
        case GameEventType::Quest_RewarComplete:
            SetUI();
            break;
        case GameEventType::Update_Coin:
            SetText(coinLabel, UI_Main::WithThousands(
                                   std::get<0>(ReadEventArgs<GameEventType::Update_Coin>(ge))));
            break;
        default:
            break;
    }
}

// Safe to repeat at any time, as it sets both halves of each choice (content or all clear, reward
// kinds on or off). The old pulse is stopped first, since CheckComplete judges the quest only at
// its start and must begin anew for the next one.
void UI_Quest::SetUI() {
    StopAllRoutines();
    TableManager* tables = TableManager::Instance();
    UserData& user = DataManager::GetData();
    SetText(titleLabel, Caption("lobby_0003"));
    SetText(coinLabel, UI_Main::WithThousands(user.commonInfo.GetCoin()));

    const UserData::QuestInfo& quests = user.questInfo;
    const auto* quest = quests.IsAllClearQuest() ? nullptr : quests.CurrentQuest();
    const auto row = quest ? quest->GetQuestTableData() : nullptr;
    if (!row) {
        // All clear, or a record written against another quest table whose
        // current entry has no row left: nothing to count or claim.
        SetActiveIf(allClearObj, true);
        SetActiveIf(contentObj, false);
        SetActiveIf(rewardWindow, false);
        SetText(allClearLabel, Caption("questname_0011"));
        // Still needed when all is clear: the routine then takes the highlight of the last quest
        // away and ends.
        StartRoutine("CheckComplete", CheckComplete());
        return;
    }
    SetActiveIf(contentObj, true);
    SetActiveIf(allClearObj, false);
    SetActiveIf(rewardWindow, false);

    const int goal = quest->GetGoal();
    const bool complete = quest->IsCompleteQuest();
    if (row->quest_type == UserActionType::STAGE) {
        // A stage is reached or not: one step of one.
        const int done = complete ? 1 : 0;
        if (progressBar) progressBar->SetValue(static_cast<float>(done));
        SetText(progressLabel, std::to_string(done) + " / 1");
    } else {
        // The count may run past the goal and is capped for display: 130 of 100 shows 100 of 100
        // and a full bar. A goal of 0 leaves the bar empty instead of dividing by zero.
        const int done = std::min(quest->GetCurrentCount(), goal);
        if (progressBar)
            progressBar->SetValue(goal > 0 ? static_cast<float>(done) / static_cast<float>(goal)
                                           : 0.0f);
        SetText(progressLabel, UI_Main::WithThousands(done) + " / " + UI_Main::WithThousands(goal));
    }
    SetText(descLabel,
            InTwoLines(Replace(Caption(row->quest_caption), "{0}", UI_Main::WithThousands(goal))));
    SetText(skipLabel, Caption("btn_0010"));
    SetText(claimLabel, Caption("btn_0022"));
    // Only the picture turns grey; the button's handler makes its own check for a complete quest.
    if (claimSprite) claimSprite->spriteName = complete ? "button_claim" : "button_claim_Grey";

    SetActiveIf(rewardCoin, row->reward_type == QuestRewardType::COIN);
    SetActiveIf(rewardCoin_W, row->reward_type == QuestRewardType::COIN);
    SetActiveIf(rewardChar, row->reward_type == QuestRewardType::CHARACTER);
    SetActiveIf(rewardChar_W, row->reward_type == QuestRewardType::CHARACTER);
    SetActiveIf(rewardItem, row->reward_type == QuestRewardType::ITEM);
    SetActiveIf(rewardItem_W, row->reward_type == QuestRewardType::ITEM);
    // reward_value is read by the type: an amount of coins, the idx of a boost or the index of a
    // character. The same value or picture goes to the quest panel and to the reward window.
    // Without a matching boost or character row the sprites keep what they showed before.
    switch (row->reward_type) {
        case QuestRewardType::COIN:
            SetText(rewardCoinValueLabel, UI_Main::WithThousands(row->reward_value));
            SetText(rewardCoinValue2Label, UI_Main::WithThousands(row->reward_value));
            break;
        case QuestRewardType::ITEM:
            if (const auto data = tables->GetData())
                for (const auto& boost : data->boost_list) {
                    if (!boost || boost->idx != row->reward_value) continue;
                    if (itemSprite) itemSprite->spriteName = boost->boost_resource;
                    if (item2Sprite) item2Sprite->spriteName = boost->boost_resource;
                    break;
                }
            break;
        case QuestRewardType::CHARACTER:
            if (const auto character = tables->GetCharacterList(row->reward_value)) {
                const std::string_view atlas = EnumName(character->char_atlas_name);
                const std::string face =
                    QXUtil::ToCharacterSpriteName(*character, CharacterSpriteName::Idle_1);
                const std::string foot =
                    QXUtil::ToCharacterSpriteName(*character, CharacterSpriteName::Foot_Idle);
                QXUtil::ChangeSprite(faceSprite, atlas, face);
                QXUtil::ChangeSprite(face2Sprite, atlas, face);
                QXUtil::ChangeSprite(footSprite, atlas, foot);
                QXUtil::ChangeSprite(foot2Sprite, atlas, foot);
            }
            break;
    }
    StartRoutine("CheckComplete", CheckComplete());
}

// Tests for a complete quest once, then pulses until it is stopped; it never notices by itself
// that the quest was claimed, so SetUI has to restart it.
engine::Routine UI_Quest::CheckComplete() {
    if (!CompleteQuestOrNull()) {
        SetHighlight(yellowBGSprite, 0.0f);
        co_return;
    }
    // v runs up to 1 s and back down by the frame time; the highlight is
    // fully shown at 0 and gone at 1, so one pulse takes 2 seconds. A step
    // past an end turns back by what it overshot, so pulses do not drift.
    double v = 0.0;
    bool rising = true;
    while (true) {
        // Calm, the highlight stays fully shown.
        SetHighlight(yellowBGSprite, 1.0f - MotionRule::PulseAmount(1.0f) * static_cast<float>(v));
        co_await engine::NextFrame{};
        const double dt = GetHost()->GetTime().deltaTime;
        v += rising ? dt : -dt;
        if (v >= 1.0) {
            // Rising from 0.99 with a frame of 0.03 gives 1.02, which turns back to 0.98. The
            // clamp serves very long frames: 2.5 would give -0.5 and becomes 0.
            v = std::max(0.0, 2.0 - v);
            rising = false;
        } else if (v <= 0.0) {
            v = std::min(1.0, -v);
            rising = true;
        }
    }
}

void UI_Quest::OnClickButton_CompleteQuest() {
    // One claim at a time, and none while a skip's break is on.
    if (claiming_ || skipping_ || !CompleteQuestOrNull()) return;
    QXUtil::Send<GameEventType::PlaySound>(std::string(sound_key::kReward));
    // Set before the window opens, because FinishClaim does nothing without it and OnDisable
    // relies on it to give the reward when the screen closes midway.
    claiming_ = true;
    if (rewardAnim) {
        // Hooked up before the window is shown, since showing it starts the clip. Other clips
        // ending on the same animation must not give the reward.
        rewardAnim->onEnd = [this](const std::string& clip) {
            if (clip == kRewardClip) FinishClaim();
        };
    }
    SetActiveIf(rewardWindow, true);
    // Without the window's animation the reward follows at once.
    if (!rewardAnim || !rewardAnim->IsPlaying(kRewardClip)) FinishClaim();
}

// Reached from the clip's end, from a claim without animation and from OnDisable. The flag lets
// only the first of them through, so the reward is given once per claim.
void UI_Quest::FinishClaim() {
    if (!claiming_) return;
    // The window's end handler may be the caller: it stays, and does nothing
    // once the claim is over.
    claiming_ = false;
    // Raises Quest_RewarComplete, which shows the next quest.
    DataManager::GetData().questInfo.CompleteQuest(UserDataContext::questTable());
    SetActiveIf(rewardWindow, false);
}

void UI_Quest::OnClickButton_Skip() {
    if (claiming_ || skipping_) return;
    if (DataManager::GetData().questInfo.IsAllClearQuest()) return;
    ADManager* ads = ADManager::Instance();
    if (!ads) {
        QXUtil::Send<GameEventType::ShowAlertMessage>(Caption("warning_0007"));
        return;
    }
    // Set before the call, as the answer may come inside it; set afterwards, the flag would stay
    // on and block claims and skips from then on.
    skipping_ = true;
    engine::Ref<UI_Quest> self(this);
    // The break may answer at once (no network), or seconds later.
    ads->ViewVideo(ADType::Quest, [self](bool rewarded) {
        // The screen may be gone by the time the break answers, hence the check. The skip itself
        // works on the user data and goes ahead without the screen.
        if (UI_Quest* screen = self.Get()) screen->skipping_ = false;
        if (!rewarded) {
            QXUtil::Send<GameEventType::ShowAlertMessage>(Caption("warning_0007"));
            return;
        }
        // Raises Quest_SkipComplete, which shows the next quest.
        DataManager::GetData().questInfo.SkipQuest(UserDataContext::questTable());
        QXUtil::Send<GameEventType::ViewAD_Quest>();
    });
}

void UI_Quest::OnClickButton_Currency() {
    if (claiming_) return;
    QXUtil::Send<GameEventType::View_UI>(TemplateName::UI_Currency);
}

// Allowed during a claim as well: OnDisable then gives the pending reward.
void UI_Quest::OnClickButton_Close() {
    QXUtil::Send<GameEventType::Close_UI>(TemplateName::UI_Quest);
}


// Relies on the order of focusOrder: claim first, skip second. A button that is missing, disabled
// or hidden gives null, so Return does not press it.
engine::Button* UI_Quest::DefaultButton() const {
    if (focusOrder.size() < 2) return UIMaster::DefaultButton();
    engine::Button* b = (CompleteQuestOrNull() ? focusOrder[0] : focusOrder[1]).Get();
    return b && b->isEnabled && b->IsActiveAndEnabled() ? b : nullptr;
}

}  // namespace glumhop
