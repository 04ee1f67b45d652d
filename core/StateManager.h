#pragma once

#include <vector>
#include <functional>

#include "core/GameState.h"
#include "core/Singleton.h"

namespace glumhop {

// Owns the run's state and announces every change with ChangeState. It moves
// only in answer to bus events (HandleGameEvent is the transition table).
class StateManager : public EventSingleton<StateManager> {
public:
    void Awake() override;
    void Start() override;

    // The only way the state changes; no guard, so setting the same state
    // again still announces it. A change made while another is being
    // announced (a listener reacting to it) is announced after that one ends,
    // so every listener hears the changes in the order they were made.
    void SetState(GameState state);
    void Init() { SetState(GameState::Init); }
    void HandleGameEvent(GameEvent& ge) override;

    const GameStateInfo& StateInfo() const { return stateInfo; }

    // Spends the chosen boost item at a run's start (the user record does
    // this once it is loaded); called before the state becomes Ready.
    // Kept in the game session.
    static std::function<void()>& usedItemIndex();

private:
    GameStateInfo stateInfo;
    bool announcing = false;
    // States set while one is being announced, in order, from pendingHead
    // on; a vector emptied when all are announced keeps its storage.
    std::vector<GameStateInfo> pending;
    std::size_t pendingHead = 0;
};

}  // namespace glumhop
