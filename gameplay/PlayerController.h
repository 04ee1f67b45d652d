#pragma once

#include "core/GameEventHandler.h"
#include "core/GameState.h"
#include "core/SharedEnums.h"
#include "engine/Ref.h"

namespace engine {
class Node;
}

namespace glumhop {

class Item_Character;

// Turns an accepted tap into a jump toward the lowest reachable foothold of
// the tapped lane, creates and places the character for every run, records
// stage changes and feeds the current quest at the start and end of a run.
class PlayerController : public GameEventHandler {
public:
    // The one character, created at the first run and kept from then on
    // (kept in the game session).
    static engine::Ref<Item_Character>& charInstanceObj();

    // Set by the play field's layout.
    engine::Node* characterPosition = nullptr;
    engine::Node* createParent = nullptr;

    void StartJump(TouchPosition tp, float xPos);
    void Init();
    void CheckQuest(GameState currentState);

    void Awake() override;
    void OnDestroy() override;
    void HandleGameEvent(GameEvent& ge) override;
};

}  // namespace glumhop
