#pragma once

namespace engine {
class Node;
}

namespace glumhop {

// Builds the UI_Config screen; see templates/UI_ControlsTemplate.cpp for its nodes.
class UI_ControlsTemplate {
public:
    static void Build(engine::Node& root);
};

}  // namespace glumhop
