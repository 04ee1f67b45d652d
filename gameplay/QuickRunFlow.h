#pragma once

#include "core/GameEventHandler.h"
#include "core/GameState.h"

namespace glumhop {

// The way into and out of a run while the game has no lobby and no death
// screen: the idle field plays the lobby's music, and the first tap or lane
// key starts a run as the lobby's start button will; a death ends the run after a moment as the
// death screen's close will, and the field is laid again for the next one.
class QuickRunFlow : public GameEventHandler {
public:
    // Seconds from a death to the game over, and from the game over to the
    // fresh field.
    double gameOverDelay = 1.5;
    double nextRunDelay = 1.0;

    void Awake() override;
    void Update() override;
    void HandleGameEvent(GameEvent& ge) override;

private:
    GameState state = GameState::Invalid;
};

}  // namespace glumhop
