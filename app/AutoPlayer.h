#pragma once

#include <map>

#include "core/GameEventHandler.h"
#include "core/GameState.h"
#include "core/SharedEnums.h"

namespace glumhop {
class Item_Foothold;
}

namespace glumhop::app {

// A bot that plays the climb the way a player would, from what is on the
// screen only: it presses start as the lobby's start button does, and
// whenever the character stands still it taps the lane of the lowest
// reachable foothold that is safe to stand on, waiting out fire and falling
// signs and leaving broken planks in time. After a game over it starts the
// next run, as the game-over screen's play button would.
class AutoPlayer : public GameEventHandler {
public:
    // Frames to wait in the lobby before pressing start, and after a game
    // over before playing again (0: stop after one run).
    int startDelayFrames = 30;
    int restartDelayFrames = 120;
    int runsStarted = 0;

    void Awake() override;
    void Update() override;
    void HandleGameEvent(GameEvent& ge) override;

private:
    enum class Verdict { Safe, Wait, Never };
    void PressStart();
    void ChooseAndTap();
    Verdict Judge(Item_Foothold& foothold);

    GameState state = GameState::Invalid;
    bool canTap = false;
    int framesInState = 0;
    int framesSinceLanding = 0;
    int framesSinceTap = 0;
    // What the bot has seen of each hazard: the frame its flames last lit
    // or its sign last lifted.
    std::map<const Item_Foothold*, bool> lastShown;
    std::map<const Item_Foothold*, int> lastChangeFrame;
    int frame = 0;
};

}  // namespace glumhop::app
