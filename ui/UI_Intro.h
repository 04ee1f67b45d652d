#pragma once

#include <vector>

#include "engine/Node.h"
#include "engine/Routine.h"
#include "ui/UIMaster.h"

namespace glumhop {

// The pages shown once, at a player's very first start, that teach the game.
// Each page stays 2 s or until a tap, shown over the ones before it; the last
// waits for a tap, which marks the intro seen and opens the lobby. The back
// key acts as a tap (the screen manager sends Intro_Escape).
class UI_Intro : public UIMaster {
public:
    static constexpr double kPageSeconds = 2.0;

    UI_Intro() : UIMaster("UI_Intro") {}

    // The node the pages sit in, scaled to the screen shape.
    engine::Node* contentTransform = nullptr;
    std::vector<engine::Node*> objList;
    int firstIndex = 0;
    bool isPressed = false;

    // The content's scale on a shape: the pages are drawn for 3:4.
    static float ContentScale(ResolutionType shape);
    // The page on top.
    int CurrentIndex() const { return index_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void HandleGameEvent(GameEvent& ge) override;

    void OnPressButton();

private:
    engine::Routine AutoNext();
    int index_ = 0;
};

}  // namespace glumhop
