#pragma once

#include "core/GameEventHandler.h"
#include "core/GameState.h"
#include "core/SharedEnums.h"

namespace engine {
class Node;
}

namespace glumhop {

// Owns the three lane zones of the in-game touch panel and decides when a tap
// counts; an accepted tap is raised as Touched with its lane and the lane's x.
// The keyboard taps the same zones by the lane keys of KeyBindings
// (Left/A, Down/S/Space, Right/D unless the player rebinds them).
class TouchController : public GameEventHandler {
public:
    // The ripple a tap of a lane replays on its zone's feedback node.
    static constexpr const char* kTapRippleClip = "tap_ripple";
    // Tap feedback of the left, centre and right zones.
    engine::Node* animLObj = nullptr;
    engine::Node* animCObj = nullptr;
    engine::Node* animRObj = nullptr;
    // Keys act as taps only while this panel is shown; unset, always.
    engine::Node* touchPanel = nullptr;

    bool isEnableTouch = false;
    // A revive has happened and the player has not tapped since.
    bool isResurrection = false;

    void Touch_Left();
    void Touch_Center();
    void Touch_Right();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void HandleGameEvent(GameEvent& ge) override;

private:
    // Replays the lane's ripple; under reduced motion quick taps do not
    // light it more than three times a second.
    void Ripple(int lane, engine::Node* anim);
    void OnChangeState(GameState before, GameState current);
    void OnRunBegins();
    // When each lane's ripple last lit, in unscaled seconds.
    double rippleLit_[3] = {-1.0e9, -1.0e9, -1.0e9};
};

}  // namespace glumhop
