#pragma once

namespace engine {
class Node;
}

namespace glumhop {

// Builds the quit dialog: a panel ("Common" "frame_panel", 600 x 380) with
// the question "DescLabel" and two buttons, "QuitButton" ("button_orange")
// and "CloseButton" ("button_grey"), each 240 x 96 with its "Label".
class UI_GameQuitTemplate {
public:
    static void Build(engine::Node& root);
};

}  // namespace glumhop
