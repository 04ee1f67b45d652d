/*
 * Fills the pause screen from the user data and the caption table whenever it is enabled, and
 * turns its buttons into audio switches and a resume event. OnEnable runs SetUI, which writes the
 * captions, counts and switch pictures and leaves the quest panel to SetQuest. The texts are a
 * snapshot: nothing here refreshes them until the next enable, while the audio buttons swap their
 * own picture on a press.
 */
#include "ui/InGameUI_Pause.h"

#include <algorithm>
#include <string>

#include "audio/AudioManager.h"
#include "core/EnumNames.h"
#include "core/NodeHelpers.h"
#include "core/QXUtil.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "engine/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Sprite.h"
#include "ui/InGameUI_Main.h"
#include "ui/TwoLines.h"

namespace glumhop {

namespace {


// The search goes on behind the inserted value, so a value that contains the key is not replaced
// again. The key must not be empty: it would be found at every position and the loop would not
// end.
std::string Replace(std::string text, std::string_view key, const std::string& value) {
    for (std::size_t at = text.find(key); at != std::string::npos;
         at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
    return text;
}

std::string Progress(const std::string& done, const std::string& goal) {
    return done + " / " + goal;
}

// The sprite keeps its atlas; only the picture changes.
void SetSpriteName(engine::Sprite* sprite, const char* name) {
    if (sprite) sprite->spriteName = name;
}

}  // namespace

void InGameUI_Pause::Awake() {
    UIMaster::Awake();
    QXUtil::Resize3vs4(GetNode());
}

void InGameUI_Pause::OnEnable() {
    SetUI();
}

void InGameUI_Pause::SetUI() {
    TableManager* tables = TableManager::Instance();
    const UserData::CommonInfo& info = DataManager::GetData().commonInfo;
    QXUtil::SetText(titleLabel, tables->GetCaption("lobby_0016"));
    QXUtil::SetText(headScoreLabel, tables->GetCaption("lobby_0008"));
    QXUtil::SetText(headHighScoreLabel, tables->GetCaption("lobby_0015"));
    QXUtil::SetText(coinLabel, InGameUI_Main::FormatCount(info.coin));
    QXUtil::SetText(currentScoreLabel, InGameUI_Main::FormatCount(info.lastScore));
    QXUtil::SetText(highScoreLabel, InGameUI_Main::FormatCount(info.highScore));
    SetQuest();
    AudioManager* audio = AudioManager::Instance();
    // Read back from the audio manager, so a switch changed elsewhere shows correctly at the next
    // showing.
    SetSpriteName(bgmSprite, audio->IsPlayingBGM() ? "BGM_ON" : "BGM_OFF");
    SetSpriteName(sfxSprite, audio->IsPlayingSFX() ? "SFX_ON" : "SFX_OFF");
}

void InGameUI_Pause::SetQuest() {
    TableManager* tables = TableManager::Instance();
    const UserData::QuestInfo& quests = DataManager::GetData().questInfo;
    // Each outcome sets both panels, because an earlier showing may have left the other one on.
    if (quests.IsAllClearQuest()) {
        SetActiveIf(questAllClearObj, true);
        SetActiveIf(questProgressingObj, false);
        QXUtil::SetText(questAllClearLabel, tables->GetCaption("questname_0011"));
        return;
    }
    const UserData::QuestInfo::QuestProgressInfo* quest = quests.CurrentQuest();
    // The row is null when there is no current quest, so the one check on it below also covers the
    // uses of quest.
    const std::shared_ptr<Quest_Node> row = quest ? quest->GetQuestTableData() : nullptr;
    SetActiveIf(questAllClearObj, false);
    // A record written against another quest table has no current row to show.
    SetActiveIf(questProgressingObj, row != nullptr);
    if (!row) return;

    const int goal = quest->GetGoal();
    if (row->quest_type == UserActionType::STAGE) {
        // A stage quest is reached or not: one step of one.
        const int done = quest->IsCompleteQuest() ? 1 : 0;
        if (questProgressbar) questProgressbar->SetValue(static_cast<float>(done));
        QXUtil::SetText(questProgressLabel, Progress(std::to_string(done), "1"));
    } else {
        // Capped at the goal, so an overshot quest reads as full: 12 of 10 shows "10 / 10" and a
        // bar of 1.0, while 3 of 10 gives 0.3. A goal of zero or less leaves the bar empty instead
        // of dividing by it.
        const int done = std::min(quest->GetCurrentCount(), goal);
        if (questProgressbar)
            questProgressbar->SetValue(
                goal > 0 ? static_cast<float>(done) / static_cast<float>(goal) : 0.0f);
        QXUtil::SetText(questProgressLabel, Progress(InGameUI_Main::FormatCount(done),
                                                     InGameUI_Main::FormatCount(goal)));
    }
    // The goal goes in before the split, so the lines are broken on the text as it will be read.
    QXUtil::SetText(questDescLabel, InTwoLines(Replace(tables->GetCaption(row->quest_caption),
                                                       "{0}", InGameUI_Main::FormatCount(goal))));

    // At most one of these is on; the other calls clear what an earlier quest left showing.
    SetActiveIf(rewardCoin, row->reward_type == QuestRewardType::COIN);
    SetActiveIf(rewardCharacter, row->reward_type == QuestRewardType::CHARACTER);
    SetActiveIf(rewardItem, row->reward_type == QuestRewardType::ITEM);
    const auto data = tables->GetData();
    // The first boost whose idx equals the reward value gives the picture; with no match the
    // sprite keeps the one it had.
    if (row->reward_type == QuestRewardType::ITEM && data && itemSprite) {
        for (const auto& boost : data->boost_list) {
            if (boost->idx != row->reward_value) continue;
            itemSprite->spriteName = boost->boost_resource;
            break;
        }
    } else if (row->reward_type == QuestRewardType::CHARACTER) {
        if (const auto character = tables->GetCharacterList(row->reward_value)) {
            const std::string_view atlas = EnumName(character->char_atlas_name);
            QXUtil::ChangeSprite(faceSprite, atlas,
                                 QXUtil::ToCharacterSpriteName(character->char_image_type,
                                                               CharacterSpriteName::Idle_1));
            QXUtil::ChangeSprite(footSprite, atlas,
                                 QXUtil::ToCharacterSpriteName(character->char_image_type,
                                                               CharacterSpriteName::Foot_Idle));
        }
    }
}

void InGameUI_Pause::OnClickButton_BGM() {
    AudioManager* audio = AudioManager::Instance();
    // This is the state before the press, so the picture and the value handed to the audio manager
    // are both its opposite.
    const bool on = audio->IsPlayingBGM();
    SetSpriteName(bgmSprite, on ? "BGM_OFF" : "BGM_ON");
    audio->SetIsPlayingBGM(!on);
}

void InGameUI_Pause::OnClickButton_SFX() {
    AudioManager* audio = AudioManager::Instance();
    const bool on = audio->IsPlayingSFX();
    SetSpriteName(sfxSprite, on ? "SFX_OFF" : "SFX_ON");
    audio->SetIsPlayingSFX(!on);
}

void InGameUI_Pause::OnClickButton_Back() {
    QXUtil::Send<GameEventType::InGame_Pause>(false);
}

}  // namespace glumhop
