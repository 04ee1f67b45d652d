#pragma once

namespace engine {
class Node;
}

namespace glumhop {

struct AdBreakRequest;

// Builds the rewarded break card of the desktop's advert network, full
// screen and drawn above every screen: a title, the artwork, a tip, the
// count-down ring and "CloseButton" in the top-right corner. The backdrop
// takes every tap, so nothing under the card can be pressed.
//
// Sprites, atlas "Adverts": "solid" (the backdrop), "break_art" 560 x 560, "break_timer" 150 x 150,
// "break_close" 88 x 88.
class AdvertBreakTemplate {
public:
    // The node the card is built under.
    static constexpr const char* kNodeName = "AdvertBreak";
    // Drawing depth: above every screen, the title included.
    static constexpr int kDepth = 5000;

    static void Build(engine::Node& root);
    // Shows a break for the network: the card under the screen's UI root,
    // on the overlay layer. False when no host runs.
    static bool Present(const AdBreakRequest& request);
};

}  // namespace glumhop
