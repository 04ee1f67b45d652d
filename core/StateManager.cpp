/*
 * Turns bus events into game states and sends each state out again as a ChangeState event. Start
 * sets the first state, HandleGameEvent picks the later ones, and all of them go through SetState,
 * which records the state at once but queues its announcement. Awake has to come before the first
 * SetState, because it clears both the state and the queue.
 */
#include "core/StateManager.h"

#include "core/GameSession.h"
#include "core/QXUtil.h"
#include "core/SharedEnums.h"
#include "engine/Ref.h"

namespace glumhop {

// StateManager's share of the game-wide state.
struct StateManagerShared {
    std::function<void()> usedItemIndex;
};

std::function<void()>& StateManager::usedItemIndex() {
    return GameSession::Current().Get<StateManagerShared>().usedItemIndex;
}

void StateManager::Awake() {
    RegisterGameEvent(GameEventType::OnClickButton_GameStart);
    RegisterGameEvent(GameEventType::EndofZoomout);
    RegisterGameEvent(GameEventType::InRangedItemCheck_Complete);
    RegisterGameEvent(GameEventType::Dead_Character);
    RegisterGameEvent(GameEventType::JumpStart);
    RegisterGameEvent(GameEventType::DeathScene_End);
    RegisterGameEvent(GameEventType::Request_GameOver);
    stateInfo = GameStateInfo{};
    pending.clear();
    // States set while one is announced are few; their room is made once.
    pending.reserve(8);
    pendingHead = 0;
    announcing = false;
}

void StateManager::Start() {
    SetState(GameState::Init);
}

// If a listener sets Ready while Init is being announced, pending becomes [Init, Ready], the
// nested call returns at the announcing test, and the outer loop sends Ready next. Until then
// StateInfo() already says Ready, so a listener should take the state it is told of from the
// event.
void StateManager::SetState(GameState state) {
    stateInfo.beforeState = stateInfo.currentState;
    stateInfo.currentState = state;
    pending.push_back(stateInfo);
    if (announcing) return;
    announcing = true;
    // A listener may tear the manager down (a scene load); stop then.
    const engine::Ref<StateManager> self(this);
    while (pendingHead < pending.size()) {
        // Copied out, because a listener's SetState may grow pending and leave a reference into it
        // dangling.
        const GameStateInfo next = pending[pendingHead++];
        QXUtil::Send<GameEventType::ChangeState>(next);
        if (!self) return;
    }
    pending.clear();
    pendingHead = 0;
    announcing = false;
}

void StateManager::HandleGameEvent(GameEvent& ge) {
    switch (ge.event_type) {
        case GameEventType::OnClickButton_GameStart:
            if (const auto& spend = usedItemIndex()) spend();
            SetState(GameState::Ready);
            break;
        case GameEventType::EndofZoomout:
            SetState(GameState::InPlay_Idle);
            break;
        case GameEventType::InRangedItemCheck_Complete:
            // The check's end counts only in mid-jump; in a state such as GameOver it would put
            // the run back to idle.
            if (stateInfo.currentState == GameState::InPlay_Jumping)
                SetState(GameState::InPlay_Idle);
            break;
        case GameEventType::JumpStart:
            SetState(GameState::InPlay_Jumping);
            break;
        case GameEventType::Dead_Character: {
            const auto [type] = ReadEventArgs<GameEventType::Dead_Character>(ge);
            // Other death types leave the state alone until a later event moves it.
            if (type == DeadType::ThrowtheBrokenWood || type == DeadType::ThrowtheSign)
                SetState(GameState::InPlay_Jumping);
            break;
        }
        case GameEventType::DeathScene_End:
            SetState(GameState::Init);
            break;
        case GameEventType::Request_GameOver:
            SetState(GameState::GameOver);
            break;
        default:
            break;
    }
}

}  // namespace glumhop
