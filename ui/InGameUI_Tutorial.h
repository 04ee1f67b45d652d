#pragma once

#include "ui/UIMaster.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

namespace glumhop {

// The first run's two hints: tap the centre lane, then, once the character
// has landed, the right lane. Its buttons raise Touched as the lane zones do,
// without the touch controller's check, so they work while the touch panel
// is hidden.
class InGameUI_Tutorial : public UIMaster {
public:
    InGameUI_Tutorial() : UIMaster("InGameUI_Tutorial") {}

    engine::Node* step1Obj = nullptr;
    engine::Node* step2Obj = nullptr;
    engine::Label* label1 = nullptr;
    engine::Label* label2 = nullptr;

    void OnClick_Center();
    void OnClick_Right();

    void Awake() override;
    void HandleGameEvent(GameEvent& ge) override;

private:
    enum class Step { Waiting, Centre, Right, Done };
    Step step = Step::Waiting;
};

}  // namespace glumhop
