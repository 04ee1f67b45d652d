#pragma once

namespace engine {
class Node;
}

namespace glumhop {

// Builds the title: a backdrop over the whole screen and the game's name
// ("Title" atlas: "title_logo", 620 x 300) a little above the middle.
class UI_TitleTemplate {
public:
    static void Build(engine::Node& root);
};

}  // namespace glumhop
