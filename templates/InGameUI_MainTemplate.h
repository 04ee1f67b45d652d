#pragma once

namespace engine {
class Node;
}

namespace glumhop {

// Builds the HUD, pinned to the screen's top edge on every shape:
// "CoinPanel" (top left: coin icon, "CoinLabel"), "ScorePanel" (top centre:
// "ScoreLabel", a trophy and "BestLabel"), "PauseButton" (top right), the
// boost badges "ScoreItem" and "CoinItem" under the coin panel (hidden until
// a run uses the boost), and the combo and fever display (hidden).
// Atlas "HUD": hud_coin_plate, hud_best_plate, hud_coin, hud_trophy, hud_pause,
// badge_score, badge_coin, fever_bar_back, fever_bar_fill.
class InGameUI_MainTemplate {
public:
    static void Build(engine::Node& root);
};

}  // namespace glumhop
