#pragma once

namespace engine {
class Node;
}

namespace glumhop {

// Builds the UI_Credit screen; see templates/UI_CreditTemplate.cpp for its nodes.
class UI_CreditTemplate {
public:
    static void Build(engine::Node& root);
};

}  // namespace glumhop
