#pragma once

namespace engine {
class Node;
}

namespace glumhop {

// Builds the title: a climbing scene over the whole screen (sky, clouds, the
// three lanes of footholds rising into the distance, the character mid-hop,
// the dead zone's glow along the bottom) and the game's name ("Title" atlas:
// "title_logo") near the top.
class UI_TitleTemplate {
public:
    static constexpr float kLogoWidth = 620.0f;
    static constexpr float kLogoHeight = 300.0f;

    static void Build(engine::Node& root);
    // The logo's centre above the screen's middle, for a layout this tall.
    static float LogoY(float layoutHeight);
};

}  // namespace glumhop
