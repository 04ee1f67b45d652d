#pragma once

#include "engine/Component.h"

namespace engine {
class Collider;
class Node;
class Label;
class Sprite;
}  // namespace engine

namespace glumhop {

// The stage banner. The camera controller places it at the top of the view
// when a new stage begins; as the camera climbs, the dead zone meets its
// lower trigger point (the stage art changes) and then its upper one (the
// banner hides).
class InGameUI_NextRound : public engine::Component {
public:
    // How far below the top of the view the caption stays while it shows.
    static constexpr float kLabelBelowViewTop = 260.0f;

    engine::Sprite* mSprite = nullptr;
    engine::Label* contentLabel = nullptr;
    // The top of the climbing view, where the caption is pinned.
    engine::Node* viewTop = nullptr;

    void Awake() override;
    void LateUpdate() override;
    void OnHit_DownPoint();
    void OnHit_UpPoint();
};

class NextRound_DownTrigger : public engine::Component {
public:
    InGameUI_NextRound* parentUI = nullptr;
    void OnTriggerEnter(engine::Collider& other) override;
};

class NextRound_UpTrigger : public engine::Component {
public:
    InGameUI_NextRound* parentUI = nullptr;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace glumhop
