#pragma once

namespace engine {
class Node;
}

namespace glumhop {

// Builds the tree of one homing coin: the root carries the
// InGameEffect_HomingCoin and its trigger area (80 x 80 layout units around
// the coin's own position, the size of a foothold's coin), and a child shows
// the coin.
//
// Sprites, atlas "Common": "item_coin".
class HomingCoinTemplate {
public:
    static void Build(engine::Node& root);
};

}  // namespace glumhop
