#pragma once

namespace engine {
class Node;
}

namespace glumhop {

// Builds the game-over screen. Under the root "Content" (the card that the
// appear animation slides in) holds the labels, the chest ("Gacha", animated
// by its own clips, with "GachaButton" and the three reward displays),
// "PlayButton", "ShareButton" and "CloseButton"; "CoinButton" is pinned to the top edge.
//
// Sprites, atlas "GameOver": "result_card", "new_record",
// "chest", "chest_glow", "coin", "coin_pill", "video_badge", "button_play",
// "button_close", "button_share"; the won boost's icon from "Common".
// Clips on the root: "resurlt_ui_default", "resurlt_ui_appear"; on "Gacha":
// "gacha_idle" (looped), "gacha_open".
class UI_GameOverTemplate {
public:
    static void Build(engine::Node& root);
};

}  // namespace glumhop
