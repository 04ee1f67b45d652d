#pragma once

namespace engine {
class Node;
}

namespace glumhop {

// Builds the UI_ChestOdds screen; see templates/UI_ChestOddsTemplate.cpp for its nodes.
class UI_ChestOddsTemplate {
public:
    static void Build(engine::Node& root);
};

}  // namespace glumhop
