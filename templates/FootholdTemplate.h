#pragma once

namespace engine {
class Node;
}

namespace glumhop {

// Builds the tree of one foothold object.
//
// Sprites, atlas "Foothold": the 13 plate images are named after their
// Property ("plate_wood1" ... "plate_spring"); "plate_sticky_goo";
// "item_coin", "item_jetpack", "item_magnet", "fx_coin_get";
// "fx_landing"; hazards: "plate_brokenwood" (whole),
// "plate_brokenwood_broken", "plate_fire_flame", "plate_sign_down".
//
// Colliders, in layout units: the foothold and each hazard trigger span
// 200 x 60 around the foothold's own position, which is where a character
// lands, so a standing character is inside both.
class FootholdTemplate {
public:
    static void Build(engine::Node& root);
};

}  // namespace glumhop
