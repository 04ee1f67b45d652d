#pragma once

namespace engine {
class Node;
}

namespace glumhop {

// Builds the character shop. Pinned to the top: "CoinButton" (the coins,
// a way into the coins screen) and "CloseButton"; about the centre: the
// "Panel", "TitleLabel", the carousel "Carousel" (a scroll view with its
// centring; its "Content" wraps the cards round and clips them to the
// panel), the arrows "LeftButton" and "RightButton", "NameLabel" and
// "SubmitButton" with its three captions "CommonLabel", "CoinLabel" (with a
// coin) and "AdsLabel" (with a video badge).
//
// Sprites, atlas "Shop": "shop_panel", "button_submit", "arrow_left",
// "arrow_right", "coin_pill", "button_close" (each with "_Pressed"),
// "icon_coin", "icon_video".
class UI_ShopTemplate {
public:
    // Distance between neighbouring cards along the row, in carousel units.
    static constexpr float kCardSpacing = 215.0f;
    static void Build(engine::Node& root);
};

}  // namespace glumhop
