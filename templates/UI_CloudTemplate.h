#pragma once

namespace engine {
class Node;
}

namespace glumhop {

// The saved-game selection of the desktop play-games service.
struct UI_CloudTemplate {
    static void Build(engine::Node& root);
};

}  // namespace glumhop
