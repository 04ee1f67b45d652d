/*
 * Turns game events into what the character does: finished foothold set-up creates or places it, a
 * tap makes it jump, and a state or stage change goes on to the quest or player record. The
 * character is held in the game session, so Init and StartJump share it through charInstanceObj().
 * While that reference is empty, a tap makes no jump.
 */
#include "gameplay/PlayerController.h"

#include <algorithm>
#include <vector>

#include "core/GameSession.h"
#include "core/QXUtil.h"
#include "data/AssetBundleManager.h"
#include "data/DataManager.h"
#include "engine/Node.h"
#include "gameplay/FootholdController.h"
#include "gameplay/Item_Character.h"
#include "gameplay/Item_Foothold.h"
#include "gameplay/Lanes.h"

namespace glumhop {

// PlayerController's share of the game-wide state.
struct PlayerControllerShared {
    engine::Ref<Item_Character> charInstanceObj;
};

// Returned by reference because Init fills the slot through it.
engine::Ref<Item_Character>& PlayerController::charInstanceObj() {
    return GameSession::Current().Get<PlayerControllerShared>().charInstanceObj;
}

void PlayerController::Awake() {
    RegisterGameEvent(GameEventType::ChangeState);
    RegisterGameEvent(GameEventType::Set_FootHold_InitComplete);
    RegisterGameEvent(GameEventType::Touched);
    RegisterGameEvent(GameEventType::Next_Stage);
}

void PlayerController::OnDestroy() {
    GameEventHandler::OnDestroy();
}

void PlayerController::StartJump(TouchPosition tp, float xPos) {
    Item_Character* character = charInstanceObj().Get();
    if (character) {
        // The lowest live foothold in reach in the tapped lane; of equals,
        // the first in reach order.
        Item_Foothold* target = nullptr;
        // Entries can be empty, and the foothold the character stands on is skipped, so a tap in
        // its own lane looks for another one.
        for (const auto& ref : FootholdController::InRangedItem()) {
            Item_Foothold* f = ref.Get();
            if (!f || f->mStateInfo.isGroundedCharacter || !SameLane(tp, f->GetSpawnPosition()))
                continue;
            // The strict comparison keeps the earlier of equals: with landing heights 120, 80 and
            // 80 the second is taken and the third does not replace it.
            if (!target || f->GetLandingPosition().y < target->GetLandingPosition().y) target = f;
        }
        if (target) {
            character->Jump(Item_Character::JumpType::Normal, xPos, target->GetLandingPosition(),
                            target);
        } else {
            // With no foothold to aim at the character still jumps; the null target marks the zero
            // landing point as unused.
            character->Jump(Item_Character::JumpType::Normal, xPos, engine::Vec3{}, nullptr);
        }
    }
    // Reached whether or not a target was found, so a right-lane tap completes the tutorial even
    // when it lands on nothing.
    UserData::CommonInfo& common = DataManager::GetData().commonInfo;
    if (tp == TouchPosition::Right && common.isTutorial) common.CompleteTutorial();
}

void PlayerController::Init() {
    bool created = false;
    if (!charInstanceObj()) {
        auto tpl = AssetBundleManager::Instance()->Load_Template(TemplateName::Item_Character);
        engine::Node* node = tpl ? tpl->Instantiate(createParent) : nullptr;
        charInstanceObj() = node ? node->GetComponent<Item_Character>() : nullptr;
        // Stays false if the template or its component is absent; the early return below then
        // leaves the field without a character.
        created = static_cast<bool>(charInstanceObj());
    }
    Item_Character* character = charInstanceObj().Get();
    if (!character) return;
    // Done on each call, so a character kept from an earlier run goes back to the start marker
    // too.
    character->ResetPosition(characterPosition ? characterPosition->LocalPosition()
                                               : engine::Vec3{});
    // Sent after placing, and only for a new character, not for one that is reused.
    if (created) QXUtil::Send<GameEventType::Create_CharacterItem>();
}

void PlayerController::CheckQuest(GameState currentState) {
    UserData& record = DataManager::GetData();
    record.questInfo.CheckQuestProgress(currentState, record);
}

void PlayerController::HandleGameEvent(GameEvent& ge) {
    switch (ge.event_type) {
        case GameEventType::ChangeState:
            CheckQuest(std::get<0>(ReadEventArgs<GameEventType::ChangeState>(ge)).currentState);
            break;
        case GameEventType::Set_FootHold_InitComplete:
            Init();
            break;
        case GameEventType::Touched: {
            const auto [tp, x] = ReadEventArgs<GameEventType::Touched>(ge);
            StartJump(tp, x);
            break;
        }
        case GameEventType::Next_Stage:
            DataManager::GetData().commonInfo.InGameChangeState(
                std::get<0>(ReadEventArgs<GameEventType::Next_Stage>(ge)));
            break;
        default:
            break;
    }
}

}  // namespace glumhop
