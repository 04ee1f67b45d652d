#pragma once

namespace engine {
class Node;
}

namespace glumhop {

// Builds the tutorial: "Step1" lights the centre lane with a hint, a hand
// and the "CenterButton" over the whole lane; "Step2" does the same for the
// right lane with "RightButton".
// Atlas "HUD": hint_lane, hint_hand, hint_arrow, hint_bubble.
class InGameUI_TutorialTemplate {
public:
    static void Build(engine::Node& root);
};

}  // namespace glumhop
