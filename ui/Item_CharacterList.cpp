/*
 * Draws one character card and keeps it in step with what the player owns and has unlocked.
 * SetItem stores the row, sets the pictures of every look and chooses among the three state nodes;
 * OnEnable and HandleGameEvent run it again on the stored or a fresh row.
 */
#include "ui/Item_CharacterList.h"

#include "core/EnumNames.h"
#include "core/GameEventLayout.h"
#include "core/QXUtil.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "data/UserData.h"
#include "engine/Node.h"
#include "engine/ui/Sprite.h"

namespace glumhop {

bool Item_CharacterList::HasLink(const Character_Node& row) {
    return !row.url_link.empty() && row.url_link != "null";
}

bool Item_CharacterList::IsUnlocked(const Character_Node& row) {
    const UserData& user = DataManager::GetData();
    // For a quest character the quest alone decides, even if the row also has a link.
    if (row.quest_open) return user.questInfo.IsClearQuest(row.quest_id);
    return !HasLink(row) || user.characterInfo.IsMovedLink(row.idx);
}

void Item_CharacterList::OnEnable() {
    RegisterGameEvent(GameEventType::Purchased_Character);
    RegisterGameEvent(GameEventType::Update_Character_Move_Url);
    RegisterGameEvent(GameEventType::Centered_CharacterList);
    // The card hears no events while disabled, so this catches up on changes made meanwhile.
    if (tableData) SetItem(tableData);
}

void Item_CharacterList::OnDisable() {
    UnregisterGameEvent();
}

void Item_CharacterList::HandleGameEvent(GameEvent& ge) {
    switch (ge.event_type) {
        case GameEventType::Update_Character_Move_Url:
            // No index is read from this event, so a listening card redraws whichever link was
            // visited.
            if (tableData) SetItem(tableData);
            break;
        case GameEventType::Purchased_Character: {
            const auto [index] = ReadEventArgs<GameEventType::Purchased_Character>(ge);
            if (index != GetCharacterIndex()) break;
            // From the table: the row as it is now.
            auto* tables = TableManager::Instance();
            auto row = tables ? tables->GetCharacterList(index) : nullptr;
            SetItem(row ? row : tableData);
            break;
        }
        default:
            break;
    }
}

void Item_CharacterList::SetItem(std::shared_ptr<Character_Node> row) {
    // The row comes by value, so a caller may pass tableData itself: the copy exists before the
    // member is overwritten.
    tableData = std::move(row);
    if (!tableData) return;
    const std::string_view atlas = EnumName(tableData->char_atlas_name);
    for (std::size_t i = 0; i < kLookCount; ++i) {
        QXUtil::ChangeSprite(
            face1Sprite[i], atlas,
            QXUtil::ToCharacterSpriteName(*tableData, CharacterSpriteName::Idle_1));
        QXUtil::ChangeSprite(
            face2Sprite[i], atlas,
            QXUtil::ToCharacterSpriteName(*tableData, CharacterSpriteName::Idle_2));
        QXUtil::ChangeSprite(
            footSprite[i], atlas,
            QXUtil::ToCharacterSpriteName(*tableData, CharacterSpriteName::Foot_Idle));
    }
    const bool owned = DataManager::GetData().characterInfo.HasCharacter(tableData->idx);
    // Ownership wins, which keeps the three states exclusive: an owned character whose link was
    // not visited shows enableObj alone.
    const bool unlocked = !owned && IsUnlocked(*tableData);
    if (enableObj) enableObj->SetActive(owned);
    if (disableObj) disableObj->SetActive(unlocked);
    if (lockObj) lockObj->SetActive(!owned && !unlocked);
}

}  // namespace glumhop
