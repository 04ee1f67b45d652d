#pragma once

namespace engine {
class Node;
}

namespace glumhop {

// Builds the revive offer, centred on its anchor (layout units, y up):
// a dimmed screen, the panel with the title, the player's coins, the
// count-down ring and three buttons: "ViewAdsButton" (video), "CoinButton"
// (pay coins) and "EndGameButton" (end the run, hidden at first).
//
// Sprites, atlas "Adverts": "revive_panel" 600 x 840, "revive_timer"
// 200 x 200, "button_video" and "button_coin" 460 x 120, "button_end"
// 320 x 88, "icon_video" 72 x 72, "icon_coin" 56 x 56.
class InGameUI_ViewAdsTemplate {
public:
    static void Build(engine::Node& root);
};

}  // namespace glumhop
