#pragma once

namespace engine {
class Component;
class Node;
}  // namespace engine

namespace glumhop {

// What stands in for the screens the game does not have yet. Each is used
// only when the screen's template is missing, so the loop title -> lobby ->
// run -> lobby never stops on a screen that is not there; once the screen
// exists its stand-in is never reached.
namespace screen_stand_ins {

// Seconds a missing screen would have stayed up.
inline constexpr double kScreenSeconds = 1.0;

// No death scene: after a moment the run's end goes on as the game-over
// screen's close will, DeathScene_End (state back to Init), then the lobby.
void EndRunWithoutDeathScene(engine::Component& owner);
// A game-over sequence started after all: the run's end is its to finish.
void CancelEndRun(engine::Component& owner);
// No game-over screen: after a moment its close, DeathScene_End (unless the
// death scene has raised it already) then Close_UI(UI_GameOver), back to the
// lobby below it.
void CloseMissingGameOver(engine::Component& owner, bool endDeathScene = true);
// No revive offer: the offer is declined at once, at the next frame.
void DeclineMissingReviveOffer(engine::Component& owner);
// No lobby: a bare "UI_Main" whose full-screen "StartButton" starts a run,
// so the field, scripts and the bot still start runs the lobby's way.
engine::Node* MakeLobbyStartButton(engine::Node& parent);

}  // namespace screen_stand_ins
}  // namespace glumhop
