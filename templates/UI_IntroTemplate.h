#pragma once

namespace engine {
class Node;
}

namespace glumhop {

// Builds the UI_Intro screen; see templates/UI_IntroTemplate.cpp for its nodes.
class UI_IntroTemplate {
public:
    static void Build(engine::Node& root);
};

}  // namespace glumhop
